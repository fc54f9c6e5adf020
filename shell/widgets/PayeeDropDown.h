#pragma once
// The payee drop-down (screen 18): the payees in the order of the payee table, one name a row;
// 7 rows on a list of 186 x 86 pixels striped white and pale green, with scroll bar A of the host
// when there are more.
//
//   dropDown.setChosenPayee(payeeId);
//   if (dropDown.popUp(at) >= 0) payeeId = dropDown.chosenPayee();

#include "shell/PaneStyle.h"
#include "shell/widgets/DropDown.h"
#include "store/Records.h"

namespace qm::shell {

class PayeeDropDown : public DropDown {
public:
    PayeeDropDown();

    void setChosenPayee(RecordId id) { list_.chosen = id; }
    RecordId chosenPayee() const { return list_.chosen; }

protected:
    ListPane& list() override { return list_; }

private:
    class PayeeList : public ChoiceList {
    public:
        PayeeList();

    protected:
        int recordCount() const override;
        RecordId idAt(int record) const override;
        bool fillRecord(int record, int row) override;
        void styleRow(int row) override;

    private:
        // The payee of list position record; null past the end.
        const Payee* payeeAt(int record) const;

        PaneStyle listStyle_;
        PaneStyle evenStyle_;
        PaneStyle oddStyle_;
        PaneStyle selectedStyle_;
    };

    PayeeList list_;
};

} // namespace qm::shell
