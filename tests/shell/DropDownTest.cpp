// The drop-down choosers as the user meets them: the accounts, payees and categories listed with
// the preselected one selected and in view, a scroll bar only when the rows do not all fit, one
// tap to choose, a tap outside to change nothing.

#include "tests/shell/InputTesting.h"

#include "platform/sys/TextConversion.h"
#include "shell/widgets/AccountDropDown.h"
#include "shell/widgets/CategoryDropDown.h"
#include "shell/widgets/CategoryListPane.h"
#include "shell/widgets/PayeeDropDown.h"

#include <optional>

using namespace qm;
using namespace qm::inputtest;
using shell::CategoryListPane;
using gfx::Color;
using gfx::Point;
using gfx::Rect;

namespace {

// These tests put accounts, payees or categories into the store, preset a chooser, pop it up
// inside the program, and then judge it by the screen items and pixels the driver reports. A
// choice made before opening decides the scroll position. A popup ends with a row index, or with
// -1 when it is dismissed, and the fixture keeps that in popupResult. Each check therefore follows
// the same path: arrange data, open, inspect, then tap a row or dismiss. The store is never
// emptied within a test, so records added for one step are still listed in the next.
constexpr Color paleYellow{255, 255, 208};
constexpr Color paleGreen{192, 255, 192};
constexpr Color white{255, 255, 255};
constexpr Color black{0, 0, 0};
constexpr Color selectedBlue{64, 128, 255};
constexpr Color rule{208, 200, 176};

// Pads to two digits so that names sort as text in number order up to 99: 3 gives "Account 03" and
// 12 gives "Account 12".
std::u16string numbered(std::u16string_view name, int n)
{
    return std::u16string(name) + (n < 10 ? u"0" : u"") + sys::widen(std::to_string(n));
}

class DropDownTest : public InputTest {
protected:
    shell::AccountDropDown& accountDropDown() { return popup<shell::AccountDropDown>(shell::screens::accountDropDown); }
    shell::PayeeDropDown& payeeDropDown() { return popup<shell::PayeeDropDown>(shell::screens::payeeDropDown); }
    shell::CategoryDropDown& categoryDropDown()
    {
        return popup<shell::CategoryDropDown>(shell::screens::categoryDropDown);
    }

    // Pops the drop-down up at `at` as the screen of its field does.
    void open(shell::Screen& dropDown)
    {
        // The popup is still running when this returns, so the lambda takes its own copy of the
        // point instead of reading it through the fixture. The drop-down may be held by reference
        // because the shell's host owns it.
        openPopup([&dropDown, at = at] { return dropDown.popUp(at); });
    }
    // Taps near the bottom right corner of the 240 by 268 host window, clear of the list. A failed
    // assertion in here leaves only this helper, and the calling test goes on.
    void dismiss()
    {
        ASSERT_OK(driver.tap(onDevice({230, 260})));
        EXPECT_EQ(popupResult, -1);
    }
    // The top of row r of a list whose rows are rowHeight high, in host window coordinates.
    int rowTop(int r, int rowHeight) const { return at.y + 1 + rowHeight * r; }
    // Reads one pixel inside the cell's top left corner, where the background is expected rather
    // than the text's ink.
    Color fillOf(std::u16string_view text) { return driver.pixel(onDevice(itemRect(text).topLeft() + Point{1, 1})); }
    // Counts whole-text matches, so a label repeated on several rows is counted once for each row.
    int itemsShowing(std::u16string_view text) const
    {
        int n = 0;
        for (const ui::ScreenItem& item : driver.items())
            n += item.text == text;
        return n;
    }

    // Both the point handed to popUp and the origin that rowTop measures from, so the two cannot
    // drift apart.
    const Point at{20, 40};
};

// A page holds 7 rows. Without a bar there are at most 6 rows; from 7 on the maximum is rows - 7 +
// 1, so 8 rows give 2 and 7 rows give 1.
TEST_F(DropDownTest, TheAccountListShowsAScrollBarOnlyWhenItsRowsDoNotFit)
{
    struct Case {
        int accounts;
        shell::IncludeAll includeAll;
        std::optional<int> barMaximum; // none: no bar
    };
    const Case cases[]{
        {5, shell::IncludeAll::Yes, std::nullopt}, // 6 rows
        {6, shell::IncludeAll::No, std::nullopt},  // 6 rows
        {7, shell::IncludeAll::Yes, 2},            // 8 rows: one page, one more row, one blank row
        {7, shell::IncludeAll::No, 1},             // 7 rows fill the page: the bar is there already
    };
    // Carried across the cases, because accounts stay in the store. The cases must therefore be in
    // rising order of accounts; the last one adds none and changes only includeAll.
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.accounts << " accounts");
        for (; made < c.accounts; ++made)
            addAccount(numbered(u"Account ", made));
        accountDropDown().setIncludeAll(c.includeAll);
        open(accountDropDown());

