// The category screens as a user meets them: the list and its kinds, the totals popup, creating
// and changing categories with their type and parent, deleting a category straight away or
// through the replacement screen, and the refusals on the way.

#include "tests/support/ScreenTesting.h"

#include "shell/Looks.h"

#include <cstdlib>

using namespace qm;
using namespace qm::screentest;

namespace {

// Works the category screens by taps and typing, then checks both what is on screen and what the
// store holds. Most tests call addCategories(), which must come before startOnList() because that
// starts the program; from the list, strip buttons lead to the form, the totals popup and the
// replacement screen. The selected category, the list's kind and the stored records carry over
// from one step to the next, so later steps and later cases of a loop often build on earlier ones.
// Helpers that return an Outcome hand back the first step that failed.
class CategoryScreensTest : public ScreenTest {
protected:
    // The values are used as row numbers: fieldAt() multiplies them by the 20 pixels between
    // fields, so their order must follow the form's.
    enum Field { nameField, typeField };

    // Salary (income) and Food with Food:Dining, Gifts and Misc (expense); Gifts has three
    // transactions, Food:Dining one; with the store's own "Default".
    void addCategories()
    {
        // One account is enough, since the tests look at transactions by category. With the
        // store's "Default", the six categories here make the counts of 6 found in the tests
        // below.
        const Account checking = addAccount(u"Checking", u"Bank");
        addCategory(u"Salary", u'I');
        addCategory(u"Food", u'E');
        // A sub-category is named by its full name, with a colon after the parent. It is added
        // after Food, so its parent is already there.
        const Category dining = addCategory(u"Food:Dining", u'E');
        const Category gifts = addCategory(u"Gifts", u'E');
        addCategory(u"Misc", u'E');
        addTransactionIn(checking, gifts, -10, dateOf(2004, 5, 1));
        addTransactionIn(checking, gifts, -20, dateOf(2004, 6, 1));
        addTransactionIn(checking, gifts, -30, dateOf(2004, 6, 10));
        addTransactionIn(checking, dining, -12.5, dateOf(2004, 6, 3));
    }
    // Starts the program and opens the category list from the summary's strip.
    void startOnList()
    {
        start();
        ASSERT_OK(tapButton(0));
        ASSERT_OK(driver->expectText(u"Category List"));
    }

