// The account edit and reconcile screen: title, form, totals and button strip; saving and
// reconciling.

#include "screens/accounts/AccountEditScreen.h"

#include "screens/accounts/AccountDeletion.h"
#include "shell/ProgramMessage.h"
#include "shell/ScreenHost.h"
#include "shell/widgets/CalculatorPopup.h"
#include "shell/widgets/DateChooserPopup.h"
#include "store/RecordStore.h"

namespace qm::accounts {

namespace {

namespace buttons = shell::buttons;
using shell::NavigationMode;
namespace screens = shell::screens;

// Runs the account form from loading to storing. Entering takes the session's current account into
// the form and totals; taps on cells open an editor, menu, date chooser or calculator that changes
// the form's cells, and saving reads those cells back into a record for the store. Two kinds of
// state steer this: modified_ decides whether leaving saves at all, while the edited flags of the
// date and balance cells decide whether saving also reconciles. editedId_ is the account being
// edited, 0 for a new one, and can differ from the session's selection once a new account is
// started.
constexpr gfx::Rect formPlace = gfx::Rect::fromSize(4, 21, AccountFormPane::width, AccountFormPane::height);
constexpr gfx::Rect totalsPlace = gfx::Rect::fromSize(4, 130, 232, 101);

// The reconcile question of the store, asked in a message box.
class ReconcileQuestion : public Confirmation {
public:
    bool confirm(std::u16string_view question) override
    {
        return shell::askProgramQuestion(question, ui::MessageIcon::Warning);
    }
};

} // namespace

void AccountEditScreen::build(shell::ScreenHost& host)
{
    title_ = &makeInfoTitle();
    // The form gets the same host menu that chooseType() opens, so the check mark the form sets is
    // the one the user sees there.
    form_ = &makePane<AccountFormPane>(*host.popupMenu(shell::menus::accountKinds));
    followCells(*form_);
    setTabOrder(*form_, {AccountFormPane::nameValue, AccountFormPane::descriptionValue});
    place(*form_, shell::canvases::body, formPlace);
    totals_ = &makePane<AccountInfoPane>();
    totals_->layOut({0, 0, totalsPlace.width(), totalsPlace.height()}, {4, 4, 228, 96});
    place(*totals_, shell::canvases::lower, totalsPlace);
    makeStrip({{0, buttons::newRecord}, {1, buttons::remove}, {2, buttons::save}, {3, buttons::transactions}, {6, buttons::back}});
}

void AccountEditScreen::entered(int)
{
    editedId_ = session().currentAccountId();
    form_->load(editedId_);
    const Account* account = store().accounts().FindById(editedId_);
    // Without a stored account the totals are filled from a blank record, so no figures of an
    // earlier account remain.
    totals_->fill(account ? *account : Account{}, account ? account->lastDate : 0);
    title_->text = account ? u"Account Edit && Reconcilation" : u"New Account";
}

void AccountEditScreen::saveAndLeave()
{
    // A failed save keeps the screen open with the entries in place; an unmodified form leaves
    // without touching the store.
    if (modified_ && !save())
        return;
    host().goBack();
}

bool AccountEditScreen::save()
{
    const std::optional<int> type = form_->chosenType();
    // The type is empty until one is chosen or loaded, and the unknown kind counts as no choice
    // either.
    if (!type || *type == int(shell::menus::AccountKind::unknown)) {
        shell::showProgramMessage(u"Please select an account type.", ui::MessageIcon::None);
        return false;
    }
    // Works on a copy, so a save that fails leaves the form's loaded record alone, and fields
    // without a cell of their own, such as the id, carry over.
    Account record = form_->account();
    record.name = cutText(form_->cell(AccountFormPane::nameValue)->text);
    record.description = cutText(form_->cell(AccountFormPane::descriptionValue)->text);
    record.typeCode = TypeCodeAt(*type);
    if (record.name.empty()) {
        shell::showProgramMessage(u"Please enter an account name.", ui::MessageIcon::Information);
        return false;
    }
    const shell::Pane& balance = *form_->cell(AccountFormPane::balanceValue);
    // Loading clears both flags, so changing just the name or type never reconciles; touching
    // either the date or the balance does, with both values then read from the form.
    const bool reconcile = form_->cell(AccountFormPane::balanceDateValue)->edited || balance.edited;
    if (reconcile) {
        record.balance = ParseAmount(balance.text);
        record.balanceDate = form_->balanceDate();
        // Tested before the store is called, so an amount that cannot be stored changes neither
        // the account nor its transactions.
        if (!shell::isStorableEntry(record.balance))
            return false;
    }

    RecordStore& s = store();
    // When the name belongs to another account the save fails and nothing of it may land, the
    // reconciliation included.
    if (!shell::storeRecord(
            record, [&s](Account& a) { return s.UpdateAccount(a, Recompute::Yes); },
            [&s](Account& a) { return s.AddAccount(a, SortAccounts::Yes); }, u"The account could not be saved.",
            u"An account with this name already exists."))
        return false;
    if (reconcile) {
        ReconcileQuestion question;
        if (!s.ReconcileAccount(record, &question, MarkReconciled::Yes)) {
            shell::showProgramMessage(u"The account could not be reconciled.", ui::MessageIcon::Warning);
            return false;
        }
    }
    // editedId_ is still 0 after a new account is added, so the selection comes from the record
    // handed to the store.
    s.session().SelectAccount(record.id);
    return true;
}

void AccountEditScreen::actOnButton(int image)
{
    switch (image) {
    case buttons::newRecord:
        startNewAccount();
        break;
    case buttons::remove:
        deleteEditedAccount();
        break;
    case buttons::save:
    // Back takes the same path as save, so it also stores a modified form and stays when that
    // fails.
    case buttons::back:
        saveAndLeave();
        break;
    case buttons::transactions:
        openRegister();
        break;
    default:
        break;
    }
}

void AccountEditScreen::actOnCell(shell::CompositePane&, int cell, gfx::Point)
{
    switch (cell) {
    case AccountFormPane::nameValue:
    case AccountFormPane::descriptionValue:
        // Set when the editor opens, not when the text changes: a tap on the name is enough to
        // make leaving run the checks of save().
        modified_ = true;
        beginTextEdit(*form_->cell(cell));
        break;
    case AccountFormPane::typeValue:
        chooseType();
        break;
    case AccountFormPane::balanceDateValue:
        modified_ = true;
        chooseBalanceDate();
        break;
    case AccountFormPane::balanceValue:
        modified_ = true;
        editBalance();
        break;
    default:
        break;
    }
}

void AccountEditScreen::startNewAccount()
{
    editedId_ = 0;
    form_->load(0);
    form_->invalidate(shell::Update::Later);
    totals_->fill(Account{}, 0);
    totals_->invalidate(shell::Update::Later);
    // Leaving right away therefore goes through save(), which refuses a form without a type.
    modified_ = true;
    beginTextEdit(*form_->cell(AccountFormPane::nameValue));
}

void AccountEditScreen::deleteEditedAccount()
{
    // The deletion acts on the session's current account, not on editedId_. After
    // startNewAccount() the session still has the previous account selected, and without this test
    // the remove button would offer to delete that one.
    if (editedId_ != 0)
        deleteCurrentAccount(host());
}

void AccountEditScreen::openRegister()
{
    // A new account has no id yet that the register could be opened for.
    if (editedId_ == 0) {
        shell::showProgramMessage(u"Please save account information first.", ui::MessageIcon::Information);
        return;
    }
    session().SelectAccount(editedId_);
    host().navigate(screens::transactions, NavigationMode::Push, 0);
}

void AccountEditScreen::chooseType()
{
    const int item = host().trackMenuUnder(shell::menus::accountKinds, *form_->cell(AccountFormPane::typeValue),
                                          ui::MenuAlign::RightCentre);
    // Item numbers serve directly as indexes of the account-type table, which start at 1 here; a
    // lower result chooses nothing and leaves the form unmodified.
    if (item < 1)
        return;
    form_->setType(item);
    form_->cell(AccountFormPane::typeValue)->invalidate(shell::Update::Later);
    modified_ = true;
}

void AccountEditScreen::chooseBalanceDate()
{
    const gfx::Rect cell = form_->cell(AccountFormPane::balanceDateValue)->rectInHost();
    const std::optional<CalendarDate> chosen = shell::chooseDate(host(), form_->balanceDate(), cell.topLeft());
    // Without a chosen date the cell is not marked edited, so opening the chooser alone does not
    // lead to a reconciliation.
    if (!chosen)
        return;
    form_->setBalanceDate(*chosen);
    form_->cell(AccountFormPane::balanceDateValue)->invalidate(shell::Update::Now);
}

void AccountEditScreen::editBalance()
{
    // The calculator gets the cell itself and nothing is returned here; save() later reads the
    // cell's text and edited flag.
    if (shell::CalculatorPopup* calculator = host().screenAs<shell::CalculatorPopup>(screens::calculator))
        calculator->edit(*form_->cell(AccountFormPane::balanceValue));
}

} // namespace qm::accounts
