#pragma once
// Screen 4: the small popup with one category's totals that the category lists open below (or
// above) the selected row. It is never the current screen: a list gives it the category, enters
// it and runs it as a popup, which a tap outside closes.

#include "screens/accounts/AccountInfoPane.h"
#include "shell/Screen.h"
#include "shell/widgets/CategoryListPane.h"
#include "store/Records.h"

namespace qm::accounts {

class CategoryInfoPopup : public shell::Screen {
public:
    static constexpr int width = 218;
    static constexpr int height = 88;

    void build(shell::ScreenHost& host) override;
    // Entering fills the pane for the category given last.
    void activate(shell::Activation activation, int argument) override;

    void setCategory(RecordId id) { categoryId_ = id; }

private:
    AccountInfoPane* pane_ = nullptr;
    shell::Canvas* canvas_ = nullptr;
    RecordId categoryId_ = 0;
};

// Shows the totals of the list's selected category in the popup, below its row (scrolled into
// view first) or, near the bottom of the list, above it; asks for a category when none is selected.
void showCategoryInformation(shell::CategoryListPane& list);

} // namespace qm::accounts
