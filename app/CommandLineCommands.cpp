// The command line's commands: a table of their names, operands and options, read before the
// store is opened (a wrong line changes nothing and exits 2), and one function each.

#include "app/CommandLineCommands.h"

#include "app/StoreOpening.h"
#include "interchange/BackupRestore.h"
#include "interchange/QifContext.h"
#include "interchange/QifEncoding.h"
#include "interchange/QifReader.h"
#include "interchange/QifWriter.h"
#include "platform/gfx/TextLayout.h"
#include "platform/objectstore/SafetyCopies.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextConversion.h"
#include "platform/sys/UserFile.h"
#include "store/AccountSummary.h"
#include "store/RecordStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unistd.h>

namespace qm::app {

namespace {

constexpr int done = 0;
constexpr int failed = 1;
constexpr int wrongLine = 2;

// The arguments of one command, as its table entry allows them.
struct Arguments {
    std::vector<std::string> operands;
    std::map<std::string, std::string, std::less<>> options; // a flag option maps to ""

    bool has(std::string_view option) const { return options.contains(option); }
    std::string option(std::string_view name, std::string fallback) const
    {
        const auto it = options.find(name);
        return it == options.end() ? fallback : it->second;
    }
};

struct Command {
    std::string_view name;
    std::string_view usage;   // the arguments, for the help and for a wrong line
    std::string_view summary;
    std::size_t operands;
    std::vector<std::string_view> valueOptions;
    std::vector<std::string_view> flagOptions;
    int (*run)(const Arguments&);
};

int fail(const std::string& message)
{
    std::fprintf(stderr, "quorvel-money: %s\n", message.c_str());
    return failed;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Whether the file can be read; says why not.
bool readable(const std::string& path)
{
    std::string reason;
    const int fd = sys::openRegularFileForReading(path, reason);
    if (fd >= 0) {
        close(fd);
        return true;
    }
    fail("cannot read " + quoted(path) + ": " + reason);
    return false;
}

// The store of the data folder with its tables loaded, as the program has it after start-up.
class OpenStore {
public:
    static std::unique_ptr<OpenStore> open()
    {
        std::unique_ptr<objectstore::Volume> volume = openStore();
        if (!volume)
            return nullptr;
        auto open = std::unique_ptr<OpenStore>(new OpenStore(std::move(volume)));
        // A table read in part would give wrong figures, or a backup of some of the data.
        if (!storeReadWhole(*open->volume_))
            return nullptr;
        return open;
    }
    // The store, once the file the command reads is found readable: a file that cannot be read
    // is said before the store is held.
    static std::unique_ptr<OpenStore> openReading(const std::string& file) { return readable(file) ? open() : nullptr; }
    RecordStore& store() { return store_; }
    // Whether the command's changes are in the store file itself; says why not.
    bool writtenBack() { return writeBackStore(*volume_); }

private:
    explicit OpenStore(std::unique_ptr<objectstore::Volume> volume)
        : volume_(std::move(volume)), session_(Today()), store_(*volume_, session_)
    {
        store_.OpenAll();
        store_.Refresh(Reload::WithImportTable);
    }

    std::unique_ptr<objectstore::Volume> volume_;
    SessionState session_;
    RecordStore store_;
};

// --- balances ------------------------------------------------------------------------------

// The screen's texts as the screen shows them ("&&" as "&"), and its sub-total and total labels
// without the space that keeps them off the cell's edge.
std::string shown(std::u16string_view text)
{
    std::string utf8 = sys::toUtf8(sys::fromUtf32(gfx::displayText(text)));
    while (!utf8.empty() && utf8.back() == ' ')
        utf8.pop_back();
    return utf8;
}

std::size_t columnsOf(const std::string& utf8)
{
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string padded(const std::string& text, std::size_t width, bool right)
{
    const std::string fill(width > columnsOf(text) ? width - columnsOf(text) : 0, ' ');
    return right ? fill + text : text + fill;
}

int balances(const Arguments& args)
{
    static const std::map<std::string, std::uint32_t, std::less<>> modes = {
        {"name", sortByName}, {"type", sortByType}, {"group", sortByGroup}};
    const auto mode = modes.find(args.option("--group", "group"));
    if (mode == modes.end()) {
        std::fputs("quorvel-money: --group takes name, type or group\nTry 'quorvel-money --help'.\n", stderr);
        return wrongLine;
    }
    const std::unique_ptr<OpenStore> open = OpenStore::open();
    if (!open)
        return failed;
    if (!open->writtenBack())
        return failed;
    const AccountSummary summary = summarizeAccounts(open->store().accounts(), mode->second);
    const bool grouped = mode->second != sortByName;
    const std::string indent = grouped ? "  " : "";

    struct Line {
        std::string name, type, amount;
        bool alone; // a group's line: its text only
    };
    std::vector<Line> lines = {{"Name", "Type", "Current Balance", false}};
    for (const AccountSummaryRow& row : summary.rows) {
        switch (row.kind) {
        case AccountSummaryRow::Kind::Group:
            lines.push_back({shown(row.text), {}, {}, true});
            break;
        case AccountSummaryRow::Kind::Account:
            lines.push_back({indent + shown(row.text), shown(row.typeName), shown(FormatAmount(row.amount)), false});
            break;
        case AccountSummaryRow::Kind::SubTotal:
            lines.push_back({indent + shown(row.text), {}, shown(FormatAmount(row.amount)), false});
            break;
        }
    }
    lines.push_back({shown(u"Total "), {}, shown(FormatAmount(summary.total)), false});

    std::size_t widths[3] = {0, 0, 0};
    for (const Line& line : lines) {
        if (line.alone)
            continue;
        widths[0] = std::max(widths[0], columnsOf(line.name));
        widths[1] = std::max(widths[1], columnsOf(line.type));
        widths[2] = std::max(widths[2], columnsOf(line.amount));
    }
    for (const Line& line : lines) {
        const std::string text = line.alone ? line.name
                                            : padded(line.name, widths[0], false) + "  " + padded(line.type, widths[1], false)
                                                  + "  " + padded(line.amount, widths[2], true);
        std::printf("%s\n", text.c_str());
    }
    return std::fflush(stdout) == 0 ? done : fail(std::string("cannot write the balances: ") + std::strerror(errno));
}

// --- backup, restore, export, import ---------------------------------------------------------

int backup(const Arguments& args)
{
    const std::unique_ptr<OpenStore> open = OpenStore::open();
    if (!open)
        return failed;
    const std::string& file = args.operands[0];
    std::error_code reason;
    if (!interchange::writeBackup(open->store(), file, &reason))
        return fail("the backup " + quoted(file) + " could not be written: " + sys::fileErrorReason(reason) + ".");
    return open->writtenBack() ? done : failed;
}

int restore(const Arguments& args)
{
    const std::string& file = args.operands[0];
    const std::unique_ptr<OpenStore> open = OpenStore::openReading(file);
    if (!open)
        return failed;
    const interchange::RestoreResult restored = interchange::restoreBackup(open->store(), file);
    switch (restored.outcome) {
    case interchange::RestoreOutcome::NotABackup:
        return fail(quoted(file) + " is not a backup that can be read. Nothing was changed.");
    case interchange::RestoreOutcome::NoSafetyCopy:
        return fail(restored.safetyCopy.error + " Nothing was changed.");
    case interchange::RestoreOutcome::Failed:
        return fail("the backup " + quoted(file) + " could not be restored"
                    + (restored.writeFailure.empty() ? std::string() : ": " + restored.writeFailure)
                    + ". Your data is as it was.");
    case interchange::RestoreOutcome::Restored:
        break;
    }
    if (!open->writtenBack())
        return failed;
    std::printf("Restored %zu accounts, %zu categories and %zu transactions from %s; the data before is in the "
                "safety copy %s.\n",
                restored.read.accounts, restored.read.categories, restored.read.transactions, quoted(file).c_str(),
                restored.safetyCopy.copy.name.c_str());
    return done;
}

int exportQif(const Arguments& args)
{
    const std::unique_ptr<OpenStore> open = OpenStore::open();
    if (!open)
        return failed;
    RecordStore& store = open->store();
    RecordId account = allAccountsId;
    if (args.has("--account")) {
        const std::string name = args.option("--account", {});
        const Account* found = store.accounts().FindByName(sys::fromUtf8(name));
        if (!found)
            return fail("there is no account named " + quoted(name) + ".");
        account = found->id;
    }
    const std::uint32_t mask = args.has("--modified-only") ? modifiedFlagMask : registerFlagMask;
    const std::string& file = args.operands[0];
    interchange::QifContext context;
    interchange::QifWriter writer(store, context);
    if (!writer.write(file, account, mask, interchange::QifEncoding::Bytes8))
        return fail("the export " + quoted(file) + " could not be written: " + sys::fileErrorReason(writer.lastError())
                    + ".");
    return open->writtenBack() ? done : failed;
}

int importQif(const Arguments& args)
{
    const std::string& file = args.operands[0];
    const std::unique_ptr<OpenStore> open = OpenStore::openReading(file);
    if (!open)
        return failed;
    interchange::QifContext context;
    const interchange::QifReadResult read =
        interchange::QifReader(open->store(), context).read(file, syncImported, interchange::QifEncoding::Bytes8);
    if (!read.landed) {
        const std::string reason = open->store().lastWriteFailure();
        return fail(quoted(file) + " could not be imported" + (reason.empty() ? std::string() : ": " + reason)
                    + ". Nothing was changed.");
    }
    if (!open->writtenBack())
        return failed;
    std::printf("Imported %zu transactions, %zu new accounts and %zu new categories from %s; accept them on the "
                "Import QIF screen.\n",
                read.transactions, read.accounts, read.categories, quoted(file).c_str());
    return done;
}

// --- safety copies ---------------------------------------------------------------------------

int safetyCopies(const Arguments&)
{
    for (const objectstore::SafetyCopy& copy : objectstore::listSafetyCopies(sys::dataFolder()))
        std::printf("%s\n", copy.name.c_str());
    return std::fflush(stdout) == 0 ? done : fail(std::string("cannot write the list: ") + std::strerror(errno));
}

int recover(const Arguments& args)
{
    const std::string& name = args.operands[0];
    // A damaged store is what a safety copy is put back for: it is moved aside, never lost, but
    // only once the copy to put in its place is known to be there.
    const std::vector<objectstore::SafetyCopy> copies = objectstore::listSafetyCopies(sys::dataFolder());
    const bool listed = std::any_of(copies.begin(), copies.end(), [&](const auto& copy) { return copy.name == name; });
    std::unique_ptr<objectstore::Volume> volume
        = openStore(listed ? objectstore::OnDamage::SetAside : objectstore::OnDamage::Refuse);
    if (!volume)
        return failed;
    const objectstore::SafetyCopyResult before = objectstore::recoverSafetyCopy(*volume, name);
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
    std::unique_ptr<objectstore::Volume> volume = openStore();
    if (!volume)
        return failed;
    const std::string folder = quoted(volume->folder().string());
    if (const std::string problem = volume->checkWhole(); !problem.empty()) {
        std::string copy;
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
    return done;
}

const std::vector<Command>& commandTable()
{
    static const std::vector<Command> table = {
        {"balances", "[--group name|type|group]",
         "the account summary: every account's current balance, sub totals and total", 0, {"--group"}, {}, balances},
        {"backup", "FILE", "write a backup of all data (UTF-16 QIF) to FILE", 1, {}, {}, backup},
        {"restore", "FILE", "replace all data with the backup FILE (a safety copy is made first)", 1, {}, {}, restore},
        {"export", "[--account NAME] [--modified-only] FILE", "write an 8-bit QIF export to FILE", 1, {"--account"},
         {"--modified-only"}, exportQif},
        {"import", "FILE", "read a QIF file into the holding area of the Import QIF screen", 1, {}, {}, importQif},
        {"safety-copies", "", "list the safety copies, oldest first", 0, {}, {}, safetyCopies},
        {"recover", "COPY", "put the safety copy COPY back (a safety copy is made first)", 1, {}, {}, recover},
        {"check", "", "read every page of the store and say whether it is sound; damaged indexes are rebuilt", 0, {}, {},
         check},
    };
    return table;
}

// Reads the words after the command's name; empty on success, else what is wrong.
std::string parseArguments(const Command& command, const std::vector<std::string>& words, Arguments& args)
{
    const auto listed = [](const std::vector<std::string_view>& options, std::string_view word) {
        return std::find(options.begin(), options.end(), word) != options.end();
    };
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (listed(command.valueOptions, word)) {
            if (i + 1 >= words.size())
                return word + " needs a value";
            args.options[word] = words[++i];
        } else if (listed(command.flagOptions, word)) {
            args.options[word] = "";
        } else if (word.size() > 1 && word.front() == '-') {
            return std::string(command.name) + " has no option " + word;
        } else {
            args.operands.push_back(word);
        }
    }
    if (args.operands.size() != command.operands)
        return "usage: quorvel-money " + std::string(command.name) + (command.usage.empty() ? "" : " ")
               + std::string(command.usage);
    return {};
}

} // namespace

int runCommand(const std::vector<std::string>& words)
{
    const std::vector<Command>& table = commandTable();
    const auto command = std::find_if(table.begin(), table.end(), [&](const Command& c) { return c.name == words[0]; });
    Arguments args;
    const std::string error = command == table.end() ? "unknown command " + words[0] : parseArguments(*command, words, args);
    if (!error.empty()) {
        std::fprintf(stderr, "quorvel-money: %s\nTry 'quorvel-money --help'.\n", error.c_str());
        return wrongLine;
    }
    return command->run(args);
}

std::string commandsHelp()
{
    std::string text = "Commands for scripts (on the same data; refused while the program runs on it):\n";
    for (const Command& c : commandTable()) {
        std::string head = "  " + std::string(c.name) + (c.usage.empty() ? "" : " ") + std::string(c.usage);
        text += head + "\n      " + std::string(c.summary) + "\n";
    }
    text += "Exit codes: 0 done, 1 failed (the reason is on standard error), 2 a wrong command line.\n";
    return text;
}

} // namespace qm::app
