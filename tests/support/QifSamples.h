#pragma once
// The shared folder of real QIF files written by other programs, beside the project (the files are
// not part of it): next to the checkout, or next to the folder of worktrees it lies in. Tests that
// read them skip themselves when the folder is absent.

#include <cstdlib>
#include <filesystem>

namespace qm::testing {

inline std::filesystem::path qifSamplesFolder()
{
    const char* source = std::getenv("QUORVEL_MONEY_SOURCE_DIR");
    const std::filesystem::path checkout(source ? source : ".");
    for (const std::filesystem::path& beside : {checkout / "..", checkout / ".." / ".."}) {
        const std::filesystem::path folder = beside / "shared" / "qif-samples";
        if (std::filesystem::is_directory(folder))
            return folder;
    }
    return checkout / ".." / "shared" / "qif-samples";
}

} // namespace qm::testing
