#pragma once
// The screens' messages to the user: a message box captioned with the program title, with an OK
// button or a Yes/No question, without an owner window unless the screen names the host window
// as its owner. ScreenHost::confirm asks the questions of the host's own table; these say and ask
// what a screen words itself.

#include "platform/ui/MessageBox.h"
#include "store/ValueTypes.h"

#include <string_view>

namespace qm::shell {

enum class MessageOwner { None, HostWindow };

// Shows text with an OK button and waits until it is answered.
void showProgramMessage(std::u16string_view text, ui::MessageIcon icon, MessageOwner owner = MessageOwner::None);
// Asks text with Yes and No; true for Yes. Without a loop to ask in, the answer is No.
bool askProgramQuestion(std::u16string_view text, ui::MessageIcon icon);
// Whether an amount entered may be stored (IsStorableAmount); when not, says so first.
bool isStorableEntry(Amount amount);

} // namespace qm::shell
