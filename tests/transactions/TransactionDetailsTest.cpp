// The transaction details popup as a user meets it in the register: what it shows for each kind
// of transaction, where it opens, how it is opened and closed.

#include "RegisterTesting.h"

#include "shell/Looks.h"

using namespace qm;
using namespace qm::registertest;

namespace {

// Spelled out instead of taken from shell::looks, so a changed colour there makes the test of
// negative amounts fail.
constexpr gfx::Color red{0xFF, 0x00, 0x00};

// Adds the popup's two views to the register fixture: its rectangle, in host window coordinates,
// and its text. Screen items and taps use screen coordinates, so the rectangle has to be moved by
// hostOrigin before the two are compared.
class TransactionDetailsTest : public RegisterTest {
protected:
    // Where the popup lies in the host window.
    static gfx::Rect popupInHost() { return program().hostOf().canvas(0)->rect(); }
    // Reads the popup's canvas alone, so the register rows around and behind it, which repeat
    // payees and amounts, do not mix in.
    std::vector<std::string> popupRows() const { return canvasRows(0); }
};

// One transaction of each unsplit kind is opened in turn. A transfer shows From and To in place of
// Account and Category, a status that was never set reads Pending, and an empty reference leaves
// the "Ref " label alone in its cell. The subcategory appears as "Fuel", where the register has
// "Auto:Fuel".
TEST_F(TransactionDetailsTest, DetailsShowPayeeAccountsCategoryDateStatusAmountAndReference)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    const struct {
        std::u16string payee;
        std::vector<std::string> rows;
    } cases[] = {
        {u"Employer",
         {"Payee |Employer", "Account |Checking", "Category |Salary", "Date |06/01/04|Status |Cleared",
          "Amount |10.00|Ref |101"}},
        {u"Garage",
         {"Payee |Garage", "Account |Checking", "Category |Fuel", "Date |06/02/04|Status |Reconciled",
          "Amount |-25.50|Ref "}},
        {u"Move", {"Payee |Move", "From |Checking", "To |Savings", "Date |06/03/04|Status |Pending", "Amount |3.25|Ref "}},
        {u"Balance Adjustment",
         {"Payee |Balance Adjustment", "From |Checking", "To |Checking", "Date |06/05/04|Status |Pending",
          "Amount |0.75|Ref |ADJ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.payee));
        ASSERT_OK(tapRow(c.payee));
        ASSERT_OK(tapButton(4));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
        EXPECT_EQ(popupRows(), c.rows);
        // A point outside the popup, which closes it. It has to be gone before the next round,
        // whose first tap is meant for a row.
        ASSERT_OK(driver->tap({230, 300}));
        EXPECT_OK(driver->expectModal(ui::ModalKind::None));
    }
}

TEST_F(TransactionDetailsTest, AnAmountBelowZeroIsRedInThePopup)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    ASSERT_OK(tapRow(u"Garage"));
    ASSERT_OK(tapButton(4));
    // The same text stands in the popup and in the register row, and the popup's is expected
    // first. The last check of this test confirms that by position; without it the colour could
    // have been read from the register.
    const std::vector<ui::ScreenItem> shown = items(u"-25.50");
    ASSERT_EQ(shown.size(), 2u) << "in the popup and in the register";
    EXPECT_TRUE(showsColour(shown.front(), red));
    EXPECT_TRUE(popupInHost().translated(hostOrigin).contains(shown.front().rect.topLeft()));
}

// Eight records of 24 pixels fill the list from y = 36 to 228. Below Day 5's first line the popup
// covers 144 to 206 and fits; below Day 7's it would reach from 192 to 254, past the list, so it
// opens above the row instead, from 118 to 180.
TEST_F(TransactionDetailsTest, ThePopupOpensBelowTheFirstLineOrAboveItInTheLastRows)
{
    checking = addAccount(u"Checking", u"Bank");
    // The payee's last character is made by adding the day to '0', which gives a digit only up to
    // 9.
    for (int day = 1; day <= 8; ++day)
        addTransaction(checking, payment(dateOf(2004, 6, day), day, u"Day " + std::u16string(1, char16_t(u'0' + day))));
    openRegisterOf(u"Checking");
    // The list lies at (4, 21) with a one-pixel frame; the header is 14 pixels, each line 12.
    const struct {
        std::u16string payee;
        gfx::Point topLeft;
    } cases[] = {
        {u"Day 1", {5, 21 + 1 + 14 + 12}},
        {u"Day 5", {5, 21 + 1 + 14 + 4 * 24 + 12}},
        {u"Day 7", {5, 21 + 1 + 14 + 6 * 24 - 62}},
        {u"Day 8", {5, 21 + 1 + 14 + 7 * 24 - 62}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.payee));
        ASSERT_OK(tapRow(c.payee));
        ASSERT_OK(tapButton(4));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
        EXPECT_EQ(popupInHost(), gfx::Rect::fromSize(c.topLeft.x, c.topLeft.y, 218, 62));
        ASSERT_OK(driver->tap({230, 300}));
    }
}

