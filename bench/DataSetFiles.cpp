/*
 * Writes the register of a loaded store as text, either as a ledger journal or as CSV. Both
 * writers walk the entries in register order, pass over those with id 0 and end in a shared check
 * that turns a failed stream into an exception. The journal looks up account and category names by
 * id, while the CSV carries the stored keys.
 */
#include "bench/DataSetFiles.h"

#include "platform/sys/LocalTime.h"
#include "platform/sys/TextConversion.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace qm::bench {
namespace {

// Stream errors stick, so this one check after the flush also covers a failed open and the writes
// before it.
void finish(std::ofstream& out, const std::filesystem::path& file)
{
    out.flush();
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace

void writeLedgerJournal(RecordStore& store, const std::filesystem::path& file)
{
    std::ofstream out(file);
    const auto accountName = [&](RecordId id) {
        const Account* a = store.accounts().FindById(id);
        return "Accounts:" + (a ? sys::toUtf8(a->name) : std::string("Unknown"));
    };
    for (const Transaction& t : store.registerTable().entries()) {
        // Of a pair with -50 and +50, the +50 half is passed over.
        if (t.id == 0 || (t.partnerId != 0 && t.amount > 0))
            continue; // a transfer is written once, from its paying half
        const std::optional<sys::LocalTime> day = sys::toLocalTime(TimeFromDate(t.date));
        const Category* category = store.categories().FindById(t.categoryId);
        // A transfer names the other account; an entry whose category is not found still needs a
        // second posting, so it gets Categories:None.
        const std::string other = t.partnerId != 0 ? accountName(t.transferAccountId)
                                  : category       ? "Categories:" + sys::toUtf8(category->fullName)
                                                   : std::string("Categories:None");
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", t.amount);
        // The second posting has no amount, which makes ledger balance it: -12.50 on the account
        // puts 12.50 on the other side.
        out << day->year << '/' << day->month << '/' << day->day << ' ' << sys::toUtf8(t.payee.str()) << "\n    "
            << accountName(t.accountId) << "  " << amount << "\n    " << other << "\n\n";
    }
    finish(out, file);
}

void writeRegisterCsv(RecordStore& store, const std::filesystem::path& file)
{
    std::ofstream out(file);
    out << "date,account,transfer,category,payee,amount,status,reference\n";
    for (const Transaction& t : store.registerTable().entries()) {
        if (t.id == 0)
            continue;
        out << t.date << ',' << t.accountKey << ',' << t.transferAccountKey << ',' << t.categoryKey << ",\""
            << sys::toUtf8(t.payee.str()) << "\"," << t.amount << ',' << char(t.status) << ",\""
            << sys::toUtf8(t.reference.str()) << "\"\n";
    }
    finish(out, file);
}

} // namespace qm::bench
