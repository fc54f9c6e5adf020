// The category replacement screen: title, the list of categories of the deleted one's kind and
// the button strip; moving the transactions and deleting the category.

#include "screens/accounts/CategoryReplacementScreen.h"

#include "platform/sys/Beep.h"
#include "screens/accounts/CategoryInfoPopup.h"
#include "shell/ProgramMessage.h"
#include "shell/ScreenHost.h"
#include "store/RecordStore.h"

namespace qm::accounts {

namespace {

namespace buttons = shell::buttons;
using shell::CategoryListPane;
using shell::NavigationMode;
using shell::showProgramMessage;

// The list starts at y 21, the bottom edge of titlePlace (3 + 18), and ends at 229 (21 + 208),
// five pixels above stripPlace at 234. Moving one of these places means checking the others.
constexpr gfx::Rect listPlace = gfx::Rect::fromSize(4, 21, 232, 208);

} // namespace

void CategoryReplacementScreen::build(shell::ScreenHost&)
{
    makeInfoTitle(u"Category Deletion Replacement");
    list_ = &makePane<CategoryListPane>();
    list_->layOutFullList();
    list_->onActivate = [this] { showCategoryInformation(*list_); };
    makeStrip({{4, buttons::remove}, {6, buttons::back}});
    place(*list_, shell::canvases::body, listPlace);
}

void CategoryReplacementScreen::activate(shell::Activation activation, int)
{
    if (activation == shell::Activation::Leave) {
        // By now categoryId_ names the replacement after a deletion, or the kept category after a
        // cancel, so one call serves both. The lookup keeps an id that the table does not hold
        // from becoming current.
        if (store().categories().FindById(categoryId_))
            session().SelectCategory(categoryId_);
        leave();
        return;
    }
    enter();
    // Nothing starts out chosen, so Delete before a pick stops at the check for 0 in
    // replaceAndDelete. The filter is set ahead of the reload, which then lists the right kind.
    list_->setSelectedCategory(0);
    if (const Category* category = store().categories().FindById(categoryId_))
        list_->setFilter(IsIncomeKind(category->kind) ? CategoryListPane::incomeKinds : CategoryListPane::expenseKinds);
    list_->reload(shell::Repaint::No);
}

void CategoryReplacementScreen::actOnButton(int image)
{
    switch (image) {
    case buttons::remove:
        replaceAndDelete();
        break;
    case buttons::back:
        cancelDeletion();
        break;
    default:
        break;
    }
}

void CategoryReplacementScreen::replaceAndDelete()
{
    const RecordId replacement = list_->selectedCategory();
    if (replacement == 0) {
        showProgramMessage(u"Please select a category as replacement.", ui::MessageIcon::None);
        return;
    }
    // The filter goes by kind alone, so the category being deleted can be picked too, and it
    // cannot take over its own transactions.
    if (replacement == categoryId_) {
        showProgramMessage(u"Can not select category to be deleted as replacement.", ui::MessageIcon::None);
        return;
    }
    if (!store().DeleteCategory(categoryId_, replacement, Recompute::Yes)) {
        showProgramMessage(u"The category could not be deleted.", ui::MessageIcon::Warning);
        return;
    }
    // Table ids stay with their categories across the reload that deleting does.
    categoryId_ = replacement;
    host().goBack();
}

void CategoryReplacementScreen::cancelDeletion()
{
    sys::beep();
    if (shell::askProgramQuestion(u"Do you want to cancel category deletion?", ui::MessageIcon::Warning))
        host().goBack();
}

} // namespace qm::accounts
