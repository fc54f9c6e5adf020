// The account summary list: its grid, its records and their looks.

#include "screens/accounts/AccountSummaryListPane.h"

#include "shell/UiContext.h"

#include <algorithm>
#include <utility>

namespace qm::accounts {

namespace {

constexpr gfx::Color black = gfx::rgb(0, 0, 0);
constexpr gfx::Color white = gfx::rgb(0xFF, 0xFF, 0xFF);
constexpr gfx::Color red = gfx::rgb(0xFF, 0x00, 0x00);
constexpr gfx::Color headerFill = gfx::rgb(0xD0, 0xD0, 0xD0);
constexpr gfx::Color ruleColour = gfx::rgb(0xD0, 0xC8, 0xB0);
constexpr gfx::Color groupFill = gfx::rgb(0xF0, 0xF0, 0xD8);
constexpr gfx::Color darkBlue = gfx::rgb(0x00, 0x00, 0x80);
constexpr gfx::Color nameBlue = gfx::rgb(0x00, 0x00, 0xC0);
constexpr gfx::Color balanceBlue = gfx::rgb(0x00, 0x00, 0xFF);
constexpr gfx::Color selectedFill = gfx::rgb(0x40, 0x80, 0xFF);
constexpr gfx::Color rowFill[2] = {white, gfx::rgb(0xC0, 0xFF, 0xC0)};

constexpr int headerRowHeight = 12;
constexpr int recordRowHeight = 12;
constexpr int footerRowHeight = 14;
constexpr int nameColumnWidth = 136;
constexpr int balanceColumnWidth = 82;

enum class Rules { None = shell::frame::fill, Right = shell::frame::edgeRight,
                   RightAndBottom = shell::frame::edgeRight | shell::frame::edgeBottom };

// A cell look; group and sub-total cells are disabled, so the text colour is also the colour
// they are drawn in when disabled.
shell::PaneStyle cellStyle(gfx::Color fill, gfx::Color text, Rules rules, gfx::HorizontalAlign alignment, int font = 0)
{
    shell::PaneStyle s;
    s.backgroundColor = fill;
    s.textColor = text;
    s.disabledTextColor = text;
    s.lineColor = ruleColour;
    s.frameKind = int(rules);
    s.alignment = alignment;
    s.font = shell::UiContext::current().font(font);
    return s;
}

constexpr auto left = gfx::HorizontalAlign::Left;
constexpr auto right = gfx::HorizontalAlign::Right;

} // namespace

AccountSummaryListPane::AccountSummaryListPane(std::function<void()> onOpen)
    : onOpen_(std::move(onOpen))
{
    paneStyle_.backgroundColor = white;
    paneStyle_.lineColor = black;
    paneStyle_.frameKind = shell::frame::rectangle;
    headerName_ = cellStyle(headerFill, black, Rules::None, left);
    headerBalance_ = cellStyle(headerFill, black, Rules::Right, right);
    footerLabel_ = cellStyle(headerFill, black, Rules::None, right, 4);
    footerAmount_ = cellStyle(headerFill, black, Rules::None, right, 4);
    footerAmountNegative_ = cellStyle(headerFill, red, Rules::None, right, 4);
    group_ = cellStyle(groupFill, darkBlue, Rules::Right, left);
    subTotalLabel_ = cellStyle(groupFill, darkBlue, Rules::RightAndBottom, right);
    subTotalAmount_ = cellStyle(groupFill, darkBlue, Rules::RightAndBottom, right);
    subTotalAmountNegative_ = cellStyle(groupFill, red, Rules::RightAndBottom, right);
    for (int parity = 0; parity < 2; ++parity) {
        name_[parity] = cellStyle(rowFill[parity], nameBlue, Rules::Right, left);
        balance_[parity] = cellStyle(rowFill[parity], balanceBlue, Rules::Right, right);
        balanceNegative_[parity] = cellStyle(rowFill[parity], red, Rules::Right, right);
    }
    nameSelected_ = cellStyle(selectedFill, white, Rules::Right, left);
    balanceSelected_ = cellStyle(selectedFill, balanceBlue, Rules::Right, right);
    balanceSelectedNegative_ = cellStyle(selectedFill, red, Rules::Right, right);

    style = &paneStyle_;
    bounds = {0, 0, width, height};
    frameRect = bounds;
    textRect = {1, 1, width - 1, height - 1};
    setGrid(rowCount, 2, 1);
    setHeaderAndFooter(1, 1);
    setFixedColumns(0, 0);
    for (int row = 0; row < rowCount; ++row)
        setRowHeight(row, row == 0 ? headerRowHeight : row == footerRow ? footerRowHeight : recordRowHeight);
    setColumnWidth(0, nameColumnWidth);
    setColumnWidth(1, balanceColumnWidth);
    finishLayout();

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
    RecordStore& store = shell::UiContext::current().store();
    AccountSummary summary = summarizeAccounts(store.accounts(), store.session().accountSortMode);
    records_ = std::move(summary.rows);
    const Amount total = summary.total;

    const RecordId current = store.session().currentAccountId();
    const auto currentRecord = std::find_if(records_.begin(), records_.end(), [&](const Record& r) {
        return r.kind == Kind::Account && r.accountId == current;
    });
    selected = currentRecord == records_.end() ? -1 : int(currentRecord - records_.begin());

    // A list that became shorter (an account deleted) must not stay scrolled past its end.
    const int count = int(records_.size());
    const int lastTop = count < visibleRecords() ? 0 : count - visibleRecords() + 1;
    top = std::clamp(top, 0, lastTop);
    setUpScrollBar(count);
    fillRows();
    Pane& totalCell = *cellAt(footerRow, 1);
    totalCell.text = FormatAmount(total);
    totalCell.style = total < 0 ? &footerAmountNegative_ : &footerAmount_;
    if (repaint == shell::Repaint::Yes)
        invalidate(shell::Update::Later);
}

const AccountSummaryListPane::Record* AccountSummaryListPane::recordOfRow(int row) const
{
    if (!isRecordRow(row))
        return nullptr;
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
            const int parity = (top + row - headerRows()) % 2;
            name.style = &name_[parity];
            amount.style = negative ? &balanceNegative_[parity] : &balance_[parity];
        }
        break;
    }
}

void AccountSummaryListPane::selectionChanged()
{
    if (selected >= 0 && selected < int(records_.size()))
        shell::UiContext::current().session().SelectAccount(records_[std::size_t(selected)].accountId);
}

bool AccountSummaryListPane::activateSelection(gfx::Point p)
{
    const int cellIndex = hitTest(p);
    if (cellIndex < 0)
        return false;
    const int row = cellIndex / columns();
    const Record* r = recordOfRow(row);
    if (!r || r->kind != Kind::Account)
        return false;
    selectRow(row);
    onOpen_();
    return true;
}

} // namespace qm::accounts
