// The category form: its rows, looks and the loading of a category into it.

#include "screens/accounts/CategoryFormPane.h"

#include "platform/ui/PopupMenu.h"
#include "shell/ScreenLayout.h"
#include "shell/UiContext.h"
#include "store/RecordStore.h"

namespace qm::accounts {

namespace {

constexpr int valueLeft = 37;

constexpr gfx::Color black = gfx::rgb(0, 0, 0);

} // namespace

CategoryFormPane::CategoryFormPane(ui::PopupMenu& typeMenu)
    : typeMenu_(typeMenu)
{
    shell::UiContext& context = shell::UiContext::current();
    frameStyle_.solidBackground = false;
    frameStyle_.frameKind = shell::frame::rectangle;
    frameStyle_.lineColor = black;

    labelStyle_.solidBackground = false;
    labelStyle_.font = context.font(4);
    labelStyle_.textColor = gfx::rgb(0x00, 0x00, 0xC0);
    labelStyle_.alignment = gfx::HorizontalAlign::Right;

    valueStyle_.font = context.font(0);
    valueStyle_.textColor = black;
    valueStyle_.backgroundColor = gfx::rgb(0xFF, 0xFF, 0xFF);
    valueStyle_.lineColor = black;
    valueStyle_.frameKind = shell::frame::rectangle;

    style = &frameStyle_;
    bounds = frameRect = {0, 0, width, height};
    textRect = {1, 1, width - 1, height - 1};
    setCellCount(cellCount);
    constexpr std::u16string_view labels[] = {u"Name", u"Type"};
    for (int row = 0; row < 2; ++row) {
        Pane& label = *cell(2 * row);
        Pane& value = *cell(2 * row + 1);
        shell::layOutFormRow(label, value, {.row = row, .valueLeft = valueLeft});
        label.style = &labelStyle_;
        label.text = labels[row];
        value.style = &valueStyle_;
    }
    cell(unused)->enabled = false;
}

void CategoryFormPane::load(RecordId id)
{
    const CategoryTable& table = shell::UiContext::current().store().categories();
    category_ = Category{};
    category_.kind = u'I';
    if (const Category* stored = table.FindById(id))
        category_ = *stored;
    cell(nameValue)->text = category_.name;

    int item = typeItem_;
    if (category_.parentId != 0) {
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
    for (const ui::PopupMenu::Item& i : typeMenu_.items())
        typeMenu_.setChecked(i.id, ui::Checked::No);
    typeItem_ = item >= income && item <= expenseChild ? item : income;
    category_.kind = typeItem_ == expense || typeItem_ == expenseChild ? u'E' : u'I';
    typeMenu_.setChecked(typeItem_, ui::Checked::Yes);
    for (const ui::PopupMenu::Item& i : typeMenu_.items())
        if (i.id == typeItem_)
            cell(typeValue)->text = i.text;
    cell(typeValue)->invalidate(shell::Update::Later);
}

} // namespace qm::accounts
