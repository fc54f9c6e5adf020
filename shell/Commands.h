#pragma once
// The command numbers of the menu bar: its buttons and the items of its three popups, as the main
// frame's command table answers them.

namespace qm::shell::commands {

// The bar's buttons.
inline constexpr int newMenu = 32808;       // "New", opens popup 0
inline constexpr int databaseMenu = 32771;  // the banknote, opens popup 1
inline constexpr int viewsMenu = 32797;     // the house, opens popup 2
inline constexpr int spacer = 32814;        // blank; does nothing
inline constexpr int about = 57664;         // the question mark
inline constexpr int ok = 32821;            // the check mark, in edit mode
inline constexpr int cancel = 32822;        // the cross, in edit mode

// Popup 0, "New".
inline constexpr int newTransaction = 32811;
inline constexpr int newTransfer = 32813;
inline constexpr int newAccount = 32810;
inline constexpr int newCategory = 32812;

// Popup 1, the database.
inline constexpr int resetDatabase = 32780;
inline constexpr int importQif = 32774;
inline constexpr int exportQif = 32775;
inline constexpr int backup = 32789;
inline constexpr int restore = 32790;
inline constexpr int exit = 32776;

// Popup 2, the views.
inline constexpr int categories = 32800;
inline constexpr int transactions = 32801;
inline constexpr int pieCharts = 32803;
inline constexpr int barCharts = 32804;
inline constexpr int home = 32777;

} // namespace qm::shell::commands
