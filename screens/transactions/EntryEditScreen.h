#pragma once
// What the two entry screens share, the transaction edit screen (slot 8) and the transfer edit
// screen (slot 10): the entry form, "Previous Similar Transactions" under it, the strip (New,
// Delete, Copy, Save, Details, Back), the input controls of the fields both forms have, and the
// steps of saving, deleting and copying. Each screen adds its title, what rows 1 and 2 of its form
// hold, the transactions its list shows, and the checks and preparations of its save.
//
// Saving takes the payee first (a new payee stays also when the save is refused), then asks the
// screen what is missing, then reads the reference and the amount (never 0), lets the screen
// prepare the record, and adds it (a new entry) or replaces it (an edited one). The modified mark
// is cleared by a successful save, New, the cross and a Delete the user confirmed; a Delete he
// refuses keeps his edits, which the check mark then still saves.

#include "screens/transactions/EntryFormPane.h"
#include "shell/EditScreen.h"
#include "shell/EntryScreen.h"
#include "shell/widgets/TransactionListPane.h"

#include <optional>
#include <string_view>

namespace qm::transactions {

class EntryEditScreen : public shell::EditScreen, public shell::EntryScreen {
public:
    void turnIntoCopy() override;

protected:
    struct Kind {
        std::u16string_view newTitle;
        std::u16string_view editTitle;
        // What column 1 of the list shows.
        shell::ListMode listMode;
        // Whether a new entry is added with its other half in the transfer account.
        CreatePartner partner;
    };
    explicit EntryEditScreen(const Kind& kind);

    // Follows the form's cells and places it, the list with its title under it, and the strip;
    // the screen's own title is placed before.
    void buildEntry(shell::ScreenHost& host, shell::Pane& title, EntryFormPane& form);

    // Argument 0 loads the current transaction (a new one when there is none).
    void entered(int argument) override;
    void left() override;
    void saveAndLeave() override;

    // --- what each screen adds ----------------------------------------------------------------
    // Puts what entering with argument shows into the form.
    virtual void load(int argument) = 0;
    // Lists the past transactions the screen offers to copy from.
    virtual void refreshList(shell::Repaint repaint) = 0;
    // The warning for the first choice the form still lacks; empty when none.
    virtual std::u16string_view missingChoice() const = 0;
    // Readies the form's record, its amount read, for the store.
    virtual void prepareToStore() = 0;
    // After the store took the record, which the form now holds with its new id and key.
    virtual void afterStore() {}
    // After the form took a past transaction (Copy, or the register's Copy) and a new identity.
    virtual void madeCopy() = 0;
    // After the user picked a payee from the drop-down.
    virtual void payeeChosen() {}
    // The amount cell was tapped; by default the keypad edits it.
    virtual void editAmount();
    // New on the strip: drops the edit and starts a new entry.
    virtual void startNew() = 0;
    // The shared fields act here; the screen's own cells (rows 1 and 2 of the form, any of its
    // title) in actOnOwnCell.
    void actOnCell(shell::CompositePane& pane, int cell, gfx::Point p) override;
    virtual void actOnOwnCell(shell::CompositePane& pane, int cell) = 0;

    // --- helpers for the screens ----------------------------------------------------------------
    // "New ..." or "... Edit" as a transaction is current or not.
    void showTitle();
    void showTitle(std::u16string_view text);
    // Opens the account drop-down (no All Accounts entry) under arrow with preselected chosen;
    // the account picked, or nothing when dismissed.
    std::optional<RecordId> chooseAccount(EntryFormPane::Cell arrow, RecordId preselected);
    // Where a drop-down of that width opens for the arrow's field (host window coordinates).
    gfx::Point underArrow(EntryFormPane::Cell arrow, int dropDownWidth) const;
    shell::TransactionListPane& list() { return *list_; }
    // The keypad on the amount cell; the amount shown anew when it closes on "=".
    void calculateAmount();

private:
    bool save();
    void actOnButton(int image) override;
    void chooseDate(gfx::Point p);
    void chooseStatus(gfx::Point p);
    void choosePayee();
    void deleteEdited();
    void copySelected();
    // The details popup beside the list's selected row.
    void showDetails();

    Kind kind_;
    shell::Pane* title_ = nullptr;
    EntryFormPane* form_ = nullptr;
    shell::TransactionListPane* list_ = nullptr;
    shell::PaneStyle listTitleLook_;
};

} // namespace qm::transactions
