#pragma once
// The shared folders of real files written by other programs and by banks (QIF, OFX, CSV), beside
// the project (the files are not part of it): next to the checkout, or next to the folder of
// worktrees it lies in. Tests that read them skip themselves when the folder is absent.

#include <cstdlib>
#include <filesystem>

namespace qm::testing {

inline std::filesystem::path sharedSamplesFolder(const char* name)
{
    const char* source = std::getenv("QUORVEL_MONEY_SOURCE_DIR");
    const std::filesystem::path checkout(source ? source : ".");
    for (const std::filesystem::path& beside : {checkout / "..", checkout / ".." / ".."}) {
        const std::filesystem::path folder = beside / "shared" / name;
        if (std::filesystem::is_directory(folder))
            return folder;
    }
    return checkout / ".." / "shared" / name;
}

inline std::filesystem::path qifSamplesFolder()
{
    return sharedSamplesFolder("qif-samples");
}

// OFX, QFX, QBO and CSV files of banks, with expected/ saying what a careful reading finds in each.
inline std::filesystem::path bankSamplesFolder()
{
    return sharedSamplesFolder("bank-samples");
}

} // namespace qm::testing
