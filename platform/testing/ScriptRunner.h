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

#include <fstream>
#include <istream>
#include <ostream>
#include <string>

namespace qm::testing {

// Opens the script file at path into file ("-" is standard input and opens nothing). Empty when
// it can be read, else why not (a folder cannot).
std::string openScript(const std::string& path, std::ifstream& file);

// Runs script line by line until its end or the first line that cannot be understood or fails
// (returns 1, having written "NAME:LINE: COMMAND: why" to errors; a text it repeats is cut at 200
// characters). A command may end the program; a command after that fails. At the end of the
// script: the program's exit code when it has ended, else 0; 2 when the script could not be read
// to its end.
int runScript(std::istream& script, const std::string& scriptName, Driver& driver, std::ostream& errors);

} // namespace qm::testing
