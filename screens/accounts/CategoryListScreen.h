#pragma once
// Screen 3: every category in one list, of the kind the user chose under "Types" (all, income
// or expense), and the commands that start from a category: new, edit, delete (straight away
// for one without transactions, through the replacement screen for one with them) and its
// totals in a popup. The chosen kind stays in the list between visits; the list selects the
// current category whenever the screen is entered.

#include "screens/accounts/CategoryListPane.h"
#include "screens/accounts/ScreenParts.h"
#include "shell/ButtonStrip.h"
#include "shell/CompositePane.h"
#include "shell/Screen.h"

namespace qm::accounts {

class CategoryListScreen : public StripScreen {
public:
    void build(shell::ScreenHost& host) override;
    void activate(shell::Activation activation, int argument) override;

private:
    void trackTypesMenu();
    void actOnButton(int image) override;
    void actOnCell(int cell) override;
    void editSelectedCategory();
    void deleteSelectedCategory();

    shell::ScreenHost* host_ = nullptr;
    shell::CompositePane* title_ = nullptr;
    CategoryListPane* list_ = nullptr;
    shell::ButtonStrip* strip_ = nullptr;
    shell::Canvas* titleCanvas_ = nullptr;
    shell::Canvas* listCanvas_ = nullptr;
    shell::Canvas* stripCanvas_ = nullptr;
    MenuTitleLooks titleLooks_;
};

} // namespace qm::accounts
