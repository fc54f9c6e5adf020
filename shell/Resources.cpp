/*
 * Keeps one unowned pointer to the resources in use: handIn sets or clears it, and inUse aborts
 * while it is null.
 */
#include "shell/Resources.h"

#include <cstdio>
#include <cstdlib>

namespace qm::shell {

namespace {

Resources* resourcesInUse = nullptr;

} // namespace

Resources& Resources::inUse()
{
    if (!resourcesInUse) {
        std::fputs("Resources: used before the UI context handed them in\n", stderr);
        std::abort();
    }
    return *resourcesInUse;
}

void Resources::handIn(Resources* resources) { resourcesInUse = resources; }

} // namespace qm::shell
