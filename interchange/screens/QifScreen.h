#pragma once
// What the two QIF screens share: a title bar with the account's name (tapped, the account
// drop-down with the All Accounts entry first) and "Actions" (tapped, the screen's menu with its
// top-left corner 136 pixels into the title), a transaction list on the body canvas below it, and
// a button strip. While either screen is shown the menu bar's "Import QIF" and "Export QIF" stay
// grey, also through a refresh of the screen; leaving it enables them again.

#include "shell/StripScreen.h"
#include "shell/widgets/TransactionListPane.h"
#include "shell/widgets/TransactionViewList.h"
#include "store/Records.h"

#include <initializer_list>
#include <optional>

namespace qm::interchange {

class QifScreen : public shell::StripScreen {
protected:
    static constexpr int accountCell = 0;
    static constexpr int actionsCell = 1;
    static constexpr gfx::Rect listPlace = gfx::Rect::fromSize(4, 21, 232, 208);

    // The title, the strip with these buttons, and the body canvas the lists go on.
    void buildFrame(shell::ScreenHost& host, std::initializer_list<shell::StripButton> buttons);
    // The one-line list of both screens: 17 rows, date, payee or category, amount.
    shell::TransactionListPane& makeOneLineList(shell::ScreenHost& host);
    // The details popup beside the list's selected row; what activating a row of the lists does.
    void showDetails(shell::TransactionViewList& list);

    // The shared steps of entering: the QIF commands greyed, the title showing the account's name
    // (All Accounts for allAccountsId), the panes placed and list on the body, reloaded unpainted.
    void enterWith(shell::TransactionViewList& list, RecordId account);
    // Puts list on the body canvas in place of the one there and reloads it with repaint.
    void showList(shell::TransactionViewList& list);
    void leaveScreen();

    // The account drop-down over the list, with current chosen; the account picked, or none when
    // the user dismissed it or picked current again.
    std::optional<RecordId> chooseAccount(RecordId current);
    // Tracks popup menu `menu` at the anchor; the item chosen, 0 when dismissed.
    int trackActions(int menu);
    // The first checked item of menu among first..last; fallback when none is.
    int checkedItem(int menu, int first, int last, int fallback);

    void navigateBack();

private:
    shell::CompositePane* title_ = nullptr;
    shell::Canvas* listCanvas_ = nullptr;
    shell::TransactionViewList* shownList_ = nullptr;
};

} // namespace qm::interchange
