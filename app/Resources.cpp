/*
 * Describes the menu bar and the About box as plain values, built anew on each call; nothing is
 * drawn or loaded here. Each button ties a command to an image or a label, and buttons with a menu
 * also hold its index in the list that follows. The shell's command ids link buttons and menu
 * entries to what they do.
 */
#include "app/Resources.h"

#include "shell/Commands.h"

namespace qm::app::resources {

namespace {

// The strings of the bar's buttons.
constexpr std::u16string_view newLabel = u"New";                      // string 32793
constexpr std::u16string_view commandsToolTip = u"Menu Commands";     // string 32771
constexpr std::u16string_view spacerLabel = u"                   "; // string 32816, 19 spaces

// Bitmap 135: five 16 x 16 images, left to right.
constexpr int houseImage = 0;
constexpr int questionMarkImage = 1;
// The number is the position in the strip, so at 16 pixels an image this one starts at x = 32.
// Reordering the bitmap means renumbering these constants.
constexpr int banknoteImage = 2;
constexpr int checkMarkImage = 3;
constexpr int crossImage = 4;

} // namespace

shell::MenuBarResources menuBar()
{
    namespace c = shell::commands;
    using ui::Shown;
    const std::u16string tip(commandsToolTip);
    // Buttons and menus are tied by position: the 0, 1 and 2 on the first three buttons pick the
    // lists below in that order, and -1 means no menu. Moving a list without its number would open
    // the wrong one. The entries with id 0 and no text stand between groups of commands.
    return {
        {
            {
                {c::newMenu, -1, std::u16string(newLabel), {}, {}, 0, Shown::Yes},
                {c::databaseMenu, banknoteImage, {}, u"Menu Commands", tip, 1, Shown::Yes},
                {c::viewsMenu, houseImage, {}, u"Views", {}, 2, Shown::Yes},
                {c::spacer, -1, std::u16string(spacerLabel), {}, {}, -1, Shown::Yes},
                {c::about, questionMarkImage, {}, u"About", {}, -1, Shown::Yes},
                {c::ok, checkMarkImage, {}, u"OK", {}, -1, Shown::No},
                {c::cancel, crossImage, {}, u"Cancel", {}, -1, Shown::No},
            },
            {
                {{c::newTransaction, u"Transaction"}, {c::newTransfer, u"Transfer"}, {0, {}}, {c::newAccount, u"Account"},
                 {c::newCategory, u"Category"}},
                {{c::resetDatabase, u"Reset Database"}, {0, {}}, {c::importQif, u"Import QIF"}, {c::exportQif, u"Export QIF"},
                 {0, {}}, {c::backup, u"Backup"}, {c::restore, u"Restore"}, {0, {}}, {c::exit, u"Exit"}},
                {{c::categories, u"Categories"}, {c::transactions, u"Transactions"}, {c::pieCharts, u"Pie Charts"},
                 {c::barCharts, u"Bar Charts"}, {0, {}}, {c::home, u"Home"}},
            },
        },
        "menubar.gif",
    };
}

ui::DialogTemplate aboutDialog()
{
    // The picture carries a file name in its last field and no text; the two text items carry text
    // and no file name.
    return {u"About Quorvel Money",
            "Tahoma",
            80,
            {
                {ui::DialogItemKind::Picture, 0, 15, 18, 21, 20, {}, std::string(icon)},
                {ui::DialogItemKind::CentredText, 0, 7, 49, 119, 8, u"Quorvel Money 1.0", {}},
                {ui::DialogItemKind::CentredText, 0, 7, 65, 119, 8, u"Made by the Quorvel Money team", {}},
            }};
}

} // namespace qm::app::resources