    // A point within the field's box: (138, 34) for the name and (138, 54) for the type, before
    // the host window's origin is added.
    static gfx::Point fieldAt(Field field) { return gfx::Point{4 + 134, 21 + 5 + 20 * field + 8} + hostOrigin; }
    Outcome tapField(Field field)
    {
        if (Outcome paused = pause(); !paused.ok())
            return paused;
        return driver->tap(fieldAt(field));
    }
    // Types text into the name field in place of what it holds.
    Outcome enterName(std::u16string_view text)
    {
        if (Outcome tapped = tapField(nameField); !tapped.ok())
            return tapped;
        if (Outcome selected = driver->doubleTap(fieldAt(nameField)); !selected.ok())
            return selected;
        return driver->type(text);
    }
    // The tap opens the field's menu, and the entry is then found by its text.
    Outcome chooseType(std::u16string_view type)
    {
        if (Outcome tapped = tapField(typeField); !tapped.ok())
            return tapped;
        return driver->tapText(type);
    }
    // Taps a category in the list on show (the topmost item with its name).
    Outcome tapCategory(std::u16string_view name)
    {
        if (Outcome paused = pause(); !paused.ok())
            return paused;
        return driver->tapText(name);
    }
    // Opens the "Types" menu of the list and chooses item.
    Outcome chooseKind(std::u16string_view item)
    {
        if (Outcome paused = pause(); !paused.ok())
            return paused;
        if (Outcome opened = driver->tapText(u"Types"); !opened.ok())
            return opened;
        return driver->tapText(item);
    }
    static const Category* category(std::u16string_view fullName)
    {
        return store().categories().FindByFullName(fullName);
    }
    // Empty when the session's id matches no stored category, so "none current" can be compared
    // like a name.
    static std::u16string currentCategory()
    {
        const Category* c = store().categories().FindById(program().session().currentCategoryId);
        return c ? c->fullName : u"";
    }
    std::size_t messagesShown() const { return driver->messageLog().size(); }
    // What the form's name field shows.
    std::u16string nameShown() const
    {
        std::u16string text;
        // Larger items may enclose the same point, which is why the height is limited. If several
        // items still fit, the last one counts; if none does, the result is empty.
        for (const ui::ScreenItem& i : driver->items())
            if (i.rect.contains(fieldAt(nameField)) && i.rect.height() <= 16)
                text = i.text;
        return text;
    }
    // The leftmost column of the item's rectangle with a black pixel: where its text starts.
    int textStart(const ui::ScreenItem& shown)
    {
        (void)driver->pixel({0, 0}); // paints what is pending
        const gfx::Bitmap& screen = driver->screen().bitmap();
        // Columns form the outer loop, so the first hit is the leftmost one, whatever its height.
        // Only pure black counts: text in another colour gives -1.
        for (int x = shown.rect.left; x < shown.rect.right; ++x)
            for (int y = shown.rect.top; y < shown.rect.bottom; ++y)
                if (screen.pixel(x, y) == gfx::rgb(0, 0, 0))
                    return x;
        return -1;
    }
};

TEST_F(CategoryScreensTest, TheTypesMenuShowsAllIncomeOrExpenseCategoriesAndTheChoiceStaysBetweenVisits)
{
    addCategories();
    startOnList();
    // Expense is there twice, so that it is reached once from Income and once from all types, and
    // so that the loop ends on a kind other than the one shown at start. A sub-category's row has
    // no type cell.
    const struct {
        std::u16string item;
        std::vector<std::string> rows;
    } kinds[] = {
        {u"Income", {"Name|Type", "Salary|Income"}},
        {u"Expense", {"Name|Type", "Food|Expense", "Dining", "Gifts|Expense", "Misc|Expense", "Default|Expense"}},
        {u"All Types",
         {"Name|Type", "Salary|Income", "Food|Expense", "Dining", "Gifts|Expense", "Misc|Expense", "Default|Expense"}},
        {u"Expense", {"Name|Type", "Food|Expense", "Dining", "Gifts|Expense", "Misc|Expense", "Default|Expense"}},
    };
    EXPECT_EQ(listRows(), kinds[2].rows) << "all at start";
    for (const auto& kind : kinds) {
        ASSERT_OK(chooseKind(kind.item));
        EXPECT_EQ(listRows(), kind.rows) << sys::toUtf8(kind.item);
    }
    // Leaves for the summary and comes back, since the choice has to outlast the list screen
    // itself.
    ASSERT_OK(tapButton(6));
    ASSERT_OK(driver->expectText(u"Account Summary"));
    ASSERT_OK(tapButton(0));
    EXPECT_EQ(listRows(), kinds[1].rows) << "the list keeps its kind";
}

TEST_F(CategoryScreensTest, ASubCategoryIsIndentedByEightPixelsUnderItsParent)
{
    addCategories();
    startOnList();
    const int food = textStart(item(u"Food"));
    const int gifts = textStart(item(u"Gifts"));
    // Rules out -1, which textStart() gives when it finds no text; two rows without text would
    // otherwise count as aligned.
    ASSERT_GT(food, 0);
    EXPECT_EQ(gifts, food) << "top-level categories start alike";
    EXPECT_EQ(textStart(item(u"Dining")), food + 8);
}

// The details button and a tap on the selected row must lead to the same popup, so both go through
// the same checks. Without a selection the button gives a message instead.
TEST_F(CategoryScreensTest, TheDetailsOfTheSelectedCategoryShowItsTotalsAndATapOnItOpensThemToo)
{
    addCategories();
    startOnList();
    const std::size_t before = messagesShown();
    ASSERT_OK(tapButton(4));
    EXPECT_OK(driver->expectMessage(u"Please select a category."));
    EXPECT_EQ(driver->openModal().caption, u"Quorvel Money");
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_EQ(messagesShown(), before + 1);

    enum class Opening { DetailsButton, TapOnSelected };
    for (const Opening opening : {Opening::DetailsButton, Opening::TapOnSelected}) {
        // Moves the selection off Gifts. In the second round Gifts is still selected from the
        // first, and the tap meant to select it would open the popup.
        ASSERT_OK(tapCategory(u"Misc"));
        ASSERT_OK(tapCategory(u"Gifts"));
        EXPECT_EQ(driver->openModal().kind, ui::ModalKind::None) << "the first tap only selects";
        if (opening == Opening::DetailsButton)
            ASSERT_OK(tapButton(4));
        else
            ASSERT_OK(tapCategory(u"Gifts"));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup);
        // All three transactions: -60; the latest on 10 June.
        EXPECT_OK(driver->expectText(u"-60.00"));
        EXPECT_OK(driver->expectText(u"3"));
        EXPECT_OK(driver->expectText(u"06/10/04"));
        EXPECT_OK(driver->expectText(u"Reconciled"));
        ASSERT_OK(driver->tap(gfx::Point{120, 250} + hostOrigin)); // outside the popup
        EXPECT_EQ(driver->openModal().kind, ui::ModalKind::None);
    }
}