// Twelve records with eight on show leave four scroll steps. Day 101 is selected at the top and
// hidden by one step down; Day 112 is selected after four steps down and hidden by one step up.
// Opening the popup must bring each back to the edge it left: first row, popup top 48, or last
// row, popup top 142.
TEST_F(TransactionDetailsTest, ASelectedRowScrolledOutOfViewIsScrolledBackBeforeThePopupOpensUnderIt)
{
    checking = addAccount(u"Checking", u"Bank");
    // Adding 100 makes every payee equally long, so no name is the beginning of another, as "Day
    // 1" would be of "Day 12".
    for (int day = 1; day <= 12; ++day)
        addTransaction(checking, payment(dateOf(2004, 6, day), day, u"Day " + sys::widen(std::to_string(100 + day))));
    openRegisterOf(u"Checking");
    ASSERT_TRUE(scrollBarShown());
    // Eight records of two lines are on show; a tap on the scroll bar's trough moves one record.
    constexpr int aboveThumb = 26 + 21 + 20;
    constexpr int belowThumb = 26 + 21 + 190;
    const struct {
        std::u16string payee;
        int downBefore;     // taps below the thumb before the row is selected
        int hidingTapY;     // the tap that scrolls it out of view
        gfx::Point topLeft; // of the popup in the host window: under the first row, above the last
    } cases[] = {
        {u"Day 101", 0, belowThumb, {5, 21 + 1 + 14 + 12}},
        {u"Day 112", 4, aboveThumb, {5, 21 + 1 + 14 + 7 * 24 - 62}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.payee));
        for (int i = 0; i < c.downBefore; ++i) {
            ASSERT_OK(pause());
            ASSERT_OK(driver->tap({230, belowThumb}));
        }
        ASSERT_OK(tapRow(c.payee));
        ASSERT_OK(pause());
        ASSERT_OK(driver->tap({230, c.hidingTapY}));
        // Without this the round could pass with the row on show all along, and would prove
        // nothing about scrolling back.
        ASSERT_OK(driver->expectNoText(c.payee)) << "scrolled out of view";
        ASSERT_OK(tapButton(4));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
        EXPECT_EQ(popupRows().front(), "Payee |" + sys::toUtf8(c.payee));
        EXPECT_EQ(popupInHost(), gfx::Rect::fromSize(c.topLeft.x, c.topLeft.y, 218, 62));
        EXPECT_OK(driver->expectText(c.payee)) << "its row is on show again";
        ASSERT_OK(driver->tap({230, 300}));
    }
}

