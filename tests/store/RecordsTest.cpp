// The account-type lookups, category kinds, text limits and case-blind comparison.

#include "store/InternedText.h"
#include "store/Records.h"
#include "store/TextCompare.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(AccountTypes, LookupsByCode)
{
    struct Case {
        std::u16string_view code, typeName, groupName;
    };
    // The last four rows have no matching code, the empty one included, and get Unknown for both
    // names, never an empty text.
    const Case cases[] = {
        {u"CCard", u"Credit Card", u"Banking"},
        {u"Oth A", u"Property", u"Property && Loan"},
        {u"Invst", u"Investment", u"Investment"},
        {u"bank", u"Unknown", u"Unknown"}, // the match is exact
        {u"Unkonwn", u"Unknown", u"Unknown"},
        {u"ALL", u"Unknown", u"Unknown"},
        {u"", u"Unknown", u"Unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypeNameOf(c.code), c.typeName);
        EXPECT_EQ(GroupNameOf(c.code), c.groupName);
    }
}

TEST(AccountTypes, LookupsByIndex)
{
    EXPECT_EQ(TypeCodeAt(9), u"Unkonwn");
    EXPECT_EQ(TypeNameAt(9), u"Unknown");
    EXPECT_EQ(TypeCodeAt(5), u"Oth L");
    EXPECT_EQ(TypeNameAt(0), u"ALL");
    // Lookups by index treat a miss differently from lookups by code: 10 and -1 lie just outside
    // the table and give an empty text.
    EXPECT_TRUE(TypeCodeAt(10).empty());
    EXPECT_TRUE(TypeNameAt(-1).empty());
}

TEST(Records, KindsAndNames)
{
    EXPECT_TRUE(IsIncomeKind(u'I'));
    EXPECT_TRUE(IsIncomeKind(u'i'));
    EXPECT_FALSE(IsIncomeKind(u'E'));
    // Kind 0, a category without a kind, counts as an expense here and in KindName.
    EXPECT_FALSE(IsIncomeKind(0));
    EXPECT_EQ(KindName(u'i'), u"Income");
    EXPECT_EQ(KindName(0), u"Expense");
    Account account;
    account.name = u"Savings";
    EXPECT_EQ(BracketedName(account), u"[Savings]");
}

TEST(Records, TextsAreCutToTheirLimits)
{
    Transaction t;
    t.payee = std::u16string(70, u'p');
    // One unit over the limit is the closest case: 64 is cut to 63, just as 70 is.
    t.reference = std::u16string(64, u'r');
    cutTexts(t);
    EXPECT_EQ(t.payee.size(), 63u);
    EXPECT_EQ(t.reference.size(), 63u);
    Category c;
    c.fullName = std::u16string(1100, u'c');
    cutTexts(c);
    EXPECT_EQ(c.fullName.size(), 1027u);
}

TEST(InternedText, EqualTextsShareOneEntry)
{
    const InternedText a = std::u16string(u"Grocer");
    const InternedText b = u"Grocer";
    EXPECT_TRUE(a == b);
    // Equal addresses prove that both values refer to one pooled entry, not to two equal copies.
    EXPECT_EQ(&a.str(), &b.str());
    EXPECT_FALSE(a == InternedText(u"grocer"));
    EXPECT_TRUE(InternedText().empty());
}

TEST(InternedText, ATextIsReleasedOnceNoValueHoldsIt)
{
    // Sweeping first drops unused entries left by earlier tests. Otherwise the sweep inside the
    // block would remove them too and the count could not be before + 1.
    InternedText::releaseUnused();
    const std::size_t before = InternedText::pooledCount();
    {
        InternedText first = u"Held for a while";
        InternedText copy = first;
        InternedText assigned;
        assigned = copy;
        // Self-assignment must keep the number of holders right. One hold too many would keep the
        // entry alive through the last sweep and fail the final count.
        assigned = assigned;
        first = InternedText();
        static_cast<void>(InternedText(u"Used once"));
        InternedText::releaseUnused();
        EXPECT_EQ(InternedText::pooledCount(), before + 1) << "the unused text goes, the held one stays";
        EXPECT_EQ(assigned, u"Held for a while");
    }
    EXPECT_EQ(InternedText::pooledCount(), before + 1) << "released by the next sweep, not at once";
    InternedText::releaseUnused();
    EXPECT_EQ(InternedText::pooledCount(), before);
}

TEST(TextCompare, FoldsLetterCaseOnly)
{
    EXPECT_EQ(compareNoCase(u"food", u"FOOD"), 0);
    // Folding also covers letters outside ASCII, here an accented first letter in both cases.
    EXPECT_TRUE(equalNoCase(u"\u00C4rger", u"\u00E4RGER"));
    EXPECT_LT(compareNoCase(u"Bank", u"cash"), 0);
    // Lower-case folding puts "_" before letters, whatever their case.
    EXPECT_LT(compareNoCase(u"_x", u"A"), 0);
    // When one text is the start of the other, the shorter sorts first.
    EXPECT_LT(compareNoCase(u"Food", u"Food Court"), 0);
}

} // namespace
} // namespace qm
