/*
 * Turns the text of single CSV cells into folded names, integer cents and date parts. Amounts take
 * two passes: CsvDecimalChoice::note() gathers votes from the amounts, then chosen() yields the
 * decimal mark without which csvAmount() cannot tell decimals from digit groups. A date comes back
 * with a set of bits for the orders it fits, not with one order, because a single cell often
 * cannot settle that. Month words in dates go through the same folding as names, so both agree on
 * what separates words. The vote counters are the only state kept between calls.
 */
#include "interchange/CsvValueForms.h"

#include "platform/sys/AsciiText.h"

#include <array>

namespace qm::interchange {

namespace {

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// U+00C0 to U+017F without their accents, lower case; a blank for what is no letter.
constexpr std::u16string_view latinBaseLetters =
    u"aaaaaaaceeeeiiii nooooo ouuuuy saaaaaaaceeeeiiii nooooo ouuuuy yaaaaaaccccccccddddeeeeeeeeeegg"
    u"gggggghh  iiiiiiiii   jjkk llllllllllnnnnnnn  oooooooorrrrrrsssssssstttt  uuuuuuuuuuuuwwyyyzzzzzzs";

// The letter as foldedName keeps it, or 0 for a character that separates words.
char16_t foldedLetter(char16_t c)
{
    if (sys::isAsciiDigit(c) || (c >= u'a' && c <= u'z'))
        return c;
    if (c >= u'A' && c <= u'Z')
        return char16_t(c - u'A' + u'a');
    // A blank in the table makes signs such as U+00D7 split words. Each letter folds to exactly
    // one, so U+00DF becomes a single s and U+00C4 a plain a.
    if (c >= 0xC0 && c < 0x180) {
        const char16_t base = latinBaseLetters[c - 0xC0];
        return base == u' ' ? 0 : base;
    }
    // Letters of other scripts pass unchanged, without lower-casing. The minus sign, the
    // punctuation and currency range and the byte order mark separate words instead.
    return c >= 0x180 && c != 0x2212 && !(c >= 0x2000 && c <= 0x20CF) && c != 0xFEFF ? c : 0;
}

bool isCurrencySign(char16_t c)
{
    return c == u'$' || c == 0xA3 || c == 0xA5 || c == 0xA2 || c == 0xA4 || (c >= 0x20A0 && c <= 0x20CF);
}

bool isGroupSpace(char16_t c) { return c == u' ' || c == 0xA0 || c == 0x202F || c == 0x2009 || c == u'\t'; }
bool isMinus(char16_t c) { return c == u'-' || c == 0x2212 || c == 0x2013; }

// The month names and their short forms banks write, in English, German, French, Dutch, Spanish,
// Italian and Portuguese, accents taken off: a word is the month when it is one of these or the
// start (three letters or more) of one.
constexpr std::array<std::u16string_view, 12> monthNames{
    u"january januar janvier januari enero gennaio janeiro",
    u"february februar fevrier februari febrero febbraio fevereiro",
    u"march marz mars maart mrt marzo marco",
    u"april avril abril aprile",
    u"may mai mei mayo maggio maio",
    u"june juni juin junio giugno junho",
    u"july juli juillet julio luglio julho",
    u"august aout augustus agosto",
    u"september septembre septiembre setiembre settembre setembro",
    u"october oktober octobre octubre ottobre outubro",
    u"november novembre noviembre novembro",
    u"december dezember decembre diciembre dicembre dezembro",
};

// Expects a word already folded, as the names hold neither capitals nor accents. Months are tried
// in calendar order: "mai" starts none of the March names, then matches in the May row and gives
// 5. The result is 0 for no month.
int monthOfName(std::u16string_view word)
{
    if (word.size() < 3)
        return 0;
    for (std::size_t m = 0; m < monthNames.size(); ++m) {
        std::u16string_view names = monthNames[m];
        while (!names.empty()) {
            const std::size_t blank = names.find(u' ');
            const std::u16string_view name = names.substr(0, blank);
            if (name.starts_with(word))
                return int(m) + 1;
            names = blank == std::u16string_view::npos ? std::u16string_view() : names.substr(blank + 1);
        }
    }
    return 0;
}

bool isWeekdayName(std::u16string_view word)
{
    for (const std::u16string_view day : {u"monday", u"tuesday", u"wednesday", u"thursday", u"friday", u"saturday", u"sunday"}) {
        if (word.size() >= 3 && day.starts_with(word))
            return true;
    }
    return false;
}

struct DateToken {
    long long value = 0;
    std::size_t digits = 0; // 0 for a month name
};

} // namespace

// Runs of separators shrink to one blank, with none at either end, so "Value-Date " and "value /
// date" both become "value date" and compare equal.
std::u16string foldedName(std::u16string_view text)
{
    std::u16string name;
    name.reserve(text.size());
    for (const char16_t c : text) {
        const char16_t letter = foldedLetter(c);
        if (letter != 0)
            name += letter;
        else if (!name.empty() && name.back() != u' ')
            name += u' ';
    }
    if (!name.empty() && name.back() == u' ')
        name.pop_back();
    return name;
}

// Each amount casts at most one vote. In "1.234,56" the last mark is the decimal one, so comma
// gains; in "1.234.567" the point repeats and must be grouping, so comma gains again.
void CsvDecimalChoice::note(std::u16string_view amount)
{
    std::size_t commas = 0, points = 0, last = std::u16string_view::npos;
    for (std::size_t i = 0; i < amount.size(); ++i) {
        if (amount[i] == u',' || amount[i] == u'.') {
            (amount[i] == u',' ? commas : points) += 1;
            last = i;
        }
    }
    if (last == std::u16string_view::npos)
        return;
    const bool lastIsComma = amount[last] == u',';
    if (commas > 0 && points > 0) {
        (lastIsComma ? comma_ : point_) += 1;
        return;
    }
    if (commas + points > 1) {
        (lastIsComma ? point_ : comma_) += 1; // repeated, so digit groups
        return;
    }
    std::size_t digitsAfter = 0;
    while (last + 1 + digitsAfter < amount.size() && sys::isAsciiDigit(amount[last + 1 + digitsAfter]))
        ++digitsAfter;
    // Three digits after a lone mark fit both readings ("1,234"), and none after it tell nothing,
    // so neither votes.
    if (digitsAfter != 0 && digitsAfter != 3)
        (lastIsComma ? comma_ : point_) += 1;
}

char16_t CsvDecimalChoice::chosen(char16_t fallback) const
{
    // Equal counts cover the case of no votes at all, as in a file of whole amounts.
    if (comma_ == point_)
        return fallback;
    return comma_ > point_ ? u',' : u'.';
}

// Collects digits left to right and applies the sign only at the end. With a comma as decimal
// mark, "1.234,5" gives whole 1234 and fraction 5, hence 123450 cents.
CsvAmount csvAmount(std::u16string_view text, char16_t decimalMark)
{
    const char16_t groupMark = decimalMark == u',' ? u'.' : u',';
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    std::size_t digits = 0, fractionDigits = 0;
    bool decimals = false, negative = false, roundUp = false, beyond = false, grouped = false;
    // The digits after the last digit-group mark: three, or "12,50" read with a decimal point is no amount.
    std::size_t groupDigits = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (sys::isAsciiDigit(c)) {
            ++digits;
            if (!decimals) {
                ++groupDigits;
                whole = whole * 10 + (c - u'0');
                // Whole units past the bound in cents are far beyond it; held there, no digit overflows.
                if (whole > maxStorableCents) {
                    beyond = true;
                    whole = maxStorableCents;
                }
            } else if (fractionDigits < 2) {
                // Two decimals are kept and the third alone decides the rounding; later digits are
                // counted but have no effect. As the sign comes last, halves round away from zero:
                // "-1.235" gives -124.
                fraction = fraction * 10 + (c - u'0');
                ++fractionDigits;
            } else if (fractionDigits++ == 2) {
                roundUp = c >= u'5';
            }
        } else if (c == decimalMark) {
            if (decimals || (grouped && groupDigits != 3))
                return {};
            decimals = true;
        } else if (c == groupMark || c == u'\'' || c == 0x2019 || isGroupSpace(c)) {
            // Blanks are passed over without a check of group length. A real mark opens a new
            // group, and the one it closes may have two digits, as in "12,34,567.00". Digits
            // before the first mark may be of any number.
            if (!isGroupSpace(c)) {
                if (decimals || (grouped && groupDigits != 3 && groupDigits != 2))
                    return {};
                grouped = true;
                groupDigits = 0;
            }
        } else if (isMinus(c) || c == u'(' || c == u')') {
            // A minus counts wherever it stands, leading, trailing or as brackets, and two do not
            // cancel: "(-5)" stays negative.
            negative = true;
        } else if (c == u'+' || isCurrencySign(c)) {
        } else if (isAsciiLetter(c)) {
            std::size_t end = i;
            while (end < text.size() && isAsciiLetter(text[end]))
                ++end;
            const std::u16string_view word = text.substr(i, end - i);
            const auto is = [&](std::u16string_view upper) {
                if (word.size() != upper.size())
                    return false;
                for (std::size_t k = 0; k < word.size(); ++k) {
                    // Clearing bit 0x20 maps a lower-case ASCII letter to its capital, so "dr"
                    // matches too. This works because the word holds only ASCII letters.
                    if ((word[k] & ~0x20) != upper[k])
                        return false;
                }
                return true;
            };
            if (is(u"DR"))
                negative = true;
            else if (!is(u"CR")) {
                // Three capitals pass as a currency code without a list of known ones. Other words
                // make the cell no amount, so text holding a number is not taken for money.
                const bool currencyCode = word.size() == 3 && (word[0] & 0x20) == 0 && (word[1] & 0x20) == 0
                                          && (word[2] & 0x20) == 0;
                if (!currencyCode)
                    return {};
            }
            i = end;
            continue;
        } else {
            return {};
        }
        ++i;
    }
    // The last group must be full when no decimal mark has checked it already: with a point as
    // decimal mark, "1,234" is 123400 cents.
    if (digits == 0 || (grouped && !decimals && groupDigits != 3))
        return {};
    // A single decimal means tenths, so "5.5" has to become 50 cents, not 5.
    if (fractionDigits == 1)
        fraction *= 10;
    std::int64_t cents = whole * 100 + fraction + (roundUp ? 1 : 0);
    // When whole was held at the bound, the cents returned here are not the file's figure; only
    // the kind and the sign can be relied on.
    if (beyond || cents > maxStorableCents)
        return {CsvAmount::Kind::beyondBound, negative ? -cents : cents};
    return {CsvAmount::Kind::cents, negative ? -cents : cents};
}

