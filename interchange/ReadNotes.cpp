/*
 * Turns the counts of a read into sentences for the user: an import's notes are strung together in
 * a fixed order, while a restore has one sentence at most.
 */
#include "interchange/ReadNotes.h"

#include "platform/sys/TextConversion.h"

namespace qm::interchange {

namespace {

// The rest brings its own leading blank: 3 and " investment records were skipped." give "3
// investment records were skipped."
std::u16string counted(std::size_t n, std::u16string_view rest) { return sys::fromUtf8(std::to_string(n)) + std::u16string(rest); }

void add(std::u16string& notes, const std::u16string& sentence)
{
    // The blank goes only between two sentences, so a single note has none at either end.
    if (!notes.empty())
        notes += u' ';
    notes += sentence;
}

} // namespace

std::u16string tooLargeNote(std::size_t transactions)
{
    return counted(transactions, u" transactions have an amount larger than 999,999,999.99. They were not imported.");
}

std::u16string undatedNote(std::size_t transactions)
{
    return counted(transactions, u" transactions have no date that could be read. They were left here for you to check.");
}

std::u16string importNotes(const QifReadResult& read)
{
    std::u16string notes;
    if (read.tooLarge > 0)
        add(notes, tooLargeNote(read.tooLarge));
    if (read.undated > 0)
        add(notes, undatedNote(read.undated));
    if (read.investmentSkipped > 0)
        add(notes, counted(read.investmentSkipped, u" investment records were skipped."));
    return notes;
}

std::u16string restoreNotes(const QifReadResult& read)
{
    // The empty string tells restoreDatabase to show no message.
    if (read.tooLarge == 0)
        return {};
    return counted(read.tooLarge, u" transactions have an amount larger than 999,999,999.99. They were not restored.");
}

} // namespace qm::interchange
