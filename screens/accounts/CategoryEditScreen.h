#pragma once
// Screen 5: creates a new category or changes the current one: its name, whether it is income or
// expense, and for a sub-category its parent, picked in the list below the form. While it is
// shown the menu bar offers only the check mark (save and leave) and the cross (leave without
// saving). Saving happens also when only another parent was picked.

#include "screens/accounts/CategoryFormPane.h"
#include "shell/EditScreen.h"
#include "shell/Pane.h"
#include "shell/widgets/CategoryListPane.h"
#include "store/Records.h"

namespace qm::accounts {

class CategoryEditScreen : public shell::EditScreen {
public:
    void build(shell::ScreenHost& host) override;

private:
    // Entering loads the current category (a new one when there is none); bit 0 of the
    // argument lets the user edit the name.
    void entered(int argument) override;
    void left() override;
    enum class NameEditing { Off, On };

    // True when the category was stored; false leaves the screen as it is, after saying why
    // unless the full name belongs to another category.
    bool save();
    void saveAndLeave() override;
    void actOnButton(int image) override;
    void actOnCell(shell::CompositePane& pane, int cell, gfx::Point p) override;
    void startNewCategory();
    void chooseType();
    // Shows the parents of kind in the parent list, selecting selected; enabled or greyed.
    void showParents(RecordId selected, char16_t kind, bool enable);
    void beginNameEdit();

    shell::Pane* title_ = nullptr;
    CategoryFormPane* form_ = nullptr;
    shell::CategoryListPane* parents_ = nullptr;

    RecordId editedId_ = 0; // 0: a new category
    char16_t proposedKind_ = u'I';
    NameEditing nameEditing_ = NameEditing::Off;
    RecordId shownParent_ = 0; // the parent list's selection as the screen last set it
};

} // namespace qm::accounts
