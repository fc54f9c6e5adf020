// Every value is cut to the length its record field holds before it is looked up or stored, so
// that a name read twice finds the record the first read stored.

#include "interchange/QifReader.h"

#include "interchange/QifFile.h"
#include "interchange/QifStoreTarget.h"
#include "interchange/QifTextStream.h"
#include "interchange/QifValueForms.h"
#include "interchange/TextContent.h"
#include "platform/sys/AsciiText.h"
#include "store/TextCompare.h"

#include <algorithm>
#include <array>

namespace qm::interchange {

namespace {

// The type of an account whose record gives none.
constexpr std::u16string_view bankTypeCode = u"Bank";

Amount storableOrZero(Amount amount) { return IsStorableAmount(amount) ? amount : 0; }

bool startsWithNoCase(std::u16string_view line, std::u16string_view prefix)
{
    return line.size() >= prefix.size() && equalNoCase(line.substr(0, prefix.size()), prefix);
}

// The actions of an investment register's "N" line, as desktop programs write them (padded with
// blanks, in any case).
bool isInvestmentAction(std::u16string_view value)
{
    static constexpr std::array<std::u16string_view, 46> actions{
        u"Buy",      u"BuyX",     u"Sell",     u"SellX",    u"CGLong",   u"CGLongX",  u"CGMid",    u"CGMidX",
        u"CGShort",  u"CGShortX", u"Div",      u"DivX",     u"IntInc",   u"IntIncX",  u"ReinvDiv", u"ReinvInt",
        u"ReinvLg",  u"ReinvMd",  u"ReinvSh",  u"Reprice",  u"XIn",      u"XOut",     u"MiscExp",  u"MiscExpX",
        u"MiscInc",  u"MiscIncX", u"MargInt",  u"MargIntX", u"RtrnCap",  u"RtrnCapX", u"StkSplit", u"ShrsOut",
        u"ShrsIn",   u"ContribX", u"WithdrwX", u"Exercise", u"ExercisX", u"Expire",   u"Grant",    u"Vest",
        u"ShtSell",  u"CvrShrt",  u"Reminder", u"SellShrt", u"BuyShrt",  u"Cash"};
    const std::u16string_view action = sys::trimAsciiSpace(value);
    return std::any_of(actions.begin(), actions.end(), [&](std::u16string_view a) { return equalNoCase(action, a); });
}

// How often a read tells how far it has come, in lines: often enough for a per cent to move
// smoothly, seldom enough to cost nothing.
constexpr std::size_t progressLines = 4096;

char16_t deviceDateOrder()
{
    const char16_t order = regionalSettings().dateOrder;
    return order == u'1' || order == u'2' ? order : u'0';
}

} // namespace

QifReader::QifReader(RecordStore& store, QifContext& context)
    : storeTarget_(std::make_unique<QifStoreTarget>(store)), target_(*storeTarget_), context_(context)
{
}

QifReader::QifReader(QifReadTarget& target, QifContext& context) : target_(target), context_(context) {}

QifReadResult QifReader::read(const std::filesystem::path& path, std::uint32_t flag, QifEncoding encoding)
{
    context_.resetPending();
    block_ = QifBlock::Bank;
    flag_ = flag;
    recordOpen_ = false;
    accountKey_ = 0;
    accountLines_.clear();
    resetTransaction();
    accountDate_.reset();
    recordsRead_ = 0;
    listedCategories_ = 0;
    accountListOpened_ = false;
    dateOrder_ = QifDateOrderChoice{};
    datedTransactions_.clear();
    undatedInDeviceOrder_ = 0;
    dateReadings_.clear();
    categoryKeys_.clear();
    datedAccounts_.clear();
    dateValues_.clear();
    transferAccounts_.clear();
    result_ = QifReadResult{};
    const QifFile file = openForReading(path);
    if (!file)
        return result_;
    // A backup is told from other files by its ends (beginsAndEndsAsBackup), and holds whatever the
    // store held, control characters an earlier import let in included: only a file to import
    // must be text.
    Utf8Check utf8;
    if (encoding == QifEncoding::Bytes8 && !readsAsText(file.get(), encoding, &utf8))
        return result_;
    QifTextStream stream;
    stream.open(file.get(), QifTextStream::Direction::Read, encoding, context_.ansiCodePage,
                encoding == QifEncoding::Bytes8 ? &utf8 : nullptr);
    const std::unique_ptr<QifReadTarget::Batch> batch = target_.beginBatch();
    std::error_code sizeError;
    const std::uint64_t fileSize = progress_ ? std::filesystem::file_size(path, sizeError) : 0;
    std::size_t linesRead = 0;
    std::u16string line;
    while (stream.readLine(line)) {
        if (progress_ && ++linesRead % progressLines == 0)
            progress_(std::uint64_t(std::max(0L, std::ftell(file.get()))), fileSize);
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
    if (progress_)
        progress_(fileSize, fileSize);
    // A file that failed on the way (a read error, a line too long for QIF) was not read whole:
    // nothing of it lands.
    if (std::ferror(file.get()) || stream.lineTooLong()) {
        QifReadResult stopped;
        stopped.lineTooLong = stream.lineTooLong();
        return stopped;
    }
    // A backup may hold accounts and categories only; a file to import must hold a transaction,
    // or be a category list (such as the starter categories).
    if (encoding == QifEncoding::Bytes8 && recordsRead_ == 0 && listedCategories_ == 0)
        return QifReadResult{};
    if (!redate())
        return QifReadResult{};
    countUndated();
    result_.landed = batch->commit();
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
    static constexpr std::array<Header, 12> headers{{
        {u"!Type:Bank", QifBlock::Bank},
        {u"!Type:", QifBlock::Bank},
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
        resetTransaction();
        context_.pendingCategory = Category{};
        accountKey_ = 0;
        accountLines_.clear();
        accountDate_.reset();
        recordOpen_ = false;
        return;
    }
    if (equalNoCase(line, u"!Option:AutoSwitch"))
        return;
    const bool backup = encoding == QifEncoding::Utf16;
    for (const Header& h : headers) {
        if (equalNoCase(line, h.text)) {
            block_ = h.block == QifBlock::Investment && backup ? QifBlock::BackupAccount : h.block;
            accountListOpened_ = h.block == QifBlock::AccountList;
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
    accountListOpened_ = false;
}

void QifReader::store()
{
    // A record with no line right after "!Account" is an account without a name: the account's
    // block has ended, and what follows has none.
    if (block_ == QifBlock::AccountList && accountListOpened_) {
        accountListOpened_ = false;
        accountKey_ = 0;
        return;
    }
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
    const bool reads = transactionDate_ || amountRead_;
    if (reads)
        ++recordsRead_;
    if (!reads || investmentRecord_ || tooLarge_) {
        result_.investmentSkipped += reads && investmentRecord_ ? 1 : 0;
        result_.tooLarge += reads && !investmentRecord_ && tooLarge_ ? 1 : 0;
        resetTransaction();
        return;
    }
    // The names of the record are resolved only now that it is a transaction.
    if (transferName_) {
        if (const Account* other = transferAccountNamed(*transferName_)) {
            t.transferAccountKey = other->key;
            t.transferAccountId = other->id;
        }
    } else if (category_) {
        t.categoryKey = categoryNamed(*category_);
    }
    for (std::size_t i = 0; i < splitCategories_.size(); ++i)
        if (splitCategories_[i])
            context_.splits.At(i).categoryKey = categoryNamed(*splitCategories_[i]);
    t.accountKey = accountKey_;
    t.flags = flag_;
    if (const std::optional<std::size_t> place = target_.addTransaction(t, context_.splits, payee_, reference_)) {
        ++result_.transactions;
        if (transactionDate_) {
            datedTransactions_.push_back({*place, *transactionDate_});
            undatedInDeviceOrder_ += t.date == 0 ? 1 : 0;
        } else {
            ++result_.undated;
        }
    }
    resetTransaction();
}

void QifReader::resetTransaction()
{
    context_.pendingTransaction = Transaction{};
    payee_.clear();
    reference_.clear();
    context_.splits.Clear();
    context_.pendingSplit = Split{};
    transactionDate_.reset();
    amountRead_ = false;
    tooLarge_ = false;
    splitSeen_ = false;
    investmentRecord_ = false;
    category_.reset();
    transferName_.reset();
    splitCategory_.reset();
    splitCategories_.clear();
}

void QifReader::countUndated()
{
    if (result_.dateOrder == deviceDateOrder()) {
        result_.undated += undatedInDeviceOrder_;
        return;
    }
    // Redated: every dated transaction carries its date in the chosen order.
    for (const DatedRecord& dated : datedTransactions_)
        result_.undated += dateValue(dated.parts, result_.dateOrder) == 0 ? 1 : 0;
}

void QifReader::storeAccount()
{
    Account& pending = context_.pendingAccount;
    if (pending.name.empty()) {
        // Nothing to find it by and nothing to show it as: no account, and none for what follows.
        accountKey_ = 0;
    } else if (const Account* existing = target_.accountNamed(pending.name)) {
        Account account = *existing;
        const auto waiting = std::find(transferAccounts_.begin(), transferAccounts_.end(), account.id);
        if (waiting != transferAccounts_.end()) {
            // Created by a transfer of this read: its own block gives what the transfer could not.
            transferAccounts_.erase(waiting);
            account.description = pending.description;
            account.typeCode = pending.typeCode.empty() ? std::u16string(bankTypeCode) : pending.typeCode;
            account.balance = pending.balance;
            account.balanceDate = pending.balanceDate;
            account.creditLimit = pending.creditLimit;
            if (target_.replaceAccount(account) && accountDate_)
                datedAccounts_.push_back({std::size_t(account.id), *accountDate_});
        }
        accountKey_ = account.key;
    } else {
        pending.flags = flag_;
        if (pending.typeCode.empty())
            pending.typeCode = bankTypeCode;
        if (target_.addAccount(pending)) {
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
    if (!pending.fullName.empty())
        ++listedCategories_;
    if (!target_.categoryNamed(pending.fullName)) {
        pending.flags = flag_;
        if (target_.addCategory(pending))
            ++result_.categories;
        // A listed category of a whole name with a class in it is now what that name names.
        categoryKeys_.clear();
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

QifReader::NamedCategory QifReader::namedCategory(std::u16string_view value)
{
    const char16_t kind = context_.pendingTransaction.amount >= 0 ? u'I' : u'E';
    // A desktop program writes the class after "/"; a category of the whole name is the store's own.
    const std::u16string_view whole = cutText(value, maxFullNameLength);
    if (const auto known = categoryKeys_.find(whole); known != categoryKeys_.end())
        return {{}, kind, known->second};
    const Category* category = target_.categoryNamed(whole);
    if (!category) {
        const std::u16string_view name = whole.substr(0, std::min(whole.find(u'/'), whole.size()));
        category = target_.categoryNamed(name);
        if (!category)
            return {std::u16string(name), kind};
    }
    categoryKeys_.emplace(whole, category->key);
    return {{}, kind, category->key};
}

RecordKey QifReader::categoryNamed(const NamedCategory& named)
{
    if (named.key != 0)
        return named.key;
    if (const Category* category = target_.categoryNamed(named.fullName))
        return category->key;
    if (named.fullName.empty())
        return 0; // no category is made up for a line that names none
    Category& created = context_.pendingCategory;
    created = Category{};
    created.fullName = named.fullName;
    created.kind = named.kind;
    if (target_.addCategory(created))
        ++result_.categories;
    return created.key;
}

const Account* QifReader::transferAccountNamed(std::u16string_view name)
{
    const std::u16string_view cut = cutText(name);
    if (cut.empty())
        return nullptr;
    if (const Account* other = target_.accountNamed(cut))
        return other;
    Account created;
    created.name = std::u16string(cut);
    created.typeCode = bankTypeCode;
    created.flags = flag_;
    if (!target_.addAccount(created))
        return nullptr;
    ++result_.accounts;
    transferAccounts_.push_back(created.id);
    return target_.accountNamed(created.name);
}

bool QifReader::redate()
{
    const char16_t device = deviceDateOrder();
    const char16_t order = dateOrder_.chosen(device);
    result_.dateOrder = order;
    if (order == device)
        return true;
    for (const DatedRecord& dated : datedTransactions_) {
        if (!target_.redateTransaction(dated.where, dateValue(dated.parts, order)))
            return false;
    }
    for (const DatedRecord& dated : datedAccounts_) {
        if (!target_.redateAccount(RecordId(dated.where), dateValue(dated.parts, order)))
            return false;
    }
    return true;
}

Amount QifReader::amountOf(std::u16string_view value)
{
    const char16_t separator = regionalSettings().thousandsSeparator;
    // Most amounts hold no digit-group separator and are read as they stand, without a copy.
    if (value.size() <= maxAmountTextLength && value.find(separator) == std::u16string_view::npos) {
        amountText_ = value;
    } else {
        context_.scratch = qifAmountText(value, separator);
        amountText_ = context_.scratch;
    }
    return ParseAmount(amountText_);
}

const QifReader::DateReading& QifReader::dateReading(std::u16string_view value)
{
    if (const auto known = dateReadings_.find(value); known != dateReadings_.end())
        return known->second;
    DateReading reading;
    reading.parts = qifDateParts(value);
    if (reading.parts) {
        // Noting the same date again would change nothing: the choice keeps only bounds.
        dateOrder_.note(*reading.parts);
        reading.fitsAnOrder = qifDateOrdersFitting(*reading.parts) != 0;
        reading.inDeviceOrder = dateValue(*reading.parts, deviceDateOrder());
    }
    return dateReadings_.emplace(value, reading).first->second;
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
        if (!transactionDate_ && !splitSeen_) {
            const DateReading& reading = dateReading(value);
            if (reading.fitsAnOrder)
                transactionDate_ = reading.parts;
            t.date = transactionDate_ ? reading.inDeviceOrder : 0;
        }
        break;
    case u'T': {
        const Amount amount = amountOf(value);
        const bool nonFinite = namesNonFiniteAmount(amountText_);
        amountRead_ = startsAsAmount(amountText_) || nonFinite;
        tooLarge_ = tooLarge_ || (amountRead_ && (nonFinite || !IsStorableAmount(amount)));
        t.amount = storableOrZero(amount);
        break;
    }
    case u'P':
        payee_ = cutText(value);
        break;
    case u'N':
        if (block_ == QifBlock::Investment && isInvestmentAction(value))
            investmentRecord_ = true;
        else
            reference_ = cutText(value);
        break;
    case u'Y':
    case u'I':
    case u'Q':
    case u'O':
        // A security, its price, a quantity of shares or a commission.
        if (block_ != QifBlock::Investment)
            return false;
        investmentRecord_ = true;
        break;
    case u'C':
        if (!value.empty())
            t.status = value.front();
        break;
    case u'L':
        category_.reset();
        transferName_.reset();
        if (!value.empty() && value.front() == u'[') {
            // The name ends at the last "]", before any class a desktop program added after it.
            std::u16string_view name = value.substr(1);
            transferName_ = std::u16string(name.substr(0, std::min(name.rfind(u']'), name.size())));
        } else {
            category_ = namedCategory(value);
        }
        break;
    case u'S':
        splitSeen_ = true;
        // A split line naming an account ("[Name]") or nothing has no category.
        if (!value.empty() && value.front() != u'[')
            splitCategory_ = namedCategory(value);
        break;
    case u'$': {
        const Amount amount = amountOf(value);
        tooLarge_ = tooLarge_ || !IsStorableAmount(amount) || namesNonFiniteAmount(amountText_);
        context_.pendingSplit.amount = storableOrZero(amount);
        // Lines are numbered in file order, as the split editor numbers them, so that they keep
        // their order through every later load.
        context_.pendingSplit.line = std::uint32_t(context_.splits.Count() + 1);
        context_.splits.Append(context_.pendingSplit);
        splitCategories_.push_back(std::move(splitCategory_));
        context_.pendingSplit = Split{};
        splitCategory_.reset();
        break;
    }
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
    case u'/': {
        const DateReading& reading = dateReading(value);
        accountDate_ = reading.parts;
        a.balanceDate = reading.inDeviceOrder;
        break;
    }
    case u'$':
        a.balance = storableOrZero(amountOf(value));
        break;
    case u'L':
        a.creditLimit = storableOrZero(amountOf(value));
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
