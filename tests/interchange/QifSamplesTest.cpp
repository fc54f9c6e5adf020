// Real QIF files of desktop finance programs, read from the shared sample folder beside the
// project when it is there (the files are not part of the project). They must import completely:
// LF-only files, files without a final line end, and 8-bit text in Windows-1252.

#include "interchange/QifReader.h"

#include "platform/sys/TextConversion.h"
#include "tests/interchange/StoreDump.h"
#include "tests/support/QifSamples.h"
#include "tests/support/StoreFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace qm;
using namespace qm::interchange;

namespace {

using qm::testing::qifSamplesFolder;

// Each test calls read() with a file name relative to the sample folder and then checks the store
// it returns. result_ holds the figures that the store does not show.
class QifSamples : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp() keeps the test body from running, so a machine without the folder
        // reports skipped tests, not failed ones.
        if (!std::filesystem::is_directory(qifSamplesFolder()))
            GTEST_SKIP() << "no sample folder at " << qifSamplesFolder();
    }

    // The reference points into fixture_, so it is valid only until the next read() or the end of
    // the test. A date order of "0" is the default; the day-first test passes "1".
    RecordStore& read(const std::string& file, const std::string& dateOrder = "0")
    {
        settings_.emplace(dateOrder, ",");
        // Emplacing again destroys the previous store, so a test that reads several files starts
        // each one with a new fixture and counts do not add up.
        fixture_.emplace();
        QifContext context;
        result_ = QifReader(*fixture_->store, context).read(qifSamplesFolder() / file, syncAccepted, QifEncoding::Bytes8);
        fixture_->store->Refresh(Reload::Yes);
        return *fixture_->store;
    }

    QifReadResult result_;

    // Declared before fixture_ and so destroyed after it: the settings outlast the store that was
    // filled under them.
    std::optional<qm::testing::ScopedRegionalSettings> settings_;
    std::optional<qm::testing::StoreFixture> fixture_;
};

} // namespace

TEST_F(QifSamples, LfFileWithoutFinalLineEndKeepsItsLastRecord)
{
    RecordStore& store = read("ccavanaugh__jgnash/bank1.qif");
    // The whole dump is compared, so a lost last record, an extra one or a changed field fails
    // alike.
    EXPECT_EQ(qm::testing::dumpStore(store), "category Default kind=0 flags=0\n"
                                             "transaction - 2011-02-22 30.00 payee=PAYMENT ref=1 flags=4\n"
                                             "transaction - 2011-03-03 -140.00 payee=WALLY-WORLD ref=2 flags=4\n"
                                             "transaction - 2011-03-03 -51.50 payee=EAT A LOT ref=3 flags=4\n"
                                             "transaction - 2011-03-15 -5.25 payee=ZOO ref=4 flags=4\n"
                                             "transaction - 2011-03-15 -1.99 payee=SNACK BAR ref=5 flags=4\n"
                                             "transaction - 2011-03-15 2.00 payee=SNACK BAR flags=4\n");
}

TEST_F(QifSamples, DayFirstDatesAndDigitGroups)
{
    RecordStore& store = read("jemmyw__Qif/3_records_separator.qif", "1");
    EXPECT_EQ(qm::testing::dumpStore(store), "category Credit kind=I flags=0\n"
                                             "category Debit kind=E flags=0\n"
                                             "category Default kind=0 flags=0\n"
                                             "transaction - 2010-01-01 -1010.00 payee=Description category=Debit flags=4\n"
                                             "transaction - 2010-06-01 -30020.00 payee=Description category=Debit flags=4\n"
                                             "transaction - 2010-12-29 30.00 payee=Description category=Credit flags=4\n");
}

TEST_F(QifSamples, WholeRegisters)
{
    struct Case {
        const char* file;
        std::size_t transactions;
    };
    const Case cases[] = {
        {"Gnucash__gnucash/canada.qif", 5},     // CR LF
        {"Gnucash__gnucash/cbb-export.qif", 9}, // LF only
        {"Gnucash__gnucash/web.qif", 7},        // LF only
        {"jemmyw__Qif/quicken_non_investement_account_with_account_block.qif", 3},
    };
    // Five transactions and then nine are expected as 5 and 9, not 14, because read() replaces the
    // store each time.
    for (const Case& c : cases)
        EXPECT_EQ(read(c.file).registerTable().Count(), c.transactions) << c.file;
}

TEST_F(QifSamples, WindowsAnsiText)
{
    RecordStore& store = read("spmason__qif2json/windows-1252.qif");
    // The pound, trade mark and euro signs are the bytes A3, 99 and 80 in Windows-1252. The last
    // two are control codes in Latin-1, so decoding the file as Latin-1 would fail here.
    EXPECT_EQ(qm::testing::dumpStore(store),
              "category Default kind=0 flags=0\n"
              "transaction - 2010-03-03 -379.00 payee=SOME \u00A3$\u2122\u20AC CHARACTERS flags=4\n");
}

// Every record of these registers carries an investment action: none is a transaction of the
// account, and the read counts them all as skipped.
TEST_F(QifSamples, DesktopInvestmentTradesAreSkippedAndCounted)
{
    const struct {
        const char* file;
        std::size_t trades;
    } cases[] = {{"Gnucash__gnucash/swipe.qif", 11}, {"Gnucash__gnucash/every.qif", 164}};
    for (const auto& c : cases) {
        // This read() also sets result_, so it must come before the two checks below.
        EXPECT_EQ(read(c.file).registerTable().Count(), 0u) << c.file;
        EXPECT_TRUE(result_.landed) << c.file;
        EXPECT_EQ(result_.investmentSkipped, c.trades) << c.file;
    }
}

TEST_F(QifSamples, EveryFileReads)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(qifSamplesFolder())) {
        // The comparison is case-sensitive: a file ending in ".QIF" is passed over.
        if (entry.path().extension() != ".qif")
            continue;
        // read() puts the sample folder in front of the name, so the path is made relative to it
        // first.
        RecordStore& store = read(std::filesystem::relative(entry.path(), qifSamplesFolder()).string());
        // A file that yields no transactions, such as one of investment trades, passes without a
        // check in this loop; for it the test shows only that the read comes back.
        for (std::size_t i = 0; i < store.registerTable().Count(); ++i)
            EXPECT_EQ(store.registerTable().At(i).flags, syncAccepted) << entry.path();
    }
}
