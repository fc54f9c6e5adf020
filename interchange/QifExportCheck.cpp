// The read-back runs the whole reader, which decides every record as an import would, into a
// target that only counts: it keeps the names of the accounts and categories, which decide how
// later lines read, and of each transaction only its account and amount.

#include "interchange/QifExportCheck.h"

#include "interchange/QifContext.h"
#include "interchange/QifReadTarget.h"
#include "interchange/QifReader.h"
#include "interchange/QifValueForms.h"
#include "interchange/QifWriter.h"
#include "store/TextCompare.h"
#include "store/TextHash.h"

#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qm::interchange {

namespace {

// The type codes whose "!Type:" block the reader reads as a register: an investment register's
// records as the writer writes them (no investment action) and a bare "!Type:" included.
bool readsBackAsRegister(std::u16string_view typeCode)
{
    static constexpr std::array<std::u16string_view, 9> registers{u"Bank",  u"Cash",  u"CCard", u"Oth A", u"Oth L",
                                                                  u"Asset", u"Port",  u"Invst", u""};
    for (std::u16string_view code : registers)
        if (equalNoCase(typeCode, code))
            return true;
    return false;
}

std::int64_t centsOf(Amount amount) { return std::llround(amount * 100.0); }

// Records found by name as the store's tables find them (Positions: accounts by exact name,
// categories without regard to case); each keeps its place, so that what it hands out stays valid
// while more are added.
template <typename Record, typename Positions>
class NamedRecords {
public:
    const Record* find(std::u16string_view name) const
    {
        const auto found = places_.find(name);
        return found == places_.end() ? nullptr : &records_[found->second];
    }
    // The store's ids and keys start at 1; keys are told apart by kind, so each kind counts its own.
    void add(Record& record, const std::u16string& name)
    {
        record.id = RecordId(records_.size() + 1);
        record.key = RecordKey(record.id);
        places_.emplace(name, std::uint32_t(records_.size()));
        records_.push_back(record);
    }
    const Record& byKey(RecordKey key) const { return records_[std::size_t(key) - 1]; }
    Record& byId(RecordId id) { return records_[std::size_t(id) - 1]; }

private:
    std::deque<Record> records_;
    Positions places_;
};

// What a read of the file would store, counted per account name: nothing is kept of a
// transaction but its account and amount, and nothing is written anywhere.
class TallyTarget final : public QifReadTarget {
public:
    const ExportFigures& figures() const { return figures_; }

    std::unique_ptr<Batch> beginBatch() override { return std::make_unique<Counted>(); }
    const Account* accountNamed(std::u16string_view name) override { return accounts_.find(name); }
    bool addAccount(Account& record) override
    {
        accounts_.add(record, record.name);
        return true;
    }
    bool replaceAccount(Account& record) override
    {
        accounts_.byId(record.id) = record;
        return true;
    }
    const Category* categoryNamed(std::u16string_view fullName) override { return categories_.find(fullName); }
    bool addCategory(Category& record) override
    {
        categories_.add(record, record.fullName);
        return true;
    }
    std::optional<std::size_t> addTransaction(Transaction& record, const SplitList&, std::u16string_view,
                                              std::u16string_view) override
    {
        // The tally of the account named last, found again only when the account changes.
        if (!tally_ || record.accountKey != tallyKey_) {
            tally_ = &figures_[record.accountKey != 0 ? accounts_.byKey(record.accountKey).name : std::u16string()];
            tallyKey_ = record.accountKey;
        }
        ExportTally& tally = *tally_;
        ++tally.transactions;
        tally.cents += centsOf(record.amount);
        return transactions_++;
    }
    // The figures do not depend on dates.
    bool redateTransaction(std::size_t, CalendarDate) override { return true; }
    bool redateAccount(RecordId, CalendarDate) override { return true; }

private:
    // Counting cannot fail: every batch lands.
    struct Counted final : Batch {
        bool commit() override { return true; }
    };

    NamedRecords<Account, PositionByName> accounts_;
    NamedRecords<Category, PositionByNameNoCase> categories_;
    ExportFigures figures_;
    ExportTally* tally_ = nullptr;
    RecordKey tallyKey_ = 0;
    std::size_t transactions_ = 0;
};

} // namespace

ExportFigures figuresToExport(RecordStore& store, RecordId account, std::uint32_t mask)
{
    const bool allAccounts = account == allAccountsId;
    // Account ids to the tallies of their names, for the accounts the writer writes and the check
    // compares (a map's entries stay where they are).
    ExportFigures figures;
    std::unordered_map<RecordId, ExportTally*> compared;
    AccountTable& accounts = store.accounts();
    for (std::size_t i = 0; i < accounts.Count(WithAll::No); ++i) {
        const Account& a = *accounts.EntryAt(i, WithAll::No);
        if ((allAccounts || a.id == account) && readsBackAsRegister(a.typeCode))
            compared.emplace(a.id, &figures[allAccounts ? a.name : std::u16string()]);
    }
    for (const Transaction& t : store.registerTable().entries()) {
        if (t.id == 0 || (t.flags & mask) == 0)
            continue;
        auto found = compared.find(t.accountId);
        if (found == compared.end())
            continue;
        ExportTally& tally = *found->second;
        ++tally.transactions;
        // In cents as the file spells the amount, read as the reader reads it.
        tally.cents += centsOf(qifAmountValue(FormatAmount(t.amount)));
    }
    // An account without a transaction to write has no block to read back.
    std::erase_if(figures, [](const auto& entry) { return entry.second.transactions == 0; });
    return figures;
}

ExportFigures figuresInFile(const std::filesystem::path& path)
{
    TallyTarget tally;
    QifContext context;
    if (!QifReader(tally, context).read(path, syncAccepted, QifEncoding::Bytes8).landed)
        return {};
    return tally.figures();
}

bool exportReadsBack(RecordStore& store, const std::filesystem::path& path, RecordId account, std::uint32_t mask)
{
    const ExportFigures meant = figuresToExport(store, account, mask);
    if (meant.empty())
        return true; // nothing the check could count
    const ExportFigures read = figuresInFile(path);
    for (const auto& [name, tally] : meant) {
        auto found = read.find(name);
        if (found == read.end() || !(found->second == tally))
            return false;
    }
    return true;
}

ExportOutcome exportChecked(RecordStore& store, const std::filesystem::path& path, RecordId account, std::uint32_t mask)
{
    bool asMeant = true;
    QifContext context;
    const bool written = QifWriter(store, context).write(path, account, mask, QifEncoding::Bytes8,
                                                         [&](const std::filesystem::path& partial) {
                                                             asMeant = exportReadsBack(store, partial, account, mask);
                                                             return asMeant;
                                                         });
    if (written)
        return ExportOutcome::Exported;
    return asMeant ? ExportOutcome::NotWritten : ExportOutcome::NotAsMeant;
}

} // namespace qm::interchange
