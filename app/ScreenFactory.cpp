// The screens of each slot, from the libraries that make them.

#include "app/ScreenFactory.h"

#include "graphs/screens/ChartViewScreen.h"
#include "graphs/screens/PieViewScreen.h"
#include "interchange/screens/QifExportScreen.h"
#include "interchange/screens/QifImportScreen.h"
#include "screens/accounts/AccountEditScreen.h"
#include "screens/accounts/AccountInfoPopup.h"
#include "screens/accounts/AccountSummaryScreen.h"
#include "screens/accounts/CategoryEditScreen.h"
#include "screens/accounts/CategoryInfoPopup.h"
#include "screens/accounts/CategoryListScreen.h"
#include "screens/accounts/CategoryReplacementScreen.h"
#include "screens/transactions/SplitsScreen.h"
#include "screens/transactions/TransactionEditScreen.h"
#include "screens/transactions/TransactionsScreen.h"
#include "screens/transactions/TransferEditScreen.h"
#include "shell/ScreenHost.h"
#include "shell/widgets/AccountDropDown.h"
#include "shell/widgets/CalculatorPopup.h"
#include "shell/widgets/CategoryDropDown.h"
#include "shell/widgets/DateChooserPopup.h"
#include "shell/widgets/PayeeDropDown.h"
#include "shell/widgets/TransactionDetailsPopup.h"

namespace qm::app {

// Makes the screen that belongs to a slot index. Each call builds a new object owned by the caller
// and nothing is kept here, so asking twice for one index gives two independent screens. The
// result is held as shell::Screen, so every class named here has to derive from it. A further slot
// needs its constant in shell::screens, its header above and a case below.
std::unique_ptr<shell::Screen> makeScreen(int index)
{
    namespace screens = shell::screens;
    switch (index) {
    case screens::accountSummary:
        return std::make_unique<accounts::AccountSummaryScreen>();
    case screens::accountInformation:
        return std::make_unique<accounts::AccountInfoPopup>();
    case screens::accountEdit:
        return std::make_unique<accounts::AccountEditScreen>();
    case screens::categoryList:
        return std::make_unique<accounts::CategoryListScreen>();
    case screens::categoryInformation:
        return std::make_unique<accounts::CategoryInfoPopup>();
    case screens::categoryEdit:
        return std::make_unique<accounts::CategoryEditScreen>();
    // The deletion slot is filled by the replacement screen, so the slot and class names differ
    // here.
    case screens::categoryDeletion:
        return std::make_unique<accounts::CategoryReplacementScreen>();
    case screens::transactions:
        return std::make_unique<transactions::TransactionsScreen>();
    case screens::transactionEdit:
        return std::make_unique<transactions::TransactionEditScreen>();
    case screens::transactionSplits:
        return std::make_unique<transactions::SplitsScreen>();
    // Unlike the transaction screens around it, this popup comes from the shell's widgets.
    case screens::transactionDetails:
        return std::make_unique<shell::TransactionDetailsPopup>();
    case screens::accountTransfer:
        return std::make_unique<transactions::TransferEditScreen>();
    case screens::qifImport:
        return std::make_unique<interchange::QifImportScreen>();
    case screens::qifExport:
        return std::make_unique<interchange::QifExportScreen>();
    case screens::chartView:
        return std::make_unique<graphs::ChartViewScreen>();
    case screens::pieView:
        return std::make_unique<graphs::PieViewScreen>();
    // From here on the slots hold the shell's drop-downs and popups, which are made and owned just
    // as full screens are.
    case screens::accountDropDown:
        return std::make_unique<shell::AccountDropDown>();
    case screens::categoryDropDown:
        return std::make_unique<shell::CategoryDropDown>();
    case screens::payeeDropDown:
        return std::make_unique<shell::PayeeDropDown>();
    case screens::dateChooser:
        return std::make_unique<shell::DateChooserPopup>();
    case screens::calculator:
        return std::make_unique<shell::CalculatorPopup>();
    // An index without a case gives null rather than an exception, so the caller has to test the
    // result before using it. The switch runs over a plain int, so the compiler does not point out
    // a slot constant that has no case; it would simply end up here.
    default:
        return nullptr;
    }
}

} // namespace qm::app
