#pragma once
// What every command of the command line is made of: its entry in the table of commands (name,
// operands, options and the function that runs it), the arguments it was given as the entry
// allows them, the exit codes, and the store it works on. The table is read before the store is
// opened, so a wrong line changes nothing.

#include "platform/objectstore/ObjectStore.h"
#include "store/RecordStore.h"
#include "store/SessionState.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm::app {

inline constexpr int done = 0;
inline constexpr int failed = 1;
inline constexpr int wrongLine = 2;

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

// Says "quorvel-money: message" on standard error; gives the exit code of a failed command.
int fail(const std::string& message);
// Says what is wrong with the command line and where the help is; gives its exit code.
int wrongCommandLine(const std::string& message);

std::string quoted(const std::string& text);

// The store of the data folder with its tables loaded, as the program has it after start-up.
class OpenStore {
public:
    // The store, or null after saying why not.
    static std::unique_ptr<OpenStore> open();
    // The tables of a store the command has opened already.
    static std::unique_ptr<OpenStore> over(std::unique_ptr<objectstore::Volume> volume);
    // The store, once the file the command reads is found readable: a file that cannot be read
    // is said before the store is held.
    static std::unique_ptr<OpenStore> openReading(const std::string& file);
    RecordStore& store() { return store_; }
    // Whether the command's changes are in the store file itself; says why not.
    bool writtenBack();
    SessionState& session() { return session_; }

private:
    explicit OpenStore(std::unique_ptr<objectstore::Volume> volume);

    std::unique_ptr<objectstore::Volume> volume_;
    SessionState session_;
    RecordStore store_;
};

// The report commands (balances, register, totals, trend) followed by others.
std::vector<Command> withReportCommands(std::vector<Command> others);
// What the help says of the reports' --format, dates and chart kinds.
std::string reportsHelp();

} // namespace qm::app
