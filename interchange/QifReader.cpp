// Every value is cut to the length its record field holds before it is looked up or stored, so
// that a name read twice finds the record the first read stored.

#include "interchange/QifReader.h"

#include "interchange/QifFile.h"
#include "interchange/QifTextStream.h"
#include "interchange/QifValueForms.h"
#include "platform/sys/AsciiText.h"
#include "store/TextCompare.h"

#include <algorithm>
#include <array>

namespace qm::interchange {

namespace {

bool startsWithNoCase(std::u16string_view line, std::u16string_view prefix)
{
    return line.size() >= prefix.size() && equalNoCase(line.substr(0, prefix.size()), prefix);
}

char16_t deviceDateOrder()
{
    const char16_t order = regionalSettings().dateOrder;
    return order == u'1' || order == u'2' ? order : u'0';
}

} // namespace

QifReader::QifReader(RecordStore& store, QifContext& context) : store_(store), context_(context) {}

QifReadResult QifReader::read(const std::filesystem::path& path, std::uint32_t flag, QifEncoding encoding)
{
    context_.resetPending();
    block_ = QifBlock::Bank;
    flag_ = flag;
    recordOpen_ = false;
    accountKey_ = 0;
    accountLines_.clear();
    transactionDate_.reset();
    accountDate_.reset();
    dateOrder_ = QifDateOrderChoice{};
    datedTransactions_.clear();
    datedAccounts_.clear();
    dateValues_.clear();
    transferAccounts_.clear();
    result_ = QifReadResult{};
    const QifFile file = openForReading(path);
    if (!file)
        return result_;
    QifTextStream stream;
    stream.open(file.get(), QifTextStream::Direction::Read, encoding, context_.ansiCodePage);
    RecordStore::Batch batch(store_);
    std::u16string line;
    while (stream.readLine(line)) {
        const std::u16string_view text = sys::trimAsciiSpace(line);
        if (text.empty())
            continue;
        if (text.front() == u'!')
            header(text, encoding);
        else if (text.front() == u'^')
            store();
        else
            field(text.front(), text.substr(1));
    }
    // The last record of a file may lack its "^".
    store();
    stream.close();
    // A file that failed on the way (a read error, a line too long for QIF) was not read whole:
    // nothing of it lands.
    if (std::ferror(file.get()) || stream.lineTooLong())
        return QifReadResult{};
    redate();
    result_.landed = batch.commit();
    if (!result_.landed)
        return QifReadResult{};
    return result_;
}

bool QifReader::inTransactionBlock() const
{
    return block_ < QifBlock::Skipped;
}

void QifReader::header(std::u16string_view line, QifEncoding encoding)
{
    struct Header {
        std::u16string_view text;
        QifBlock block;
    };
    static constexpr std::array<Header, 11> headers{{
        {u"!Type:Bank", QifBlock::Bank},
        {u"!Type:Cash", QifBlock::Cash},
        {u"!Type:CCard", QifBlock::CreditCard},
        {u"!Type:Invst", QifBlock::Skipped},
        {u"!Type:Oth A", QifBlock::OtherAsset},
        {u"!Type:Oth L", QifBlock::OtherLiability},
        {u"!Type:Asset", QifBlock::Asset},
        {u"!Type:Port", QifBlock::Portfolio},
        {u"!Account", QifBlock::AccountList},
        {u"!Type:Cat", QifBlock::CategoryList},
        {u"!Type:Class", QifBlock::ClassList},
    }};
    if (equalNoCase(line, u"!Clear:AutoSwitch")) {
        context_.pendingAccount = Account{};
        context_.pendingTransaction = Transaction{};
        context_.splits.Clear();
        context_.pendingCategory = Category{};
        accountKey_ = 0;
        accountLines_.clear();
        transactionDate_.reset();
        accountDate_.reset();
        recordOpen_ = false;
        return;
    }
    if (equalNoCase(line, u"!Option:AutoSwitch"))
        return;
    const bool backup = encoding == QifEncoding::Utf16;
    for (const Header& h : headers) {
        if (equalNoCase(line, h.text)) {
            block_ = h.block == QifBlock::Skipped && backup ? QifBlock::BackupAccount : h.block;
            return;
        }
    }
    if (startsWithNoCase(line, u"!Type:"))
        block_ = backup ? QifBlock::BackupAccount : QifBlock::Skipped;
    else if (startsWithNoCase(line, u"!Option:"))
        block_ = QifBlock::Skipped;
}

void QifReader::field(char16_t letter, std::u16string_view value)
{
    // Only a line the block reads opens a record: lines of other letters alone (memos, or what
    // is left of a file that is no QIF file) make none.
    bool read = false;
    if (inTransactionBlock())
        read = transactionField(letter, value);
    else if (block_ == QifBlock::AccountList)
        read = accountField(letter, value);
    else if (block_ == QifBlock::CategoryList)
        read = categoryField(letter, value);
    recordOpen_ = recordOpen_ || read;
}

void QifReader::store()
{
    // A "^" after nothing (the "^^" some programs end records with) is no record.
    if (!recordOpen_)
        return;
    recordOpen_ = false;
    if (inTransactionBlock()) {
        storeTransaction();
    } else if (block_ == QifBlock::AccountList) {
        if (accountRecordIsTransaction()) {
            // The list went on into the account's transactions without a header.
            context_.pendingAccount = Account{};
            accountDate_.reset();
            block_ = QifBlock::Bank;
            for (const auto& [letter, value] : accountLines_)
                transactionField(letter, value);
            storeTransaction();
        } else {
            storeAccount();
        }
        accountLines_.clear();
    } else if (block_ == QifBlock::CategoryList) {
        storeCategory();
    }
}

void QifReader::storeTransaction()
{
    Transaction& t = context_.pendingTransaction;
    t.accountKey = accountKey_;
    t.flags = flag_;
    // Assigned even when empty, so that no line left over elsewhere joins this transaction.
    store_.pendingSplits().Assign(context_.splits);
    if (store_.AddTransaction(t, CreatePartner::No, Recompute::No)) {
        ++result_.transactions;
        // AddTransaction appends the transaction to the register table.
        if (transactionDate_)
            datedTransactions_.push_back({store_.registerTable().Count() - 1, *transactionDate_});
    }
    context_.splits.Clear();
    t = Transaction{};
    transactionDate_.reset();
}

void QifReader::storeAccount()
{
    Account& pending = context_.pendingAccount;
    if (pending.name.empty()) {
        // Nothing to find it by and nothing to show it as: no account, and none for what follows.
        accountKey_ = 0;
    } else if (const Account* existing = store_.accounts().FindByName(pending.name)) {
        Account account = *existing;
        const auto waiting = std::find(transferAccounts_.begin(), transferAccounts_.end(), account.id);
        if (waiting != transferAccounts_.end()) {
            // Created by a transfer of this read: its own block gives what the transfer could not.
            transferAccounts_.erase(waiting);
            account.description = pending.description;
            account.typeCode = pending.typeCode;
            account.balance = pending.balance;
            account.balanceDate = pending.balanceDate;
            account.creditLimit = pending.creditLimit;
            if (store_.UpdateAccount(account, Recompute::No) == SaveResult::Saved && accountDate_)
                datedAccounts_.push_back({std::size_t(account.id), *accountDate_});
        }
        accountKey_ = account.key;
    } else {
        pending.flags = flag_;
        if (store_.AddAccount(pending, SortAccounts::No)) {
            ++result_.accounts;
            if (accountDate_)
                datedAccounts_.push_back({std::size_t(pending.id), *accountDate_});
        }
        accountKey_ = pending.key;
    }
    pending = Account{};
    accountDate_.reset();
}

void QifReader::storeCategory()
{
    Category& pending = context_.pendingCategory;
    if (!store_.categories().FindByFullName(pending.fullName)) {
        pending.flags = flag_;
        if (store_.AddCategory(pending, Recompute::No))
            ++result_.categories;
    }
    pending = Category{};
}

bool QifReader::accountRecordIsTransaction() const
{
    bool dated = false;
    bool amount = false;
    for (const auto& [letter, value] : accountLines_) {
        if (letter == u'D') {
            const std::optional<QifDateParts> parts = qifDateParts(value);
            dated = parts && qifDateOrdersFitting(*parts) != 0;
        } else if (letter == u'T') {
            amount = startsAsAmount(value); // a type code is a word
        }
    }
    return dated && amount;
}

RecordKey QifReader::categoryNamed(std::u16string_view fullName)
{
    const std::u16string_view name = cutText(fullName, maxFullNameLength);
    if (const Category* category = store_.categories().FindByFullName(name))
        return category->key;
    if (name.empty())
        return 0; // no category is made up for a line that names none
    // The kind follows the amount read so far: a "T" line after this one is not seen.
    Category& created = context_.pendingCategory;
    created = Category{};
    created.fullName = std::u16string(name);
    created.kind = context_.pendingTransaction.amount >= 0 ? u'I' : u'E';
    if (store_.AddCategory(created, Recompute::No))
        ++result_.categories;
    return created.key;
}

const Account* QifReader::transferAccountNamed(std::u16string_view name)
{
    const std::u16string_view cut = cutText(name);
    if (cut.empty())
        return nullptr;
    if (const Account* other = store_.accounts().FindByName(cut))
        return other;
    Account created;
    created.name = std::u16string(cut);
    created.flags = flag_;
    if (!store_.AddAccount(created, SortAccounts::No))
        return nullptr;
    ++result_.accounts;
    transferAccounts_.push_back(created.id);
    return store_.accounts().FindById(created.id);
}

void QifReader::redate()
{
    const char16_t device = deviceDateOrder();
    const char16_t order = dateOrder_.chosen(device);
    result_.dateOrder = order;
    if (order == device)
        return;
    // A write that fails leaves this batch uncommitted, and with it the read's.
    RecordStore::Batch redating(store_);
    TransactionTable& transactions = store_.registerTable();
    for (const DatedRecord& dated : datedTransactions_) {
        Transaction& entry = transactions.At(dated.where);
        const CalendarDate date = dateValue(dated.parts, order);
        if (entry.date == date)
            continue;
        Transaction t = entry;
        t.date = date;
        if (!store_.UpdateTransactionRecord(t))
            return;
        entry.date = date;
    }
    for (const DatedRecord& dated : datedAccounts_) {
        const Account* stored = store_.accounts().FindById(RecordId(dated.where));
        if (!stored)
            continue;
        Account account = *stored;
        account.balanceDate = dateValue(dated.parts, order);
        if (store_.UpdateAccount(account, Recompute::No) != SaveResult::Saved)
            return;
    }
    redating.commit();
}

Amount QifReader::amountOf(std::u16string_view value)
{
    context_.scratch = qifAmountText(value, regionalSettings().thousandsSeparator);
    return qifAmountValue(context_.scratch);
}

std::optional<QifDateParts> QifReader::dateOf(std::u16string_view value)
{
    std::optional<QifDateParts> parts = qifDateParts(value);
    if (parts)
        dateOrder_.note(*parts);
    return parts;
}

CalendarDate QifReader::dateValue(const QifDateParts& parts, char16_t order)
{
    const auto [known, added] = dateValues_.try_emplace({parts.first, parts.second, parts.third, parts.compact, order});
    if (added)
        known->second = qifDateValue(parts, order);
    return known->second;
}

bool QifReader::transactionField(char16_t letter, std::u16string_view value)
{
    Transaction& t = context_.pendingTransaction;
    switch (letter) {
    case u'D':
        transactionDate_ = dateOf(value);
        t.date = transactionDate_ ? dateValue(*transactionDate_, deviceDateOrder()) : 0;
        break;
    case u'T':
        t.amount = amountOf(value);
        break;
    case u'P':
        t.payee = cutText(value);
        break;
    case u'N':
        t.reference = cutText(value);
        break;
    case u'C':
        if (!value.empty())
            t.status = value.front();
        break;
    case u'L':
        if (!value.empty() && value.front() == u'[') {
            // The name ends at the last "]", before any class a desktop program added after it.
            std::u16string_view name = value.substr(1);
            name = name.substr(0, std::min(name.rfind(u']'), name.size()));
            if (const Account* other = transferAccountNamed(name)) {
                t.transferAccountKey = other->key;
                t.transferAccountId = other->id;
            }
        } else {
            t.categoryKey = categoryNamed(value);
        }
        break;
    case u'S':
        // A split line naming an account ("[Name]") or nothing has no category.
        if (!value.empty() && value.front() != u'[')
            context_.pendingSplit.categoryKey = categoryNamed(value);
        break;
    case u'$':
        context_.pendingSplit.amount = amountOf(value);
        // Lines are numbered in file order, as the split editor numbers them, so that they keep
        // their order through every later load.
        context_.pendingSplit.line = std::uint32_t(context_.splits.Count() + 1);
        context_.splits.Append(context_.pendingSplit);
        context_.pendingSplit = Split{};
        break;
    default:
        return false;
    }
    return true;
}

bool QifReader::accountField(char16_t letter, std::u16string_view value)
{
    accountLines_.emplace_back(letter, value);
    const bool read = std::u16string_view(u"ND/T$L").find(letter) != std::u16string_view::npos;
    if (!read || value.empty())
        return read;
    Account& a = context_.pendingAccount;
    switch (letter) {
    case u'N':
        a.name = cutText(value);
        break;
    case u'D':
        a.description = cutText(value);
        break;
    case u'T':
        a.typeCode = cutText(value);
        break;
    case u'/':
        accountDate_ = dateOf(value);
        a.balanceDate = accountDate_ ? dateValue(*accountDate_, deviceDateOrder()) : 0;
        break;
    case u'$':
        a.balance = amountOf(value);
        break;
    case u'L':
        a.creditLimit = amountOf(value);
        break;
    }
    return true;
}

bool QifReader::categoryField(char16_t letter, std::u16string_view value)
{
    Category& c = context_.pendingCategory;
    if (letter == u'N')
        c.fullName = cutText(value, maxFullNameLength);
    else if (letter == u'I' || letter == u'E')
        c.kind = letter;
    else
        return false;
    return true;
}

} // namespace qm::interchange
