#pragma once
// Opens the store of the data folder for main() and for the command line: what the open changed
// (a folder made private) and why it failed (another program holds it, a file that is no store)
// are said on standard error, as "quorvel-money: ..." lines; so is a write-back at the end that
// failed.

#include "platform/objectstore/ObjectStore.h"

#include <memory>

namespace qm::app {

// The open store, or null after saying why not.
std::unique_ptr<objectstore::Volume> openStore(objectstore::OnDamage onDamage = objectstore::OnDamage::Refuse);

// Writes the store's changes from its log into its file, as the end of a run does; false after
// saying on standard error why not (a full disk): the run that changed the store then fails.
bool writeBackStore(objectstore::Volume& volume);

// Whether every read of the store since it opened went to its end; else says on standard error
// that the store is damaged and names check and recover: a run that loaded part of a table must
// stop before it shows, writes or saves anything.
bool storeReadWhole(const objectstore::Volume& volume);

} // namespace qm::app