// The type decides the kind, and the parent, if one was picked, decides what goes before the colon
// in the full name. A type ending in "sub-category of" does not force a parent.
TEST_F(CategoryScreensTest, NewCategoriesTakeTheirKindFullNameAndFlagsFromTheTypeAndTheParentPicked)
{
    addCategories();
    const struct {
        std::u16string type;
        std::u16string parent; // tapped in the parent list when not empty
        std::u16string name;
        std::u16string fullName;
        char16_t kind;
    } cases[] = {
        {u"Expense sub-category of", u"Food", u"Lunch", u"Food:Lunch", u'E'},
        {u"Income sub-category of", u"Salary", u"Bonus", u"Salary:Bonus", u'I'},
        {u"Expense", u"", u"Travel", u"Travel", u'E'},
        {u"Income", u"", u"Interest", u"Interest", u'I'},
        // A sub-category type without a parent picked: a top-level category.
        {u"Expense sub-category of", u"", u"Books", u"Books", u'E'},
    };
    startOnList();
    for (const auto& c : cases) {
        ASSERT_OK(tapButton(0));
        ASSERT_OK(driver->expectText(u"New Category"));
        ASSERT_OK(enterName(c.name));
        // The type comes before the parent because the parent list shows only categories of the
        // chosen type's kind.
        ASSERT_OK(chooseType(c.type));
        if (!c.parent.empty()) {
            ASSERT_OK(tapCategory(c.parent));
        }
        ASSERT_OK(ok());
        ASSERT_OK(driver->expectText(u"Category List")) << sys::toUtf8(c.fullName);
        const Category* stored = category(c.fullName);
        ASSERT_TRUE(stored) << sys::toUtf8(c.fullName);
        EXPECT_EQ(stored->name, c.name);
        EXPECT_EQ(stored->kind, c.kind) << sys::toUtf8(c.fullName);
        EXPECT_EQ(stored->flags, syncCreated) << sys::toUtf8(c.fullName);
        EXPECT_EQ(currentCategory(), c.fullName) << "the new category is current";
        // After OK the list shows the kind of the category just made, so the new row is among
        // those listed.
        EXPECT_EQ(program().session().categoryFilter, c.kind);
    }
    // The six from the start and one for each case, 6 + 5 = 11: no case has replaced an existing
    // category.
    EXPECT_EQ(store().categories().Count(), 6u + std::size(cases));
}

// Two things change with the type: which kind the parent list holds, and whether it can be used. A
// top-level type still lists possible parents, but greyed.
TEST_F(CategoryScreensTest, TheParentListFollowsTheTypeGreyForTopLevelTypes)
{
    addCategories();
    startOnList();
    ASSERT_OK(tapButton(0));
    EXPECT_OK(driver->expectDisabled(u"Salary")) << "a new category proposes a top-level income one";
    ASSERT_OK(chooseType(u"Expense sub-category of"));
    EXPECT_OK(driver->expectEnabled(u"Food"));
    EXPECT_OK(driver->expectNoText(u"Salary"));
    ASSERT_OK(chooseType(u"Income"));
    EXPECT_OK(driver->expectDisabled(u"Salary"));
    EXPECT_OK(driver->expectNoText(u"Food"));
    EXPECT_TRUE(showsColour(item(u"Salary"), gfx::rgb(0x80, 0x80, 0x80)));
    ASSERT_OK(cancel());
    EXPECT_EQ(store().categories().Count(), 6u) << "cancel stores nothing";
}

