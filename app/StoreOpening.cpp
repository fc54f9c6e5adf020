/*
 * Opens the store and puts its messages on standard error; notes are printed even when the open
 * succeeds, and ownership of the volume moves to the caller.
 */
#include "app/StoreOpening.h"

#include "platform/sys/Paths.h"

#include <cstdio>

namespace qm::app {

std::unique_ptr<objectstore::Volume> openStore()
{
    objectstore::Volume::OpenResult store = objectstore::Volume::open(sys::dataFolder());
    for (const std::string& note : store.notes)
        std::fprintf(stderr, "quorvel-money: %s\n", note.c_str());
    if (!store.volume)
        std::fprintf(stderr, "quorvel-money: %s\n", store.message.c_str());
    return std::move(store.volume);
}

} // namespace qm::app
