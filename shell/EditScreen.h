#pragma once
// An edit screen: a full screen whose form edits one record, with the menu bar in edit mode while
// it is shown (only the check mark, which commits the field still being typed, since the menu bar
// does not take the focus, and saves; and the cross, which leaves without saving). It owns the
// steps every edit screen takes: entering clears the modified flag and switches the bar into edit
// mode; leaving switches it back and ends the text edit in progress; pressing another cell of the
// form ends the text edit first.
//
// The modified flag is set by any change the user starts on the form; saving happens only when
// it is set, and the screen is left only after a successful save.

#include "shell/Pane.h"
#include "shell/ProgramMessage.h"
#include "shell/StripScreen.h"
#include "store/RecordStore.h"

#include <string_view>
#include <vector>

namespace qm::shell {

class EditScreen : public StripScreen {
public:
    void activate(Activation activation, int argument) final;
    void okCommand() override;
    void cancelCommand() override;

protected:
    // Entering, after the panes were placed and the flag cleared: load the record.
    virtual void entered(int argument) = 0;
    // Leaving, after the bar left edit mode and the text edit ended.
    virtual void left();
    // Saves when modified and goes back unless the save failed.
    virtual void saveAndLeave() = 0;
    void startCellPress() override;
    // Lays the in-place editor over cell, which the user then types into.
    void beginTextEdit(Pane& cell);
    void endTextEdit();
    // The form's text fields in the order Tab moves through them, the first again after the last:
    // Tab commits the field and acts on the next one as a tap on it would (actOnCell).
    void setTabOrder(CompositePane& form, std::vector<int> cells);

    bool modified_ = false;

private:
    void tabFrom(const Pane& field);

    CompositePane* tabForm_ = nullptr;
    std::vector<int> tabCells_;
};

// Stores an edit screen's record: update for one already stored, add for a new one, each marking
// it for the next sync. A name that another record has shows nameTaken (when given); a failed
// write shows failure. Either way the save fails and the screen stays.
template <typename Record, typename Update, typename Add>
bool storeRecord(Record& record, Update update, Add add, std::u16string_view failure,
                 std::u16string_view nameTaken = {})
{
    if (record.id != 0) {
        record.flags |= syncChanged;
        switch (update(record)) {
        case SaveResult::Saved:
            break;
        case SaveResult::NameTaken:
            if (!nameTaken.empty())
                showProgramMessage(nameTaken, ui::MessageIcon::Warning);
            return false;
        case SaveResult::WriteFailed:
            showProgramMessage(failure, ui::MessageIcon::Warning);
            return false;
        }
    } else {
        record.flags |= syncCreated;
        if (!add(record)) {
            showProgramMessage(failure, ui::MessageIcon::Warning);
            return false;
        }
    }
    return true;
}

} // namespace qm::shell
