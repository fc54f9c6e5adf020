// The transaction edit screen: title with its "Split" cell, the account and category rows, the
// list of the payee's past transactions, and the split lines that saving stores.

#include "screens/transactions/TransactionEditScreen.h"

#include "screens/transactions/SplitsScreen.h"
#include "shell/Looks.h"
#include "shell/Resources.h"
#include "shell/widgets/CategoryDropDown.h"
#include "store/RecordStore.h"
#include "store/RegisterRows.h"

namespace qm::transactions {

namespace {

namespace screens = shell::screens;

constexpr gfx::Rect titlePlace = gfx::Rect::fromSize(4, 3, 232, 16);
constexpr gfx::Rect splitCellBounds{190, 0, 232, 16};
constexpr int splitCell = 0;
constexpr int categoryDropDownWidth = 182;

} // namespace

TransactionEditScreen::TransactionEditScreen()
    : EntryEditScreen({.newTitle = u"New Transaction",
                       .editTitle = u"Transaction Edit",
                       .listMode = shell::ListMode::Category,
                       .partner = CreatePartner::No})
{
}

void TransactionEditScreen::build(shell::ScreenHost& host)
{
    titleBar_ = &makePane<shell::CompositePane>();
    shell::layOutInfoTitle(*titleBar_, titleLook_, titlePlace.size());
    titleBar_->setCellCount(1);
    shell::Pane& split = *titleBar_->cell(splitCell);
    split.bounds = split.frameRect = split.textRect = splitCellBounds;
    split.text = u"Split";
    // The cell gets its own copy of the title's look, so that showSplitMark can change the font of
    // "Split" without touching the rest of the title.
    splitLook_ = titleLook_;
    splitLook_.alignment = gfx::HorizontalAlign::Centre;
    splitLook_.frameKind = shell::frame::edgeLeft;
    splitLook_.lineColor = shell::looks::tableRule;
    split.style = &splitLook_;
    followCells(*titleBar_);
    place(*titleBar_, shell::canvases::title, titlePlace);

    form_ = &makePane<TransactionFormPane>(*host.popupMenu(shell::menus::status));
    buildEntry(host, *titleBar_, *form_);
}

void TransactionEditScreen::load(int argument)
{
    // Coming back from the splits screen must not load the record again, as that would throw away
    // what was entered in the form and the lines just kept.
    if (argument == returnFromSplits) {
        form_->takeLines();
        const auto* splits = host().screenAs<SplitsScreen>(screens::transactionSplits);
        // Either source is enough: a form changed before the splits screen was opened stays
        // modified when the user comes straight back, and changed lines mark a form that was
        // untouched until then.
        modified_ = modifiedBeforeSplits_ || (splits && splits->modified());
    } else {
        form_->load(session().currentTransactionId);
    }
    showSplitMark();
}

void TransactionEditScreen::presetNew(RecordId account, std::u16string_view reference)
{
    form_->setAccount(account);
    // An empty reference leaves the cell as it is.
    if (!reference.empty())
        form_->setReference(reference);
}

void TransactionEditScreen::madeCopy()
{
    Transaction& t = form_->transaction();
    t.transferAccountId = 0;
    t.transferAccountKey = 0;
    t.partnerId = 0;
    t.partnerKey = 0;
    // The lines came from the transaction copied, so they are given the key of the record now
    // being edited.
    form_->lines().SetTransactionKey(t.key);
}

void TransactionEditScreen::showSplitMark()
{
    // The lines decide the font, so this has to run after they have been loaded or taken over; the
    // cell is then redrawn to show it.
    splitLook_.font = shell::Resources::inUse().font(form_->hasLines() ? 4 : 1);
    titleBar_->cell(splitCell)->invalidate(shell::Update::Later);
}

void TransactionEditScreen::refreshList(shell::Repaint repaint)
{
    // The filter is set first, since the reload builds the list from it.
    list().filter() = payeeFilter(form_->transaction().payeeId);
    list().reload(repaint);
}

std::u16string_view TransactionEditScreen::missingChoice() const
{
    const Transaction& edited = form_->transaction();
    if (edited.accountId == 0)
        return u"Please select an account.";
    // A split transaction needs no category of its own: with a splitCount of 2 and a categoryId of
    // 0 it passes. The empty text returned at the end means that nothing is missing.
    if (edited.splitCount == 0 && edited.categoryId == 0)
        return u"Please select a category.";
    return {};
}

void TransactionEditScreen::prepareToStore()
{
    // The form's lines go into the pending-splits list for this one call only.
    store().pendingSplits().Assign(form_->lines());
}

// Once the transaction is stored, its lines take the key the record now has, so that they still
// match it if editing goes on.
void TransactionEditScreen::afterStore() { form_->lines().SetTransactionKey(form_->transaction().key); }

void TransactionEditScreen::payeeChosen() { refreshList(shell::Repaint::Yes); }

void TransactionEditScreen::actOnOwnCell(shell::CompositePane& pane, int cell)
{
    // The title is told apart first because cell numbers repeat between panes: splitCell is 0, and
    // so is the form's accountLabel.
    if (&pane == titleBar_) {
        if (cell == splitCell)
            openSplits();
        return;
    }
    switch (cell) {
    case EntryFormPane::accountValue:
    case EntryFormPane::accountArrow:
        // The account changes just when a choice comes back. A tap on the name passes the arrow
        // cell too, so both cells open the choice in the same way.
        if (const auto chosen = chooseAccount(EntryFormPane::accountArrow, form_->transaction().accountId))
            form_->setAccount(*chosen);
        break;
    case EntryFormPane::categoryValue:
    case EntryFormPane::categoryArrow:
        chooseCategory();
        break;
    default:
        break;
    }
}

void TransactionEditScreen::openSplits()
{
    auto* splits = host().screenAs<SplitsScreen>(screens::transactionSplits);
    if (!splits)
        return;
    // Kept for load, which joins it with the splits screen's own flag on return.
    modifiedBeforeSplits_ = modified_;
    // The lines are handed over before navigating, because entering the splits screen shows
    // whatever its list holds by then.
    splits->load(form_->lines(), form_->transaction().key);
    host().navigate(screens::transactionSplits, shell::NavigationMode::Push, 0);
}

void TransactionEditScreen::chooseCategory()
{
    // With split lines the category is chosen per line, so the tap leads to the splits screen.
    // Setting modified_ before openSplits makes it part of the remembered state, so the form
    // counts as modified after the return even if no line changes.
    if (form_->hasLines()) {
        modified_ = true;
        openSplits();
        return;
    }
    auto* dropDown = host().screenAs<shell::CategoryDropDown>(screens::categoryDropDown);
    if (!dropDown)
        return;
    // The split list opens this same drop-down, so filter and selection are set here at each
    // opening rather than relied on from the last use.
    shell::CategoryListPane& categories = dropDown->categoryList();
    categories.setFilter(shell::CategoryListPane::allKinds);
    categories.setSelectedCategory(form_->transaction().categoryId);
    if (dropDown->popUp(underArrow(EntryFormPane::categoryArrow, categoryDropDownWidth)) < 0)
        return;
    modified_ = true;
    form_->setCategory(categories.selectedCategory());
}

void TransactionEditScreen::editAmount()
{
    // The amount of a split transaction is the sum of its lines and is changed through them; the
    // calculator serves plain ones.
    if (form_->hasLines())
        openSplits();
    else
        calculateAmount();
}

void TransactionEditScreen::startNew()
{
    // Unsaved changes go without a question; the new form has no preset account.
    modified_ = false;
    // The id is cleared before the refresh: entered with argument 0, load looks up the current id,
    // and 0 gives an empty form dated today.
    session().currentTransactionId = 0;
    host().refreshCurrent(0);
}

} // namespace qm::transactions
