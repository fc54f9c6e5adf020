#pragma once
// The screen host: everything the screens share and the switching between them. It owns the 21
// screens, the 11 canvases they draw on, the two vertical scroll bars the lists borrow, the 14
// popup menus the screens track, and the back history of visited screens.
//
// Only one screen is current. navigate() leaves it (activate Leave, canvases hidden) and enters
// the target (activate Enter, canvases shown). The modes:
//   Plain      no history change
//   HomeReset  the history is emptied and the target is the home screen (0)
//   Push       the current screen is recorded in the history
//   Back       the target is the newest history entry, which is dropped; home when there is none
//   Swap       no history change (the two chart screens switch between each other with it)
// Plain and HomeReset also enable the menu bar's QIF commands again, which the QIF screens grey
// while one of them is open.
//
// A slot without a screen (one not built yet) can be navigated to: the current screen is left and
// nothing is shown, and the host keeps the old current index. Popup screens (information popups,
// drop-downs, the calculator) are run over the current screen with Screen::runAsPopup and never
// become current.

#include "platform/ui/PopupMenu.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Window.h"
#include "shell/Canvas.h"
#include "shell/Screen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace qm::shell {

class MenuBar;

enum class NavigationMode { Plain = 0, HomeReset = 1, Push = 2, Back = 3, Swap = 4 };

// The yes/no questions of confirm().
enum class ConfirmMessage {
    None = 0,
    DeleteTransaction = 1,
    DeleteAccount = 2,
    CategoryHasChildren = 3,
    DeleteCategory = 4,
};

// The screen indices, as navigate() and screen() take them.
namespace screens {
inline constexpr int accountSummary = 0;
inline constexpr int accountInformation = 1;
inline constexpr int accountEdit = 2;
inline constexpr int categoryList = 3;
inline constexpr int categoryInformation = 4;
inline constexpr int categoryEdit = 5;
inline constexpr int categoryDeletion = 6;
inline constexpr int transactions = 7;
inline constexpr int transactionEdit = 8;
inline constexpr int transactionDetails = 9;
inline constexpr int accountTransfer = 10;
inline constexpr int transactionSplits = 11;
inline constexpr int qifImport = 12;
inline constexpr int qifExport = 13;
inline constexpr int chartView = 14;
inline constexpr int pieView = 15;
inline constexpr int accountDropDown = 16;
inline constexpr int categoryDropDown = 17;
inline constexpr int payeeDropDown = 18;
inline constexpr int dateChooser = 19;
inline constexpr int calculator = 20;

// The argument that opens the pie view grouped by category (from the category list); with any
// other argument it keeps the grouping it had.
inline constexpr int pieByCategory = 1;
} // namespace screens

// The canvases, as canvas() takes them. Several screens share a canvas; never two shown at once.
namespace canvases {
inline constexpr int firstPopup = 0;  // the account drop-down, the account and transaction information popups
inline constexpr int secondPopup = 1; // the category drop-down
inline constexpr int thirdPopup = 2;  // the payee drop-down, the category information popup
inline constexpr int spare = 3;       // made with the others, used by no screen
inline constexpr int title = 4;       // the title bar of a full screen, at titlePlace
inline constexpr int strip = 5;       // the button strip at stripPlace; the chart screens' selector row
inline constexpr int buttonRow = 6;   // the chart screens' button row
inline constexpr int body = 7;        // what lies below the title: a list, a form, a chart
inline constexpr int lower = 8;       // a second pane below the body: totals, a parent list
inline constexpr int calendar = 9;    // the date chooser
inline constexpr int calculator = 10; // the calculator's keypad
inline constexpr int count = 11;
} // namespace canvases

// The popup menus, as popupMenu() takes them, and the items of each by the identifier track()
// returns. A separator has an identifier too (a ...Rule item). The items' texts and the states
// the menus start in are in ScreenHost.cpp.
namespace menus {
enum Index : int {
    accountActions = 0, // the account summary
    accountKinds = 1,   // account edit
    categoryFilter = 2, // the category list
    categoryKinds = 3,  // category edit
    grouping = 4,       // transactions, QIF export and import
    newEntry = 5,       // transactions
    status = 6,         // transaction, split and transfer editing
    importView = 7,     // QIF import
    exportView = 8,     // QIF export
    flowKind = 9,       // pie view
    graphKind = 10,     // chart view
    transfers = 11,     // chart view and pie view
    period = 12,        // chart view
    rangeMove = 13,     // the date chooser
};
inline constexpr int count = 14;

enum class AccountAction {
    byName = 1, byType = 2, byGroup = 3, sortRule = 4,
    newAccount = 5, editAndReconcile = 6, deleteAccount = 7, editRule = 8,
    transferMoney = 9,
};
// The account kinds are the indices 1..9 of the account-type table.
enum class AccountKind {
    asset = 1, bank = 2, cash = 3, creditCard = 4, liability = 5, property = 6, portfolio = 7, investment = 8,
    unknown = 9,
};
// The filter characters of the category list.
enum class CategoryFilter { all = 'A', income = 'I', expense = 'E' };
enum class CategoryKind { income = 1, expense = 2, incomeChild = 3, expenseChild = 4 };
enum class Grouping { detail = 1, payee = 2, category = 3 };
enum class NewEntry { transaction = 1, transfer = 3 };
// The transaction status characters.
enum class Status { pending = 'P', cleared = '*', reconciled = 'X' };
enum class ImportView {
    detail = 1, payee = 2, category = 3, viewRule = 4, autoImport = 5, importRule = 6, clearImport = 7,
};
enum class ExportView { payee = 2, category = 3, viewRule = 4, modifiedOnly = 5, exportAll = 6 };
enum class FlowKind { income = 'D', expense = 'P', netIncome = 'A', netExpense = 'L' };
enum class GraphKind {
    netWorth = 1, accountBalance = 2, incomeVsExpenseTrend = 3, incomeVsExpense = 4, incomeTrend = 5,
    expenseTrend = 6, incomeActivities = 7, expenseActivities = 8,
};
enum class Transfers { include = 1, exclude = 2 };
// The period codes of the graph data.
enum class Period { daily = 'D', weekly = 'W', monthly = 'M', quarterly = 'Q' };
enum class RangeMove { yearBack = 1, quarterBack = 2, today = 3, quarterOn = 4, yearOn = 5 };
} // namespace menus

