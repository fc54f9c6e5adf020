// The transaction details popup: one details pane on canvas 0.

#include "shell/widgets/TransactionDetailsPopup.h"

#include "shell/ProgramMessage.h"
#include "shell/ScreenHost.h"
#include "shell/widgets/TransactionViewList.h"
#include "shell/UiContext.h"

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
    TransactionTable& table = table_ ? *table_ : store().registerTable();
    const Transaction* t = table.FindById(id_);
    pane_->fill(t ? *t : Transaction{}, duplicate_);
    shell::placePopupPane(*canvas_, *pane_);
}

void TransactionDetailsPopup::showFor(TransactionViewList& list)
{
    list.revealSelection();
    const gfx::Rect cell = list.selectedCellInHost();
    if (list.selectedId() == 0 || cell.isEmpty()) {
        shell::showProgramMessage(u"Please select a transaction.", ui::MessageIcon::None);
        return;
    }
    auto* popup = host().screenAs<TransactionDetailsPopup>(shell::screens::transactionDetails);
    if (!popup)
        return;
    const Transaction* selected = list.table().FindById(list.selectedId());
    popup->setTransaction(list.table(), list.selectedId(),
                          selected && list.isDuplicate(*selected) ? Duplicate::Yes : Duplicate::No);
    const int height = TransactionDetailsPane::height;
    const int y = list.bottomInHost() - cell.bottom < height ? cell.top - height : cell.bottom;
    popup->popUp({cell.left, y});
}

} // namespace qm::shell
