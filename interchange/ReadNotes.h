#pragma once
// What a read tells the user besides its counts, in the same words wherever it is shown (the
// Import QIF screen, the command line, the restore): transactions held back for an amount beyond
// what the program stores, transactions that wait without a date, investment records skipped.
// The readers of every import format use the same sentences.

#include "interchange/QifReader.h"

#include <cstddef>
#include <string>

namespace qm::interchange {

// "N transactions have an amount larger than 999,999,999.99. They were not imported."
std::u16string tooLargeNote(std::size_t transactions);
// "N transactions have no date that could be read. They were left here for you to check."
std::u16string undatedNote(std::size_t transactions);

// The sentences that apply to an import's read, joined by blanks; empty when none does.
std::u16string importNotes(const QifReadResult& read);
// The sentence that applies to a restore's read: its transactions held back for their amounts.
std::u16string restoreNotes(const QifReadResult& read);

} // namespace qm::interchange
