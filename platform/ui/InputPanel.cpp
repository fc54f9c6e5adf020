/*
 * Holds the last requested panel state in an atomic, so calls from different threads do not race.
 */
#include "platform/ui/InputPanel.h"

#include <atomic>

namespace qm::ui {

namespace {
std::atomic<InputPanel> requested{InputPanel::Down};
} // namespace

void requestInputPanel(InputPanel state) { requested = state; }

InputPanel requestedInputPanel() { return requested; }

} // namespace qm::ui
