// The category list screen: title with the "Types" menu, the category list and the button strip;
// deleting a category.

#include "screens/accounts/CategoryListScreen.h"

#include "platform/sys/Beep.h"
#include "screens/accounts/CategoryInfoPopup.h"
#include "screens/accounts/CategoryReplacementScreen.h"
#include "shell/ProgramMessage.h"
#include "shell/ScreenHost.h"
#include "store/RecordStore.h"

namespace qm::accounts {

namespace {

namespace buttons = shell::buttons;
using shell::CategoryListPane;
using shell::NavigationMode;
using shell::showProgramMessage;
namespace screens = shell::screens;

// Shows the categories of the chosen filter and starts the commands that work on the selected one.
// activate() takes the selection from the session, and the commands that open the edit screen
// write the category and filter back there before navigating, since that screen reads them on
// entry. Deleting goes through a chain of checks that can end in a message, in the replacement
// screen or in the deletion itself.
constexpr gfx::Rect listPlace = gfx::Rect::fromSize(4, 21, 232, 208);
constexpr int typesCell = 1;

} // namespace

void CategoryListScreen::build(shell::ScreenHost&)
{
    title_ = &makeMenuTitle(u"Category List", u"Types");
    list_ = &makePane<CategoryListPane>();
    list_->layOutFullList();
    list_->onActivate = [this] { showCategoryInformation(*list_); };
    makeStrip({{0, buttons::newRecord}, {1, buttons::edit}, {2, buttons::remove}, {3, buttons::pieView},
               {4, buttons::details}, {6, buttons::back}});
    place(*list_, shell::canvases::body, listPlace);
}

void CategoryListScreen::activate(shell::Activation activation, int)
{
    if (activation == shell::Activation::Leave) {
        leave();
        return;
    }
    enter();
    // The filter value doubles as the id of its menu item, here and in trackTypesMenu(), so the
    // two sets of numbers must stay equal.
    host().checkOnly(shell::menus::categoryFilter, list_->filter());
    // The selection and the filter are set before reload(), which rebuilds the list from them.
    list_->setSelectedCategory(session().currentCategoryId);
    list_->reload(shell::Repaint::No);
}

void CategoryListScreen::actOnCell(shell::CompositePane&, int cell, gfx::Point)
{
    if (cell == typesCell)
        trackTypesMenu();
}

void CategoryListScreen::trackTypesMenu()
{
    const int item = host().trackMenuUnder(shell::menus::categoryFilter, *title_->cell(typesCell));
    // Leaves the list alone when nothing was chosen or the choice is already in force.
    if (item < 1 || item == list_->filter())
        return;
    host().checkOnly(shell::menus::categoryFilter, item);
    list_->setFilter(char16_t(item));
    list_->reload(shell::Repaint::Yes);
}

void CategoryListScreen::actOnButton(int image)
{
    switch (image) {
    case buttons::newRecord:
        // With 0 as the current category, the edit screen finds no record on entry and starts a
        // new one. The argument 1 sets the bit that lets the name be edited.
        session().SelectCategory(0);
        session().categoryFilter = CategoryListPane::incomeKinds;
        host().navigate(screens::categoryEdit, NavigationMode::Push, 1);
        break;
    case buttons::edit:
        editSelectedCategory();
        break;
    case buttons::remove:
        deleteSelectedCategory();
        break;
    case buttons::pieView:
        host().navigate(screens::pieView, NavigationMode::Push, screens::pieByCategory);
        break;
    case buttons::details:
        showCategoryInformation(*list_);
        break;
    case buttons::back:
        host().goBack();
        break;
    default:
        break;
    }
}

void CategoryListScreen::editSelectedCategory()
{
    // Without this test, id 0 would open the edit screen on a new category.
    if (list_->shownSelectedCategory() == 0) {
        showProgramMessage(u"Please select a category to edit.", ui::MessageIcon::None);
        return;
    }
    session().SelectCategory(list_->shownSelectedCategory());
    session().categoryFilter = list_->filter();
    host().navigate(screens::categoryEdit, NavigationMode::Push, 1);
}

// Each check returns before the next, so the user is asked to confirm only for a category that
// exists, has no children and has no transactions.
void CategoryListScreen::deleteSelectedCategory()
{
    RecordStore& s = store();
    const Category* category = s.categories().FindById(list_->shownSelectedCategory());
    if (!category) {
        showProgramMessage(u"Please select a category to delete", ui::MessageIcon::Warning);
        return;
    }
    if (!s.IsLeaf(category->id)) {
        showProgramMessage(u"Cannot delete category with chidren, please delete all children first.",
                           ui::MessageIcon::Information, shell::MessageOwner::HostWindow);
        return;
    }
    // A single count above zero is enough: 0 + 3 + 3 leads to the replacement screen, 0 + 0 + 0
    // goes on to the confirmation.
    if (category->countBeforeWindow + category->countInWindow + category->countAll > 0) {
        sys::beep();
        showProgramMessage(u"This category has transactions, please select a replacement.",
                           ui::MessageIcon::Information);
        if (auto* replacement = host().screenAs<CategoryReplacementScreen>(screens::categoryDeletion)) {
            // The category is handed over before navigating, so the screen knows it when it is
            // entered. Nothing is deleted here on this path.
            replacement->setCategoryToDelete(category->id);
            host().navigate(screens::categoryDeletion, NavigationMode::Push, 0);
        }
        return;
    }
    if (!host().confirm(shell::ConfirmMessage::DeleteCategory))
        return;
    // The category pointer came from the store's table, so it is not used again after this call.
    if (!s.DeleteCategory(category->id, 0, Recompute::Yes)) {
        showProgramMessage(u"The category could not be deleted.", ui::MessageIcon::Warning);
        return;
    }
    // The deleted id must not stay selected, so the selection is cleared before the list is
    // rebuilt.
    list_->setSelectedCategory(0);
    list_->reload(shell::Repaint::Yes);
}

} // namespace qm::accounts
