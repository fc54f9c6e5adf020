#pragma once
// Opens the store of the data folder for main() and for the command line: what the open changed
// (a folder made private) and why it failed (another program holds it, a file that is no store)
// are said on standard error, as "quorvel-money: ..." lines.

#include "platform/objectstore/ObjectStore.h"

#include <memory>

namespace qm::app {

// The open store, or null after saying why not.
std::unique_ptr<objectstore::Volume> openStore();

} // namespace qm::app
