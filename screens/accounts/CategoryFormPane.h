#pragma once
// The form of the category edit screen: two rows of a label and a value (name and type) over a
// copy of the category being edited, and which of the four type items of the category kinds
// menu is chosen: 1 "Income", 2 "Expense", 3 "Income sub-category of", 4 "Expense
// sub-category of". The menu's check mark follows the chosen item. The screen hands the name
// cell to the in-place editor and reads it back when it saves.

#include "shell/FormPane.h"
#include "shell/PaneStyle.h"
#include "store/Records.h"

namespace qm::ui {
class PopupMenu;
}

namespace qm::accounts {

class CategoryFormPane : public shell::FormPane {
public:
    static constexpr int width = 232;
    static constexpr int height = 210;

    enum Cell { nameLabel, nameValue, typeLabel, typeValue, unused, cellCount };
    enum TypeItem { income = 1, expense = 2, incomeChild = 3, expenseChild = 4 };

    // typeMenu is the host's menu of category kinds.
    explicit CategoryFormPane(ui::PopupMenu& typeMenu);

    // Loads the category with that id from the table; for 0 or an id not there, a new income
    // category.
    void load(RecordId id);
    // Chooses type item 1..4 (anything else counts as 1) and with it the record's kind.
    void setType(int item);

    // The record as loaded; the screen copies the name into it when it saves.
    Category& category() { return category_; }
    bool isSubCategory() const { return typeItem_ == incomeChild || typeItem_ == expenseChild; }

private:
    ui::PopupMenu& typeMenu_;
    Category category_;
    int typeItem_ = income;

    shell::PaneStyle labelStyle_;
    shell::PaneStyle valueStyle_;
};

} // namespace qm::accounts
