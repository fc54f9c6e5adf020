/*
 * Turns the text of an OFX file into statements with their accounts and transactions, plus a
 * refusal or remarks when the bank reported errors or nothing usable was found. The parser makes
 * one pass over the tags without building a tree: a few flags say whether it is inside a
 * statement, an account or a status, and an optional holds the transaction being filled. Opening
 * tags bring the values, while closing tags only end what is open, so files that leave out end
 * tags can be read too. finish then judges the read as a whole.
 */
#include "interchange/OfxReader.h"

#include "interchange/BankText.h"
#include "platform/sys/AsciiText.h"
#include "platform/sys/TextConversion.h"
#include "store/ValueTypes.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace qm::interchange {

namespace {

// Only the first text is upper-cased, so the second must already be in capitals: "stmttrn" matches
// "STMTTRN", but not the other way round.
bool equalsUpper(std::u16string_view text, std::u16string_view upperName)
{
    return text.size() == upperName.size() &&
           std::equal(text.begin(), text.end(), upperName.begin(), [](char16_t a, char16_t b) { return sys::asciiUpper(a) == b; });
}

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0; }

std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The text of a value with its character references resolved; an "&" that starts none (banks
// write them raw) stays as it is.
std::u16string unescaped(std::u16string_view value)
{
    if (value.find(u'&') == std::u16string_view::npos)
        return std::u16string(value);
    static constexpr std::pair<std::u16string_view, char16_t> named[] = {
        {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&apos;", u'\''}, {u"&nbsp;", u' '}};
    std::u16string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        if (value[i] != u'&') {
            text.push_back(value[i++]);
            continue;
        }
        const auto match = std::find_if(std::begin(named), std::end(named),
                                        [&](const auto& n) { return value.substr(i).starts_with(n.first); });
        // The scan goes on behind the replaced reference, so nothing is resolved twice: "&amp;lt;"
        // becomes "&lt;" and not "<".
        if (match != std::end(named)) {
            text.push_back(match->second);
            i += match->first.size();
            continue;
        }
        const std::size_t end = value.find(u';', i);
        // At most eight characters may stand before the ";", which is room for six decimal or five
        // hexadecimal digits. It keeps code from overflowing and stops a raw "&#" from reaching
        // for a ";" far along in the text.
        if (value.substr(i).starts_with(u"&#") && end != std::u16string_view::npos && end - i <= 8) {
            const bool hex = i + 2 < end && (value[i + 2] == u'x' || value[i + 2] == u'X');
            char32_t code = 0;
            // False for "&#;" and "&#x;", which have no digits and stay as written. "&#xE9;" gives
            // 14 * 16 + 9 = 233, the letter "é".
            bool digits = end > i + (hex ? 3 : 2);
            for (std::size_t k = i + (hex ? 3 : 2); k < end && digits; ++k) {
                const char16_t c = value[k];
                int digit = -1;
                if (c >= u'0' && c <= u'9')
                    digit = c - u'0';
                else if (hex && sys::asciiUpper(c) >= u'A' && sys::asciiUpper(c) <= u'F')
                    digit = sys::asciiUpper(c) - u'A' + 10;
                digits = digit >= 0;
                code = code * (hex ? 16 : 10) + char32_t(std::max(digit, 0));
            }
            if (digits && code != 0 && code <= 0x10FFFF) {
                text += sys::fromUtf32(std::u32string(1, code));
                i = end + 1;
                continue;
            }
        }
        // Only the "&" itself is copied; what follows it is then read as ordinary text.
        text.push_back(value[i++]);
    }
    return text;
}

// The day a date-time value ("20240131", "20240131120000.000[-5:EST]") names: its first eight
// digits as written. The time and the zone are the bank's clock at posting; the day is the one
// its statement shows, so it is not moved.
CalendarDate dayOfValue(std::u16string_view value)
{
    // The lambda below indexes and subtracts without tests of its own and depends on this one. A
    // value such as "2024-01-31" fails it and gives the date 0.
    if (value.size() < 8 || !std::all_of(value.begin(), value.begin() + 8, [](char16_t c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    const auto number = [&](std::size_t from, std::size_t length) {
        int n = 0;
        for (std::size_t i = from; i < from + length; ++i)
            n = n * 10 + (value[i] - u'0');
        return n;
    };
    return DateOfDay(number(0, 4), number(4, 2), number(6, 2));
}

// Too large is kept apart from unreadable because endTransaction counts the two separately.
enum class AmountReading { Read, Unreadable, BeyondBound };

// An amount's cents from its digits: an optional sign, digits, a decimal point or comma (where
// both stand, the last one is the decimal mark and the others group digits).
AmountReading centsOfValue(std::u16string_view value, std::int64_t& cents)
{
    bool negative = false;
    if (!value.empty() && (value.front() == u'-' || value.front() == u'+')) {
        negative = value.front() == u'-';
        value.remove_prefix(1);
    }
    // A single mark is also taken as the decimal mark. "1,234.56" splits into "1,234" and "56" and
    // gives 123456 cents; "1,234" splits into "1" and "234" and gives 123. Without a mark the
    // whole value is units and the fraction is empty.
    const std::size_t mark = value.find_last_of(u".,");
    const std::u16string_view whole = value.substr(0, mark);
    const std::u16string_view fraction = mark == std::u16string_view::npos ? std::u16string_view() : value.substr(mark + 1);
    std::int64_t units = 0;
    bool anyDigit = false;
    for (const char16_t c : whole) {
        if (c == u'.' || c == u',' || c == u' ' || c == u'\'')
            continue;
        if (c < u'0' || c > u'9')
            return AmountReading::Unreadable;
        anyDigit = true;
        units = units * 10 + (c - u'0');
        // Tested at each digit, so that a long run of digits stops here instead of growing
        // further. The exact test follows once the cents are added.
        if (units > maxStorableCents)
            return AmountReading::BeyondBound;
    }
    int fractionCents = 0;
    bool roundUp = false;
    // The third decimal alone decides the rounding, though later ones must still be digits:
    // "0.005" gives 1 cent, "0.0049" gives 0. The sign is applied afterwards, so "-0.005" gives
    // -1.
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        const char16_t c = fraction[i];
        if (c < u'0' || c > u'9')
            return AmountReading::Unreadable;
        anyDigit = true;
        if (i < 2)
            fractionCents = fractionCents * 10 + (c - u'0');
        else if (i == 2)
            roundUp = c >= u'5';
    }
    // Catches an empty value, a lone sign and a lone mark, which would otherwise read as zero.
    if (!anyDigit)
        return AmountReading::Unreadable;
    // A single decimal stands for tens of cents: "12.5" gives 1200 + 50 = 1250.
    if (fraction.size() == 1)
        fractionCents *= 10;
    cents = units * 100 + fractionCents + (roundUp ? 1 : 0);
    // cents has already been written here, which is why the caller may use it only when the answer
    // is Read.
    if (cents > maxStorableCents)
        return AmountReading::BeyondBound;
    if (negative)
        cents = -cents;
    return AmountReading::Read;
}

// The elements the reader acts on, by their upper-case names.
enum class Element {
    Other,
    Statement,        // STMTRS, CCSTMTRS, INVSTMTRS
    AccountFrom,      // BANKACCTFROM, CCACCTFROM, INVACCTFROM
    BankId, AccountId, AccountType,
    TransactionList,  // BANKTRANLIST, INVTRANLIST
    Transaction,      // STMTTRN
    DatePosted, Amount, Fitid, Name, Memo, CheckNumber,
    Status, Code, Severity, Message,
};

struct Named {
    std::u16string_view name;
    Element element;
};

// Bank, card and investment names share an element, so the parser needs no separate paths for
// them. The names must be in capitals for equalsUpper to match.
constexpr Named elements[] = {
    {u"STMTRS", Element::Statement},       {u"CCSTMTRS", Element::Statement},   {u"INVSTMTRS", Element::Statement},
    {u"BANKACCTFROM", Element::AccountFrom}, {u"CCACCTFROM", Element::AccountFrom},
    {u"INVACCTFROM", Element::AccountFrom}, {u"BANKID", Element::BankId},        {u"BROKERID", Element::BankId},
    {u"ACCTID", Element::AccountId},       {u"ACCTTYPE", Element::AccountType},
    {u"BANKTRANLIST", Element::TransactionList}, {u"INVTRANLIST", Element::TransactionList},
    {u"STMTTRN", Element::Transaction},    {u"DTPOSTED", Element::DatePosted},  {u"TRNAMT", Element::Amount},
    {u"FITID", Element::Fitid},            {u"NAME", Element::Name},            {u"MEMO", Element::Memo},
    {u"CHECKNUM", Element::CheckNumber},   {u"STATUS", Element::Status},        {u"CODE", Element::Code},
    {u"SEVERITY", Element::Severity},      {u"MESSAGE", Element::Message},
};

Element elementNamed(std::u16string_view name)
{
    for (const Named& n : elements)
        if (equalsUpper(name, n.name))
            return n.element;
    return Element::Other;
}

// The account type a statement's kind implies where its account aggregate has none of its own.
std::u16string impliedType(std::u16string_view statementName)
{
    if (equalsUpper(statementName, u"CCSTMTRS"))
        return u"CREDITCARD";
    if (equalsUpper(statementName, u"INVSTMTRS"))
        return u"INVESTMENT";
    return {};
}

// Keeps views into the text it is given, so that text must outlive the parser. read may be called
// once, since it moves the result out.
class OfxParser {
public:
    explicit OfxParser(std::u16string_view text) : text_(text) {}

    BankFileRead read()
    {
        std::size_t at = 0;
        while ((at = text_.find(u'<', at)) != std::u16string_view::npos) {
            const std::size_t close = text_.find(u'>', at + 1);
            // A last tag without its ">" ends the scan, but what was gathered before it is still
            // finished below.
            if (close == std::u16string_view::npos)
                break;
            std::u16string_view tag = trimmed(text_.substr(at + 1, close - at - 1));
            at = close + 1;
            if (tag.empty() || tag.front() == u'?' || tag.front() == u'!')
                continue;
            const bool closing = tag.front() == u'/';
            if (closing)
                tag = trimmed(tag.substr(1));
            const std::size_t nameEnd = std::min(tag.size(), tag.find_first_of(u" \t\r\n/"));
            const std::u16string_view name = tag.substr(0, nameEnd);
            // A value runs to the next "<", whether that starts its own end tag or another
            // element: "<TRNAMT>-12.50" followed by a line "<FITID>7" gives "-12.50" once trimmed.
            const std::size_t valueEnd = std::min(text_.size(), text_.find(u'<', at));
            if (closing)
                closeElement(elementNamed(name));
            else
                openElement(name, trimmed(text_.substr(at, valueEnd - at)), at);
        }
        // Puts away a transaction still open when the text ends, as in a file without end tags.
        endStatement();
        return finish();
    }

private:
    void openElement(std::u16string_view name, std::u16string_view value, std::size_t at)
    {
        const Element element = elementNamed(name);
        // A status without its end tag is over at the first element that is not one of its own
        // three. This comes before the switch, so that a second status cannot wipe the first
        // before its error is recorded.
        if (inStatus_ && element != Element::Code && element != Element::Severity && element != Element::Message)
            endStatus();
        switch (element) {
        case Element::Statement:
            // Ends the previous statement before a new one is added, because endTransaction stores
            // into the last statement and would otherwise put the open transaction into the new
            // one.
            endStatement();
            read_.statements.emplace_back();
            read_.statements.back().account.type = impliedType(name);
            inStatement_ = true;
            break;
        case Element::AccountFrom:
            // An account element inside a transaction does not describe the statement, so its
            // fields must not overwrite the statement's account.
            inAccount_ = inStatement_ && !transaction_;
            break;
        case Element::BankId:
        case Element::AccountId:
        case Element::AccountType:
            if (inAccount_)
                accountField(element, value);
            break;
        case Element::TransactionList:
            inAccount_ = false;
            break;
        case Element::Transaction:
            inAccount_ = false;
            // The next opening tag also ends a transaction that has no end tag. Outside a
            // statement none is started, and its fields are then ignored.
            endTransaction();
            if (inStatement_) {
                transaction_.emplace();
                transaction_->line = lineAt(at);
            }
            break;
        case Element::DatePosted:
        case Element::Amount:
        case Element::Fitid:
        case Element::Name:
        case Element::Memo:
        case Element::CheckNumber:
            if (transaction_)
                transactionField(element, value);
            break;
        case Element::Status:
            // Emptied so that a status without a code or message does not take over those of an
            // earlier one.
            status_ = {};
            inStatus_ = true;
            break;
        case Element::Code:
            status_.code = value;
            break;
        case Element::Severity:
            status_.severity = value;
            break;
        case Element::Message:
            status_.message = unescaped(value);
            break;
        case Element::Other:
            break;
        }
    }

    // Value elements need nothing here, since their text was taken at the opening tag. Ending a
    // transaction that is already ended does nothing, so nested end tags may each ask for it.
    void closeElement(Element element)
    {
        if (element == Element::Status)
            endStatus();
        else if (element == Element::AccountFrom)
            inAccount_ = false;
        else if (element == Element::Transaction)
            endTransaction();
        else if (element == Element::TransactionList)
            endTransaction();
        else if (element == Element::Statement)
            endStatement();
    }

    void accountField(Element element, std::u16string_view value)
    {
        // There is a last statement whenever this runs, because inAccount_ is set only within one.
        // An empty type leaves the one implied by the statement's kind.
        StatementAccount& account = read_.statements.back().account;
        if (element == Element::BankId)
            account.bankId = unescaped(value);
        else if (element == Element::AccountId)
            account.accountId = unescaped(value);
        else if (!value.empty())
            account.type = unescaped(value);
    }

    void transactionField(Element element, std::u16string_view value)
    {
        StatementTransaction& t = *transaction_;
        switch (element) {
        case Element::DatePosted:
            t.date = dayOfValue(value);
            break;
        case Element::Amount: {
            std::int64_t cents = 0;
            // The outcome is kept beside the transaction so that endTransaction can tell an amount
            // too large from one that is missing or unreadable; in both cases cents stays unset.
            amount_ = centsOfValue(value, cents);
            if (amount_ == AmountReading::Read)
                t.cents = cents;
            break;
        }
        case Element::Fitid:
            t.fitid = unescaped(value);
            break;
        case Element::Name:
            // NAME of the transaction, or of its PAYEE aggregate where it has no NAME of its own.
            if (t.payee.empty())
                t.payee = unescaped(value);
            break;
        case Element::Memo:
            t.memo = unescaped(value);
            break;
        case Element::CheckNumber:
            t.reference = unescaped(value);
            break;
        default:
            break;
        }
    }

    void endTransaction()
    {
        if (!transaction_)
            return;
        // Has to come before the test for missing cents, which an amount beyond the bound would
        // also meet and be counted under the wrong heading.
        if (amount_ == AmountReading::BeyondBound)
            ++read_.leftOutBeyondBound;
        else if (!transaction_->cents)
            ++read_.leftOutWithoutAmount;
        else
            read_.statements.back().transactions.push_back(std::move(*transaction_));
        transaction_.reset();
        // Without this the next transaction, if it had no amount, would inherit BeyondBound from
        // this one.
        amount_ = AmountReading::Unreadable;
    }

    void endStatement()
    {
        endTransaction();
        inStatement_ = false;
        inAccount_ = false;
    }

    void endStatus()
    {
        inStatus_ = false;
        // The severity decides where there is one, so a warning with a code is no error. Without
        // it any code but "0" is: code "2000" with no message is recorded as "an error (code
        // 2000)".
        const bool error = equalsUpper(status_.severity, u"ERROR") ||
                           (status_.severity.empty() && !status_.code.empty() && status_.code != u"0");
        if (!error)
            return;
        std::u16string said = status_.message.empty() ? std::u16string(u"an error") : status_.message;
        if (!status_.code.empty())
            said += u" (code " + std::u16string(status_.code) + u")";
        errors_.push_back(std::move(said));
    }

    BankFileRead finish()
    {
        std::size_t held = 0;
        for (const BankStatement& statement : read_.statements)
            held += statement.transactions.size();
        // Transactions left out count as found, so a file whose every transaction was left out is
        // not refused and its counts reach the caller. Errors beside usable statements become a
        // remark rather than a refusal.
        const std::size_t leftOut = read_.leftOutBeyondBound + read_.leftOutWithoutAmount;
        std::u16string errors;
        for (const std::u16string& e : errors_)
            errors += (errors.empty() ? u"" : u"; ") + e;
        if (read_.statements.empty()) {
            read_.refusal = errors.empty() ? u"The file holds no statement. Nothing was imported."
                                           : u"The bank answered with an error instead of a statement: " + errors +
                                                 u". Nothing was imported.";
        } else if (held == 0 && leftOut == 0) {
            read_.refusal = errors.empty() ? u"The file's statements hold no transactions. Nothing was imported."
                                           : u"The file's statements hold no transactions; the bank answered: " +
                                                 errors + u". Nothing was imported.";
        } else if (!errors.empty()) {
            read_.remarks.push_back(u"The bank answered part of the request with an error: " + errors + u".");
        }
        return std::move(read_);
    }

    // Counts only the line ends since the last call, so the text is gone over once however many
    // transactions it has. This needs positions that never go back, which the forward scan in read
    // provides. Lines count from 1.
    std::size_t lineAt(std::size_t at)
    {
        lines_ += std::size_t(std::count(text_.begin() + std::ptrdiff_t(countedTo_), text_.begin() + std::ptrdiff_t(at), u'\n'));
        countedTo_ = at;
        return lines_;
    }

    struct Status {
        // These two are views into the parsed text, while the message is a string of its own
        // because its references are resolved.
        std::u16string_view code;
        std::u16string_view severity;
        std::u16string message;
    };

    std::u16string_view text_;
    BankFileRead read_;
    bool inStatement_ = false;
    bool inAccount_ = false;
    std::optional<StatementTransaction> transaction_;
    AmountReading amount_ = AmountReading::Unreadable;
    bool inStatus_ = false;
    Status status_;
    std::vector<std::u16string> errors_;
    std::size_t lines_ = 1;
    std::size_t countedTo_ = 0;
};

} // namespace

bool looksLikeOfx(std::string_view bytes)
{
    // Only the first 64 KB are searched, so a large file of another kind is told apart quickly.
    std::string_view start = bytes.substr(0, 64 * 1024);
    if (start.starts_with("\xEF\xBB\xBF"))
        start.remove_prefix(3);
    const std::size_t first = start.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return false;
    std::string upperStart(start.substr(first));
    for (char& c : upperStart)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    // The older form starts with an "OFXHEADER" line; the XML form starts with a declaration and
    // is known by its "<OFX>" element. Capitals are made first, so "<ofx>" counts as well.
    return upperStart.starts_with("OFXHEADER") || upperStart.find("<OFX>") != std::string::npos;
}

BankFileRead readOfx(std::string_view bytes)
{
    // Held in a variable of its own because the parser only views the text and needs it until read
    // returns.
    const BankText text = decodeBankText(bytes);
    return OfxParser(text.text).read();
}

} // namespace qm::interchange
