// libFuzzer target for the whole QIF reader over a real store. The first input byte picks the
// encoding (bit 0), the flag (bit 1: imported or restored), the date order (bits 2-3) and the
// digit-group separator (bit 4: "," or "."); the rest is the file.
//
// Each input is read inside a store batch that is never committed, so every input starts from the
// same store: an account, two categories and a split transaction that the reader must leave
// exactly as they are. The writer then writes what was read, in both encodings.

#include "interchange/QifReader.h"
#include "interchange/QifWriter.h"

#include "tests/support/StoreFixture.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace qm;
using namespace qm::interchange;

namespace {

struct World {
    qm::testing::StoreFixture fixture;
    QifContext context;
    Account account;
    Category category;
    Transaction transaction;
    Split line;
};

World& world()
{
    static World* w = [] {
        auto* made = new World;
        qm::testing::StoreFixture& f = made->fixture;
        f.addAccount(u"Savings", u"Bank");
        f.addCategory(u"Food", u'E');
        f.addCategory(u"Food:Lunch", u'E');
        f.addTransaction(qm::testing::StoreFixture::NewTransaction(u"Savings", Today(), -12.5)
                             .withPayee(u"Baker")
                             .withCategory(u"Food")
                             .withSplits({{u"Food:Lunch", -12.5}}));
        RecordStore& store = *f.store;
        store.Refresh(Reload::Yes);
        made->account = *store.accounts().FindByName(u"Savings");
        made->category = *store.categories().FindByFullName(u"Food:Lunch");
        made->transaction = store.registerTable().At(0);
        made->line = store.allSplits().At(0);
        return made;
    }();
    return *w;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkUntouched(World& w)
{
    RecordStore& store = *w.fixture.store;
    const Account* a = store.accounts().FindById(w.account.id);
    check(a && a->name == w.account.name && a->typeCode == w.account.typeCode && a->description.empty()
          && a->flags == w.account.flags && a->key == w.account.key);
    const Category* c = store.categories().FindById(w.category.id);
    check(c && c->fullName == w.category.fullName && c->kind == w.category.kind && c->flags == w.category.flags
          && c->key == w.category.key);
    const Transaction* t = store.registerTable().FindById(w.transaction.id);
    check(t && t->key == w.transaction.key && t->amount == w.transaction.amount && t->date == w.transaction.date
          && std::u16string_view(t->payee) == std::u16string_view(w.transaction.payee) && t->accountKey == w.transaction.accountKey
          && t->categoryKey == w.transaction.categoryKey && t->splitCount == 1 && t->flags == w.transaction.flags);
    SplitList lines;
    store.allSplits().CollectFor(w.transaction.key, lines);
    check(lines.Count() == 1 && lines.At(0).categoryKey == w.line.categoryKey && lines.At(0).amount == w.line.amount);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    World& w = world();
    const QifEncoding encoding = (data[0] & 1) ? QifEncoding::Utf16 : QifEncoding::Bytes8;
    const std::uint32_t flag = (data[0] & 2) ? syncImported : syncAccepted;
    setenv("QUORVEL_MONEY_DATE_ORDER", std::to_string((data[0] >> 2) & 3).c_str(), 1);
    setenv("QUORVEL_MONEY_THOUSANDS_SEP", (data[0] & 16) ? "." : ",", 1);
    ReadRegionalSettings();

    RecordStore& store = *w.fixture.store;
    const auto input = w.fixture.folder / "input.qif";
    std::ofstream(input, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    {
        RecordStore::Batch never(store);
        QifReader(store, w.context).read(input, flag, encoding);
        store.Refresh(Reload::Yes);
        checkUntouched(w);
        QifWriter writer(store, w.context);
        writer.write(w.fixture.folder / "out.qif", allAccountsId, registerFlagMask, QifEncoding::Bytes8);
        writer.write(w.fixture.folder / "out.uqif", allAccountsId, registerFlagMask | syncImported, QifEncoding::Utf16);
    }
    checkUntouched(w);
    check(store.registerTable().Count() == 1);
    return 0;
}
