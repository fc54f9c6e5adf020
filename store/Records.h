#pragma once
// The finance records the whole program works on: accounts, categories, payees, transactions and
// split lines, with the account-type table, the transaction status and the synchronisation flags.
//
// These are plain values. Each exists twice: as a row of the record store (RecordStore) and as an
// entry of an in-memory table. Fields that the store never holds (ids, derived names, window
// totals) are marked derived; they are filled when a record is loaded or totals are recomputed.
// Every stored record has an `id` given by the store (memory only; in-memory cross-references use
// ids) and a `key` from the program's one counter (stored; stored cross-references use keys).

#include "store/InternedText.h"
#include "store/ValueTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace qm {

using RecordId = std::uint32_t;  // given by the store; 0 = not stored (or a deleted table entry)
using RecordKey = std::uint32_t; // from the key counter; 0 = none; never reused

// The All Accounts entry that every account table owns besides the stored accounts.
inline constexpr RecordId allAccountsId = static_cast<RecordId>(-1);
inline constexpr RecordKey allAccountsKey = static_cast<RecordKey>(-1);
inline constexpr std::u16string_view allAccountsName = u"<All Accounts>";

// Synchronisation flags of accounts, categories and transactions.
inline constexpr std::uint32_t syncImported = 0x01; // read by an import, not yet accepted
inline constexpr std::uint32_t syncAccepted = 0x04; // accepted from an import or restored
inline constexpr std::uint32_t syncChanged = 0x08;  // changed on the handheld
inline constexpr std::uint32_t syncCreated = 0x20;  // created on the handheld
inline constexpr std::uint32_t registerFlagMask = syncAccepted | syncChanged | syncCreated; // 0x2C
inline constexpr std::uint32_t modifiedFlagMask = syncChanged | syncCreated;                 // 0x28

// A transaction's status; any other value counts as pending wherever totals are made.
using TransactionStatus = char16_t;
inline constexpr TransactionStatus statusPending = u'P';
inline constexpr TransactionStatus statusCleared = u'*';
inline constexpr TransactionStatus statusReconciled = u'X';

// Texts the system itself writes into a transaction's reference.
inline constexpr std::u16string_view adjustmentReference = u"ADJ";
inline constexpr std::u16string_view depositReference = u"DEP";
inline constexpr std::u16string_view transferReference = u"TXFR";

// Text fields hold at most this many characters; longer text is cut.
inline constexpr std::size_t maxTextLength = 63;
inline constexpr std::size_t maxFullNameLength = 1027; // a category's full name
std::u16string_view cutText(std::u16string_view text, std::size_t maxLength = maxTextLength);

// The derived totals over the balance window that accounts, categories and payees share.
struct WindowTotals {
    Amount pendingInWindow = 0;    // in the window, status neither "*" nor "X"
    Amount clearedInWindow = 0;    // in the window, status "*"
    Amount reconciledInWindow = 0; // in the window, status "X"
    std::uint32_t countBeforeWindow = 0;
    std::uint32_t countInWindow = 0;
    std::uint32_t countAll = 0;
    Amount totalBeforeWindow = 0;
    Amount totalInWindow = 0; // an account's current balance
    Amount totalAll = 0;      // future-dated transactions included

    // Adds one amount of the given date and status, the window being [windowStart, windowEnd).
    // Inline: the totals passes call it for every transaction of the register.
    void add(Amount amount, CalendarDate date, TransactionStatus status, CalendarDate windowStart,
             CalendarDate windowEnd)
    {
        // The totals passes compare dates as signed numbers; no real date reaches the sign bit.
        const auto signedDate = static_cast<std::int32_t>(date);
        if (signedDate < static_cast<std::int32_t>(windowStart)) {
            ++countBeforeWindow;
            totalBeforeWindow += amount;
        } else if (signedDate < static_cast<std::int32_t>(windowEnd)) {
            // Without branches: statuses come in no order a predictor could learn. Adding 0.0 to
            // the other two sums leaves them exactly as they were.
            const bool cleared = status == u'*';
            const bool reconciled = status == u'X';
            clearedInWindow += cleared ? amount : 0.0;
            reconciledInWindow += reconciled ? amount : 0.0;
            pendingInWindow += cleared || reconciled ? 0.0 : amount;
            ++countInWindow;
            totalInWindow += amount;
        }
        ++countAll;
        totalAll += amount;
    }
};

struct Account : WindowTotals {
    RecordId id = 0;   // allAccountsId for the All Accounts entry
    RecordKey key = 0; // A1
    std::u16string name;        // A2; unique among accounts, compared exactly
    std::u16string description; // A3
    std::u16string typeCode;    // A4; a QIF code of the account-type table
    CalendarDate balanceDate = 0; // A5; date of the last statement balance, 0 = none yet
    Amount balance = 0;           // A6; that statement balance
    Amount creditLimit = 0;       // A7
    std::uint32_t flags = 0;      // A8
    std::u16string_view typeName;  // derived: display name of typeCode (a fixed text)
    std::u16string_view groupName; // derived: group of typeCode (a fixed text)
    CalendarDate lastDate = 0;     // derived: date of the latest transaction, 0 when none
};