        EXPECT_EQ(driver.findItem(u"<All Accounts>", qm::testing::Driver::Which::Any).has_value(),
                  c.includeAll == shell::IncludeAll::Yes);
        // Asked only when the row should exist, since itemRect fails the test for text that is not
        // on screen.
        if (c.includeAll == shell::IncludeAll::Yes) {
            EXPECT_EQ(itemRect(u"<All Accounts>").top, rowTop(0, 14)) << "first";
        }
        const ui::ScrollBar& bar = *host().scrollBarB();
        EXPECT_EQ(bar.isShown(), c.barMaximum.has_value());
        if (c.barMaximum) {
            EXPECT_EQ(bar.minimum(), 0);
            EXPECT_EQ(bar.maximum(), *c.barMaximum);
            EXPECT_EQ(bar.position(), 0);
            EXPECT_EQ(bar.rect(), Rect::fromSize(172, 0, 12, 100)) << "along the list's right edge";
        }
        dismiss();
        EXPECT_FALSE(bar.isShown()) << "hidden with the list";
        ASSERT_OK(driver.wait(1000));
    }
}

// Scrolling goes just far enough: row 9 on a 7-row page puts row 9 - 6 = 3 on top, and that is
// also the bar's position.
TEST_F(DropDownTest, ThePreselectedAccountIsSelectedAndBroughtIntoViewAsTheBottomRow)
{
    // Account 03 gets the other type because it stands on row 4, inside the rows 3 to 9 shown
    // first, so its type name can be looked for there.
    for (int n = 0; n < 10; ++n)
        addAccount(numbered(u"Account ", n), n == 3 ? u"CCard" : u"Bank");
    shell::AccountDropDown& dropDown = accountDropDown();

    // With All Accounts first, "Account 08" is row 9: rows 3 to 9 are shown.
    dropDown.setChosenAccount(store().accounts().FindByName(u"Account 08")->id);
    open(dropDown);
    EXPECT_EQ(itemRect(u"Account 02").top, rowTop(0, 14));
    EXPECT_OK(driver.expectNoText(u"Account 01"));
    EXPECT_EQ(itemRect(u"Account 08").top, rowTop(6, 14));
    EXPECT_EQ(fillOf(u"Account 08"), selectedBlue);
    EXPECT_EQ(fillOf(u"Account 07"), paleYellow);
    // Probes the last pixel column of the name cell on visible row 5 (row 8 less the 3 scrolled
    // off), a row that is not selected.
    EXPECT_EQ(driver.pixel(onDevice({itemRect(u"Account 07").right - 1, rowTop(5, 14) + 1})), rule);
    EXPECT_EQ(host().scrollBarB()->position(), 3);
    EXPECT_OK(driver.expectText(u"Credit Card")) << "the type names";
    dismiss();

    // On the first page nothing scrolls.
    ASSERT_OK(driver.wait(1000));
    // Row 4 fits on the first page, so reopening starts at row 0 again and does not keep the
    // earlier position of 3.
    dropDown.setChosenAccount(store().accounts().FindByName(u"Account 03")->id);
    open(dropDown);
    EXPECT_EQ(itemRect(u"<All Accounts>").top, rowTop(0, 14));
    EXPECT_EQ(fillOf(u"Account 03"), selectedBlue);
}

// The popup's result counts the All Accounts row: it is 0, Savings 1 and Wallet 2.
TEST_F(DropDownTest, OneTapChoosesAnAccountAndATapOutsideChangesNothing)
{
    const Account savings = addAccount(u"Savings");
    addAccount(u"Wallet", u"Cash");
    shell::AccountDropDown& dropDown = accountDropDown();
    dropDown.setChosenAccount(savings.id);

    open(dropDown);
    dismiss();
    EXPECT_EQ(dropDown.chosenAccount(), savings.id);

    struct Case {
        std::u16string_view tapped;
        int row;
        RecordId chosen;
    };
    const Case cases[]{
        {u"Wallet", 2, store().accounts().FindByName(u"Wallet")->id},
        {u"<All Accounts>", 0, allAccountsId},
    };
    for (const Case& c : cases) {
        ASSERT_OK(driver.wait(1000));
        // The driver's count keeps running through the test, so each round compares against its
        // own start.
        const int beepsBefore = driver.beeps();
        open(dropDown);
        ASSERT_OK(driver.tapText(c.tapped));
        EXPECT_EQ(popupResult, c.row);
        EXPECT_EQ(dropDown.chosenAccount(), c.chosen);
        EXPECT_EQ(driver.beeps() - beepsBefore, 2) << "opening and choosing";
        EXPECT_EQ(driver.openModal().kind, ui::ModalKind::None);
    }
}