TEST_F(CategoryScreensTest, EditingRenamesMovesUnderItselfOrTakesOverAndRefusesAnotherCategorysFullName)
{
    addCategories();
    startOnList();

    // Rename Misc to Other: flags get "changed".
    ASSERT_OK(tapCategory(u"Misc"));
    ASSERT_OK(tapButton(1));
    ASSERT_OK(driver->expectText(u"Category Edit"));
    ASSERT_OK(enterName(u"Other"));
    ASSERT_OK(ok());
    ASSERT_TRUE(category(u"Other"));
    // The created flag stays and the changed flag is added, so a renamed category can still be
    // told from one that was only created.
    EXPECT_EQ(category(u"Other")->flags, syncCreated | syncChanged);
    EXPECT_EQ(category(u"Misc"), nullptr);

    // "Income sub-category of" for Salary selects Salary itself as the parent.
    ASSERT_OK(tapCategory(u"Salary"));
    ASSERT_OK(tapButton(1));
    ASSERT_OK(chooseType(u"Income sub-category of"));
    ASSERT_OK(ok());
    EXPECT_TRUE(category(u"Salary:Salary"));

    // Renaming Gifts to "FOOD" would give it Food's full name: refused, nothing written.
    ASSERT_OK(tapCategory(u"Gifts"));
    ASSERT_OK(tapButton(1));
    // Differs from "Food" only in case, so the comparison of full names must ignore case for this
    // to be refused.
    ASSERT_OK(enterName(u"FOOD"));
    ASSERT_OK(ok());
    EXPECT_OK(driver->expectMessage(u"A category with this name already exists."));
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_OK(driver->expectText(u"Category Edit")) << "the screen stays";
    ASSERT_OK(cancel());
    ASSERT_TRUE(category(u"Gifts"));
    EXPECT_EQ(category(u"Gifts")->name, u"Gifts");

    // A new category named like an existing one (another case) takes that one over, with its
    // transactions.
    const Category gifts = *category(u"Gifts");
    ASSERT_OK(tapButton(0));
    ASSERT_OK(enterName(u"gIFTS"));
    // A new category starts as Income, so the kind of Gifts has to be chosen.
    ASSERT_OK(chooseType(u"Expense"));
    ASSERT_OK(ok());
    // Still six: the save wrote over Gifts instead of adding a seventh. Its id and key stay the
    // same, which is how its three transactions remain attached, while the spelling is the one
    // just typed.
    ASSERT_EQ(store().categories().Count(), 6u);
    const Category* takenOver = store().categories().FindById(gifts.id);
    ASSERT_TRUE(takenOver);
    EXPECT_EQ(takenOver->fullName, u"gIFTS");
    EXPECT_EQ(takenOver->key, gifts.key);
    EXPECT_EQ(takenOver->countAll, 3u);
}

