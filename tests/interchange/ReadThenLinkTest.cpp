// A program killed after a read has landed but before the reload that links the transfer halves:
// the next start links every pair once, in one batch, and a start after that finds them linked
// and writes nothing.

#include "interchange/QifReader.h"

#include "platform/objectstore/ObjectStore.h"
#include "store/RecordStore.h"
#include "tests/support/StoreFixture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

using namespace qm;
using namespace qm::interchange;

namespace {

// The account list, then three transfers between Checking and Savings, each half in its own
// account's register; two of them alike, so that each half must find a partner of its own.
constexpr const char* transfers = "!Account\r\nNChecking\r\nTBank\r\n^\r\nNSavings\r\nTBank\r\n^\r\n"
                                  "!Account\r\nNChecking\r\nTBank\r\n^\r\n!Type:Bank\r\n"
                                  "D6/1'10\r\nT-50.00\r\nL[Savings]\r\n^\r\n"
                                  "D6/1'10\r\nT-50.00\r\nL[Savings]\r\n^\r\n"
                                  "D6/2'10\r\nT-7.00\r\nL[Savings]\r\n^\r\n"
                                  "!Account\r\nNSavings\r\nTBank\r\n^\r\n!Type:Bank\r\n"
                                  "D6/1'10\r\nT50.00\r\nL[Checking]\r\n^\r\n"
                                  "D6/2'10\r\nT7.00\r\nL[Checking]\r\n^\r\n"
                                  "D6/1'10\r\nT50.00\r\nL[Checking]\r\n^\r\n";

class OpenedStore {
public:
    explicit OpenedStore(const std::filesystem::path& folder)
        : volume_(objectstore::Volume::open(folder).volume), session_(qm::testing::dateOf(2010, 6, 30)), store_(*volume_, session_)
    {
        store_.OpenAll();
    }
    RecordStore& store() { return store_; }

private:
    std::unique_ptr<objectstore::Volume> volume_;
    SessionState session_;
    RecordStore store_;
};

// Each transaction's key with its partner's key, as stored.
std::map<RecordKey, RecordKey> partnerKeys(RecordStore& store)
{
    std::map<RecordKey, RecordKey> pairs;
    for (const Transaction& t : store.registerTable().entries())
        if (t.id != 0)
            pairs[t.key] = t.partnerKey;
    return pairs;
}

std::string bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(ReadThenLink, AStoreKilledBetweenAReadAndItsLinkOpensAndLinksOnce)
{
    qm::testing::ScopedRegionalSettings settings("0", ",");
    qm::testing::TemporaryFolder folder;
    const auto file = folder.path() / "in.qif";
    std::ofstream(file, std::ios::binary) << transfers;
    const auto data = folder.path() / "data";

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        OpenedStore opened(data);
        opened.store().Refresh(Reload::Yes);
        QifContext context;
        QifReader(opened.store(), context).read(file, syncAccepted, QifEncoding::Bytes8);
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    std::map<RecordKey, RecordKey> linked;
    {
        OpenedStore opened(data);
        // What the read left: six halves, none linked yet.
        opened.store().LoadTransactions(opened.store().registerTable(), registerFlagMask);
        const std::map<RecordKey, RecordKey> unlinked = partnerKeys(opened.store());
        ASSERT_EQ(unlinked.size(), 6u);
        for (const auto& [key, partner] : unlinked)
            EXPECT_EQ(partner, 0u);

        opened.store().Refresh(Reload::Yes);
        linked = partnerKeys(opened.store());
        for (const auto& [key, partner] : linked) {
            ASSERT_NE(partner, 0u) << key;
            EXPECT_EQ(linked[partner], key) << key;
            const Transaction* t = opened.store().registerTable().FindByKey(key);
            const Transaction* p = opened.store().registerTable().FindByKey(partner);
            EXPECT_EQ(t->amount, -p->amount) << key;
            EXPECT_EQ(t->partnerId, p->id) << key;
        }
        EXPECT_DOUBLE_EQ(opened.store().accounts().FindByName(u"Savings")->totalAll, 107);
    }
    const std::string afterLinking = bytesOf(data / "store.sqlite");
    {
        // The links were stored; the start after finds nothing left to link.
        OpenedStore opened(data);
        opened.store().LoadTransactions(opened.store().registerTable(), registerFlagMask);
        EXPECT_EQ(partnerKeys(opened.store()), linked);
        opened.store().Refresh(Reload::Yes);
        EXPECT_EQ(partnerKeys(opened.store()), linked);
    }
    EXPECT_EQ(bytesOf(data / "store.sqlite"), afterLinking);
}
