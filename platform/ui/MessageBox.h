#pragma once
// The stock message box: a caption, a text (CR breaks lines, long lines wrap), an icon and one of
// three button sets, shown modally over the device screen. Every box shown is logged in the event
// loop's MessageLog with the button that answered it, for the test Driver.

#include "platform/ui/Window.h"

#include <string>

namespace qm::ui {

class EventLoop;

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
    std::u16string caption;
    std::u16string text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    Window* owner = nullptr; // null: no owner window
};

// Shows the box and returns the answer once the user taps a button. Should the program quit
// while the box is open, the answer is Cancel for OkCancel, No for YesNo and Ok for Ok.
MessageAnswer showMessageBox(EventLoop& loop, const MessageBoxRequest& request);

} // namespace qm::ui