// Works on pixels as well as on text: the cells are grouped into rows, each cell's ink is compared
// with the same text drawn in the popup's font, and the blank columns around it are measured. The
// second transaction has a payee, category and reference too long for their cells.
TEST_F(TransactionDetailsTest, EveryTextEndsInsideItsCellWithAGapAndALongValueEndsWithAnEllipsis)
{
    addCheckingAndSavings();
    const Category repairs = addCategory(u"Household Maintenance And Repairs", u'E');
    Transaction bill = payment(dateOf(2004, 6, 6), -12345.67, u"Northern Regional Electricity Supply Company", repairs.id);
    bill.status = statusReconciled;
    bill.reference = u"CHK 20455 B";
    addTransaction(checking, bill);
    openRegisterOf(u"Checking");
    const gfx::Font* font = program().font(4);
    ASSERT_TRUE(font);
    const struct {
        std::u16string payee;
        std::vector<std::u16string> whole;  // the texts the popup shows whole
        std::vector<std::u16string> longer; // the values too long for their cells
    } cases[] = {
        {u"Garage",
         {u"Payee ", u"Garage", u"Account ", u"Checking", u"Category ", u"Fuel", u"Date ", u"06/02/04", u"Status ",
          u"Reconciled", u"Amount ", u"-25.50", u"Ref "},
         {}},
        {u"Northern Regional Electricity Supply Company",
         {u"Payee ", u"Account ", u"Checking", u"Category ", u"Date ", u"06/06/04", u"Status ", u"Reconciled",
          u"Amount ", u"-12345.67", u"Ref "},
         {u"Northern Regional Electricity Supply Company", u"Household Maintenance And Repairs", u"CHK 20455 B"}},
    };
    const gfx::Color inks[] = {shell::looks::black, shell::looks::valueBlue, shell::looks::red};
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.payee));
        ASSERT_OK(tapRow(c.payee));
        ASSERT_OK(tapButton(4));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
        const gfx::Rect popup = popupInHost().translated(hostOrigin);
        std::vector<ui::ScreenItem> shown;
        program().hostOf().canvas(0)->listItems(shown);
        // Keyed by the top edge, so cells of one line fall together and the rows come out from top
        // to bottom. Sorted by left edge afterwards, the texts follow reading order, which the
        // expected lists and the running lastInk below rely on.
        std::map<int, std::vector<ui::ScreenItem>> rows;
        for (ui::ScreenItem& i : shown) {
            // The canvas lists its items relative to itself, while ink is looked up on the screen,
            // hence the shift by the popup's corner.
            i.rect = i.rect.translated(popup.topLeft());
            rows[i.rect.top].push_back(i);
        }
        for (auto& [top, cells] : rows)
            std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.rect.left < b.rect.left; });
        std::vector<std::u16string> whole, cut;
        for (const auto& [top, cells] : rows)
            for (const ui::ScreenItem& i : cells)
                (i.text.ends_with(u"\u2026") ? cut : whole).push_back(i.text);
        EXPECT_EQ(whole, c.whole);
        // Stops the test on a mismatch, because the loop below indexes c.longer by the position in
        // cut.
        ASSERT_EQ(cut.size(), c.longer.size());
        for (std::size_t k = 0; k < cut.size(); ++k)
            EXPECT_TRUE(c.longer[k].starts_with(cut[k].substr(0, cut[k].size() - 1))) << sys::toUtf8(cut[k]);

        for (const auto& [top, cells] : rows) {
            int lastInk = popup.left; // the frame
            for (const ui::ScreenItem& cell : cells) {
                SCOPED_TRACE(sys::toUtf8(cell.text));
                // The text's colour is the one most of the cell's ink has.
                gfx::Color ink = inks[0];
                for (const gfx::Color candidate : inks)
                    if (inkIn(cell.rect, candidate) > inkIn(cell.rect, ink))
                        ink = candidate;
                // An equal pixel count means that no part of the text was clipped by its cell or
                // painted over.
                EXPECT_EQ(inkIn(cell.rect, ink), inkOf(cell.text, *font, 300)) << "the text as listed, whole";
                int first = cell.rect.right, last = cell.rect.left;
                // Goes through the cell one column at a time from the left: first keeps the
                // smallest inked column, and last ends up as the largest.
                for (int x = cell.rect.left; x < cell.rect.right; ++x)
                    if (inkIn({x, cell.rect.top, x + 1, cell.rect.bottom}, ink) > 0) {
                        first = std::min(first, x);
                        last = x;
                    }
                // A difference of 3 means two empty columns: with ink ending at 40, the next may
                // start at 43, leaving 41 and 42 blank.
                EXPECT_GE(first - lastInk, 3) << "two blank columns after what lies before";
                // The right edge is exclusive. With right at 100 the rule is column 99, columns 97
                // and 98 stay blank, and ink may reach 96 at most.
                EXPECT_LE(last, cell.rect.right - 4) << "two blank columns before the cell's rule";
                lastInk = last;
            }
            EXPECT_LE(lastInk, popup.right - 1 - 3) << "two blank columns before the frame";
        }
        ASSERT_OK(driver->tap({230, 300}));
    }
}

// Market is selected by one tap and opened by the next, with a pause in between, so no double tap
// is involved there. The double tap is then made on Employer, a row that was not selected, so it
// has to select and open at once.
TEST_F(TransactionDetailsTest, ATapOnTheSelectedRowOrADoubleTapOpensThePopupAndOnlyATapOutsideClosesIt)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    ASSERT_OK(tapRow(u"Market"));
    EXPECT_OK(driver->expectModal(ui::ModalKind::None)) << "the first tap selects";
    ASSERT_OK(tapRow(u"Market"));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
    EXPECT_EQ(popupRows().front(), "Payee |Market");
    ASSERT_OK(pause());
    const ui::ScreenItem label = item(u"Amount ");
    ASSERT_OK(driver->tap({label.rect.left + 4, label.rect.top + 4}));
    EXPECT_EQ(driver->openModal().kind, ui::ModalKind::Popup) << "a tap inside does nothing";
    ASSERT_OK(driver->tap({230, 300}));
    EXPECT_OK(driver->expectModal(ui::ModalKind::None));

    ASSERT_OK(pause());
    const ui::ScreenItem employer = item(u"Employer");
    ASSERT_OK(driver->doubleTap({employer.rect.left + 4, employer.rect.top + 5}));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
    EXPECT_EQ(popupRows().front(), "Payee |Employer");
    ASSERT_OK(driver->tap({230, 300}));
}

TEST_F(TransactionDetailsTest, ThePayeeViewOpensThePopupForItsOwnSelection)
{
    addCheckingAndSavings();
    openRegisterOf(u"Checking");
    ASSERT_OK(chooseView(u"Payee"));
    // No row has been tapped yet, so the button has no transaction to show and must answer with a
    // message instead of the popup.
    ASSERT_OK(tapButton(4));
    EXPECT_OK(driver->expectMessage(u"Please select a transaction."));
    ASSERT_OK(driver->tapText(u"OK"));
    ASSERT_OK(tapRow(u"Move"));
    ASSERT_OK(tapButton(4));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
    EXPECT_EQ(popupRows()[1], "From |Checking");
    // One line per transaction: Move is the third, so the popup opens below its only line.
    EXPECT_EQ(popupInHost().top, 21 + 1 + 14 + 3 * 12);
    ASSERT_OK(driver->tap({230, 300}));
}

} // namespace