// Full names contain the parent's name, so a rename has to reach every level below. Lunch, two
// levels down, shows whether it goes further than the direct children.
TEST_F(CategoryScreensTest, RenamingOrRetypingAParentKeepsItsSubCategoriesUnderIt)
{
    addCategories();
    addCategory(u"Food:Dining:Lunch", u'E');
    startOnList();
    // Food's id is kept because its name changes from case to case, while the children must go on
    // pointing to this same record.
    const RecordId food = category(u"Food")->id;
    // Each case starts from the result of the one before: Food becomes Meals, then meals, then an
    // income category. Their order cannot be changed.
    const struct {
        std::u16string what;
        std::u16string tapped;
        std::u16string name; // typed over the name; empty: the type is chosen instead
        std::u16string type;
        std::u16string parentName;
        std::vector<std::string> rows; // of the list, all types
    } cases[] = {
        {u"a new name", u"Food", u"Meals", u"", u"Meals",
         {"Name|Type", "Salary|Income", "Gifts|Expense", "Meals|Expense", "Dining", "Lunch", "Misc|Expense",
          "Default|Expense"}},
        {u"another case only", u"Meals", u"meals", u"", u"meals",
         {"Name|Type", "Salary|Income", "Gifts|Expense", "meals|Expense", "Dining", "Lunch", "Misc|Expense",
          "Default|Expense"}},
        // The children keep their own kind: they stay among the expense categories.
        {u"another kind", u"meals", u"", u"Income", u"meals",
         {"Name|Type", "meals|Income", "Salary|Income", "Gifts|Expense", "Dining", "Lunch", "Misc|Expense",
          "Default|Expense"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sys::toUtf8(c.what));
        ASSERT_OK(tapCategory(u"Misc")); // the one edited last is selected: a tap on it would open its totals
        ASSERT_OK(tapCategory(c.tapped));
        ASSERT_OK(tapButton(1));
        if (!c.name.empty()) {
            ASSERT_OK(enterName(c.name));
        } else {
            ASSERT_OK(chooseType(c.type));
        }
        ASSERT_OK(ok());
        ASSERT_OK(driver->expectText(u"Category List"));
        // The expected rows are those of all types, so a filter that shows one kind is set back
        // first.
        if (program().session().categoryFilter != u'A') {
            ASSERT_OK(chooseKind(u"All Types"));
        }
        EXPECT_EQ(listRows(), c.rows);
        const Category* dining = category(c.parentName + u":Dining");
        const Category* lunch = category(c.parentName + u":Dining:Lunch");
        // Checked before either pointer is used below.
        ASSERT_TRUE(dining && lunch);
        EXPECT_EQ(dining->parentId, food);
        EXPECT_EQ(lunch->parentId, dining->id);
        EXPECT_EQ(dining->kind, u'E');
        EXPECT_EQ(dining->countAll, 1u) << "its transaction stays with it";
    }
    EXPECT_EQ(store().categories().Count(), 7u);
    // Measured against Gifts because the parent now stands among the income categories. Being
    // top-level, Gifts starts where the parent would, and each level adds 8 pixels.
    EXPECT_EQ(textStart(item(u"Dining")), textStart(item(u"Gifts")) + 8);
    EXPECT_EQ(textStart(item(u"Lunch")), textStart(item(u"Gifts")) + 16);
}

TEST_F(CategoryScreensTest, TheTypeMenuOpensWithItsRightEdgeAtTheFieldsAndItsMiddleOnTheFieldsBottom)
{
    addCategories();
    startOnList();
    ASSERT_OK(tapCategory(u"Gifts"));
    ASSERT_OK(tapButton(1));
    ui::ScreenItem field;
    // Finds the type field the way nameShown() finds the name field, and before the menu opens
    // over it. The text check that follows makes sure it is the right item.
    for (const ui::ScreenItem& i : driver->items())
        if (i.rect.contains(fieldAt(typeField)) && i.rect.height() <= 16)
            field = i;
    ASSERT_EQ(field.text, u"Expense");
    ASSERT_OK(tapField(typeField));
    ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Menu);
    // Items lie one pixel inside the menu's frame.
    const gfx::Rect first = item(u"Income").rect;
    const gfx::Rect last = item(u"Expense sub-category of").rect;
    EXPECT_EQ(last.right + 1, field.rect.right);
    // Taking off the one-pixel frame at both ends gives the menu's own top and bottom, and half
    // their sum is its middle.
    EXPECT_EQ((first.top - 1 + last.bottom + 1) / 2, field.rect.bottom);
    ASSERT_OK(driver->key(ui::Key::Escape));
}

// Edit and delete must act only on what the user can see. The selection is passed over while
// hidden but not lost: it is back once its kind is listed again.
TEST_F(CategoryScreensTest, EditAndDeleteIgnoreASelectionTheTypesMenuHides)
{
    addCategories();
    startOnList();
    ASSERT_OK(tapCategory(u"Misc"));
    ASSERT_OK(chooseKind(u"Income"));
    const struct {
        int button;
        std::u16string message;
    } refusals[] = {{2, u"Please select a category to delete"}, {1, u"Please select a category to edit."}};
    for (const auto& r : refusals) {
        ASSERT_OK(tapButton(r.button));
        EXPECT_OK(driver->expectMessage(r.message));
        ASSERT_OK(driver->tapText(u"OK"));
        EXPECT_OK(driver->expectText(u"Category List"));
    }
    EXPECT_TRUE(category(u"Misc"));
    ASSERT_OK(chooseKind(u"All Types"));
    EXPECT_TRUE(showsColour(item(u"Misc"), gfx::rgb(0x40, 0x80, 0xFF))) << "shown again, Misc is still selected";
}

