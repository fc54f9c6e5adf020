// The transaction details popup: one details pane on canvas 0.

#include "shell/widgets/TransactionDetailsPopup.h"

#include "shell/ProgramMessage.h"
#include "shell/ScreenHost.h"

namespace qm::shell {

void TransactionDetailsPopup::build(shell::ScreenHost& host)
{
    pane_ = &makePane<TransactionDetailsPane>();
    pane_->setListener(this);
    canvas_ = host.canvas(shell::canvases::firstPopup);
    useCanvas(*canvas_);
}

void TransactionDetailsPopup::activate(shell::Activation activation, int)
{
    if (activation == shell::Activation::Leave)
        return;
    // Without a table of its own the popup reads the register's.
    TransactionTable& table = table_ ? *table_ : store().registerTable();
    // Looked up by id on each entry, so the pane shows the record as it is now; one no longer
    // found shows as a default transaction.
    const Transaction* t = table.FindById(id_);
    pane_->fill(t ? *t : Transaction{}, duplicate_);
    shell::placePopupPane(*canvas_, *pane_);
}

void TransactionDetailsPopup::showFor(TransactionTable& table, const ShownRow& row)
{
    if (row.id == 0 || row.cell.isEmpty()) {
        shell::showProgramMessage(u"Please select a transaction.", ui::MessageIcon::None);
        return;
    }
    auto* popup = host().screenAs<TransactionDetailsPopup>(shell::screens::transactionDetails);
    if (!popup)
        return;
    // Must come before popUp, because activate reads the table, id and duplicate mark set here.
    popup->setTransaction(table, row.id, row.markedDuplicate ? Duplicate::Yes : Duplicate::No);
    const int height = TransactionDetailsPane::height;
    // Opens below the cell if the pane's 62 pixels fit above the list's bottom, otherwise above
    // it. With the list ending at 200, a cell from 150 to 162 leaves 38, so y is 150 - 62 = 88; a
    // cell ending at 130 leaves 70, so y is 130.
    const int y = row.listBottom - row.cell.bottom < height ? row.cell.top - height : row.cell.bottom;
    popup->popUp({row.cell.left, y});
}

} // namespace qm::shell
