#pragma once
// Screen 11: the split lines of the transaction open on the transaction edit screen, each a
// category and an amount. The screen works on a copy of the edit's lines; Save, or Yes to the
// question Back asks after a change, gives the copy back to the edit, and either way the screen
// returns to the edit screen (argument 1), which takes the lines' sum as the amount. Nothing
// reaches the store from here: the edit screen stores the lines when it saves the transaction.

#include "screens/transactions/SplitListPane.h"
#include "shell/StripScreen.h"

namespace qm::transactions {

// The argument the edit screen is entered with when the splits screen returns to it.
inline constexpr int returnFromSplits = 1;

class SplitsScreen : public shell::StripScreen {
public:
    // The edit screen's lines, which the screen shows and, when the user keeps its changes,
    // replaces; they take the transaction's key. lines outlives the screen's use of it.
    void load(SplitList& lines, RecordKey transactionKey);
    // Whether the user changed, or started to change, anything since the screen was entered.
    bool modified() const { return list_->modified; }

    void build(shell::ScreenHost& host) override;
    // Entering shows the lines from the first, none selected and nothing modified.
    void activate(shell::Activation activation, int argument) override;

private:
    void actOnButton(int image) override;
    enum class KeepLines { No, Yes };
    // Gives the lines back to the edit when asked, and returns to the edit screen.
    void returnToEdit(KeepLines keep);

    SplitListPane* list_ = nullptr;
    shell::PaneStyle titleLook_;
    shell::PaneStyle headingLook_;
    SplitList* edited_ = nullptr;
};

} // namespace qm::transactions