// Expects a single bit, not a set; whatever is neither of the two tested gives '0'.
char16_t dateOrderOfBit(unsigned bit)
{
    return bit == dayMonthYear ? u'1' : bit == yearMonthDay ? u'2' : u'0';
}

// Any other value, including the 0 that CsvOptions uses for an undecided order, comes out as
// monthDayYear.
unsigned bitOfDateOrder(char16_t order)
{
    return order == u'1' ? dayMonthYear : order == u'2' ? yearMonthDay : monthDayYear;
}

// Splits the cell into up to three tokens, then narrows the orders by digit counts and by where a
// month name stands. A result never has an empty set of orders.
std::optional<CsvDateParts> csvDateParts(std::u16string_view text)
{
    std::array<DateToken, 3> tokens{};
    std::size_t count = 0;
    int monthAt = -1;
    std::size_t i = 0;
    // Stopping at three tokens leaves a time after the date unread, as in "01.02.2024 13:00".
    while (i < text.size() && count < tokens.size()) {
        if (sys::isAsciiDigit(text[i])) {
            DateToken token;
            while (i < text.size() && sys::isAsciiDigit(text[i])) {
                if (++token.digits <= 8)
                    token.value = token.value * 10 + (text[i] - u'0');
                ++i;
            }
            // Only one to four digits or exactly eight can be part of a date. Digits past the
            // eighth are counted but not added, which keeps the value from overflowing.
            if (token.digits > 8 || (token.digits > 4 && token.digits != 8))
                return std::nullopt;
            tokens[count++] = token;
            // A time or a suffix right after the digits ("01T13:00", "13th") ends the token.
            while (i < text.size() && foldedLetter(text[i]) != 0)
                ++i;
            if (token.digits == 8)
                break;
            continue;
        }
        if (foldedLetter(text[i]) == 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && foldedLetter(text[end]) != 0 && !sys::isAsciiDigit(text[end]))
            ++end;
        const std::u16string word = foldedName(text.substr(i, end - i));
        i = end;
        if (const int month = monthOfName(word); month != 0 && monthAt < 0) {
            monthAt = int(count);
            tokens[count++] = DateToken{month, 0};
        } else if (word.size() >= 3 && !(count == 0 && isWeekdayName(word))) {
            return std::nullopt;
        }
    }
    if (count == 1 && tokens[0].digits == 8) {
        const QifDateParts parts{.first = tokens[0].value, .compact = true};
        const unsigned orders = qifDateOrdersFitting(parts);
        return orders ? std::optional(CsvDateParts{parts, orders}) : std::nullopt;
    }
    if (count != 3 || tokens[0].digits == 8 || tokens[1].digits > 2 || tokens[2].digits == 8)
        return std::nullopt;
    const QifDateParts parts{.first = tokens[0].value, .second = tokens[1].value, .third = tokens[2].value};
    unsigned orders = qifDateOrdersFitting(parts);
    // Only a four-digit first number may be the year, so "24-01-31" is never taken as year first.
    // In "03/04/2024" digit counts cannot separate day from month, and that choice is left open.
    if (tokens[0].digits == 4)
        orders &= yearMonthDay;
    else if (tokens[0].digits > 2 || (tokens[2].digits != 2 && tokens[2].digits != 4))
        orders = 0;
    else
        orders &= ~yearMonthDay;
    // A name fixes the month's place: first leaves only month-day-year, second rules that order
    // out, and third fits none of the orders.
    if (monthAt == 0)
        orders &= monthDayYear;
    else if (monthAt == 1)
        orders &= dayMonthYear | yearMonthDay;
    else if (monthAt == 2)
        orders = 0;
    if (orders == 0)
        return std::nullopt;
    return CsvDateParts{parts, orders};
}

} // namespace qm::interchange