// The payee list has no extra first row, so the result equals the payee's number. With 8 payees
// and 7 rows to a page, preselecting the last one scrolls by 1.
TEST_F(DropDownTest, ThePayeeListIsStripedByRecordScrollsToThePreselectedPayeeAndChoosesWithOneTap)
{
    for (int n = 0; n < 8; ++n)
        addPayee(numbered(u"Payee ", n));
    shell::PayeeDropDown& dropDown = payeeDropDown();
    dropDown.setChosenPayee(store().payees().FindByName(u"Payee 07")->id);

    open(dropDown);
    const ui::ScrollBar& bar = *host().scrollBarA();
    EXPECT_TRUE(bar.isShown());
    EXPECT_EQ(bar.maximum(), 2);
    EXPECT_EQ(bar.position(), 1);
    EXPECT_EQ(itemRect(u"Payee 01").top, rowTop(0, 12));
    EXPECT_EQ(fillOf(u"Payee 01"), paleGreen) << "record 1 stays green on the top row";
    EXPECT_EQ(fillOf(u"Payee 02"), white);
    EXPECT_EQ(fillOf(u"Payee 07"), selectedBlue);

    ASSERT_OK(driver.tapText(u"Payee 04"));
    // Payee 04 stands on visible row 3 after scrolling by one, yet the result is 4: it is the
    // record's row in the whole list.
    EXPECT_EQ(popupResult, 4);
    EXPECT_EQ(dropDown.chosenPayee(), store().payees().FindByName(u"Payee 04")->id);
    EXPECT_FALSE(bar.isShown());
}

// Adds five categories once the base fixture has opened the store. Unfiltered, the rows are Bonus,
// Salary, Food, Dining, Rent, Default, which is not the order of adding. A subcategory is looked
// up by its full name, "Food:Dining", but shows only "Dining".
class CategoryListTest : public DropDownTest {
protected:
    // With the store's own "Default" category, of no kind, listed after the expenses.
    CategoryListTest()
    {
        addCategory(u"Salary", u'I');
        addCategory(u"Bonus", u'I');
        addCategory(u"Food", u'E');
        addCategory(u"Food:Dining", u'E');
        addCategory(u"Rent", u'E');
    }
    // Filter and selection belong to this pane inside the drop-down, so they are set here before
    // the drop-down is opened.
    CategoryListPane& list() { return categoryDropDown().categoryList(); }
    // The lookup's result is used unchecked, so the name must be in the store.
    RecordId idOf(std::u16string_view fullName) { return store().categories().FindByFullName(fullName)->id; }

    // The leftmost x of the pixels of ink in the cell showing text; -1 when there are none.
    int leftmostInk(std::u16string_view text, Color ink)
    {
        // Pixels are read in device coordinates, while itemRect answers in those of the host
        // window.
        const Rect cell = itemRect(text).translated(hostOrigin);
        // Goes column by column from the left, so the first hit is already the leftmost.
        for (int x = cell.left; x < cell.right; ++x)
            for (int y = cell.top; y < cell.bottom; ++y)
                if (driver.pixel({x, y}) == ink)
                    return x;
        return -1;
    }
};

TEST_F(CategoryListTest, TheFilterAdmitsOneKindOrBothAndSubCategoriesAreIndentedWithoutAType)
{
    struct Case {
        char16_t filter;
        std::vector<std::u16string_view> shown;
        std::vector<std::u16string_view> notShown;
        int incomes;
        // Default counts here although it has no kind: of the four rows under the expense filter
        // Food, Rent and Default read "Expense", and Dining reads nothing.
        int expenses;
    };
    const Case cases[]{
        {CategoryListPane::expenseKinds, {u"Food", u"Dining", u"Rent", u"Default"}, {u"Salary", u"Bonus"}, 0, 3},
        {CategoryListPane::incomeKinds, {u"Bonus", u"Salary"}, {u"Food", u"Rent", u"Default"}, 2, 0},
        {CategoryListPane::allKinds, {u"Bonus", u"Salary", u"Food", u"Dining", u"Rent", u"Default"}, {}, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "filter " << char(c.filter));
        list().setFilter(c.filter);
        open(categoryDropDown());
        // The index in shown doubles as the expected row, so the names must be listed in display
        // order.
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(itemRect(c.shown[i]).top, rowTop(int(i), 12)) << "in the order of the sorted view";
        for (const std::u16string_view name : c.notShown)
            EXPECT_OK(driver.expectNoText(name));
        EXPECT_EQ(itemsShowing(u"Income"), c.incomes);
        EXPECT_EQ(itemsShowing(u"Expense"), c.expenses) << "Dining has no type";
        dismiss();
        ASSERT_OK(driver.wait(1000));
    }
    list().setFilter(CategoryListPane::expenseKinds);
    open(categoryDropDown());
    // Compares the ink and not the cells, so an indent made inside the cell is seen.
    EXPECT_EQ(leftmostInk(u"Dining", black) - leftmostInk(u"Food", black), 8);
    EXPECT_EQ(fillOf(u"Food"), white);
    EXPECT_EQ(fillOf(u"Dining"), paleGreen);
}

