// Bank files are decoded by what their bytes are, not by what their header claims.

#include "interchange/BankText.h"

#include <gtest/gtest.h>

using namespace qm::interchange;

TEST(BankText, TheBytesDecideTheEncoding)
{
    struct Case {
        const char* bytes;
        const char16_t* text;
        const char* encoding;
    };
    // Some literals are split after an escape because the next letter, such as C or e, is a hex
    // digit and would be read as part of it. The Czech line has bytes valid in both code pages: F8
    // is ø in 1252 but ř in 1250.
    const Case cases[] = {
        {"plain ASCII", u"plain ASCII", "UTF-8"},
        {"\xEF\xBB\xBF" "Caf\xC3\xA9", u"Caf\u00E9", "UTF-8"}, // the byte-order mark is dropped
        {"Caf\xC3\xA9 \xE2\x82\xAC", u"Caf\u00E9 \u20AC", "UTF-8"},
        {"Virement Interac \xE0: Caf\xE9", u"Virement Interac \u00E0: Caf\u00E9", "WINDOWS-1252"},
        {"\x80 5,00", u"\u20AC 5,00", "WINDOWS-1252"},
        {"Datum za\xFA\xE8tov\xE1n\xED;\xC8\xE1stka;Proti\xFA\xE8" "et;Zpr\xE1va pro p\xF8\xEDjemce",
         u"Datum za\u00FA\u010Dtov\u00E1n\u00ED;\u010C\u00E1stka;Proti\u00FA\u010Det;Zpr\u00E1va pro p\u0159\u00EDjemce",
         "WINDOWS-1250"},
    };
    for (const Case& c : cases) {
        const BankText decoded = decodeBankText(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding) << c.bytes;
        EXPECT_EQ(decoded.text, c.text) << c.bytes;
    }
}

TEST(BankText, MalformedUtf8IsNotUtf8)
{
    // In order: two overlong forms of a slash, a surrogate half, a value above U+10FFFF, and
    // sequences cut short after one and two bytes.
    for (const char* bytes : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3", "\xE2\x82"})
        EXPECT_FALSE(isValidUtf8(bytes)) << bytes;
    // A four-byte character is valid, so the checks above do not come from a limit on length.
    EXPECT_TRUE(isValidUtf8("\xF0\x9F\x92\xB6 \xC3\xA9"));
}
