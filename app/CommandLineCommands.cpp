// The command line's commands: a table of their names, operands and options, read before the
// store is opened (a wrong line changes nothing and exits 2), and one function each.

#include "app/CommandLineCommands.h"

#include "app/CommandTable.h"
#include "app/StoreOpening.h"
#include "interchange/BackupRestore.h"
#include "interchange/QifContext.h"
#include "interchange/QifEncoding.h"
#include "interchange/QifReader.h"
#include "interchange/QifWriter.h"
#include "platform/objectstore/SafetyCopies.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextConversion.h"
#include "store/RecordStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace qm::app {

namespace {

// --- backup, restore, export, import ---------------------------------------------------------

int backup(const Arguments& args)
{
    const std::unique_ptr<OpenStore> open = OpenStore::open();
    if (!open)
        return failed;
    const std::string& file = args.operands[0];
    if (!interchange::writeBackup(open->store(), file))
        return fail("the backup " + quoted(file) + " could not be written.");
    return done;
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
        return fail("the backup " + quoted(file) + " could not be restored. Your data is as it was.");
    case interchange::RestoreOutcome::Restored:
        break;
    }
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
    if (!interchange::QifWriter(store, context).write(file, account, mask, interchange::QifEncoding::Bytes8))
        return fail("the export " + quoted(file) + " could not be written.");
    return done;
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
    if (!read.landed)
        return fail(quoted(file) + " could not be imported. Nothing was changed.");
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
    std::unique_ptr<objectstore::Volume> volume = openStore();
    if (!volume)
        return failed;
    const std::string& name = args.operands[0];
    const objectstore::SafetyCopyResult before = objectstore::recoverSafetyCopy(*volume, name);
    if (!before)
        return fail(before.error);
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
    if (const std::string problem = volume->checkWhole(); !problem.empty())
        return fail("the store in " + quoted(volume->folder().string()) + " is not sound: " + problem
                    + ". Nothing was changed; 'quorvel-money safety-copies' lists the copies to recover.");
    std::printf("The store in %s is sound.\n", quoted(volume->folder().string()).c_str());
    return done;
}

const std::vector<Command>& commandTable()
{
    static const std::vector<Command> table = withReportCommands({
        {"backup", "FILE", "write a backup of all data (UTF-16 QIF) to FILE", 1, {}, {}, backup},
        {"restore", "FILE", "replace all data with the backup FILE (a safety copy is made first)", 1, {}, {}, restore},
        {"export", "[--account NAME] [--modified-only] FILE", "write an 8-bit QIF export to FILE", 1, {"--account"},
         {"--modified-only"}, exportQif},
        {"import", "FILE", "read a QIF file into the holding area of the Import QIF screen", 1, {}, {}, importQif},
        {"safety-copies", "", "list the safety copies, oldest first", 0, {}, {}, safetyCopies},
        {"recover", "COPY", "put the safety copy COPY back (a safety copy is made first)", 1, {}, {}, recover},
        {"check", "", "read every page of the store and say whether it is sound", 0, {}, {}, check},
    });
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
    if (!error.empty())
        return wrongCommandLine(error);
    // Dates and amounts are read and shown as the screens read and show them.
    ReadRegionalSettings();
    return command->run(args);
}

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
