// The writer follows the store's own orders: categories in the sorted view (parents right before
// their children, so that a reader can add each parent before its children), accounts and their
// transactions in storage and register order.

#include "interchange/QifWriter.h"

#include "interchange/QifTextStream.h"
#include "interchange/QifValueForms.h"
#include "platform/sys/ReplacementFile.h"

namespace qm::interchange {

namespace {

// How often a write tells how far it has come, in transactions.
constexpr std::uint64_t progressTransactions = 1024;

} // namespace

// The lines of one file, each built from its field letter and value.
class QifWriter::Lines {
public:
    // Keeps a reference only, so the stream must outlive this object; writeTo declares the stream
    // first for that reason.
    explicit Lines(QifTextStream& stream) : stream_(stream) {}

    void line(std::u16string_view text) { stream_.writeLine(text); }
    // Builds the line in line_, which later calls reuse, so value must not be a view into line_.
    // The letter N with the value Food goes out as NFood.
    void field(char16_t letter, std::u16string_view value)
    {
        line_.assign(1, letter);
        line_ += value;
        stream_.writeLine(line_);
    }
    void fieldUnlessEmpty(char16_t letter, std::u16string_view value)
    {
        if (!value.empty())
            field(letter, value);
    }

private:
    QifTextStream& stream_;
    std::u16string line_;
};

QifWriter::QifWriter(RecordStore& store, QifContext& context) : store_(store), context_(context) {}

bool QifWriter::write(const std::filesystem::path& path, RecordId account, std::uint32_t mask, QifEncoding encoding,
                      const sys::WrittenFileCheck& check)
{
    // writeTo's result is how a failed write reaches the replacement step; an empty lastError_
    // afterwards means success.
    lastError_ = sys::writeFileWhole(
        path, [&](std::FILE* file) { return writeTo(file, account, mask, encoding); },
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, check);
    return !lastError_;
}

bool QifWriter::writeTo(std::FILE* file, RecordId account, std::uint32_t mask, QifEncoding encoding)
{
    QifTextStream stream;
    stream.open(file, QifTextStream::Direction::Write, encoding, context_.ansiCodePage);
    Lines out(stream);
    const bool allAccounts = account == allAccountsId;
    AccountTable& accounts = store_.accounts();
    TransactionTable& transactions = store_.registerTable();
    // The cached date text lives in the shared context and depends on the device's date order,
    // either of which may have changed since the last write, so the first transaction of each file
    // formats its date anew.
    scratchDate_.reset();
    encoding_ = encoding;
    std::uint64_t toWrite = 0;
    std::uint64_t written = 0;
    // The extra pass over all entries is made only when somebody listens for progress.
    if (progress_) {
        for (const Transaction& t : transactions.entries())
            toWrite += t.id != 0 && (t.flags & mask) != 0 && (allAccounts || t.accountId == account);
    }

    // With the full list of accounts up front, every account name has appeared before the first
    // transfer line that refers to it. A file of one account carries neither categories nor
    // account blocks.
    if (allAccounts) {
        writeCategories(out);
        out.line(u"!Option:AutoSwitch");
        out.line(u"!Account");
        for (std::size_t i = 0; i < accounts.Count(WithAll::No); ++i)
            writeAccount(out, *accounts.EntryAt(i, WithAll::No));
        out.line(u"!Clear:AutoSwitch");
        out.line(u"!Option:AutoSwitch");
    }
    for (std::size_t i = 0; i < accounts.Count(WithAll::No); ++i) {
        const Account& a = *accounts.EntryAt(i, WithAll::No);
        if (!allAccounts && a.id != account)
            continue;
        // Repeats the account's block so that the transactions after it are tied to that account,
        // even when none is selected.
        if (allAccounts) {
            out.line(u"!Account");
            writeAccount(out, a);
        }
        // Filter sets the view that ViewAt reads below, so nothing called inside the loop, the
        // progress callback included, may filter this table again.
        const std::size_t selected = transactions.Filter(a.id, anyId, anyId, anyId, mask);
        if (selected > 0)
            out.line(u"!Type:" + a.typeCode);
        for (std::size_t k = 0; k < selected; ++k) {
            writeTransaction(out, *transactions.ViewAt(k));
            // With 2500 transactions this reports at 1024 and 2048; the call after the loop
            // reports the end.
            if (progress_ && ++written % progressTransactions == 0)
                progress_(written, toWrite);
        }
    }
    if (allAccounts)
        out.line(u"!Clear:AutoSwitch");
    // Closing writes out what is still buffered, so ferror must be asked afterwards or a failure
    // of the last bytes would go unseen.
    stream.close();
    if (progress_)
        progress_(toWrite, toWrite);
    return !std::ferror(file);
}

void QifWriter::writeCategories(Lines& out)
{
    CategoryTable& categories = store_.categories();
    for (std::size_t i = 0; i < categories.KindCount(u'A'); ++i) {
        const Category& c = *categories.KindAt(i, u'A');
        out.line(u"!Type:Cat");
        out.field(u'N', c.fullName);
        // The automatic "Default" category has kind 0; an 8-bit file spells that as a lone zero
        // byte, a backup as an empty line.
        if (c.kind != 0)
            out.line(std::u16string_view(&c.kind, 1));
        else
            out.line(encoding_ == QifEncoding::Bytes8 ? std::u16string_view(u"\0", 1) : u"");
        out.line(u"^");
    }
}

void QifWriter::writeAccount(Lines& out, const Account& account)
{
    out.fieldUnlessEmpty(u'N', account.name);
    out.fieldUnlessEmpty(u'D', account.description);
    out.fieldUnlessEmpty(u'T', account.typeCode);
    out.line(u"^");
}

void QifWriter::writeTransaction(Lines& out, const Transaction& t)
{
    AccountTable& accounts = store_.accounts();
    CategoryTable& categories = store_.categories();
    // Transactions with equal dates in a row share one conversion to local time. A date that
    // cannot be converted gives an empty text, and the D line is then the letter alone.
    if (scratchDate_ != t.date) {
        context_.scratch = qifDateText(t.date, regionalSettings().dateOrder);
        scratchDate_ = t.date;
    }
    out.field(u'D', context_.scratch);
    const std::u16string amount = FormatAmount(t.amount);
    out.field(u'T', amount);
    out.field(u'U', amount);
    out.fieldUnlessEmpty(u'P', t.payee);
    // A transfer takes precedence over the category: when its account is not found, no L line is
    // written at all.
    if (t.transferAccountId != 0) {
        if (const Account* other = accounts.FindById(t.transferAccountId))
            out.field(u'L', BracketedName(*other));
    } else if (const Category* category = categories.FindById(t.categoryId)) {
        out.field(u'L', category->fullName);
    }
    // A missing C line stands for the pending status.
    if (t.status != statusPending)
        out.field(u'C', std::u16string_view(&t.status, 1));
    out.fieldUnlessEmpty(u'N', t.reference);
    store_.allSplits().CollectFor(t.key, splitLines_);
    for (std::size_t s = 0; s < splitLines_.Count(); ++s) {
        const Split& line = splitLines_.At(s);
        // An S line and the $ line after it form a pair. Without a category, Utf16 keeps the pair
        // with a bare S, while Bytes8 skips both lines, so that the amount cannot attach itself to
        // the split before.
        if (const Category* category = categories.FindByKey(line.categoryKey))
            out.field(u'S', category->fullName);
        else if (encoding_ == QifEncoding::Utf16)
            out.line(u"S");
        else
            continue;
        out.field(u'$', FormatAmount(line.amount));
    }
    out.line(u"^");
}

} // namespace qm::interchange
