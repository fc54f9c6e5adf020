#pragma once
// Plays a script through the Driver: one command a line, as `quorvel-money --headless --script`
// reads them. The commands (tap, down, move, up, doubletap, tap-text, type, key, wait, snapshot,
// expect-text, expect-no-text, expect-enabled, expect-disabled, expect-modal, expect-message,
// expect-pixel, expect-beeps) are those of the README's table.
//
// Syntax: blanks separate words; a "#" that begins a word starts a comment to the end of the
// line; blank lines and comment lines do nothing. TEXT is the rest of the line without its outer
// blanks, or a double-quoted string in which \" is a quote, \\ a backslash and \r a line break;
// a text holding " #" must be quoted. Lines are run as they are read, so a script from a pipe
// plays as it arrives.

#include "platform/testing/Driver.h"

#include <istream>
#include <ostream>
#include <string>

namespace qm::testing {

// Runs script line by line until its end (returns 0) or the first line that cannot be understood
// or fails (returns 1, having written "NAME:LINE: COMMAND: why" to errors).
int runScript(std::istream& script, const std::string& scriptName, Driver& driver, std::ostream& errors);

} // namespace qm::testing
