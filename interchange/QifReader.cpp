// Every value is cut to the length its record field holds before it is looked up or stored, so
// that a name read twice finds the record the first read stored.

#include "interchange/QifReader.h"

#include "interchange/QifFile.h"
#include "interchange/QifTextStream.h"
#include "interchange/QifValueForms.h"
#include "platform/sys/AsciiText.h"
#include "store/TextCompare.h"

#include <array>

namespace qm::interchange {

QifReader::QifReader(RecordStore& store, QifContext& context) : store_(store), context_(context) {}

QifReadResult QifReader::read(const std::filesystem::path& path, std::uint32_t flag, QifEncoding encoding)
{
    context_.resetPending();
    block_ = QifBlock::Bank;
    accountBlockStored_ = false;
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
            store(flag);
        else if (inTransactionBlock())
            transactionField(text.front(), text.substr(1));
        else if (block_ == QifBlock::AccountList)
            accountField(text.front(), text.substr(1));
        else if (block_ == QifBlock::CategoryList)
            categoryField(text.front(), text.substr(1));
    }
    stream.close();
    // A file that failed on the way (a read error, a folder) was not read whole: nothing of it lands.
    if (std::ferror(file.get()))
        return QifReadResult{};
    result_.landed = batch.commit();
    if (!result_.landed)
        return QifReadResult{};
    return result_;
}

bool QifReader::inTransactionBlock() const
{
    return block_ < QifBlock::Investment;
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
        {u"!Type:Invst", QifBlock::Investment},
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
        return;
    }
    const bool backup = encoding == QifEncoding::Utf16;
    for (const Header& h : headers) {
        if (equalNoCase(line, h.text)) {
            block_ = h.block == QifBlock::Investment && backup ? QifBlock::BackupAccount : h.block;
            return;
        }
    }
    constexpr std::u16string_view typeHeader = u"!Type:";
    if (backup && line.size() > typeHeader.size() && equalNoCase(line.substr(0, typeHeader.size()), typeHeader))
        block_ = QifBlock::BackupAccount;
}

void QifReader::store(std::uint32_t flag)
{
    if (inTransactionBlock()) {
        Transaction& t = context_.pendingTransaction;
        t.accountKey = context_.pendingAccount.key;
        t.flags = flag;
        // Assigned even when empty, so that no line left over elsewhere joins this transaction.
        store_.pendingSplits().Assign(context_.splits);
        if (store_.AddTransaction(t, CreatePartner::No, Recompute::No))
            ++result_.transactions;
        context_.splits.Clear();
        t = Transaction{};
    } else if (block_ == QifBlock::AccountList) {
        Account& pending = context_.pendingAccount;
        if (const Account* existing = store_.accounts().FindByName(pending.name)) {
            pending = *existing;
        } else {
            // A new account does not take the transactions that follow: they wait for an account
            // to be chosen when the import is accepted.
            pending.flags = flag;
            if (store_.AddAccount(pending, SortAccounts::No))
                ++result_.accounts;
            pending = Account{};
        }
        accountBlockStored_ = true;
    } else if (block_ == QifBlock::CategoryList) {
        Category& pending = context_.pendingCategory;
        if (!store_.categories().FindByFullName(pending.fullName)) {
            pending.flags = flag;
            if (store_.AddCategory(pending, Recompute::No))
                ++result_.categories;
        }
        pending = Category{};
    }
}

Amount QifReader::amountOf(std::u16string_view value)
{
    context_.scratch = qifAmountText(value, regionalSettings().thousandsSeparator);
    return qifAmountValue(context_.scratch);
}

void QifReader::transactionField(char16_t letter, std::u16string_view value)
{
    Transaction& t = context_.pendingTransaction;
    switch (letter) {
    case u'D':
        t.date = qifDateValue(value, regionalSettings().dateOrder);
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
            std::u16string_view name = value.substr(1);
            if (!name.empty())
                name.remove_suffix(1);
            if (const Account* other = store_.accounts().FindByName(cutText(name))) {
                t.transferAccountKey = other->key;
                t.transferAccountId = other->id;
            }
        } else if (const Category* category = store_.categories().FindByFullName(cutText(value, maxFullNameLength))) {
            t.categoryKey = category->key;
        } else {
            // The kind follows the amount read so far: a "T" line after the "L" line is not seen.
            Category& created = context_.pendingCategory;
            created = Category{};
            created.fullName = cutText(value, maxFullNameLength);
            created.kind = t.amount >= 0 ? u'I' : u'E';
            if (store_.AddCategory(created, Recompute::No))
                ++result_.categories;
            t.categoryKey = created.key;
        }
        break;
    case u'S':
        if (const Category* category = store_.categories().FindByFullName(cutText(value, maxFullNameLength)))
            context_.pendingSplit.categoryKey = category->key;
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
        break;
    }
}

void QifReader::accountField(char16_t letter, std::u16string_view value)
{
    Account& a = context_.pendingAccount;
    if (accountBlockStored_) {
        a = Account{};
        accountBlockStored_ = false;
    }
    if (value.empty())
        return;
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
        a.balanceDate = qifDateValue(value, regionalSettings().dateOrder);
        break;
    case u'$':
        a.balance = qifAmountValue(value);
        break;
    case u'L':
        a.creditLimit = qifAmountValue(value);
        break;
    default:
        break;
    }
}

void QifReader::categoryField(char16_t letter, std::u16string_view value)
{
    Category& c = context_.pendingCategory;
    if (letter == u'N')
        c.fullName = cutText(value, maxFullNameLength);
    else if (letter == u'I' || letter == u'E')
        c.kind = letter;
}

} // namespace qm::interchange
