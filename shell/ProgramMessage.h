#pragma once
// The account screens' messages to the user: a message box without an owner window, captioned
// with the program title, with an OK button or a Yes/No question.

#include "platform/ui/MessageBox.h"

#include <string_view>

namespace qm::accounts {

// Shows text with an OK button and waits until it is answered.
void showProgramMessage(std::u16string_view text, ui::MessageIcon icon);
// Asks text with Yes and No (warning icon); true for Yes.
bool askProgramQuestion(std::u16string_view text);

} // namespace qm::accounts
