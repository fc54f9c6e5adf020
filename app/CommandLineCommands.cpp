// The command line's commands: a table of their names, operands and options, read before the
// store is opened (a wrong line changes nothing and exits 2), and one function each.

#include "app/CommandLineCommands.h"

#include "app/CommandTable.h"
#include "app/ProgressLine.h"
#include "app/StoreOpening.h"
#include "app/ReportTable.h"
#include "interchange/BackupRestore.h"
#include "interchange/FileImport.h"
#include "interchange/QifContext.h"
#include "interchange/QifEncoding.h"
#include "interchange/QifReader.h"
#include "interchange/QifWriter.h"
#include "interchange/ReadNotes.h"
#include "platform/objectstore/SafetyCopies.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextConversion.h"
#include "platform/sys/UserFile.h"
#include "store/RecordStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace qm::app {

namespace {

// --- backup, restore, export, import ---------------------------------------------------------

int backup(const Arguments& args)
{
    // A null store has already said why on standard error, so only the exit code is left to give.
    const std::unique_ptr<OpenStore> open = OpenStore::open();
    if (!open)
        return failed;
    const std::string& file = args.operands[0];
    std::error_code reason;
    // The lambda sets how long the progress line lives: its destructor wipes the line from the
    // terminal before fail() writes its message to the same standard error.
    const bool written = [&] {
        ProgressLine progress("Backing up to " + quoted(file));
        return interchange::writeBackup(open->store(), file, progress.report(), &reason);
    }();
    if (!written)
        return fail("the backup " + quoted(file) + " could not be written: " + sys::fileErrorReason(reason) + ".");
    // A written backup file is not enough for exit code 0: writtenBack() must succeed too, and it
    // gives its own reason when it does not.
    return open->writtenBack() ? done : failed;
}

// Turns each outcome of restoreBackup() but success into its own message and exit code 1. What was
// restored is printed last, after the write-back.
int restore(const Arguments& args)
{
    const std::string& file = args.operands[0];
    // A file that cannot be read is refused here before the store is opened, so a mistyped path
    // does not touch the data.
    const std::unique_ptr<OpenStore> open = OpenStore::openReading(file);
    if (!open)
        return failed;
    const interchange::RestoreResult restored = [&] {
        ProgressLine progress("Restoring " + quoted(file));
        return interchange::restoreBackup(open->store(), file, progress.report());
    }();
    // Each case but Restored returns, so the code after the switch can count on the restored
    // figures and on the name of the safety copy.
    switch (restored.outcome) {
    case interchange::RestoreOutcome::NotABackup:
        return fail(quoted(file) + " is not a backup that can be read. Nothing was changed.");
    case interchange::RestoreOutcome::NoSafetyCopy:
        return fail(restored.safetyCopy.error + " Nothing was changed.");
    case interchange::RestoreOutcome::Failed:
        // The store's reason is added only when there is one: with "disk full" the message reads:
        // could not be restored: disk full. Your data is as it was. Without it the colon is left
        // out too.
        return fail("the backup " + quoted(file) + " could not be restored"
                    + (restored.writeFailure.empty() ? std::string() : ": " + restored.writeFailure)
                    + ". Your data is as it was.");
    case interchange::RestoreOutcome::Restored:
        break;
    }
    // This comes before the success line, so that nobody reads "Restored" about data that did not
    // reach the store file.
    if (!open->writtenBack())
        return failed;
    std::printf("Restored %zu accounts, %zu categories and %zu transactions from %s; the data before is in the "
                "safety copy %s.\n",
                restored.read.accounts, restored.read.categories, restored.read.transactions, quoted(file).c_str(),
                restored.safetyCopy.copy.name.c_str());
    // The notes are UTF-16 inside the program and become UTF-8 for the terminal; without notes no
    // blank line is printed.
    if (const std::u16string notes = interchange::restoreNotes(restored.read); !notes.empty())
        std::printf("%s\n", sys::toUtf8(notes).c_str());
    return done;
}

// Whether the register holds a transaction of the account (or of any, allAccountsId) whose flags
// share a bit with mask: what the export screen's list shows.
bool hasTransactionsToExport(RecordStore& store, RecordId account, std::uint32_t mask)
{
    TransactionFilter filter;
    // The account condition is added only for a single account. For allAccountsId the filter's
    // accountId is filled in as well, but no condition asks for it.
    filter.conditions = account == allAccountsId ? filterFlags : filterFlags | filterAccount;
    filter.flagMask = mask;
    filter.accountId = account;
    const auto entries = store.registerTable().entries();
    // Entries with id 0 are passed over as not being transactions, as check() does. The search
    // stops at the first match, since only its existence matters.
    return std::any_of(entries.begin(), entries.end(), [&](const Transaction& t) { return t.id != 0 && filter.Matches(t); });
}

// Settles the account and the flag mask before the writer is given the file, so an unknown account
// or an empty selection ends the command without writing to FILE.
int exportQif(const Arguments& args)
{
    const std::unique_ptr<OpenStore> open = OpenStore::open();
    if (!open)
        return failed;
    RecordStore& store = open->store();
    RecordId account = allAccountsId;
    if (args.has("--account")) {
        const std::string name = args.option("--account", {});
        // The name arrives as UTF-8 and is converted to the UTF-16 form in which accounts are
        // looked up.
        const Account* found = store.accounts().FindByName(sys::fromUtf8(name));
        if (!found)
            return fail("there is no account named " + quoted(name) + ".");
        account = found->id;
    }
    const std::uint32_t mask = args.has("--modified-only") ? modifiedFlagMask : registerFlagMask;
    // As the export screen: an export of modified transactions when none is modified writes nothing.
    if (mask == modifiedFlagMask && !hasTransactionsToExport(store, account, mask))
        return fail("There is nothing to export. To export all, leave out --modified-only.");
    const std::string& file = args.operands[0];
    interchange::QifContext context;
    interchange::QifWriter writer(store, context);
    const bool written = [&] {
        ProgressLine progress("Exporting to " + quoted(file));
        // The report keeps a pointer to progress, which ends with this lambda, so the writer must
        // not write again afterwards; below it is asked only for its last error.
        writer.setProgress(progress.report());
        return writer.write(file, account, mask, interchange::QifEncoding::Bytes8);
    }();
    if (!written)
        return fail("the export " + quoted(file) + " could not be written: " + sys::fileErrorReason(writer.lastError())
                    + ".");
    return open->writtenBack() ? done : failed;
}

// The choices an import's options make; empty when they are taken, else what is wrong.
std::string importChoices(const Arguments& args, RecordStore& store, interchange::ImportChoices& choices)
{
    // The options are taken in turn and the first wrong one ends the function, which can leave
    // choices partly filled. The caller must drop them when the returned text is not empty.
    if (args.has("--account")) {
        const std::string name = args.option("--account", {});
        const Account* found = store.accounts().FindByName(sys::fromUtf8(name));
        if (!found)
            return "there is no account named " + quoted(name) + ".";
        choices.statements.named = found->id;
    }
    if (args.has("--new-accounts"))
        choices.statements.newAccounts = interchange::NewAccounts::Yes;
    interchange::CsvOptions& csv = choices.csv;
    // Each of the three CSV helpers puts its value into csv and returns an empty string, or
    // returns the complaint, which goes up unchanged to become the command's error.
    if (args.has("--columns"))
        if (std::string wrong = interchange::takeCsvColumns(args.option("--columns", {}), csv); !wrong.empty())
            return wrong;
    if (args.has("--date-format"))
        if (std::string wrong = interchange::takeCsvDateFormat(args.option("--date-format", {}), csv); !wrong.empty())
            return wrong;
    if (args.has("--decimal"))
        if (std::string wrong = interchange::takeCsvDecimal(args.option("--decimal", {}), csv); !wrong.empty())
            return wrong;
    csv.ignoreBalance = args.has("--ignore-balance");
    csv.layoutFolder = interchange::csvLayoutFolder();
    // A preview changes nothing, the remembered layouts included.
    csv.rememberLayout = !args.has("--preview");
    return {};
}

// The message of an import that brought nothing in, or empty.
// writeFailure: what the store said of a write that failed, or empty.
std::string importFailure(const std::string& file, const interchange::FileImport& read, const std::string& writeFailure)
{
    // Preview and import share these messages, so both report the same outcome in the same words.
    // Imported is the one outcome that leaves the switch and gives the empty string.
    switch (read.outcome) {
    case interchange::FileImport::Outcome::Unreadable:
        return quoted(file) + " could not be imported. Nothing was changed.";
    case interchange::FileImport::Outcome::Failed:
        return quoted(file) + " could not be imported" + (writeFailure.empty() ? std::string() : ": " + writeFailure)
               + ". Nothing was changed.";
    case interchange::FileImport::Outcome::Refused:
        // A refusal brings its own explanation, so only the file's name is put before it.
        return quoted(file) + ": " + sys::toUtf8(read.refusal);
    case interchange::FileImport::Outcome::Imported:
        break;
    }
    return {};
}

// Lists what previewFile() found as a table on standard output. It returns without a write-back,
// unlike the real import.
int preview(const std::string& file, RecordStore& store, const interchange::ImportChoices& choices, ReportFormat format)
{
    const interchange::FilePreview preview = interchange::previewFile(store, file, choices);
    if (const std::string failure = importFailure(file, preview.read, store.lastWriteFailure()); !failure.empty())
        return fail(failure);
    using Kind = ReportTable::Kind;
    ReportTable table(std::cout, format,
                      {{"Account", "account", Kind::Text}, {"Date", "date", Kind::Date}, {"Amount", "amount", Kind::Amount},
                       {"Payee", "payee", Kind::Text}, {"Reference", "reference", Kind::Text},
                       {"Memo", "memo", Kind::Text}, {"FITID", "fitid", Kind::Text},
                       {"Duplicate", "duplicate", Kind::Text}});
    // An empty text becomes an empty cell instead of an empty string, which leaves it to the
    // table's format how a missing value is shown.
    const auto text = [](const std::u16string& value) -> ReportTable::Cell {
        if (value.empty())
            return std::monostate{};
        return sys::toUtf8(value);
    };
    for (const interchange::PreviewRow& row : preview.rows) {
        // Date 0 means that the row has no date, so it gets an empty cell and is not formatted as
        // a day.
        table.addRow({text(row.account), row.date == 0 ? ReportTable::Cell{} : ReportTable::Cell{row.date},
                      row.amount, text(row.payee), text(row.reference), text(row.memo), text(row.fitid),
                      std::string(row.duplicate ? "yes" : "no")});
    }
    if (!table.finish())
        return fail(std::string("cannot write the preview: ") + std::strerror(errno));
    // The notes go to standard error because standard output carries the table: a script reading
    // CSV or JSON from it must not find a sentence in between.
    if (!preview.read.notes.empty())
        std::fprintf(stderr, "quorvel-money: %s\n", sys::toUtf8(preview.read.notes).c_str());
    return done;
}

// Checks in order of cost: first the format, which needs no store, then the file and the store,
// then the options that need the accounts. Only after these does it preview or import.
int importFile(const Arguments& args)
{
    const std::string& file = args.operands[0];
    // Starting from Text means the value is set when --format is absent; a name that is not known
    // ends the command below. The preview can therefore dereference it without another test.
    std::optional<ReportFormat> format = ReportFormat::Text;
    if (args.has("--format")) {
        format = reportFormatNamed(args.option("--format", {}));
        // The format counts only for a preview, so "import --format csv FILE" is refused rather
        // than carried out with the option ignored.
        if (!format || !args.has("--preview"))
            return fail("--format takes text, csv or json, with --preview.");
    }
    const std::unique_ptr<OpenStore> open = OpenStore::openReading(file);
    if (!open)
        return failed;
    RecordStore& store = open->store();
    interchange::ImportChoices choices;
    // This has to follow the opening of the store, because --account is looked up among the
    // store's accounts.
    if (const std::string wrong = importChoices(args, store, choices); !wrong.empty())
        return fail(wrong);
    if (args.has("--preview"))
        return preview(file, store, choices, *format);
    const interchange::FileImport read = [&] {
        ProgressLine progress("Importing " + quoted(file));
        // The report points to this lambda's progress line, so choices must not be used for
        // another import once the lambda has returned.
        choices.progress = progress.report();
        return interchange::importFile(store, file, choices);
    }();
    if (const std::string failure = importFailure(file, read, store.lastWriteFailure()); !failure.empty())
        return fail(failure);
    // The counts are printed only after the write-back, so they speak of an import that is in the
    // store file.
    if (!open->writtenBack())
        return failed;
    // A category list alone (the starter categories) leaves nothing to accept.
    std::printf("Imported %zu transactions, %zu new accounts and %zu new categories from %s%s.\n", read.transactions,
                read.accounts, read.categories, quoted(file).c_str(),
                read.transactions > 0 ? "; accept them on the Import QIF screen" : "");
    if (!read.notes.empty())
        std::printf("%s\n", sys::toUtf8(read.notes).c_str());
    // A target of 0 stands for a statement not yet matched to an account. The hint is printed
    // once, however many there are: targets 5, 0, 0 give one message.
    if (std::count(read.targets.begin(), read.targets.end(), RecordId{0}) > 0)
        std::printf("Some statements have no account yet: choose one on the Import QIF screen, or name it with "
                    "--account NAME (--new-accounts creates one named after a statement's account number).\n");
    return done;
}

// --- safety copies ---------------------------------------------------------------------------

int safetyCopies(const Arguments&)
{
    // The store is not opened for this list, so a store that would be refused as damaged does not
    // keep the user from finding the name that recover needs.
    for (const objectstore::SafetyCopy& copy : objectstore::listSafetyCopies(sys::dataFolder()))
        std::printf("%s\n", copy.name.c_str());
    // printf may only fill a buffer. Flushing here lets a failed write, for instance to a full
    // disk, show in the exit code.
    return std::fflush(stdout) == 0 ? done : fail(std::string("cannot write the list: ") + std::strerror(errno));
}

// Works on the volume itself and not through OpenStore, which refuses a store whose tables cannot
// be read whole and would so block the very recovery it needs.
int recover(const Arguments& args)
{
    const std::string& name = args.operands[0];
    // A damaged store is what a safety copy is put back for: it is moved aside, never lost, but
    // only once the copy to put in its place is known to be there.
    const std::vector<objectstore::SafetyCopy> copies = objectstore::listSafetyCopies(sys::dataFolder());
    const bool listed = std::any_of(copies.begin(), copies.end(), [&](const auto& copy) { return copy.name == name; });
    // A name missing from the list, such as a mistyped one, opens the store with Refuse, so a
    // damaged store file is not moved aside for a copy that is not there.
    std::unique_ptr<objectstore::Volume> volume
        = openStore(listed ? objectstore::OnDamage::SetAside : objectstore::OnDamage::Refuse);
    if (!volume)
        return failed;
    const objectstore::SafetyCopyResult before = [&] {
        ProgressLine progress("Recovering " + quoted(name));
        return objectstore::recoverSafetyCopy(*volume, name, progress.report());
    }();
    // The result describes the safety copy made of the data before. When it is false it holds the
    // reason, and nothing is written back.
    if (!before)
        return fail(before.error);
    if (!writeBackStore(*volume))
        return failed;
    std::printf("Recovered the safety copy %s; the data before is in the safety copy %s.\n", name.c_str(),
                before.copy.name.c_str());
    return done;
}

// --- check ------------------------------------------------------------------------------------

int check(const Arguments&)
{
    // The volume is checked page by page before any table is loaded from it; the records are
    // looked at only once the pages have proved sound.
    std::unique_ptr<objectstore::Volume> volume = openStore();
    if (!volume)
        return failed;
    const std::string folder = quoted(volume->folder().string());
    // An empty text means sound. Otherwise a repair of the indexes is tried at once, and the
    // command fails only if that does not succeed.
    if (const std::string problem = volume->checkWhole(); !problem.empty()) {
        std::string copy;
        // An empty result here means that the repair worked, and copy then names the safety copy
        // of the damaged file. On failure the message gives the problem found first, not the
        // repair's.
        if (!volume->repairIndexes(copy).empty())
            return fail("the store in " + folder + " is not sound: " + problem
                        + ". Nothing was changed; 'quorvel-money safety-copies' lists the safety copies, newest last, "
                          "and 'quorvel-money recover COPY' puts one back.");
        if (!writeBackStore(*volume))
            return failed;
        std::printf("The store in %s had damaged indexes; they were rebuilt from its records, and the damaged file was "
                    "kept as the safety copy %s. The store is sound now.\n",
                    folder.c_str(), copy.c_str());
        return done;
    }
    std::printf("The store in %s is sound.\n", folder.c_str());
    // Transactions without a date (restored from a backup of an earlier version) have no row in
    // any register, yet count in the balances.
    const std::unique_ptr<OpenStore> open = OpenStore::over(std::move(volume));
    if (!open)
        return failed;
    std::size_t undated = 0;
    Amount sum = 0;
    for (const Transaction& t : open->store().registerTable().entries()) {
        // Entries with id 0 are not transactions and must be left out first, or they could be
        // counted as undated.
        if (t.id != 0 && !IsStorableDate(t.date)) {
            ++undated;
            // Amounts are added with their signs: undated transactions of 10 and -4 are reported
            // as 2 transactions and 6 in all.
            sum += t.amount;
        }
    }
    if (undated > 0)
        std::printf("It holds %zu transactions without a date, %s in all, that no register shows.\n", undated,
                    sys::toUtf8(FormatAmount(sum)).c_str());
    return std::fflush(stdout) == 0 ? done : fail(std::string("cannot write the check: ") + std::strerror(errno));
}

// Built on the first call and kept for the rest of the run, so parser and help work from the same
// entries. Each entry gives name, usage, summary, number of operands, options with a value,
// options without one, and the function. A new option must be listed here or parseArguments()
// refuses it.
const std::vector<Command>& commandTable()
{
    static const std::vector<Command> table = withReportCommands({
        {"backup", "FILE", "write a backup of all data (UTF-16 QIF) to FILE", 1, {}, {}, backup},
        {"restore", "FILE", "replace all data with the backup FILE (a safety copy is made first)", 1, {}, {}, restore},
        {"export", "[--account NAME] [--modified-only] FILE", "write an 8-bit QIF export to FILE", 1, {"--account"},
         {"--modified-only"}, exportQif},
        {"import",
         "[--account NAME] [--new-accounts] [--preview [--format text|csv|json]] [--columns ROLES] "
         "[--date-format FORM] [--decimal ,|.] [--ignore-balance] FILE",
         "read a QIF, OFX/QFX/QBO or CSV file into the holding area of the Import QIF screen (--preview: "
         "list what it would bring, changing nothing)",
         1, {"--account", "--format", "--columns", "--date-format", "--decimal"},
         {"--new-accounts", "--preview", "--ignore-balance"}, importFile},
        {"safety-copies", "", "list the safety copies, oldest first", 0, {}, {}, safetyCopies},
        {"recover", "COPY", "put the safety copy COPY back (a safety copy is made first)", 1, {}, {}, recover},
        {"check", "", "read every page of the store and say whether it is sound; damaged indexes are rebuilt", 0, {}, {},
         check},
    });
    return table;
}

// Reads the words after the command's name; empty on success, else what is wrong.
std::string parseArguments(const Command& command, const std::vector<std::string>& words, Arguments& args)
{
    const auto listed = [](const std::vector<std::string_view>& options, std::string_view word) {
        return std::find(options.begin(), options.end(), word) != options.end();
    };
    // Word 0 is the command's name. Options may stand before or after the operands: "export
    // --modified-only a.qif" gives one flag and the operand a.qif, which matches the count of 1.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        // The next word is taken as the value whatever it looks like, so "--account --preview"
        // names an account "--preview". An option given twice keeps its last value.
        if (listed(command.valueOptions, word)) {
            if (i + 1 >= words.size())
                return word + " needs a value";
            args.options[word] = words[++i];
        } else if (listed(command.flagOptions, word)) {
            // The empty value only marks the flag as present; has() asks for the key and not for
            // the value.
            args.options[word] = "";
        } else if (word.size() > 1 && word.front() == '-') {
            // The form "--account=NAME" ends here too, since only whole words are compared with
            // the list. A lone "-" has size 1 and counts as an operand.
            return std::string(command.name) + " has no option " + word;
        } else {
            args.operands.push_back(word);
        }
    }
    // The count must match exactly, which is what lets the commands read operands[0] without a
    // test of their own.
    if (args.operands.size() != command.operands)
        return "usage: quorvel-money " + std::string(command.name) + (command.usage.empty() ? "" : " ")
               + std::string(command.usage);
    return {};
}

} // namespace

