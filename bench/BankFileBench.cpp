// The same 100,000 bank transactions as a QIF, an OFX and a CSV file, each read through the one
// way in (content told, read, held in the holding area, tables brought up to date) into an empty
// store, in the same run: the OFX and CSV reads are judged as ratios to the QIF read.

#include "bench/QifStoreBench.h"
#include "interchange/FileImport.h"
#include "platform/testing/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

using namespace qm;
using namespace qm::interchange;

namespace {

constexpr int transactionCount = 100'000;

struct Generated {
    int year, month, day;
    long long cents;
    std::string payee;
    std::string reference;
    std::string fitid;
};

// The same i gives the same record in every run, so the three files hold identical transactions.
// For i = 99,999, dayIndex is 2499: year 2015 + 7, month 1 + 89 % 12 = 6, day 1 + 7 = 8, so 8 June
// 2022. The amount is -142,082 cents, the payee "Payee 249" and the reference "100999".
Generated generated(int i)
{
    const int dayIndex = i / 40; // forty a day, over about seven years
    // A year here has twelve months of 28 days, 336 in all, so no date needs a check against the
    // length of its month. The 1 + keeps the amount from being zero: it runs from -1 to -250,000
    // cents. The fitid differs for each i, so no two transactions share one.
    Generated g{2015 + dayIndex / 336, 1 + dayIndex / 28 % 12, 1 + dayIndex % 28, -(1 + (i * 7919LL) % 250'000),
                "Payee " + std::to_string(i % 750), i % 9 == 0 ? std::to_string(1000 + i) : "",
                "2015" + std::to_string(900'000'000 + i)};
    // Every thirteenth record becomes income, three times the size: i = 13 turns -102,948 cents
    // into 308,844.
    if (i % 13 == 0)
        g.cents = -g.cents * 3;
    return g;
}

std::string amountText(long long cents, char mark)
{
    char text[32];
    // The sign is written on its own because integer division would lose it for small amounts: -5
    // / 100 is 0, yet -5 cents must come out as "-0.05".
    std::snprintf(text, sizeof text, "%s%lld%c%02lld", cents < 0 ? "-" : "", (cents < 0 ? -cents : cents) / 100, mark,
                  (cents < 0 ? -cents : cents) % 100);
    return text;
}

std::string twoDigits(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// The three files, written once per run into a folder of their own.
const std::filesystem::path& fileOf(ImportFileKind kind)
{
    // The first call, for whichever kind, writes all three files, and later calls only pick a
    // path. The streams are closed as the lambda returns, so the files are complete before a path
    // is handed out. The inner static keeps the folder on disk after the lambda has ended.
    static const std::filesystem::path folder = [] {
        static const qm::testing::TemporaryFolder files;
        const std::filesystem::path f = files.path();
        std::ofstream qif(f / "bank.qif", std::ios::binary);
        std::ofstream ofx(f / "bank.ofx", std::ios::binary);
        std::ofstream csv(f / "bank.csv", std::ios::binary);
        qif << "!Type:Bank\r\n";
        ofx << "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nCHARSET:1252\r\n\r\n<OFX>\r\n<BANKMSGSRSV1>\r\n"
               "<STMTTRNRS>\r\n<TRNUID>1\r\n<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<STMTRS>\r\n"
               "<CURDEF>EUR\r\n<BANKACCTFROM>\r\n<BANKID>10020030\r\n<ACCTID>4711\r\n<ACCTTYPE>CHECKING\r\n"
               "</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<DTSTART>20150101\r\n<DTEND>20230101\r\n";
        csv << "Date;Payee;Reference;Amount\r\n";
        for (int i = 0; i < transactionCount; ++i) {
            const Generated g = generated(i);
            const std::string day = twoDigits(g.day), month = twoDigits(g.month), year = std::to_string(g.year);
            // Each format has its own order of the date: 8 June 2022 is 06/08/2022 in the QIF
            // file, 20220608 in the OFX file and 08.06.2022 in the CSV file.
            qif << "D" << month << "/" << day << "/" << year << "\r\nT" << amountText(g.cents, '.') << "\r\nP"
                << g.payee << "\r\n";
            if (!g.reference.empty())
                qif << "N" << g.reference << "\r\n";
            qif << "^\r\n";
            ofx << "<STMTTRN>\r\n<TRNTYPE>" << (g.cents < 0 ? "DEBIT" : "CREDIT") << "\r\n<DTPOSTED>" << year << month
                << day << "120000[-5:EST]\r\n<TRNAMT>" << amountText(g.cents, '.') << "\r\n<FITID>" << g.fitid
                << "\r\n<NAME>" << g.payee << "\r\n";
            if (!g.reference.empty())
                ofx << "<CHECKNUM>" << g.reference << "\r\n";
            ofx << "</STMTTRN>\r\n";
            // A missing reference leaves an empty field here, so that the amount stays in the
            // fourth column; the other two formats leave the whole line out.
            csv << day << "." << month << "." << year << ";" << g.payee << ";" << g.reference << ";"
                << amountText(g.cents, ',') << "\r\n";
        }
        ofx << "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>0.00\r\n<DTASOF>20230101\r\n</LEDGERBAL>\r\n</STMTRS>\r\n"
               "</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
        return f;
    }();
    static const std::filesystem::path qif = folder / "bank.qif", ofx = folder / "bank.ofx", csv = folder / "bank.csv";
    return kind == ImportFileKind::Qif ? qif : kind == ImportFileKind::Ofx ? ofx : csv;
}

// Only importFile is timed. The path is fetched before the loop, which keeps the writing of the
// files out of the figures, and each round builds and destroys its store with the clock paused.
void BM_BankFileIntoHolding(benchmark::State& state, ImportFileKind kind)
{
    const std::filesystem::path& path = fileOf(kind);
    std::size_t held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<bench::ScratchStore>();
        Account checking;
        checking.name = u"Checking";
        checking.typeCode = u"Bank";
        target->store().AddAccount(checking, SortAccounts::Yes);
        ImportChoices choices;
        choices.statements.named = checking.id;
        state.ResumeTiming();
        const FileImport read = importFile(target->store(), path, choices);
        state.PauseTiming();
        // The kind is compared too, since a file taken for another format would be timed under the
        // wrong name.
        if (read.outcome != FileImport::Outcome::Imported || read.kind != kind)
            state.SkipWithError("the file did not import as its kind");
        // Counted before the reset, which destroys the store along with its table.
        held = target->store().importTable().Count();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["transactions"] = double(held);
    state.counters["bytes"] = double(std::filesystem::file_size(path));
}

} // namespace

BENCHMARK_CAPTURE(BM_BankFileIntoHolding, Qif, ImportFileKind::Qif)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_BankFileIntoHolding, Ofx, ImportFileKind::Ofx)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_BankFileIntoHolding, Csv, ImportFileKind::Csv)->Unit(benchmark::kMillisecond)->Iterations(3);
