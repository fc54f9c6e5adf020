#include "platform/sys/Locale.h"
#include "platform/sys/ProgramStart.h"
#include "platform/sys/TextConversion.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace qm::sys;
using qm::testing::ScopedEnvironment;
using qm::testing::TemporaryFolder;

// glibc's newlocale leaks its copy of LOCPATH on every call (only when LOCPATH is set, as here).
// The leak checker of the sanitizer build asks this hook what to ignore; other builds never call it.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace {

const char* const overrides[] = {"QUORVEL_MONEY_THOUSANDS_SEP", "QUORVEL_MONEY_DATE_SEP", "QUORVEL_MONEY_DATE_ORDER"};

void useOnlyTheLocale(ScopedEnvironment& environment, const std::string& locale)
{
    for (const char* name : overrides)
        environment.unset(name);
    environment.set("LC_ALL", locale);
}

} // namespace

TEST(Locale, CLocaleGivesTheEnglishDefaults)
{
    ScopedEnvironment environment;
    useOnlyTheLocale(environment, "C");
    EXPECT_EQ(thousandsSeparator(), u",");
    EXPECT_EQ(dateSeparator(), u"/");
    EXPECT_EQ(shortDateOrder(), u"0");
    EXPECT_EQ(monthAbbreviation(1), u"Jan");
    EXPECT_EQ(monthAbbreviation(12), u"Dec");
    EXPECT_EQ(dayName(0), u"Sunday");
    EXPECT_EQ(dayName(6), u"Saturday");
    for (const int outside : {-1, 0, 13})
        EXPECT_EQ(monthAbbreviation(outside), u"") << outside;
    for (const int outside : {-1, 7})
        EXPECT_EQ(dayName(outside), u"") << outside;
}

// Real locales, compiled into a scratch folder so that the test needs none installed: one whose
// texts are Latin-1 (converted, not taken as UTF-8), one in UTF-8 with a separator beyond ASCII.
TEST(Locale, ReadsTheUsersLocaleInItsOwnCodeset)
{
    TemporaryFolder folder;
    struct Case {
        const char* source;
        const char* codeset;
        std::u16string thousands, dateSeparator, order, march, sunday;
    };
    const Case cases[] = {
        {"de_DE", "ISO-8859-1", u".", u".", u"1", u"M\u00e4r", u"Sonntag"},
        {"sv_SE", "ISO-8859-1", u"\u00a0", u"-", u"2", u"mar", u"s\u00f6ndag"},
        {"fr_FR", "UTF-8", u"\u202f", u"/", u"1", u"mars", u"dimanche"},
    };
    ScopedEnvironment environment;
    environment.set("LOCPATH", folder.path().string());
    for (const Case& c : cases) {
        const std::string name = std::string(c.source) + "." + c.codeset;
        ASSERT_TRUE(readProgramOutput("localedef", {"-i", c.source, "-f", c.codeset, (folder.path() / name).string()}))
            << "localedef cannot build " << name;
        useOnlyTheLocale(environment, name);
        EXPECT_EQ(thousandsSeparator(), c.thousands) << name;
        EXPECT_EQ(dateSeparator(), c.dateSeparator) << name;
        EXPECT_EQ(shortDateOrder(), c.order) << name;
        EXPECT_EQ(monthAbbreviation(3), c.march) << name;
        EXPECT_EQ(dayName(0), c.sunday) << name;
    }

    // Each category from its own variable; one naming a locale that is not there stays "C".
    environment.unset("LC_ALL");
    environment.set("LANG", "C");
    environment.set("LC_NUMERIC", "xx_XX.UTF-8");
    environment.set("LC_TIME", "de_DE.ISO-8859-1");
    EXPECT_EQ(thousandsSeparator(), u",");
    EXPECT_EQ(dateSeparator(), u".");
    EXPECT_EQ(monthAbbreviation(3), u"M\u00e4r");
}

TEST(Locale, EnvironmentOverridesWin)
{
    ScopedEnvironment environment;
    useOnlyTheLocale(environment, "C");
    environment.set("QUORVEL_MONEY_THOUSANDS_SEP", "\xe2\x80\x99"); // U+2019 in UTF-8
    environment.set("QUORVEL_MONEY_DATE_SEP", "-");
    environment.set("QUORVEL_MONEY_DATE_ORDER", "2");
    EXPECT_EQ(thousandsSeparator(), u"\u2019");
    EXPECT_EQ(dateSeparator(), u"-");
    EXPECT_EQ(shortDateOrder(), u"2");
    // An empty assignment is no override.
    environment.set("QUORVEL_MONEY_DATE_SEP", "");
    EXPECT_EQ(dateSeparator(), u"/");
}

TEST(Locale, ShortDateFormatGivesSeparatorAndOrder)
{
    struct Case {
        std::u16string format, separator, order;
    };
    const Case cases[] = {
        {u"%m/%d/%y", u"/", u"0"},
        {u"%d.%m.%Y", u".", u"1"},
        {u"%Y-%m-%d", u"-", u"2"},
        {u"%D", u"/", u"0"},
        {u"%F", u"-", u"2"},
        {u"%-d/%-m/%Y", u"/", u"1"},
        {u"%Od/%Om/%Ey", u"/", u"1"},
        {u"%e %b %Y", u" ", u"1"},
        {u"%Y\u5e74%m\u6708%d\u65e5", u"\u5e74", u"2"},
        {u"%Y. %m. %d.", u".", u"2"},
        {u"%d%m%Y", u"/", u"1"},
        {u"", u"/", u"0"},
        {u"%", u"/", u"0"},
    };
    for (const Case& c : cases) {
        const ShortDateFormat format = describeShortDate(c.format);
        EXPECT_EQ(format.separator, c.separator) << toUtf8(c.format);
        EXPECT_EQ(format.order, c.order) << toUtf8(c.format);
    }
}