// Nothing is set again before the second opening, so what it shows was kept by the list itself.
// Salary is row 1, after Bonus.
TEST_F(CategoryListTest, TheListChoosesWithOneTapAndKeepsFilterAndSelectionForTheNextTime)
{
    list().setFilter(CategoryListPane::allKinds);
    list().setSelectedCategory(idOf(u"Rent"));
    open(categoryDropDown());
    EXPECT_EQ(fillOf(u"Rent"), selectedBlue);
    EXPECT_FALSE(host().scrollBarA()->isShown());

    ASSERT_OK(driver.tapText(u"Salary"));
    EXPECT_EQ(popupResult, 1);
    EXPECT_EQ(list().selectedCategory(), idOf(u"Salary"));

    ASSERT_OK(driver.wait(1000));
    open(categoryDropDown());
    EXPECT_EQ(fillOf(u"Salary"), selectedBlue);
    // Rent is row 4, an even one, so it falls back to the white stripe once it is no longer
    // selected.
    EXPECT_EQ(fillOf(u"Rent"), white);
    dismiss();

    // Two more make 8 with the six already there, one more than a page of 7, which gives a maximum
    // of 2.
    for (int n = 0; n < 2; ++n)
        addCategory(numbered(u"Tax ", n), u'E');
    ASSERT_OK(driver.wait(1000));
    open(categoryDropDown());
    EXPECT_TRUE(host().scrollBarA()->isShown()) << "8 categories";
    EXPECT_EQ(host().scrollBarA()->maximum(), 2);
}

TEST_F(CategoryListTest, AListWithAHeaderLabelsItsColumnsAndADisabledListIgnoresTapsInItsGrey)
{
    // The category list screen's layout: a header row over 16 rows.
    auto made = std::make_unique<CategoryListPane>();
    // Stays valid after the pointer is moved into fields below, because the move hands over
    // ownership and leaves the pane where it is.
    CategoryListPane& categories = *made;
    categories.bounds = categories.frameRect = Rect::fromSize(4, 21, 232, 208);
    // The one-pixel inset puts the header at 21 + 1 = 22 and the first record at 22 + 14 = 36.
    // Inside, 14 + 16 * 12 = 206 fills the height of 208 less the two border pixels.
    categories.textRect = categories.bounds.inflated(-1, -1);
    categories.setGrid(17, 2, 1);
    categories.setHeaderAndFooter(1, 0);
    categories.setRowHeight(0, 14);
    for (int r = 1; r < 17; ++r)
        categories.setRowHeight(r, 12);
    categories.setColumnWidth(0, 156);
    categories.setColumnWidth(1, 62);
    categories.finishLayout();
    categories.labelHeader();
    // From here the fixture owns the pane, and clearFields takes it off the canvas before
    // destroying it.
    fields.push_back(std::move(made));
    showFields();
    categories.reload(shell::Repaint::Yes);

    EXPECT_EQ(itemRect(u"Name").top, 22);
    // The parentheses keep the commas between the braces from splitting the macro's arguments.
    EXPECT_EQ(fillOf(u"Type"), (Color{192, 192, 192}));
    EXPECT_EQ(itemRect(u"Bonus").top, 36) << "the records below the header";

    constexpr Color grey{80, 80, 80};
    categories.setEnabled(false, grey);
    categories.reload(shell::Repaint::Yes);
    EXPECT_OK(driver.expectDisabled(u"Food"));
    EXPECT_GE(leftmostInk(u"Food", grey), 0) << "the text in the grey given";
    // Lands 20 pixels into the cell at half the row's height. No category was selected before, so
    // the 0 checked next means that the tap selected nothing.
    ASSERT_OK(driver.tap(onDevice(itemRect(u"Food").topLeft() + Point{20, 6})));
    EXPECT_EQ(categories.selectedCategory(), 0u);
}

} // namespace
