// The account summary list: its grid, its records and their looks.

#include "screens/accounts/AccountSummaryListPane.h"

#include "shell/Looks.h"
#include "shell/Screen.h"

#include <algorithm>
#include <utility>

namespace qm::accounts {

namespace {

namespace looks = shell::looks;

// Turns the store's accounts into a flat vector of group, account and sub-total records and shows
// a scrolled part of it in the grid. reload() rebuilds that vector, finds the current account in
// it and corrects the scroll position before the rows are filled. fillRecord() supplies texts and
// styleRow() looks, both from the same vector, with top as the link between grid rows and records.
// Selection runs the other way: a chosen row becomes a record index, and the account id of that
// record goes to the session.
constexpr gfx::Color rowFill[2] = {looks::white, looks::paleGreen};

constexpr int noRules = shell::frame::fill;
constexpr int rightAndBottomRules = shell::frame::edgeRight | shell::frame::edgeBottom;

constexpr auto right = gfx::HorizontalAlign::Right;

} // namespace

AccountSummaryListPane::AccountSummaryListPane(std::function<void()> onOpen)
    : onOpen_(std::move(onOpen))
{
    // Group and sub-total cells are disabled: they keep their colours (WhenDisabled::AsEnabled).
    paneStyle_ = looks::framed(looks::white);
    headerName_ = looks::cell({.fill = looks::lightGrey, .rules = noRules});
    headerBalance_ = looks::cell({.fill = looks::lightGrey, .alignment = right});
    footerLabel_ = looks::cell({.fill = looks::lightGrey, .alignment = right, .rules = noRules, .font = 4});
    // The amount shares the label's look, including its right alignment. The copy has to follow
    // the label's assignment, and the same holds for the sub-total pair below.
    footerAmount_ = footerLabel_;
    footerAmountNegative_ = looks::cell({.fill = looks::lightGrey, .ink = looks::red, .alignment = right, .rules = noRules, .font = 4});
    group_ = looks::cell({.fill = looks::groupFill, .ink = looks::darkBlue});
    subTotalLabel_ = looks::cell({.fill = looks::groupFill, .ink = looks::darkBlue, .alignment = right, .rules = rightAndBottomRules});
    subTotalAmount_ = subTotalLabel_;
    subTotalAmountNegative_ = looks::cell({.fill = looks::groupFill, .ink = looks::red, .alignment = right, .rules = rightAndBottomRules});
    for (int parity = 0; parity < 2; ++parity) {
        name_[parity] = looks::cell({.fill = rowFill[parity], .ink = looks::valueBlue});
        balance_[parity] = looks::cell({.fill = rowFill[parity], .ink = looks::brightBlue, .alignment = right});
        balanceNegative_[parity] = looks::cell({.fill = rowFill[parity], .ink = looks::red, .alignment = right});
    }
    nameSelected_ = looks::cell({.fill = looks::selectedFill, .ink = looks::white});
    balanceSelected_ = looks::cell({.fill = looks::selectedFill, .ink = looks::brightBlue, .alignment = right});
    balanceSelectedNegative_ = looks::cell({.fill = looks::selectedFill, .ink = looks::red, .alignment = right});

    style = &paneStyle_;
    shell::GridLayout grid = shell::fullScreenList({136, 82});
    // The footer settings must be in the grid before layOut() takes it, and the cells are used
    // only after that call.
    grid.footerRows = 1;
    grid.headerHeight = 12;
    grid.footerHeight = 14;
    layOut(grid);

    cellAt(0, 0)->text = u"Name";
    cellAt(0, 0)->style = &headerName_;
    cellAt(0, 1)->text = u"Current Balance";
    cellAt(0, 1)->style = &headerBalance_;
    cellAt(footerRow, 0)->text = u"Total ";
    cellAt(footerRow, 0)->style = &footerLabel_;
    cellAt(footerRow, 1)->style = &footerAmount_;
}

void AccountSummaryListPane::reload(shell::Repaint repaint)
{
    RecordStore& store = shell::Screen::store();
    AccountSummary summary = summarizeAccounts(store.accounts(), store.session().accountSortMode);
    records_ = std::move(summary.rows);
    const Amount total = summary.total;

    // The selection is an index into the records, which a new sort order or a deleted account
    // shifts, so it is found again by account id. Group and sub-total records are passed over by
    // their kind. When no account matches, the index is -1.
    const RecordId current = store.session().currentAccountId();
    const auto currentRecord = std::find_if(records_.begin(), records_.end(), [&](const Record& r) {
        return r.kind == Kind::Account && r.accountId == current;
    });
    selected = currentRecord == records_.end() ? -1 : int(currentRecord - records_.begin());

    // A list that became shorter (an account deleted) must not stay scrolled past its end.
    const int count = int(records_.size());
    // One more than the last full page, so the list can scroll until a blank row follows the last
    // record. With 20 records and 15 visible, lastTop is 6, which shows records 6 to 19 and one
    // empty row.
    const int lastTop = count < visibleRecords() ? 0 : count - visibleRecords() + 1;
    top = std::clamp(top, 0, lastTop);
    setUpScrollBar(count);
    fillRows();
    Pane& totalCell = *cellAt(footerRow, 1);
    totalCell.text = FormatAmount(total);
    // The footer shows no record, so its colour is chosen here and not in styleRow().
    totalCell.style = total < 0 ? &footerAmountNegative_ : &footerAmount_;
    if (repaint == shell::Repaint::Yes)
        invalidate(shell::Update::Later);
}

// The pointer leads into records_ and is good only until the next reload(). Null means a header or
// footer row, or a row past the last record.
const AccountSummaryListPane::Record* AccountSummaryListPane::recordOfRow(int row) const
{
    if (!isRecordRow(row))
        return nullptr;
    // With one header row and top at 5, grid row 3 shows record 5 + 3 - 1 = 7.
    const int record = top + row - headerRows();
    return record >= 0 && record < int(records_.size()) ? &records_[std::size_t(record)] : nullptr;
}

bool AccountSummaryListPane::fillRecord(int record, int row)
{
    if (record < 0 || record >= int(records_.size()))
        return false;
    const Record& r = records_[std::size_t(record)];
    Pane& name = *cellAt(row, 0);
    Pane& amount = *cellAt(row, 1);
    name.text = r.text;
    // A group heading has no sum of its own; clearing the text removes an amount that the cell
    // showed for another record before scrolling.
    amount.text = r.kind == Kind::Group ? std::u16string() : FormatAmount(r.amount);
    // Only accounts can be selected; the rows of a group are shown, not chosen.
    name.enabled = amount.enabled = r.kind == Kind::Account;
    return true;
}

void AccountSummaryListPane::styleRow(int row)
{
    Pane& name = *cellAt(row, 0);
    Pane& amount = *cellAt(row, 1);
    const Record* r = recordOfRow(row);
    // Rows without a record take the even look whatever their position, so the space below a short
    // list is not striped.
    if (!r) {
        name.style = &name_[0];
        amount.style = &balance_[0];
        return;
    }
    const bool negative = r->amount < 0;
    switch (r->kind) {
    case Kind::Group:
        name.style = amount.style = &group_;
        break;
    case Kind::SubTotal:
        name.style = &subTotalLabel_;
        amount.style = negative ? &subTotalAmountNegative_ : &subTotalAmount_;
        break;
    case Kind::Account:
        if (isRowSelected(row)) {
            name.style = &nameSelected_;
            amount.style = negative ? &balanceSelectedNegative_ : &balanceSelected_;
        } else {
            // The same sum as in recordOfRow(), which has already ruled out a negative result.
            // Record 7 is odd at top 5 in row 3, and still odd at top 6 in row 2.
            const int parity = (top + row - headerRows()) % 2;
            name.style = &name_[parity];
            amount.style = negative ? &balanceNegative_[parity] : &balance_[parity];
        }
        break;
    }
}

void AccountSummaryListPane::selectionChanged()
{
    // The test covers -1, the value reload() sets when the current account is not in the list.
    if (selected >= 0 && selected < int(records_.size()))
        shell::Screen::session().SelectAccount(records_[std::size_t(selected)].accountId);
}

bool AccountSummaryListPane::activateSelection(gfx::Point p)
{
    const int cellIndex = hitTest(p);
    if (cellIndex < 0)
        return false;
    // Cells are numbered row by row, so with two columns cell 7 lies in row 3.
    const int row = cellIndex / columns();
    const Record* r = recordOfRow(row);
    if (!r || r->kind != Kind::Account)
        return false;
    // Selecting comes before the callback, which relies on the tapped account being the current
    // one. The callback must be set, since calling an empty std::function throws.
    selectRow(row);
    onOpen_();
    return true;
}

} // namespace qm::accounts