TEST_F(CategoryScreensTest, NamesInAnyScriptAreDrawnFromAnInstalledFontThatHasTheirCharacters)
{
    // Asks for a font that has both code points, 6F22 and 5B57. The status is that of grep, which
    // fails when there is no output, so the test is also skipped where fc-list itself is not
    // there.
    if (std::system("fc-list ':charset=6f22 5b57' family | grep -q .") != 0)
        GTEST_SKIP() << "no installed font has the characters (scripts/setup installs fonts-wqy-microhei)";
    addCategory(u"\u6F22\u5B57", u'E');
    addCategory(u"\u5B57\u6F22", u'E');
    startOnList();
    // The pixels of a name's cell that are not its fill, relative to the cell: the same two characters in the
    // other order look different unless both are drawn as the same missing-glyph boxes.
    const auto inkOf = [&](const ui::ScreenItem& shown) {
        (void)driver->pixel({0, 0}); // paints what is pending
        const gfx::Bitmap& screen = driver->screen().bitmap();
        std::vector<gfx::Point> ink;
        for (int y = shown.rect.top; y < shown.rect.bottom; ++y)
            for (int x = shown.rect.left; x < shown.rect.right; ++x)
                if (screen.pixel(x, y) != shell::looks::white && screen.pixel(x, y) != shell::looks::paleGreen)
                    ink.push_back({x - shown.rect.left, y - shown.rect.top});
        return ink;
    };
    const std::vector<gfx::Point> one = inkOf(item(u"\u6F22\u5B57"));
    const std::vector<gfx::Point> other = inkOf(item(u"\u5B57\u6F22"));
    // A cell left almost blank would also differ from the other one; this count makes sure that
    // characters were really drawn.
    EXPECT_GT(one.size(), 40u);
    EXPECT_NE(one, other);
}

// Leaving by save or by back stores a changed form alike; only Cancel throws the changes away.
TEST_F(CategoryScreensTest, TheEditStripStartsANewCategoryAndItsSaveAndBackButtonsSaveWhatWasChanged)
{
    addCategories();
    startOnList();
    const struct {
        int leaveButton; // save (place 2) or back (place 6)
        std::u16string name;
    } cases[] = {{2, u"Travel"}, {6, u"Books"}};
    for (const auto& c : cases) {
        ASSERT_OK(tapCategory(u"Misc"));
        ASSERT_OK(tapButton(1));
        ASSERT_OK(driver->expectText(u"Category Edit"));
        EXPECT_EQ(nameShown(), u"Misc");
        ASSERT_OK(tapButton(0)); // new: the title changes and the name is edited at once
        EXPECT_OK(driver->expectText(u"New Category"));
        EXPECT_EQ(nameShown(), u"");
        // Typed without tapping the field first, which works only if the new form has put the
        // cursor there itself.
        ASSERT_OK(driver->type(c.name));
        ASSERT_OK(tapButton(c.leaveButton));
        ASSERT_OK(driver->expectText(u"Category List")) << sys::toUtf8(c.name);
        ASSERT_TRUE(category(c.name)) << sys::toUtf8(c.name);
        // Misc, open just before, is an expense category, but the new form does not take over its
        // kind and starts as income.
        EXPECT_EQ(category(c.name)->kind, u'I');
        EXPECT_TRUE(category(u"Misc")) << "the category shown before stays";
    }

    // Back without a change saves nothing; Cancel after a change neither.
    ASSERT_OK(tapCategory(u"Gifts"));
    ASSERT_OK(tapButton(1));
    ASSERT_OK(tapButton(6));
    ASSERT_OK(driver->expectText(u"Category List"));
    // Gifts is still selected after going back, so it can be edited again at once.
    ASSERT_OK(tapButton(1));
    ASSERT_OK(enterName(u"Presents"));
    ASSERT_OK(chooseType(u"Income"));
    ASSERT_OK(cancel());
    ASSERT_TRUE(category(u"Gifts"));
    EXPECT_EQ(category(u"Gifts")->kind, u'E');
    // A save would have added the changed flag, as it does for a rename, so this shows that
    // neither way out wrote the record.
    EXPECT_EQ(category(u"Gifts")->flags, syncCreated);
    EXPECT_EQ(category(u"Presents"), nullptr);
}

