// The category list screen: title with the "Types" menu, the category list and the button strip;
// deleting a category.

#include "screens/accounts/CategoryListScreen.h"

#include "platform/sys/Beep.h"
#include "screens/accounts/CategoryReplacementScreen.h"
#include "screens/accounts/ProgramMessage.h"
#include "shell/ScreenHost.h"
#include "shell/UiContext.h"
#include "store/RecordStore.h"

namespace qm::accounts {

namespace {

using shell::NavigationMode;
namespace screens = shell::screens;

constexpr int listCanvasIndex = 7;
constexpr gfx::Rect listPlace = gfx::Rect::fromSize(4, 21, 232, 208);
constexpr int typesCell = 1;
constexpr int typesMenu = 2;

// The strip's button images.
constexpr int newImage = 1;
constexpr int editImage = 2;
constexpr int deleteImage = 3;
constexpr int detailsImage = 5;
constexpr int backImage = 7;

RecordStore& store() { return shell::UiContext::current().store(); }

} // namespace

void CategoryListScreen::build(shell::ScreenHost& host)
{
    host_ = &host;

    title_ = &makePane<shell::CompositePane>();
    layOutMenuTitle(*title_, titleLooks_, u"Category List", u"Types");
    followCells(*title_);

    list_ = &makePane<CategoryListPane>();
    list_->layOutFullList();

    strip_ = &makeStrip();
    strip_->showButton(0, newImage, shell::Visibility::Shown);
    strip_->showButton(1, editImage, shell::Visibility::Shown);
    strip_->showButton(2, deleteImage, shell::Visibility::Shown);
    strip_->showButton(4, detailsImage, shell::Visibility::Shown);
    strip_->showButton(6, backImage, shell::Visibility::Shown);

    titleCanvas_ = useCanvas(host, titleCanvasIndex);
    listCanvas_ = useCanvas(host, listCanvasIndex);
    stripCanvas_ = useCanvas(host, stripCanvasIndex);
}

void CategoryListScreen::activate(shell::Activation activation, int)
{
    if (activation == shell::Activation::Leave) {
        if (ui::ScrollBar* bar = list_->listListener().verticalScrollBar())
            bar->hide();
        return;
    }
    shell::UiContext::current().setBackgroundColour(gfx::rgb(0xE0, 0xE0, 0xE0));
    ui::PopupMenu& menu = *host_->popupMenu(typesMenu);
    for (const ui::PopupMenu::Item& item : menu.items())
        menu.setChecked(item.id, ui::Checked::No);
    menu.setChecked(list_->filter(), ui::Checked::Yes);
    placePane(*titleCanvas_, *title_, titlePlace);
    placePane(*stripCanvas_, *strip_, stripPlace);
    placePane(*listCanvas_, *list_, listPlace);
    list_->setSelectedCategory(store().session().currentCategoryId);
    list_->reload(shell::Repaint::No);
}

void CategoryListScreen::actOnCell(int cell)
{
    if (cell == typesCell)
        trackTypesMenu();
}

void CategoryListScreen::trackTypesMenu()
{
    ui::PopupMenu& menu = *host_->popupMenu(typesMenu);
    const gfx::Rect& cell = title_->cell(typesCell)->bounds;
    const int item = menu.track(*titleCanvas_, {cell.right, cell.bottom}, ui::MenuAlign::TopRight);
    if (item < 1 || item == list_->filter())
        return;
    menu.setChecked(list_->filter(), ui::Checked::No);
    menu.setChecked(item, ui::Checked::Yes);
    list_->setFilter(char16_t(item));
    list_->reload(shell::Repaint::Yes);
}

void CategoryListScreen::actOnButton(int image)
{
    SessionState& session = store().session();
    switch (image) {
    case newImage:
        session.SelectCategory(0);
        session.categoryFilter = CategoryListPane::incomeKinds;
        host_->navigate(screens::categoryEdit, NavigationMode::Push, 1);
        break;
    case editImage:
        editSelectedCategory();
        break;
    case deleteImage:
        deleteSelectedCategory();
        break;
    case detailsImage:
        list_->showInformation();
        break;
    case backImage:
        host_->navigate(shell::ScreenHost::noScreen, NavigationMode::Back, 0);
        break;
    default:
        break;
    }
}

void CategoryListScreen::editSelectedCategory()
{
    if (list_->selectedCategory() == 0) {
        showProgramMessage(u"Please select a category to edit.", ui::MessageIcon::None);
        return;
    }
    SessionState& session = store().session();
    session.SelectCategory(list_->selectedCategory());
    session.categoryFilter = list_->filter();
    host_->navigate(screens::categoryEdit, NavigationMode::Push, 1);
}

void CategoryListScreen::deleteSelectedCategory()
{
    RecordStore& s = store();
    const Category* category = s.categories().FindById(list_->selectedCategory());
    if (!category) {
        showProgramMessage(u"Please select a category to delete", ui::MessageIcon::Warning);
        return;
    }
    if (!s.IsLeaf(category->id)) {
        showProgramMessage(u"Cannot delete category with chidren, please delete all children first.",
                           ui::MessageIcon::Information);
        return;
    }
    if (category->countBeforeWindow + category->countInWindow + category->countAll > 0) {
        sys::beep();
        showProgramMessage(u"This category has transactions, please select a replacement.",
                           ui::MessageIcon::Information);
        if (auto* replacement = host_->screenAs<CategoryReplacementScreen>(screens::categoryDeletion)) {
            replacement->setCategoryToDelete(category->id);
            host_->navigate(screens::categoryDeletion, NavigationMode::Push, 0);
        }
        return;
    }
    if (!host_->confirm(shell::ConfirmMessage::DeleteCategory))
        return;
    if (!s.DeleteCategory(category->id, 0, Recompute::Yes)) {
        showProgramMessage(u"The category could not be deleted.", ui::MessageIcon::Warning);
        return;
    }
    list_->setSelectedCategory(0);
    list_->reload(shell::Repaint::Yes);
}

} // namespace qm::accounts
