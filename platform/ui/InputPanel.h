#pragma once
// The soft input panel: the on-screen keyboard a handheld raises for text entry. The program asks
// for it when an edit begins and lowers it for its own keypads. On Linux the machine's keyboard
// stands in for it, so a request only records what the program asked for; tests read it back.

namespace qm::ui {

enum class InputPanel { Down, Up };

void requestInputPanel(InputPanel state);
// What the program asked for last; Down before any request.
InputPanel requestedInputPanel();

} // namespace qm::ui
