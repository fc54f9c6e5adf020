#pragma once
// The category list: the categories of the category table's sorted view (income first, then
// expense, every parent right before its children) that its filter admits: "A" all of them, "I"
// the income categories, "E" the expense ones. Column 0 shows the category's own name, indented
// by its depth in the tree; column 1 its type, "Income" or "Expense", or nothing for a
// sub-category. Rows are striped white and pale green by their place in the filtered list; the
// selected category is blue with white text. The list uses scroll bar A of the host.
//
// The category screens, the replacement screen and the category drop-down each lay out one of
// these lists; the list keeps its filter and its selected category between uses. Reloading it
// selects that category again and scrolls it into view. Tapping the selected row (or a double
// tap) while the list runs as the category drop-down chooses it; elsewhere it does what the
// screen gave it (the category screens show the category's totals in a popup).

#include "shell/ListPane.h"
#include "shell/PaneStyle.h"
#include "store/Records.h"

#include <functional>
#include <optional>

namespace qm::shell {

class CategoryListPane : public ListPane {
public:
    static constexpr char16_t allKinds = u'A';
    static constexpr char16_t incomeKinds = u'I';
    static constexpr char16_t expenseKinds = u'E';

    CategoryListPane();

    char16_t filter() const { return filter_; }
    void setFilter(char16_t kind) { filter_ = kind; }
    // The id of the selected category; 0 for none.
    RecordId selectedCategory() const { return selectedCategory_; }
    void setSelectedCategory(RecordId id) { selectedCategory_ = id; }
    // The selected category while the list shows it; 0 when its filter hides it (the list keeps
    // it, to select it again when the filter shows it), since a command must not act on a
    // category the user cannot see.
    RecordId shownSelectedCategory() const { return selected >= 0 ? selectedCategory_ : 0; }

    // Lays the list out as the full-screen list of the category list and replacement screens:
    // 232 x 208 pixels, a header row of 14 pixels labelled "Name" and "Type" and 16 rows of 12,
    // columns of 156 and 62 pixels.
    void layOutFullList();

    // Gives the header row, for a list laid out with one, its texts "Name" and "Type" and its
    // grey look. Called once the layout is finished.
    void labelHeader();

    // Enables or disables the list with every row. A disabled list takes no taps and shows its
    // texts in disabledColor, when given, whichever look a row has now or takes later.
    void setEnabled(bool enable, std::optional<gfx::Color> disabledColor = std::nullopt);

    void reload(Repaint repaint) override;

    // What activating the selected row does while the list runs as no popup; nothing when unset.
    std::function<void()> onActivate;

protected:
    bool fillRecord(int record, int row) override;
    void styleRow(int row) override;
    void selectionChanged() override;
    bool activateSelection(gfx::Point p) override;

private:
    // The category of filtered position record; null past the end.
    const Category* categoryAt(int record) const;

    char16_t filter_ = allKinds;
    RecordId selectedCategory_ = 0;
    PaneStyle listStyle_;
    PaneStyle headerStyle_;
    // Per column (name, type): even positions, odd positions, the selected category.
    PaneStyle evenStyles_[2];
    PaneStyle oddStyles_[2];
    PaneStyle selectedStyles_[2];
};

} // namespace qm::shell
