#pragma once
// The installer extension's own resources: its two dialog templates, its one string, the text of
// the end-user agreement as stored bytes, and the names of its pictures. They are built into the
// library; the pictures are files of the installer's folder, drawn with the program's others.

#include "platform/ui/Dialog.h"

#include <string>
#include <string_view>

namespace qm::setup {

// Control identifiers of the two dialogs.
inline constexpr int titleId = 1048;      // both: the heading
inline constexpr int versionId = 1009;    // agreement: the version; completion: the greeting
inline constexpr int agreementId = 1001;  // agreement: the text box
inline constexpr int messageId = 1005;    // completion: the message

// The heading font of both dialogs: Tahoma bold with characters 11 pixels high.
inline constexpr int headingTenthsOfPoint = 85;

// Dialog 110 and dialog 112.
ui::DialogTemplate agreementDialog();
ui::DialogTemplate completionDialog();

// String 1: the completion message.
std::u16string completionMessage();

// Resource 113: the agreement, 8-bit characters in Windows-1252, without a terminating zero.
std::string_view agreementBytes();

} // namespace qm::setup
