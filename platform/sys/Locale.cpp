/*
 * Answers each question about regional settings by building a fresh locale object, reading one
 * langinfo item from it and converting that text from its category's codeset to 16-bit characters.
 * The separators and the date order look at an override variable first and touch the locale only
 * without one. Date separator and date order both come from scanning the locale's date format. A
 * locale or conversion that fails gives an empty text, which the separators and the order replace
 * with defaults.
 */
#include "platform/sys/Locale.h"

#include "platform/sys/Environment.h"
#include "platform/sys/TextConversion.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace qm::sys {

namespace {

struct LocaleRelease {
    void operator()(locale_t locale) const { freelocale(locale); }
};
using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleRelease>;

// The categories we read, each from the user's setting; a category whose locale is not installed
// stays "C" rather than taking the other categories down with it.
LocaleHandle userLocale()
{
    locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    for (const int mask : {LC_NUMERIC_MASK, LC_TIME_MASK}) {
        // On success newlocale takes over the base object, so the old handle must be neither used
        // nor freed; on failure the base is untouched and still ours.
        if (const locale_t widened = newlocale(mask, "", locale))
            locale = widened;
    }
    return LocaleHandle(locale);
}

// Locale texts come in the codeset of their own category, which need not be UTF-8.
std::u16string fromCodeset(const char* text, const char* codeset)
{
    const iconv_t converter = iconv_open("UTF-8", codeset);
    if (converter == iconv_t(-1))
        return {};
    std::string input(text);
    // Leaves room for a one-byte character that grows to four bytes in UTF-8; the spare four keep
    // the buffer non-empty for empty input.
    std::vector<char> output(input.size() * 4 + 4);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (converted == std::size_t(-1))
        return {};
    // iconv lowers outLeft by what it wrote, so the difference is the length of the result.
    return fromUtf8(std::string_view(output.data(), output.size() - outLeft));
}

std::u16string localeText(nl_item item, nl_item codesetItem)
{
    const LocaleHandle locale = userLocale();
    if (!locale)
        return {};
    // The texts from nl_langinfo_l belong to the locale object, so they are converted while the
    // handle still lives.
    return fromCodeset(nl_langinfo_l(item, locale.get()), nl_langinfo_l(codesetItem, locale.get()));
}

std::optional<std::u16string> environmentOverride(const char* variable)
{
    if (const auto value = environmentValue(variable))
        return fromUtf8(*value);
    return std::nullopt;
}

ShortDateFormat localeShortDate() { return describeShortDate(localeText(D_FMT, _NL_TIME_CODESET)); }

// Collects the date fields ('d', 'm', 'y') in the order they first appear, and the first literal
// character after the first field.
void scanDateFormat(std::u16string_view format, std::u16string& fields, std::u16string& separator)
{
    auto literal = [&](char16_t c) {
        if (!fields.empty() && separator.empty())
            separator = c;
    };
    auto field = [&](char16_t f) {
        if (fields.find(f) == std::u16string::npos)
            fields += f;
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            literal(format[i]);
            continue;
        }
        std::size_t j = i + 1;
        // Flags, a width and an E or O modifier may stand between the percent sign and the
        // conversion letter. They are stepped over, so "%-d" and "%Od" both count as a day.
        while (j < format.size() && std::u16string_view(u"_-0^#").find(format[j]) != std::u16string_view::npos)
            ++j;
        while (j < format.size() && format[j] >= u'0' && format[j] <= u'9')
            ++j;
        if (j < format.size() && (format[j] == u'E' || format[j] == u'O'))
            ++j;
        // A format that ends inside a conversion stops the scan; what was collected before it
        // still counts.
        if (j >= format.size())
            return;
        switch (format[j]) {
        case u'd': case u'e':
            field(u'd');
            break;
        case u'm': case u'b': case u'h': case u'B':
            field(u'm');
            break;
        case u'y': case u'Y': case u'C': case u'g': case u'G':
            field(u'y');
            break;
        case u'D':
            // A composite conversion is scanned as its expansion into the same two results, so
            // "%D" alone yields the fields "mdy" and the separator "/".
            scanDateFormat(u"%m/%d/%y", fields, separator);
            break;
        case u'F':
            scanDateFormat(u"%Y-%m-%d", fields, separator);
            break;
        case u'%':
            literal(u'%');
            break;
        default:
            break;
        }
        i = j;
    }
}

} // namespace

// Looks at the first field for a leading year, then at whether the day precedes the month.
// "%d.%m.%Y" collects "dmy" and ".", so day is 0, month is 1 and the order is "1"; "%m/%d/%y" has
// day 1 and month 0 and gives "0". An empty format compares npos with npos and ends with "/" and
// "0".
ShortDateFormat describeShortDate(std::u16string_view dateFormat)
{
    std::u16string fields;
    std::u16string separator;
    scanDateFormat(dateFormat, fields, separator);
    const std::size_t day = fields.find(u'd');
    const std::size_t month = fields.find(u'm');
    ShortDateFormat result;
    result.separator = separator.empty() ? u"/" : separator;
    if (!fields.empty() && fields.front() == u'y')
        result.order = u"2";
    else if (day < month) // npos, a missing field, sorts last
        result.order = u"1";
    else
        result.order = u"0";
    return result;
}

std::u16string thousandsSeparator()
{
    // An empty variable counts as unset, so the override cannot ask for no separator at all.
    if (auto value = environmentOverride("QUORVEL_MONEY_THOUSANDS_SEP"))
        return *value;
    std::u16string separator = localeText(THOUSEP, _NL_NUMERIC_CODESET);
    return separator.empty() ? u"," : separator;
}

std::u16string dateSeparator()
{
    if (auto value = environmentOverride("QUORVEL_MONEY_DATE_SEP"))
        return *value;
    return localeShortDate().separator;
}

std::u16string shortDateOrder()
{
    if (auto value = environmentOverride("QUORVEL_MONEY_DATE_ORDER"))
        return *value;
    return localeShortDate().order;
}

std::u16string monthAbbreviation(int month)
{
    // The range test keeps the sum below within the twelve consecutive month items, ABMON_1 being
    // January.
    if (month < 1 || month > 12)
        return {};
    return localeText(nl_item(ABMON_1 + (month - 1)), _NL_TIME_CODESET);
}

std::u16string dayName(int weekday)
{
    if (weekday < 0 || weekday > 6)
        return {};
    // DAY_1 is Sunday, which matches weekday 0 as LocalTime counts it.
    return localeText(nl_item(DAY_1 + weekday), _NL_TIME_CODESET);
}

} // namespace qm::sys
