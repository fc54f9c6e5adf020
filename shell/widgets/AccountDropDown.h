#pragma once
// The account drop-down (screen 16): the accounts in the order of the account list, with their
// type names, optionally after the All Accounts entry; 7 rows on a pale yellow list of 184 x 100
// pixels, with scroll bar B of the host when there are more.
//
//   dropDown.setIncludeAll(IncludeAll::Yes);
//   dropDown.setChosenAccount(current);
//   if (dropDown.popUp(at) >= 0) current = dropDown.chosenAccount();

#include "shell/PaneStyle.h"
#include "shell/widgets/DropDown.h"
#include "store/Records.h"

namespace qm::shell {

enum class IncludeAll { No, Yes };

class AccountDropDown : public DropDown {
public:
    AccountDropDown();

    // Whether the All Accounts entry is listed first; it is until told otherwise.
    void setIncludeAll(IncludeAll include) { list_.includeAll = include; }
    void setChosenAccount(RecordId id) { list_.chosen = id; }
    // The account chosen last (allAccountsId for the All Accounts entry).
    RecordId chosenAccount() const { return list_.chosen; }

protected:
    ListPane& list() override { return list_; }

private:
    class AccountList : public ChoiceList {
    public:
        AccountList();

        IncludeAll includeAll = IncludeAll::Yes;

    protected:
        int recordCount() const override;
        RecordId idAt(int record) const override;
        bool fillRecord(int record, int row) override;
        void styleRow(int row) override;

    private:
        // The account of list position record; null past the end.
        const Account* accountAt(int record) const;

        PaneStyle listStyle_;
        PaneStyle rowStyle_;
        PaneStyle selectedStyle_;
    };

    AccountList list_;
};

} // namespace qm::shell