// Words must hold at least the command's name, because words[0] is read without a test.
int runCommand(const std::vector<std::string>& words)
{
    const std::vector<Command>& table = commandTable();
    const auto command = std::find_if(table.begin(), table.end(), [&](const Command& c) { return c.name == words[0]; });
    Arguments args;
    // The end of the table is tested first, so command is dereferenced only when a name matched.
    const std::string error = command == table.end() ? "unknown command " + words[0] : parseArguments(*command, words, args);
    // A wrong line returns here, before the command's function runs and so before a store is
    // opened.
    if (!error.empty())
        return wrongCommandLine(error);
    // Dates and amounts are read and shown as the screens read and show them.
    ReadRegionalSettings();
    return command->run(args);
}

// Writes the help from the command table, so a command added there appears here by itself. An
// empty usage leaves out the space after the name, as for "check".
std::string commandsHelp()
{
    std::string text = "Commands for scripts (on the same data; refused while the program runs on it):\n";
    for (const Command& c : commandTable()) {
        std::string head = "  " + std::string(c.name) + (c.usage.empty() ? "" : " ") + std::string(c.usage);
        text += head + "\n      " + std::string(c.summary) + "\n";
    }
    text += reportsHelp();
    text += "Exit codes: 0 done, 1 failed (the reason is on standard error), 2 a wrong command line.\n";
    return text;
}

} // namespace qm::app
