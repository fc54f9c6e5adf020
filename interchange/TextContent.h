#pragma once
// Whether a file holds text at all, asked before any import reads it: a program, a picture or
// random bytes read "line by line" give made-up records, so every import format refuses a file
// that holds what no text of its encoding holds, before anything is stored.
//
// Text of an 8-bit file (a code page or UTF-8) holds no control characters other than tab, line
// feed, vertical tab, form feed, carriage return and the old end-of-file mark (Ctrl-Z); a NUL
// byte is text only as a line of its own, which is how the program's own 8-bit export spells the
// kind of the automatic "Default" category. UTF-16 text is the same over 16-bit units, with every
// surrogate in a pair, no U+FFFE or U+FFFF, and an even number of bytes.

#include "interchange/QifEncoding.h"
#include "interchange/Utf8Check.h"

#include <cstdio>
#include <string_view>

namespace qm::interchange {

// Whether the bytes are text of the encoding (see above); empty bytes are.
bool readsAsText(std::string_view bytes, QifEncoding encoding);

// The same for the whole of an open file, read from its start in blocks; the file is left at its
// start. False also when the file cannot be read. utf8, when given, is fed the same bytes, so that
// a reader that must also know whether an 8-bit file is UTF-8 reads the file once for both.
bool readsAsText(std::FILE* file, QifEncoding encoding, Utf8Check* utf8 = nullptr);

} // namespace qm::interchange
