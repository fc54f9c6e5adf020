// The category replacement screen: title, the list of categories of the deleted one's kind and
// the button strip; moving the transactions and deleting the category.

#include "screens/accounts/CategoryReplacementScreen.h"

#include "platform/sys/Beep.h"
#include "screens/accounts/ProgramMessage.h"
#include "shell/ScreenHost.h"
#include "shell/UiContext.h"
#include "store/RecordStore.h"

namespace qm::accounts {

namespace {

using shell::NavigationMode;

constexpr int listCanvasIndex = 7;
constexpr gfx::Rect listPlace = gfx::Rect::fromSize(4, 21, 232, 208);

// The strip's button images.
constexpr int deleteImage = 3;
constexpr int backImage = 7;

RecordStore& store() { return shell::UiContext::current().store(); }

} // namespace

void CategoryReplacementScreen::build(shell::ScreenHost& host)
{
    host_ = &host;

    title_ = &makePane<shell::Pane>();
    layOutInfoTitle(*title_, titleStyle_);
    title_->text = u"Category Deletion Replacement";

    list_ = &makePane<CategoryListPane>();
    list_->layOutFullList();

    strip_ = &makeStrip();
    strip_->showButton(4, deleteImage, shell::Visibility::Shown);
    strip_->showButton(6, backImage, shell::Visibility::Shown);

    titleCanvas_ = useCanvas(host, titleCanvasIndex);
    listCanvas_ = useCanvas(host, listCanvasIndex);
    stripCanvas_ = useCanvas(host, stripCanvasIndex);
}

void CategoryReplacementScreen::activate(shell::Activation activation, int)
{
    if (activation == shell::Activation::Leave) {
        if (store().categories().FindById(categoryId_))
            store().session().SelectCategory(categoryId_);
        if (ui::ScrollBar* bar = list_->listListener().verticalScrollBar())
            bar->hide();
        return;
    }
    shell::UiContext::current().setBackgroundColour(gfx::rgb(0xE0, 0xE0, 0xE0));
    placePane(*titleCanvas_, *title_, titlePlace);
    placePane(*stripCanvas_, *strip_, stripPlace);
    placePane(*listCanvas_, *list_, listPlace);
    list_->setSelectedCategory(0);
    if (const Category* category = store().categories().FindById(categoryId_))
        list_->setFilter(IsIncomeKind(category->kind) ? CategoryListPane::incomeKinds : CategoryListPane::expenseKinds);
    list_->reload(shell::Repaint::No);
}

void CategoryReplacementScreen::actOnButton(int image)
{
    switch (image) {
    case deleteImage:
        replaceAndDelete();
        break;
    case backImage:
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
    host_->navigate(shell::ScreenHost::noScreen, NavigationMode::Back, 0);
}

void CategoryReplacementScreen::cancelDeletion()
{
    sys::beep();
    if (askProgramQuestion(u"Do you want to cancel category deletion?"))
        host_->navigate(shell::ScreenHost::noScreen, NavigationMode::Back, 0);
}

} // namespace qm::accounts
