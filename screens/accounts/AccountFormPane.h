#pragma once
// The form of the account edit screen: five rows of a label and a value (name, description, type,
// balance date and balance) over a copy of the account being edited. The screen hands the value
// cells to the input controls (the in-place editor, the type menu, the date chooser, the
// calculator) and reads them back when it saves.

#include "shell/FormPane.h"
#include "shell/PaneStyle.h"
#include "store/Records.h"

#include <optional>

namespace qm::ui {
class PopupMenu;
}

namespace qm::accounts {

class AccountFormPane : public shell::FormPane {
public:
    static constexpr int width = 232;
    static constexpr int height = 106;

    // The cells, a label and its value per row.
    enum Cell {
        nameLabel, nameValue,
        descriptionLabel, descriptionValue,
        typeLabel, typeValue,
        balanceDateLabel, balanceDateValue,
        balanceLabel, balanceValue,
        cellCount
    };

    // typeMenu is the host's menu of account kinds, whose check mark follows the chosen type.
    explicit AccountFormPane(ui::PopupMenu& typeMenu);

    // Loads the account with that id from the table (a new account for 0 or an id not there).
    // An account without a statement yet shows today and its current balance.
    void load(RecordId id);
    // Chooses type index 1..9 of the account-type table.
    void setType(int index);
    // Shows a date picked for the balance date, marking the cell edited.
    void setBalanceDate(CalendarDate date);

    // The record as loaded; the screen copies the cells into it when it saves.
    Account& account() { return account_; }
    // The chosen index of the account-type table, 1..9; none before a type is chosen.
    std::optional<int> chosenType() const { return type_; }
    CalendarDate balanceDate() const { return balanceDate_; }

private:
    ui::PopupMenu& typeMenu_;
    Account account_;
    std::optional<int> type_;
    CalendarDate balanceDate_ = 0;

    shell::PaneStyle labelStyle_;
    shell::PaneStyle textValueStyle_;
    shell::PaneStyle numberValueStyle_;
};

} // namespace qm::accounts