struct Category : WindowTotals {
    RecordId id = 0;
    RecordKey key = 0;       // C1
    std::u16string fullName; // C2; "Parent:Child", unique without regard to case
    char16_t kind = 0;       // C3; "I" (or "i") income, anything else expense
    std::uint16_t reserved = 0; // C4; always 0
    std::uint32_t flags = 0;    // C5
    std::u16string name;      // derived: the part after the last ":"
    RecordId parentId = 0;    // derived: the category named by the part before the last ":"
    std::uint32_t indent = 0; // derived: 0 at the top level, else the parent's + 8
    Amount share = 0;         // derived: part of all income or all expense in the window, 0..1
    bool hasShare = false;    // derived: whether share was computed
};

struct Payee : WindowTotals {
    RecordId id = 0;
    RecordKey key = 0;   // P1
    std::u16string name; // P2; unique, compared exactly, never empty
};

struct Transaction {
    RecordId id = 0;                // 0 marks a deleted table entry
    RecordId partnerId = 0;         // derived: the other half of a transfer
    RecordId accountId = 0;         // derived from accountKey
    RecordId transferAccountId = 0; // derived from transferAccountKey
    RecordId categoryId = 0;        // derived from categoryKey
    RecordId payeeId = 0;           // derived: the payee named exactly `payee`
    RecordKey key = 0;                // X1
    CalendarDate date = 0;            // X2
    RecordKey accountKey = 0;         // X3
    RecordKey categoryKey = 0;        // X4
    RecordKey transferAccountKey = 0; // X5; equal to accountKey for an opening balance or adjustment
    RecordKey partnerKey = 0;         // X6
    // Ids, date, amount, status and split count come first: the totals passes read only these,
    // and so touch one cache line of each entry.
    Amount amount = 0;                // X9
    TransactionStatus status = statusPending; // X10
    std::uint32_t splitCount = 0;     // X11; number of stored split lines, 0 = not split
    std::uint32_t flags = 0;          // X12
    // Interned, so that an entry holds no text of its own: it stays small, and moving entries
    // around in Compact copies two pointers.
    InternedText payee;               // X7
    InternedText reference;           // X8
};

static_assert(std::is_nothrow_copy_constructible_v<Transaction>, "the register's vector moves its entries on growth");

// One line of a split transaction, known by its transaction's key and its line number.
struct Split {
    RecordKey transactionKey = 0; // T1; 0 marks a deleted line in memory
    std::uint32_t line = 0;       // T2; from 1
    RecordKey categoryKey = 0;    // T3
    Amount amount = 0;            // T4
};

// True for a real transfer between two accounts (by the in-memory ids): an opening balance or
// adjustment names its own account as the transfer account and is no transfer.
inline bool isTransfer(const Transaction& t)
{
    return t.transferAccountId != 0 && t.transferAccountId != t.accountId;
}

// Cuts every text field of a record to its limit, as the store holds it.
void cutTexts(Account& account);
void cutTexts(Category& category);
void cutTexts(Payee& payee);
void cutTexts(Transaction& transaction);

// Copies every stored and derived field.
inline void CopyTransaction(Transaction& destination, const Transaction& source) { destination = source; }

// The account-type table. Texts are used exactly as written, "Unkonwn" and the doubled ampersand
// (shown as one by the drawing code) included.
struct AccountType {
    std::u16string_view code;
    std::u16string_view displayName;
    std::u16string_view group;
};

inline constexpr std::array<AccountType, 10> accountTypes{{
    {u"ALL", u"ALL", u"Unknown"},
    {u"Asset", u"Asset", u"Banking"},
    {u"Bank", u"Bank", u"Banking"},
    {u"Cash", u"Cash", u"Banking"},
    {u"CCard", u"Credit Card", u"Banking"},
    {u"Oth L", u"Liability", u"Property && Loan"},
    {u"Oth A", u"Property", u"Property && Loan"},
    {u"Port", u"Portfolio", u"Investment"},
    {u"Invst", u"Investment", u"Investment"},
    {u"Unkonwn", u"Unknown", u"Unknown"},
}};

// The code or display name at index 0..9; an empty text for any other index.
std::u16string_view TypeCodeAt(int index);
std::u16string_view TypeNameAt(int index);
// Display name and group of a code of rows 1..8 (exact match); "Unknown" for any other code.
std::u16string_view TypeNameOf(std::u16string_view code);
std::u16string_view GroupNameOf(std::u16string_view code);

bool IsIncomeKind(char16_t kind);
// "Income" for an income kind, "Expense" for any other.
std::u16string_view KindName(char16_t kind);
// "[" name "]": how the other account of a transfer is shown as a category.
std::u16string BracketedName(const Account& account);

} // namespace qm
