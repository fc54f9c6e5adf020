// The category edit screen: title, form, parent list and button strip; saving.

#include "screens/accounts/CategoryEditScreen.h"

#include "screens/accounts/ProgramMessage.h"
#include "shell/InPlaceEditor.h"
#include "shell/MenuBar.h"
#include "shell/ScreenHost.h"
#include "shell/UiContext.h"
#include "store/RecordStore.h"

namespace qm::accounts {

namespace {

using shell::NavigationMode;

constexpr int formCanvasIndex = 7;
constexpr int parentsCanvasIndex = 8;
constexpr gfx::Rect formPlace = gfx::Rect::fromSize(4, 21, CategoryFormPane::width, CategoryFormPane::height);
constexpr gfx::Rect parentsPlace = gfx::Rect::fromSize(45, 67, 186, 158);
constexpr int parentRows = 13;
constexpr int categoryKindsMenu = 3;
constexpr gfx::Color disabledGrey = gfx::rgb(0x80, 0x80, 0x80);

// The strip's button images.
constexpr int newImage = 1;
constexpr int editImage = 2;
constexpr int saveImage = 8;
constexpr int backImage = 7;

RecordStore& store() { return shell::UiContext::current().store(); }

} // namespace

void CategoryEditScreen::build(shell::ScreenHost& host)
{
    host_ = &host;

    title_ = &makePane<shell::Pane>();
    layOutInfoTitle(*title_, titleStyle_);

    form_ = &makePane<CategoryFormPane>(*host.popupMenu(categoryKindsMenu));
    followCells(*form_);

    parents_ = &makePane<CategoryListPane>();
    parents_->bounds = parents_->frameRect = {0, 0, parentsPlace.width(), parentsPlace.height()};
    parents_->textRect = {1, 1, parentsPlace.width() - 1, parentsPlace.height() - 1};
    parents_->setGrid(parentRows, 2, 1);
    for (int r = 0; r < parentRows; ++r)
        parents_->setRowHeight(r, 12);
    parents_->setColumnWidth(0, 130);
    parents_->setColumnWidth(1, 42);
    parents_->finishLayout();

    strip_ = &makeStrip();
    strip_->showButton(0, newImage, shell::Visibility::Shown);
    strip_->showButton(1, editImage, shell::Visibility::Shown);
    strip_->showButton(2, saveImage, shell::Visibility::Shown);
    strip_->showButton(6, backImage, shell::Visibility::Shown);

    titleCanvas_ = useCanvas(host, titleCanvasIndex);
    formCanvas_ = useCanvas(host, formCanvasIndex);
    parentsCanvas_ = useCanvas(host, parentsCanvasIndex);
    stripCanvas_ = useCanvas(host, stripCanvasIndex);
}

void CategoryEditScreen::activate(shell::Activation activation, int argument)
{
    if (activation == shell::Activation::Leave) {
        if (shell::MenuBar* bar = host_->menuBar())
            bar->leaveEditMode();
        store().session().SelectCategory(form_->category().id);
        endTextEdit();
        if (ui::ScrollBar* bar = parents_->listListener().verticalScrollBar())
            bar->hide();
        return;
    }
    shell::UiContext::current().setBackgroundColour(gfx::rgb(0xE0, 0xE0, 0xE0));
    SessionState& session = store().session();
    editedId_ = session.currentCategoryId;
    proposedKind_ = session.categoryFilter;
    nameEditing_ = (argument & 1) != 0 ? NameEditing::On : NameEditing::Off;
    modified_ = false;
    placePane(*titleCanvas_, *title_, titlePlace);
    placePane(*formCanvas_, *form_, formPlace);
    placePane(*parentsCanvas_, *parents_, parentsPlace);
    placePane(*stripCanvas_, *strip_, stripPlace);

    form_->load(editedId_);
    if (const Category* category = store().categories().FindById(editedId_)) {
        showParents(category->parentId, category->kind, category->parentId != 0);
        title_->text = u"Category Edit";
    } else {
        showParents(0, proposedKind_, false);
        title_->text = u"New Category";
    }
    if (shell::MenuBar* bar = host_->menuBar())
        bar->enterEditMode();
}

void CategoryEditScreen::showParents(RecordId selected, char16_t kind, bool enable)
{
    parents_->setSelectedCategory(selected);
    parents_->setFilter(IsIncomeKind(kind) ? CategoryListPane::incomeKinds : CategoryListPane::expenseKinds);
    parents_->setEnabled(enable, disabledGrey);
    parents_->reload(shell::Repaint::Yes);
    shownParent_ = selected;
}

void CategoryEditScreen::saveAndLeave()
{
    const bool parentPicked = form_->isSubCategory() && parents_->selectedCategory() != shownParent_;
    if ((modified_ || parentPicked) && !save())
        return;
    modified_ = false;
    host_->navigate(shell::ScreenHost::noScreen, NavigationMode::Back, 0);
}

bool CategoryEditScreen::save()
{
    RecordStore& s = store();
    Category record = form_->category();
    record.name = cutText(form_->cell(CategoryFormPane::nameValue)->text);
    const Category* parent = s.categories().FindById(parents_->selectedCategory());
    record.fullName = form_->isSubCategory() && parent ? parent->fullName + u":" + record.name : record.name;

    if (record.id == 0) {
        // The form's values go over that category. Its key stays: its transactions name it.
        if (const Category* existing = s.categories().FindByFullName(record.fullName)) {
            record.id = existing->id;
            record.key = existing->key;
        }
    }
    if (!storeRecord(
            record, [&s](Category& c) { return s.UpdateCategory(c, Recompute::Yes); },
            [&s](Category& c) { return s.AddCategory(c, Recompute::Yes); }, u"The category could not be saved."))
        return false;
    s.session().categoryFilter = IsIncomeKind(record.kind) ? CategoryListPane::incomeKinds : CategoryListPane::expenseKinds;
    form_->load(record.id);
    return true;
}

void CategoryEditScreen::actOnButton(int image)
{
    switch (image) {
    case newImage:
        startNewCategory();
        break;
    case editImage:
        nameEditing_ = NameEditing::On;
        modified_ = true;
        beginNameEdit();
        break;
    case saveImage:
    case backImage:
        saveAndLeave();
        break;
    default:
        break;
    }
}

void CategoryEditScreen::actOnCell(int cell)
{
    switch (cell) {
    case CategoryFormPane::nameValue:
        if (nameEditing_ == NameEditing::On) {
            modified_ = true;
            beginNameEdit();
        }
        break;
    case CategoryFormPane::typeValue:
        chooseType();
        break;
    default:
        break;
    }
}

void CategoryEditScreen::startNewCategory()
{
    editedId_ = 0;
    title_->text = u"New Category";
    title_->invalidate(shell::Update::Later);
    form_->load(0);
    form_->invalidate(shell::Update::Later);
    modified_ = true;
    nameEditing_ = NameEditing::On;
    beginNameEdit();
}

void CategoryEditScreen::chooseType()
{
    const shell::Pane& cell = *form_->cell(CategoryFormPane::typeValue);
    const int item = host_->popupMenu(categoryKindsMenu)
                         ->track(*formCanvas_, {cell.bounds.right, cell.bounds.bottom}, ui::MenuAlign::TopRight);
    if (item < 1)
        return;
    form_->setType(item);
    proposedKind_ = form_->category().kind;
    showParents(editedId_, proposedKind_, form_->isSubCategory());
    modified_ = true;
}

void CategoryEditScreen::beginNameEdit()
{
    if (shell::InPlaceEditor* editor = host_->inPlaceEditor())
        editor->beginEdit(*form_->cell(CategoryFormPane::nameValue));
}

} // namespace qm::accounts