// The 14 names sort in the order given, so A8 and A9 are the eighth and ninth rows: the last with
// the popup below and the first with it above.
TEST_F(CategoryScreensTest, ThePopupOpensBelowTheSelectedRowOrAboveItNearTheBottomOfTheList)
{
    const std::u16string names[] = {u"A1", u"A2", u"A3", u"A4", u"A5", u"A6", u"A7",
                                    u"A8", u"A9", u"B1", u"B2", u"B3", u"B4", u"B5"};
    for (const std::u16string& name : names)
        addCategory(name, u'E');
    startOnList();
    const struct {
        std::u16string category;
        bool below;
    } cases[] = {{u"A1", true}, {u"A8", true}, {u"A9", false}, {u"B5", false}};
    for (const auto& c : cases) {
        ASSERT_OK(tapCategory(c.category));
        const ui::ScreenItem row = item(c.category);
        ASSERT_OK(tapButton(4));
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::Popup) << sys::toUtf8(c.category);
        const ui::ScreenItem heading = item(u"Current");
        // Only the side is checked, by the popup's "Current" heading: wholly under the row or
        // wholly over it.
        if (c.below)
            EXPECT_GE(heading.rect.top, row.rect.bottom) << sys::toUtf8(c.category);
        else
            EXPECT_LE(heading.rect.bottom, row.rect.top) << sys::toUtf8(c.category);
        ASSERT_OK(driver->tap(gfx::Point{120, 10} + hostOrigin)); // outside the popup
        ASSERT_EQ(driver->openModal().kind, ui::ModalKind::None);
    }
}

TEST_F(CategoryScreensTest, EditWithoutASelectedCategoryAsksForOne)
{
    addCategories();
    startOnList();
    ASSERT_OK(tapButton(1));
    EXPECT_OK(driver->expectMessage(u"Please select a category to edit."));
    EXPECT_EQ(driver->openModal().caption, u"Quorvel Money");
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_OK(driver->expectText(u"Category List"));
}

// Deletion is refused before any question is asked when nothing is selected or when the category
// has children; a childless category without transactions needs just a Yes.
TEST_F(CategoryScreensTest, DeletingAsksFirstAndRefusesWithoutASelectionOrForAParent)
{
    addCategories();
    startOnList();
    const struct {
        std::u16string category; // tapped first when not empty
        std::u16string message;
        bool ownedByTheHostWindow;
    } refusals[] = {
        {u"", u"Please select a category to delete", false},
        {u"Food", u"Cannot delete category with chidren, please delete all children first.", true},
    };
    for (const auto& r : refusals) {
        if (!r.category.empty()) {
            ASSERT_OK(tapCategory(r.category));
        }
        ASSERT_OK(tapButton(2));
        EXPECT_OK(driver->expectMessage(r.message));
        EXPECT_EQ(driver->openModal().caption, u"Quorvel Money");
        EXPECT_EQ(driver->messageLog().back().hasOwner, r.ownedByTheHostWindow) << sys::toUtf8(r.message);
        ASSERT_OK(driver->tapText(u"OK"));
    }
    EXPECT_EQ(store().categories().Count(), 6u);

    // Misc has no transactions: a question, No keeps it, Yes deletes it.
    ASSERT_OK(tapCategory(u"Misc"));
    // No has to come first: it leaves Misc both stored and selected, so the second round can ask
    // again without another tap on the row.
    for (const std::u16string_view answer : {u"No", u"Yes"}) {
        ASSERT_OK(tapButton(2));
        EXPECT_OK(driver->expectMessage(u"Are you sure to delete this category?"));
        EXPECT_EQ(driver->openModal().caption, u"Quorvel Plus");
        ASSERT_OK(driver->tapText(answer));
    }
    EXPECT_EQ(category(u"Misc"), nullptr);
    EXPECT_EQ(listRows(), (std::vector<std::string>{"Name|Type", "Salary|Income", "Food|Expense", "Dining",
                                                    "Gifts|Expense", "Default|Expense"}));
}

