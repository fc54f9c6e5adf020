// Categories: the case-blind name rule, the automatic "Default", split lines in the totals, the
// shares, and deletion with and without a replacement.

#include "tests/support/StoreTest.h"

#include <optional>

namespace qm::testing {
namespace {

// Runs the category rules against the fixture's store: names, the tree spelled out by colons in
// full names, totals, shares and deletion. Categories are added first and transactions then point
// at them; the figures are read back through FindById, because the categories held by a test are
// copies. Split lines are queued in pendingSplits before the transaction that takes them. Tests
// that care about storage reopen the store and look again.
TEST_F(StoreTest, CategoryNamesAreUniqueWithoutRegardToCase)
{
    const Category food = addCategory(u"Food");
    Category lower;
    lower.fullName = u"food";
    // Succeeds without adding anything: the record passed in receives the id of "Food".
    EXPECT_TRUE(store->AddCategory(lower, Recompute::Yes));
    EXPECT_EQ(lower.id, food.id);
    EXPECT_EQ(store->categories().Count(), 2u); // with "Default"

    Category fuel = addCategory(u"Fuel");
    fuel.fullName = u"FOOD";
    EXPECT_EQ(store->UpdateCategory(fuel, Recompute::Yes), SaveResult::NameTaken);
    // The part before the colon names the parent and the part after it becomes the short name. One
    // level down gives an indent of 8.
    fuel.fullName = u"Food:Fuel";
    EXPECT_EQ(store->UpdateCategory(fuel, Recompute::Yes), SaveResult::Saved);
    const Category* moved = store->categories().FindById(fuel.id);
    EXPECT_EQ(moved->parentId, food.id);
    EXPECT_EQ(moved->indent, 8u);
    EXPECT_EQ(moved->name, u"Fuel");
}

TEST_F(StoreTest, ARenamedParentTakesItsSubCategoriesAlongInOneBatchOrNotAtAll)
{
    const Category autoCategory = addCategory(u"Auto");
    addCategory(u"Auto:Fuel");
    addCategory(u"Auto:Fuel:Diesel");
    addCategory(u"Autos"); // not below Auto, though its name starts alike
    enum class Outcome { Renamed, Taken, NotWritten };
    const struct {
        const char* what;
        std::u16string newName;
        std::u16string planted; // a category present before the rename, when not empty
        // How many writes go through before one fails; without a value none fails. With 1 the
        // first write succeeds, and it too must leave no trace.
        std::optional<int> writesBeforeFailure;
        // The order matters, as all cases share one store: the two that must change nothing come
        // first, and the real rename comes last because it leaves "Auto" renamed.
        Outcome outcome;
    } cases[] = {
        {"a sub-category's new full name is taken", u"Car", u"car:fuel", std::nullopt, Outcome::Taken},
        {"the second write fails", u"Car", u"", 1, Outcome::NotWritten},
        {"renamed", u"Car", u"", std::nullopt, Outcome::Renamed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordId planted = 0;
        if (!c.planted.empty())
            planted = addCategory(c.planted).id;
        Category renamed = *store->categories().FindById(autoCategory.id);
        renamed.fullName = c.newName;
        // Limited to this one call, so that reopening and removing the planted category can write
        // normally.
        volume->failAfter = c.writesBeforeFailure;
        const SaveResult result = store->UpdateCategory(renamed, Recompute::Yes);
        volume->failAfter.reset();
        EXPECT_EQ(result, c.outcome == Outcome::Renamed ? SaveResult::Saved
                          : c.outcome == Outcome::Taken ? SaveResult::NameTaken
                                                        : SaveResult::WriteFailed);
        // Reads everything back from storage, where a batch written only in part would show.
        reopen();
        const std::u16string parent = c.outcome == Outcome::Renamed ? c.newName : u"Auto";
        const Category* fuel = store->categories().FindByFullName(parent + u":Fuel");
        const Category* diesel = store->categories().FindByFullName(parent + u":Fuel:Diesel");
        ASSERT_TRUE(fuel && diesel);
        // Ids survive the rename, so the children still point at the same parent; only their full
        // names change.
        EXPECT_EQ(fuel->parentId, autoCategory.id);
        EXPECT_EQ(diesel->parentId, fuel->id);
        EXPECT_EQ(store->categories().FindByFullName(u"Autos")->parentId, 0u);
        // Left in place, "car:fuel" would also block the later rename, since names are compared
        // without regard to case.
        if (planted != 0) {
            ASSERT_TRUE(store->DeleteCategory(planted, 0, Recompute::Yes));
        }
    }
}

TEST_F(StoreTest, DefaultComesBackWhenEveryCategoryIsGone)
{
    const RecordId defaultId = store->categories().At(0).id;
    // A replacement id of 0 means there is none. This is the only category in a new store, so
    // deleting it empties the table.
    ASSERT_TRUE(store->DeleteCategory(defaultId, 0, Recompute::Yes));
    ASSERT_EQ(store->categories().Count(), 1u);
    EXPECT_EQ(store->categories().At(0).fullName, u"Default");
    // The new "Default" is a fresh record with its own id, so an id kept from before does not find
    // it.
    EXPECT_NE(store->categories().At(0).id, defaultId);
}

TEST_F(StoreTest, SplitLinesCountInsteadOfTheTransactionsCategory)
{
    const Account bank = addAccount(u"Bank");
    const Category food = addCategory(u"Food");
    const Category fuel = addCategory(u"Fuel");
    const Category own = addCategory(u"Own");
    struct Case {
        const char* what;
        std::vector<Split> lines;
        Amount food, fuel; // totals in the window
        Amount foodShare;
    };
    // The line with the unknown key counts nowhere, not even in the sum behind the shares: food
    // has 30 of 30 + 20, which is 0.6, where counting the -1 would give 30 of 51.
    const Case cases[] = {
        {"three lines, one of a category that does not exist",
         {Split{0, 1, food.key, -30}, Split{0, 2, fuel.key, -20}, Split{0, 3, 424242, -1}}, -30, -20, 0.6},
        {"one line", {Split{0, 1, food.key, -50}}, -50, 0, 1},
    };
    for (const Case& c : cases) {
        for (const Split& line : c.lines)
            store->pendingSplits().Append(line);
        // The transaction names "Own" as its category, but the queued lines take its place, so
        // "Own" must stay without entries or a share.
        const Transaction t = addTransaction(bank, -50, day(39990), &own);
        auto& categories = store->categories();
        EXPECT_DOUBLE_EQ(categories.FindById(food.id)->totalInWindow, c.food) << c.what;
        EXPECT_DOUBLE_EQ(categories.FindById(fuel.id)->totalInWindow, c.fuel) << c.what;
        EXPECT_DOUBLE_EQ(categories.FindById(food.id)->share, c.foodShare) << c.what;
        EXPECT_EQ(categories.FindById(own.id)->countAll, 0u) << c.what;
        EXPECT_FALSE(categories.FindById(own.id)->hasShare) << c.what;
        // Clears the totals, so the next case starts from nothing.
        ASSERT_TRUE(store->DeleteTransaction(t.id, Recompute::Yes)) << c.what;
    }
}

TEST_F(StoreTest, SharesOfIncomeAndExpense)
{
    const Account bank = addAccount(u"Bank");
    const Category food = addCategory(u"Food");
    const Category fuel = addCategory(u"Fuel");
    const Category refund = addCategory(u"Refund");
    const Category salary = addCategory(u"Salary", u'I');
    const Category bonus = addCategory(u"Bonus", u'I');
    const Category loss = addCategory(u"Loss", u'I');
    // Expenses share 30 + 10 = 40, giving 0.75 and 0.25. The refund of +5 runs against its kind,
    // so it gets no share and does not change the sum. Income works the same way: 300 and 100 of
    // 400, with the loss of -1 left out.
    addTransaction(bank, -30, day(39990), &food);
    addTransaction(bank, -10, day(39990), &fuel);
    addTransaction(bank, 5, day(39990), &refund);
    addTransaction(bank, 300, day(39990), &salary);
    addTransaction(bank, 100, day(39990), &bonus);
    addTransaction(bank, -1, day(39990), &loss);
    // If this counted, food would have nearly the whole share instead of 0.75.
    addTransaction(bank, -999, today + 48, &food); // after the window

    struct Case {
        RecordId id;
        bool hasShare;
        Amount share;
    };
    const Case cases[] = {
        {food.id, true, 0.75}, {fuel.id, true, 0.25}, {refund.id, false, 0},
        {salary.id, true, 0.75}, {bonus.id, true, 0.25}, {loss.id, false, 0},
    };
    for (const Case& c : cases) {
        const Category* category = store->categories().FindById(c.id);
        // The names are plain ASCII, so copying them character by character is enough for the
        // message.
        EXPECT_EQ(category->hasShare, c.hasShare) << std::string(category->fullName.begin(), category->fullName.end());
        EXPECT_DOUBLE_EQ(category->share, c.share) << std::string(category->fullName.begin(), category->fullName.end());
    }
}

TEST_F(StoreTest, DeletingACategoryMovesOrDeletesItsTransactions)
{
    const Account bank = addAccount(u"Bank");
    const Category food = addCategory(u"Food");
    const Category dining = addCategory(u"Dining");
    const Category fuel = addCategory(u"Fuel");
    // Food gets -1, -2 and -3, fuel -10, -11 and -12, so the totals tell which three are left.
    for (int i = 0; i < 3; ++i) {
        addTransaction(bank, -1.0 - i, day(39990 + i), &food);
        addTransaction(bank, -10.0 - i, day(39990 + i), &fuel);
    }
    // With a replacement all six entries stay and three change category.
    ASSERT_TRUE(store->DeleteCategory(food.id, dining.id, Recompute::Yes));
    EXPECT_EQ(store->categories().FindById(food.id), nullptr);
    EXPECT_EQ(store->registerTable().Count(), 6u);
    EXPECT_EQ(store->categories().FindById(dining.id)->countAll, 3u);

    // Without a replacement the three fuel entries are deleted too. The account keeps -1 - 2 - 3 =
    // -6, the ones moved to "Dining".
    ASSERT_TRUE(store->DeleteCategory(fuel.id, 0, Recompute::Yes));
    EXPECT_EQ(store->registerTable().Count(), 3u);
    EXPECT_DOUBLE_EQ(store->accounts().FindById(bank.id)->totalAll, -6);

    reopen();
    EXPECT_EQ(store->registerTable().Count(), 3u);
    EXPECT_EQ(store->categories().FindById(dining.id)->countAll, 3u);
    EXPECT_EQ(store->categories().FindByFullName(u"Fuel"), nullptr);
}

TEST_F(StoreTest, DeletingACategoryIntoOneThatDoesNotExistChangesNothing)
{
    const Account bank = addAccount(u"Bank");
    const Category food = addCategory(u"Food");
    addTransaction(bank, -1, day(39990), &food);
    // The replacement has to be found before anything is touched, so a failed call leaves the
    // category and its transaction as they were.
    EXPECT_FALSE(store->DeleteCategory(food.id, 987654, Recompute::Yes));
    EXPECT_NE(store->categories().FindById(food.id), nullptr);
    EXPECT_EQ(store->registerTable().At(0).categoryId, food.id);
}

} // namespace
} // namespace qm::testing
