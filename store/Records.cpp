// Lookups of the account-type table, the category kinds and the window-totals step.

#include "store/Records.h"

namespace qm {

namespace {

// Rows 1..8 are the types an account may have; ALL and the unknown row are no real types.
constexpr std::size_t firstRealType = 1;
constexpr std::size_t lastRealType = 8;
constexpr std::u16string_view unknownText = u"Unknown";

// The match is exact: "Bank" finds row 2, while "bank" and "ALL" give null, which the name lookups
// below turn into the unknown text.
const AccountType* realTypeOf(std::u16string_view code)
{
    for (std::size_t i = firstRealType; i <= lastRealType; ++i)
        if (accountTypes[i].code == code)
            return &accountTypes[i];
    return nullptr;
}

} // namespace

// The result is a view into the caller's text, not a copy, so that text must outlive it. Text
// within the limit comes back whole.
std::u16string_view cutText(std::u16string_view text, std::size_t maxLength)
{
    return text.substr(0, maxLength);
}

namespace {
void cut(std::u16string& text, std::size_t maxLength = maxTextLength)
{
    // Without this check, resize would lengthen a shorter text with null characters.
    if (text.size() > maxLength)
        text.resize(maxLength);
}
} // namespace

void cutTexts(Account& account)
{
    cut(account.name);
    cut(account.description);
    cut(account.typeCode);
}

void cutTexts(Category& category)
{
    cut(category.fullName, maxFullNameLength);
}

void cutTexts(Payee& payee)
{
    cut(payee.name);
}

void cutTexts(Transaction& transaction)
{
    // An interned text is given its cut form as a new value instead of being shortened in place,
    // and only when it is too long.
    for (InternedText* text : {&transaction.payee, &transaction.reference})
        if (text->size() > maxTextLength)
            *text = cutText(*text);
}

// Unlike the lookups by code, an index also reaches the first and last rows: 0 gives "ALL" and 9
// gives "Unkonwn".
std::u16string_view TypeCodeAt(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= accountTypes.size())
        return {};
    return accountTypes[static_cast<std::size_t>(index)].code;
}

std::u16string_view TypeNameAt(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= accountTypes.size())
        return {};
    return accountTypes[static_cast<std::size_t>(index)].displayName;
}

// The view refers to fixed text, so an account can keep it. "Oth L" gives "Liability".
std::u16string_view TypeNameOf(std::u16string_view code)
{
    const AccountType* type = realTypeOf(code);
    return type ? type->displayName : unknownText;
}

std::u16string_view GroupNameOf(std::u16string_view code)
{
    const AccountType* type = realTypeOf(code);
    return type ? type->group : unknownText;
}

bool IsIncomeKind(char16_t kind)
{
    return kind == u'I' || kind == u'i';
}

// An unset kind of 0 also gives "Expense".
std::u16string_view KindName(char16_t kind)
{
    return IsIncomeKind(kind) ? u"Income" : u"Expense";
}

std::u16string BracketedName(const Account& account)
{
    std::u16string text = u"[";
    text += account.name;
    text += u"]";
    return text;
}

} // namespace qm
