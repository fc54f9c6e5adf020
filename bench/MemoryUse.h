#pragma once
// What the process holds in memory, for the benchmarks that report memory beside time: the
// resident set (what the machine gives the process) and the heap in use (what malloc has handed
// out and not had back), and the resident set's peak. Call malloc_trim(0) first for a resident
// figure without freed memory.

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

namespace qm::bench {

inline std::size_t residentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Starts the kernel's high-water mark of the resident set again from what the process holds now,
// so that peakResidentBytes tells the peak of what follows; false where the kernel does not let it.
inline bool resetPeakResident()
{
    FILE* clear = std::fopen("/proc/self/clear_refs", "w");
    if (!clear)
        return false;
    const bool written = std::fputs("5", clear) >= 0;
    return std::fclose(clear) == 0 && written;
}

// The most the resident set has been since the process started or resetPeakResident (the
// kernel's high-water mark).
inline std::size_t peakResidentBytes()
{
    std::size_t kibibytes = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[128];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %zu kB", &kibibytes) == 1)
                break;
        std::fclose(status);
    }
    return kibibytes * 1024;
}

inline std::size_t heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace qm::bench
