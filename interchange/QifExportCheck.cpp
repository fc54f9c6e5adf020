// The read-back runs the whole reader, so it costs about what an import of the same file costs
// without the store file: the scratch store's volume is in memory and its tables are never
// loaded; the transactions are counted from the register entries the read appended.

#include "interchange/QifExportCheck.h"

#include "interchange/QifContext.h"
#include "interchange/QifReader.h"
#include "interchange/QifValueForms.h"
#include "interchange/QifWriter.h"
#include "platform/objectstore/MemoryVolume.h"
#include "store/TextCompare.h"

#include <array>
#include <cmath>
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

} // namespace

ExportFigures figuresToExport(RecordStore& store, RecordId account, std::uint32_t mask)
{
    const bool allAccounts = account == allAccountsId;
    // Account ids to names, for the accounts the writer writes and the check compares.
    std::unordered_map<RecordId, std::u16string> compared;
    AccountTable& accounts = store.accounts();
    for (std::size_t i = 0; i < accounts.Count(WithAll::No); ++i) {
        const Account& a = *accounts.EntryAt(i, WithAll::No);
        if ((allAccounts || a.id == account) && readsBackAsRegister(a.typeCode))
            compared.emplace(a.id, allAccounts ? a.name : std::u16string());
    }
    ExportFigures figures;
    for (const Transaction& t : store.registerTable().entries()) {
        if (t.id == 0 || (t.flags & mask) == 0)
            continue;
        auto found = compared.find(t.accountId);
        if (found == compared.end())
            continue;
        ExportTally& tally = figures[found->second];
        ++tally.transactions;
        // In cents as the file spells the amount, read as the reader reads it.
        tally.cents += centsOf(qifAmountValue(FormatAmount(t.amount)));
    }
    return figures;
}

ExportFigures figuresInFile(const std::filesystem::path& path)
{
    objectstore::MemoryVolume volume;
    SessionState session(0);
    RecordStore scratch(volume, session);
    // Its tables are empty as they are; loading them would make the volume keep its orders.
    scratch.OpenAll();
    QifContext context;
    QifReader(scratch, context).read(path, syncAccepted, QifEncoding::Bytes8);
    ExportFigures figures;
    for (const Transaction& t : scratch.registerTable().entries()) {
        if (t.id == 0)
            continue;
        const Account* a = t.accountId != 0 ? scratch.accounts().FindById(t.accountId) : nullptr;
        ExportTally& tally = figures[a ? a->name : std::u16string()];
        ++tally.transactions;
        tally.cents += centsOf(t.amount);
    }
    return figures;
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
