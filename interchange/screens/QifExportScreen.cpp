/*
 * Lists the transactions that an export would write, and exports them. The account and the flag
 * selection are kept in members, the view in the check marks of the popup menu. A change is
 * recorded there first and the host is then asked to refresh, since activate builds the list's
 * mode and filter from these values. The export hands the same account and selection to
 * exportChecked, so the list and the file are chosen by the same values.
 */
#include "interchange/screens/QifExportScreen.h"

#include "interchange/QifExportCheck.h"
#include "interchange/screens/UserFiles.h"
#include "platform/ui/BusyPointer.h"
#include "shell/ProgramMessage.h"
#include "store/RecordStore.h"

namespace qm::interchange {

namespace {

using shell::menus::ExportView;
constexpr int exportMenu = shell::menus::exportView;

// The strip's button images.
constexpr int exportImage = 8;
constexpr int detailsImage = 5;
constexpr int backImage = 7;

const ui::FileDialogRequest saveDialog{ui::FileDialogKind::Save, u"QIF", u"\\My Documents\\",
                                       ui::FileDialogOption::OverwritePrompt | ui::FileDialogOption::PathMustExist,
                                       u"Quicken File (*.QIF)|*.QIF|QIF Format Text File (*.TXT)|*.TXT||"};

} // namespace

void QifExportScreen::build(shell::ScreenHost& host)
{
    list_ = &makeOneLineList(host);
    // Each pair is a place in the strip and the image shown there; actOnButton goes by the image,
    // so a button can move without a change there.
    buildFrame(host, {{0, exportImage}, {1, detailsImage}, {6, backImage}});
}

void QifExportScreen::activate(shell::Activation activation, int argument)
{
    // Leaving returns before the argument is looked at, so the chosen account is not reset on the
    // way out.
    if (activation == shell::Activation::Leave) {
        leaveScreen();
        return;
    }
    if (argument == 0)
        account_ = allAccountsId;
    const int view = checkedItem(exportMenu, int(ExportView::payee), int(ExportView::category), int(ExportView::payee));
    list_->setMode(view == int(ExportView::payee) ? shell::ListMode::Payee : shell::ListMode::Category);
    TransactionFilter& filter = list_->filter();
    // The list keeps its filter between activations: without the reset, the account condition of
    // an earlier activation would still hold after a change to all accounts.
    filter.Reset();
    if (account_ != allAccountsId) {
        filter.accountId = account_;
        filter.conditions |= filterAccount;
    }
    // The mask has an effect only together with its condition bit, as the account id does above.
    // For all accounts the account condition is left out instead of comparing with allAccountsId.
    filter.flagMask = selection_;
    filter.conditions |= filterFlags;
    enterWith(*list_, account_);
}

void QifExportScreen::actOnCell(shell::CompositePane&, int cell, gfx::Point)
{
    if (cell == accountCell) {
        if (const std::optional<RecordId> chosen = chooseAccount(account_)) {
            account_ = *chosen;
            // Argument 1 keeps the account just chosen; 0 would make activate go back to all
            // accounts.
            host().refreshCurrent(1);
        }
    } else if (cell == actionsCell) {
        actOnMenu(trackActions(exportMenu));
    }
}

void QifExportScreen::actOnMenu(int item)
{
    ui::PopupMenu& menu = *host().popupMenu(exportMenu);
    switch (ExportView(item)) {
    case ExportView::payee:
    case ExportView::category: {
        const int view = checkedItem(exportMenu, int(ExportView::payee), int(ExportView::category), 0);
        // Choosing the view that is already checked changes nothing, so the list is not built
        // again.
        if (item == view)
            return;
        // The marks must be changed before the refresh at the end, because activate reads the view
        // from them.
        menu.setChecked(view, ui::Checked::No);
        menu.setChecked(item, ui::Checked::Yes);
        break;
    }
    case ExportView::modifiedOnly:
    case ExportView::exportAll: {
        const std::uint32_t selection = ExportView(item) == ExportView::modifiedOnly ? modifiedFlagMask : registerFlagMask;
        if (selection == selection_)
            return;
        // Both marks are set from the one new value, so exactly one of the two is checked whatever
        // they showed before.
        menu.setChecked(int(ExportView::modifiedOnly), selection == modifiedFlagMask ? ui::Checked::Yes : ui::Checked::No);
        menu.setChecked(int(ExportView::exportAll), selection == registerFlagMask ? ui::Checked::Yes : ui::Checked::No);
        selection_ = selection;
        break;
    }
    default:
        // An item that is none of the four must not reach the refresh below.
        return;
    }
    host().refreshCurrent(0);
}

void QifExportScreen::actOnButton(int image)
{
    switch (image) {
    case exportImage:
        exportList();
        break;
    case detailsImage:
        showDetails(*list_);
        break;
    case backImage:
        navigateBack();
        break;
    default:
        break;
    }
}

void QifExportScreen::exportList()
{
    // The listed rows decide whether there is anything to export, so an empty selection is
    // reported before a file is asked for.
    if (list_->recordCount() == 0) {
        shell::showProgramMessage(u"There is nothing to export. To export all, please select Expport All under Actions.",
                                  ui::MessageIcon::Information);
        return;
    }
    ui::EventLoop& loop = *host().hostWindow(shell::hostSlots::hostWindow)->loop();
    const std::optional<std::filesystem::path> path = chooseUserFile(loop, saveDialog);
    if (!path)
        return;
    // The busy pointer lives only as long as this lambda, so it is gone before a message below
    // waits for the user.
    const ExportOutcome outcome = [&] {
        const ui::BusyPointer busy(loop);
        return exportChecked(store(), *path, account_, selection_);
    }();
    switch (outcome) {
    case ExportOutcome::Exported:
        break;
    case ExportOutcome::NotWritten:
        shell::showProgramMessage(u"The file could not be exported.", ui::MessageIcon::Warning);
        break;
    case ExportOutcome::NotAsMeant:
        shell::showProgramMessage(u"The exported file did not read back as it was written, so it was not saved. "
                                  u"A file of that name is as it was.",
                                  ui::MessageIcon::Warning);
        break;
    }
}

} // namespace qm::interchange