// The host window slots of registerWindow() and hostWindow().
namespace hostSlots {
inline constexpr int mainFrame = 0;
inline constexpr int hostWindow = 1;
inline constexpr int inPlaceEditor = 2;
inline constexpr int scrollBarA = 3;
inline constexpr int scrollBarB = 4;
} // namespace hostSlots

class InPlaceEditor;

// Checks item of menu and clears the check mark of every other item.
void checkOnly(ui::PopupMenu& menu, int item);

class ScreenHost {
public:
    static constexpr int screenCount = 21;
    static constexpr int canvasCount = canvases::count;
    static constexpr int menuCount = menus::count;
    static constexpr int slotCount = 5;
    static constexpr int noScreen = 21;

    // The screen of slot index, or null for a slot that has no screen yet.
    using ScreenFactory = std::function<std::unique_ptr<Screen>(int index)>;

    ScreenHost();
    ~ScreenHost();
    ScreenHost(const ScreenHost&) = delete;
    ScreenHost& operator=(const ScreenHost&) = delete;

    // Stores window in host slot 0..4; another slot is ignored. The main frame (0) and the host
    // window (1) are registered before build().
    void registerWindow(int slot, ui::Window* window);
    // The window of slot 0..4; null for another slot or an empty one.
    ui::Window* hostWindow(int slot) const;
    // The menu bar: its QIF commands are enabled again by Plain and HomeReset navigation, and the
    // edit screens switch its edit mode. Null while the program runs without one.
    void setMenuBar(MenuBar* bar) { menuBar_ = bar; }
    MenuBar* menuBar() const { return menuBar_; }

    // Makes the scroll bars, the in-place editor and the canvases (hidden children of the host
    // window), the popup menus, then the screens, and builds each screen in index order.
    void build(const ScreenFactory& makeScreen);

    Canvas* canvas(int index) const;
    Screen* screen(int index) const;
    // The screen of index as the class it is made of; null when the slot holds none of that class.
    template <typename S>
    S* screenAs(int index) const
    {
        return dynamic_cast<S*>(screen(index));
    }
    ui::PopupMenu* popupMenu(int index);
    // Tracks menu at the bottom-right corner of cell, on the cell's canvas, as the screens open a
    // menu from a title, form or list cell: by default right-aligned under it; with
    // ui::MenuAlign::RightCentre its right edge at the cell's and vertically centred on the cell's
    // bottom (the edit forms' type menus). The item chosen; 0 when dismissed or when the cell lies
    // on no canvas.
    int trackMenuUnder(int menu, const Pane& cell, ui::MenuAlign align = ui::MenuAlign::TopRight);
    // checkOnly for the host's menu of that index.
    void checkOnly(int menu, int item);
    ui::ScrollBar* scrollBarA() const { return scrollBarA_.get(); }
    ui::ScrollBar* scrollBarB() const { return scrollBarB_.get(); }
    InPlaceEditor* inPlaceEditor() const { return inPlaceEditor_.get(); }
    // Every child window the host makes takes the next identifier, from 1 on.
    int nextControlId() { return nextControlId_++; }

    // The current screen's index; noScreen before the first navigation.
    int current() const { return current_; }
    const std::vector<std::int16_t>& history() const { return history_; }

    void navigate(int target, NavigationMode mode, int argument);
    // Returns to the screen before the current one in the history, handing it argument.
    void goBack(int argument = 0) { navigate(noScreen, NavigationMode::Back, argument); }
    // Enters the current screen again with a new argument, without leaving it first.
    void refreshCurrent(int argument);
    // Asks the question in a Yes/No box (caption "Quorvel Plus", error icon) over the host
    // window; true for Yes. An unknown message asks nothing and counts as No.
    bool confirm(ConfirmMessage message);

private:
    std::array<ui::Window*, slotCount> slots_{};
    std::unique_ptr<ui::ScrollBar> scrollBarA_;
    std::unique_ptr<ui::ScrollBar> scrollBarB_;
    std::unique_ptr<InPlaceEditor> inPlaceEditor_;
    std::array<std::unique_ptr<Canvas>, canvasCount> canvases_;
    std::array<std::unique_ptr<Screen>, screenCount> screens_;
    std::array<ui::PopupMenu, menuCount> menus_;
    MenuBar* menuBar_ = nullptr;
    int current_ = noScreen;
    int nextControlId_ = 1;
    std::vector<std::int16_t> history_; // oldest first; the newest entry is the history's top
};

} // namespace qm::shell
