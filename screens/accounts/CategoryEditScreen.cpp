// The category edit screen: title, form, parent list and button strip; saving.

#include "screens/accounts/CategoryEditScreen.h"

#include "screens/accounts/CategoryInfoPopup.h"
#include "shell/Looks.h"
#include "shell/ScreenHost.h"
#include "store/RecordStore.h"

namespace qm::accounts {

namespace {

namespace buttons = shell::buttons;
using shell::CategoryListPane;
using shell::NavigationMode;

// Edits one category through a form that holds a copy of the record and a list that offers the
// possible parents. entered() loads both from the session's current category, and the handlers
// change the form and set modified_. saveAndLeave() compares that flag and the picked parent with
// the state last shown, then calls save() if anything differs. save() joins the name and the
// parent into a full name, stores the record and reloads the form, so that left() can pass the
// resulting id to the session.
constexpr gfx::Rect formPlace = gfx::Rect::fromSize(4, 21, CategoryFormPane::width, CategoryFormPane::height);
// Lies inside the form's rectangle: 45 to 231 across within 4 to 236, and 67 to 225 down within 21
// to 231. The list is placed on the lower canvas, the form on the body canvas.
constexpr gfx::Rect parentsPlace = gfx::Rect::fromSize(45, 67, 186, 158);

} // namespace

void CategoryEditScreen::build(shell::ScreenHost& host)
{
    title_ = &makeInfoTitle();
    form_ = &makePane<CategoryFormPane>(*host.popupMenu(shell::menus::categoryKinds));
    followCells(*form_);
    place(*form_, shell::canvases::body, formPlace);

    parents_ = &makePane<CategoryListPane>();
    parents_->layOut({.size = parentsPlace.size(), .rows = 13, .columnWidths = {130, 42}});
    parents_->onActivate = [this] { showCategoryInformation(*parents_); };
    place(*parents_, shell::canvases::lower, parentsPlace);

    makeStrip({{0, buttons::newRecord}, {1, buttons::edit}, {2, buttons::save}, {6, buttons::back}});
}

// After a save this is the id that save() loaded into the form; for a new category that was not
// stored it is 0, which means no current category.
void CategoryEditScreen::left() { session().SelectCategory(form_->category().id); }

void CategoryEditScreen::entered(int argument)
{
    editedId_ = session().currentCategoryId;
    proposedKind_ = session().categoryFilter;
    // Only bit 0 counts: 1 and 3 turn name editing on, 0 and 2 leave it off.
    nameEditing_ = (argument & 1) != 0 ? NameEditing::On : NameEditing::Off;
    form_->load(editedId_);
    if (const Category* category = store().categories().FindById(editedId_)) {
        // A top-level category has parentId 0, so its parent list is shown greyed and without a
        // selection.
        showParents(category->parentId, category->kind, category->parentId != 0);
        title_->text = u"Category Edit";
    } else {
        showParents(0, proposedKind_, false);
        title_->text = u"New Category";
    }
}

void CategoryEditScreen::showParents(RecordId selected, char16_t kind, bool enable)
{
    parents_->setSelectedCategory(selected);
    parents_->setFilter(IsIncomeKind(kind) ? CategoryListPane::incomeKinds : CategoryListPane::expenseKinds);
    parents_->setEnabled(enable, shell::looks::greyText);
    parents_->reload(shell::Repaint::Yes);
    // The mark against which saveAndLeave() compares. Without it, a selection set by the screen
    // itself would look like a parent picked by the user.
    shownParent_ = selected;
}

void CategoryEditScreen::saveAndLeave()
{
    // With parent 7 shown and 9 picked, this is true although modified_ is still false. For a
    // top-level type the list's selection is ignored.
    const bool parentPicked = form_->isSubCategory() && parents_->selectedCategory() != shownParent_;
    if ((modified_ || parentPicked) && !save())
        return;
    modified_ = false;
    host().goBack();
}

bool CategoryEditScreen::save()
{
    RecordStore& s = store();
    // A copy, so a failed save leaves the form's record as it was.
    Category record = form_->category();
    record.name = cutText(form_->cell(CategoryFormPane::nameValue)->text);
    const Category* parent = s.categories().FindById(parents_->selectedCategory());
    // Parent "Auto" and name "Fuel" give "Auto:Fuel". With a top-level type, or when no parent is
    // found, the plain name is used.
    record.fullName = form_->isSubCategory() && parent ? parent->fullName + u":" + record.name : record.name;

    // A record that already has an id skips this search, so renaming a category never makes it
    // take over another one's id and key.
    if (record.id == 0) {
        // The form's values go over that category. Its key stays: its transactions name it.
        if (const Category* existing = s.categories().FindByFullName(record.fullName)) {
            record.id = existing->id;
            record.key = existing->key;
        }
    }
    if (!shell::storeRecord(
            record, [&s](Category& c) { return s.UpdateCategory(c, Recompute::Yes); },
            [&s](Category& c) { return s.AddCategory(c, Recompute::Yes); }, u"The category could not be saved.",
            u"A category with this name already exists."))
        return false;
    // entered() reads this value as the proposed kind when the screen is next opened.
    s.session().categoryFilter = IsIncomeKind(record.kind) ? CategoryListPane::incomeKinds : CategoryListPane::expenseKinds;
    form_->load(record.id);
    return true;
}

void CategoryEditScreen::actOnButton(int image)
{
    switch (image) {
    case buttons::newRecord:
        startNewCategory();
        break;
    case buttons::edit:
        nameEditing_ = NameEditing::On;
        // Set before any typing, so leaving the screen saves even if the name ends up unchanged.
        modified_ = true;
        beginNameEdit();
        break;
    case buttons::save:
    case buttons::back:
        saveAndLeave();
        break;
    default:
        break;
    }
}

void CategoryEditScreen::actOnCell(shell::CompositePane&, int cell, gfx::Point)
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

// Switches to a new category in place, without navigating. The form is loaded before the name edit
// begins, because load() overwrites the text of the cell being edited.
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
    const int item = host().trackMenuUnder(shell::menus::categoryKinds, *form_->cell(CategoryFormPane::typeValue),
                                          ui::MenuAlign::RightCentre);
    if (item < 1)
        return;
    form_->setType(item);
    // Has to follow setType(), which derives the kind. Item 4 gives u'E' and a sub-category, so
    // the expense parents are shown enabled.
    proposedKind_ = form_->category().kind;
    showParents(editedId_, proposedKind_, form_->isSubCategory());
    modified_ = true;
}

void CategoryEditScreen::beginNameEdit() { beginTextEdit(*form_->cell(CategoryFormPane::nameValue)); }

} // namespace qm::accounts
