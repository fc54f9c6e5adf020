// The category form: its rows, looks and the loading of a category into it.

#include "screens/accounts/CategoryFormPane.h"

#include "platform/ui/PopupMenu.h"
#include "shell/Looks.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"
#include "shell/ScreenLayout.h"
#include "store/RecordStore.h"

namespace qm::accounts {

namespace {

// Keeps the edited category, the chosen type item, the text of the type cell and the menu's check
// mark in step. load() copies a stored category or starts a new one and works out its item;
// setType() then applies that item, as it also does for a choice by the user. The menu is held by
// reference, so it must outlive the form.
constexpr int valueLeft = 37;

} // namespace

CategoryFormPane::CategoryFormPane(ui::PopupMenu& typeMenu)
    : FormPane({width, height}, cellCount)
    , typeMenu_(typeMenu)
{
    namespace looks = shell::looks;
    labelStyle_ = looks::text(looks::valueBlue, 4, gfx::HorizontalAlign::Right);
    valueStyle_ = looks::formValue(looks::black, 0);
    layOutRow(nameLabel, u"Name", {.row = 0, .valueLeft = valueLeft}, labelStyle_, valueStyle_);
    layOutRow(typeLabel, u"Type", {.row = 1, .valueLeft = valueLeft}, labelStyle_, valueStyle_);
    cell(unused)->enabled = false;
}

void CategoryFormPane::load(RecordId id)
{
    const CategoryTable& table = shell::Screen::store().categories();
    // Reset first, so that nothing of the category shown before remains when the id is not found.
    category_ = Category{};
    category_.kind = u'I';
    if (const Category* stored = table.FindById(id))
        category_ = *stored;
    cell(nameValue)->text = category_.name;

    int item = typeItem_;
    if (category_.parentId != 0) {
        // For a sub-category the parent's kind decides, not its own: under a u'E' parent the item
        // is 4, and setType() then makes the copy's kind u'E' too.
        if (const Category* parent = table.FindById(category_.parentId)) {
            // A parent of any other kind leaves the item as it was.
            if (parent->kind == u'E')
                item = expenseChild;
            else if (parent->kind == u'I')
                item = incomeChild;
        } else {
            item = income;
        }
    } else {
        item = category_.kind == u'E' ? expense : income;
    }
    setType(item);
}

void CategoryFormPane::setType(int item)
{
    // 0 and 5 both become 1, so typeItem_ stays within 1 to 4.
    typeItem_ = item >= income && item <= expenseChild ? item : income;
    category_.kind = typeItem_ == expense || typeItem_ == expenseChild ? u'E' : u'I';
    shell::checkOnly(typeMenu_, typeItem_);
    // The cell takes its wording from the menu, so the two show the same text.
    for (const ui::PopupMenu::Item& i : typeMenu_.items())
        if (i.id == typeItem_)
            cell(typeValue)->text = i.text;
    cell(typeValue)->invalidate(shell::Update::Later);
}

} // namespace qm::accounts