// A category with transactions cannot just go, as they would be left without one. The replacement
// screen offers its kind only, and the deletion is carried out once a valid choice is confirmed.
TEST_F(CategoryScreensTest, ACategoryWithTransactionsIsReplacedByOneOfItsKindChosenOnTheReplacementScreen)
{
    addCategories();
    startOnList();
    // Ids are read now because Gifts cannot be looked up by name once it is deleted, and its id is
    // needed to check that no transaction still refers to it.
    const RecordId gifts = category(u"Gifts")->id;
    const RecordId misc = category(u"Misc")->id;
    const int beeps = driver->beeps();
    ASSERT_OK(tapCategory(u"Gifts"));
    ASSERT_OK(tapButton(2));
    EXPECT_OK(driver->expectMessage(u"This category has transactions, please select a replacement."));
    EXPECT_EQ(driver->beeps(), beeps + 1);
    ASSERT_OK(driver->tapText(u"OK"));
    ASSERT_OK(driver->expectText(u"Category Deletion Replacement"));
    EXPECT_EQ(listRows(), (std::vector<std::string>{"Name|Type", "Food|Expense", "Dining", "Gifts|Expense",
                                                    "Misc|Expense", "Default|Expense"}))
        << "only expense categories";

    // No replacement, or Gifts itself: refused, nothing deleted.
    ASSERT_OK(tapButton(4));
    EXPECT_OK(driver->expectMessage(u"Please select a category as replacement."));
    ASSERT_OK(driver->tapText(u"OK"));
    // The category being deleted is itself in the list, so it can be picked and has to be refused
    // separately from picking none.
    ASSERT_OK(tapCategory(u"Gifts"));
    ASSERT_OK(tapButton(4));
    EXPECT_OK(driver->expectMessage(u"Can not select category to be deleted as replacement."));
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_TRUE(category(u"Gifts"));

    // Back asks; No stays.
    ASSERT_OK(tapButton(6));
    EXPECT_OK(driver->expectMessage(u"Do you want to cancel category deletion?"));
    ASSERT_OK(driver->tapText(u"No"));
    ASSERT_OK(driver->expectText(u"Category Deletion Replacement"));

    ASSERT_OK(tapCategory(u"Misc"));
    ASSERT_OK(tapButton(4));
    ASSERT_OK(driver->expectText(u"Category List"));
    EXPECT_EQ(category(u"Gifts"), nullptr);
    std::size_t moved = 0;
    // No entry may keep the old id. Misc had no transactions before, so the three now counted
    // there are exactly those of Gifts.
    for (const Transaction& t : store().registerTable().entries()) {
        EXPECT_NE(t.categoryId, gifts);
        moved += t.id != 0 && t.categoryId == misc ? 1 : 0;
    }
    EXPECT_EQ(moved, 3u);
    EXPECT_EQ(currentCategory(), u"Misc");
    EXPECT_TRUE(showsColour(item(u"Misc"), gfx::rgb(0x40, 0x80, 0xFF))) << "Misc is selected";
}

// Agreeing to the replacement message has not deleted anything yet: backing out with Yes leaves
// Gifts current and with its three transactions.
TEST_F(CategoryScreensTest, CancellingTheReplacementDeletesNothing)
{
    addCategories();
    startOnList();
    ASSERT_OK(tapCategory(u"Gifts"));
    ASSERT_OK(tapButton(2));
    ASSERT_OK(driver->tapText(u"OK"));
    ASSERT_OK(tapButton(6));
    ASSERT_OK(driver->tapText(u"Yes"));
    ASSERT_OK(driver->expectText(u"Category List"));
    ASSERT_TRUE(category(u"Gifts"));
    EXPECT_EQ(category(u"Gifts")->countAll, 3u);
    EXPECT_EQ(currentCategory(), u"Gifts");
}

TEST_F(CategoryScreensTest, ASaveOrADeletionTheStoreCannotWriteIsReportedAndChangesNothing)
{
    addCategories();
    startOnList();
    ASSERT_OK(tapButton(0));
    ASSERT_OK(enterName(u"Travel"));
    // Set only now, after the records are in and the form is filled, so that the save is the first
    // write to fail. It stays in force for the deletion further down.
    volume->failAfter = 0;
    ASSERT_OK(ok());
    EXPECT_OK(driver->expectMessage(u"The category could not be saved."));
    ASSERT_OK(driver->tapText(u"OK"));
    EXPECT_OK(driver->expectText(u"New Category")) << "the screen stays";
    ASSERT_OK(cancel());
    // The category must be missing from the store's tables in memory as well, not just from the
    // volume.
    EXPECT_EQ(category(u"Travel"), nullptr);

    ASSERT_OK(tapCategory(u"Misc"));
    ASSERT_OK(tapButton(2));
    ASSERT_OK(driver->tapText(u"Yes"));
    EXPECT_OK(driver->expectMessage(u"The category could not be deleted."));
    ASSERT_OK(driver->tapText(u"OK"));
    // The deletion was confirmed but could not be written, so the category is still in the store,
    // and the list goes on showing it.
    EXPECT_TRUE(category(u"Misc"));
    EXPECT_OK(driver->expectText(u"Misc"));
}

} // namespace
