// The category information popup: one totals pane on canvas 2, with the date of the category's
// latest transaction or split line.

#include "screens/accounts/CategoryInfoPopup.h"

#include "shell/Looks.h"
#include "shell/ProgramMessage.h"
#include "shell/Screen.h"
#include "shell/ScreenHost.h"
#include "store/RecordStore.h"

namespace qm::accounts {

namespace {


// The latest date of the register's transactions that count for the category: a split
// transaction through its lines, any other through its own category, as the totals count them.
CalendarDate latestDateOf(RecordStore& store, const Category& category)
{
    CalendarDate latest = 0;
    SplitList lines;
    for (const Transaction& t : store.registerTable().entries()) {
        if (t.id == 0)
            continue;
        bool counts = false;
        if (t.splitCount != 0) {
            store.allSplits().CollectFor(t.key, lines);
            for (const Split& line : lines.lines())
                counts = counts || line.categoryKey == category.key;
        } else {
            counts = t.categoryId == category.id;
        }
        if (counts && t.date > latest)
            latest = t.date;
    }
    return latest;
}

} // namespace

void CategoryInfoPopup::build(shell::ScreenHost& host)
{
    pane_ = &makePane<AccountInfoPane>();
    pane_->layOut({0, 0, width, height}, {1, 1, width - 1, height - 1});
    pane_->setListener(this);
    canvas_ = host.canvas(shell::canvases::thirdPopup);
    useCanvas(*canvas_);
}

void CategoryInfoPopup::activate(shell::Activation activation, int)
{
    if (activation == shell::Activation::Leave)
        return;
    useScreenBackground();
    const Category* category = store().categories().FindById(categoryId_);
    pane_->fill(category ? *category : Category{}, category ? latestDateOf(store(), *category) : 0);
    shell::placePopupPane(*canvas_, *pane_);
}

void showCategoryInformation(shell::CategoryListPane& list)
{
    list.revealSelection();
    const gfx::Rect row = list.selectedRowInHost();
    if (list.selectedCategory() == 0 || row.isEmpty()) {
        shell::showProgramMessage(u"Please select a category.", ui::MessageIcon::None);
        return;
    }
    auto* popup = shell::Screen::host().screenAs<CategoryInfoPopup>(shell::screens::categoryInformation);
    if (!popup)
        return;
    popup->setCategory(list.selectedCategory());
    const int listBottom = list.rectInHost().bottom;
    const int y = listBottom - row.bottom < CategoryInfoPopup::height ? row.top - CategoryInfoPopup::height : row.bottom;
    popup->popUp({row.left, y});
}

} // namespace qm::accounts
