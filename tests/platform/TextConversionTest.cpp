/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions: well-formed text must survive
 * the round trip, and malformed input must turn into U+FFFD without swallowing the valid
 * characters around it.
 */
#include "platform/sys/TextConversion.h"

#include <gtest/gtest.h>

using qm::sys::fromUtf8;
using qm::sys::toUtf8;

TEST(TextConversion, RoundTripsEveryPlane)
{
    // The characters take one, two, three and four bytes in UTF-8; the last is a surrogate pair in
    // UTF-16.
    const std::u16string text = u"Caf\u00e9 \u20ac 1,00 \U0001F4B0";
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    EXPECT_EQ(toUtf8(u"\u00e9"), "\xc3\xa9");
}

TEST(TextConversion, MalformedInputBecomesReplacementCharacters)
{
    struct Case {
        std::string utf8;
        std::u16string expected;
    };
    // A bad sequence gives one replacement character however many bytes it has: the three bytes of
    // the encoded surrogate become a single U+FFFD.
    const Case cases[] = {
        {"a\x80" "b", u"a\uFFFDb"},            // stray continuation byte
        {"\xc3", u"\uFFFD"},                    // truncated sequence at the end
        {"\xc3(", u"\uFFFD("},                  // lead byte without its continuation
        {"\xc0\xaf", u"\uFFFD"},                // overlong form
        {"\xed\xa0\x80", u"\uFFFD"},            // encoded surrogate
        {"\xff", u"\uFFFD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fromUtf8(c.utf8), c.expected) << c.utf8;
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD800))), "\xef\xbf\xbd");
}
