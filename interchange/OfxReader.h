#pragma once
// Reads OFX files (and QFX and QBO, which are OFX with a few tags of their own) into the neutral
// statement shape: bank, credit-card and the cash part of investment statements, as many as the
// file holds, each with the account it names.
//
// One reader serves both forms of the format, 1.x SGML (values without closing tags) and 2.x XML,
// and what banks really send: header lines with odd line ends or none, the whole body on one line,
// closing tags missing or misplaced, raw "&" in text. It does not build a tree: a value is the
// text after an element's opening tag up to the next tag, and the elements that open and close a
// statement, an account and a transaction say which of them the value belongs to.
//
// What it takes from a transaction: the day posted as the file writes it (a time and a time zone
// suffix such as "[-5:EST]" never move it to another day; no day that reads gives date 0), the
// amount exactly in cents from its digits ("-530,86" with a decimal comma too; more than two
// decimals round half away from zero), FITID, NAME (or the name of a PAYEE), MEMO and CHECKNUM
// (as the reference). Investment trades are left out: only the cash transactions count.
//
// An error response of the bank, or statements without any transaction, are refused with a
// sentence saying so; nothing of such a file is held.

#include "interchange/BankStatement.h"

#include <string_view>

namespace qm::interchange {

// Whether the bytes are an OFX file: an "OFXHEADER:" header at the start, or an <OFX> element.
bool looksLikeOfx(std::string_view bytes);

BankFileRead readOfx(std::string_view bytes);

} // namespace qm::interchange
