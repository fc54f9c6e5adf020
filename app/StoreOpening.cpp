/*
 * Turns the volume's results into text on standard error, leaving callers only a null pointer or
 * false to act on. A run opens the store first and writes it back last, once the program that used
 * the volume has ended.
 */
#include "app/StoreOpening.h"

#include "platform/sys/Paths.h"

#include <cstdio>

namespace qm::app {

std::unique_ptr<objectstore::Volume> openStore(objectstore::OnDamage onDamage)
{
    objectstore::Volume::OpenResult store = objectstore::Volume::open(sys::dataFolder(), onDamage);
    // Printed before the null check, so the notes appear even when the open fails.
    for (const std::string& note : store.notes)
        std::fprintf(stderr, "quorvel-money: %s\n", note.c_str());
    if (!store.volume)
        std::fprintf(stderr, "quorvel-money: %s\n", store.message.c_str());
    // The move is required: a member of a local struct is not moved implicitly, and a unique_ptr
    // cannot be copied.
    return std::move(store.volume);
}

bool storeReadWhole(const objectstore::Volume& volume)
{
    const std::string reason = volume.readFailure();
    // An empty reason is the success value.
    if (reason.empty())
        return true;
    const std::string store = (volume.folder() / "store.sqlite").string();
    std::fprintf(stderr,
                 "quorvel-money: the store \"%s\" could not be read whole: %s. Nothing was changed. 'quorvel-money "
                 "check' says what is wrong; 'quorvel-money safety-copies' lists the safety copies, newest last, and "
                 "'quorvel-money recover COPY' puts one back.\n",
                 store.c_str(), reason.c_str());
    return false;
}

bool writeBackStore(objectstore::Volume& volume)
{
    const std::string reason = volume.writeBack();
    if (reason.empty())
        return true;
    // Named twice below: store.sqlite itself, then store.sqlite-wal for the log.
    const std::string store = (volume.folder() / "store.sqlite").string();
    std::fprintf(stderr,
                 "quorvel-money: the changes could not all be written into the store \"%s\": %s. They are kept "
                 "whole in its write-ahead log \"%s-wal\", which the next start reads; keep the two files together.\n",
                 store.c_str(), reason.c_str(), store.c_str());
    return false;
}

} // namespace qm::app
