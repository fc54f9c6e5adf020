#pragma once
// Screen 3: every category in one list, of the kind the user chose under "Types" (all, income
// or expense), and the commands that start from a category: new, edit, delete (straight away
// for one without transactions, through the replacement screen for one with them) and its
// totals in a popup. The chosen kind stays in the list between visits; the list selects the
// current category whenever the screen is entered.

#include "shell/CompositePane.h"
#include "shell/StripScreen.h"
#include "shell/widgets/CategoryListPane.h"

namespace qm::accounts {

class CategoryListScreen : public shell::StripScreen {
public:
    void build(shell::ScreenHost& host) override;
    void activate(shell::Activation activation, int argument) override;

private:
    void trackTypesMenu();
    void actOnButton(int image) override;
    void actOnCell(shell::CompositePane& pane, int cell, gfx::Point p) override;
    void editSelectedCategory();
    void deleteSelectedCategory();

    shell::CompositePane* title_ = nullptr;
    shell::CategoryListPane* list_ = nullptr;
};

} // namespace qm::accounts
