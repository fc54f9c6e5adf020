#include "app/ProgressLine.h"

#include "platform/sys/Environment.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include <sys/ioctl.h>
#include <unistd.h>

namespace qm::app {

namespace {

std::chrono::milliseconds progressDelay()
{
    const std::optional<std::string> text = sys::environmentValue("QUORVEL_MONEY_PROGRESS_DELAY_MS");
    long long ms = 1000;
    if (text)
        std::from_chars(text->data(), text->data() + text->size(), ms);
    return std::chrono::milliseconds(std::max(0LL, ms));
}

// The terminal's width in columns; 0 when it does not say.
std::size_t terminalColumns()
{
    winsize size{};
    return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

// The text's last characters that fit into columns, "..." marking a cut, so that the line never
// wraps (a carriage return goes back only to the start of its last row). Counted in characters of
// UTF-8; a cut never splits one.
std::string fitted(const std::string& text, std::size_t columns)
{
    const auto characters = [](const std::string& s) {
        return std::size_t(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    if (columns == 0 || characters(text) <= columns)
        return text;
    std::size_t from = 0;
    while (from < text.size() && characters(text.substr(from)) + 3 > columns)
        ++from;
    while (from < text.size() && (text[from] & 0xC0) == 0x80)
        ++from;
    return "..." + text.substr(from);
}

} // namespace

ProgressLine::ProgressLine(std::string doing) : doing_(std::move(doing)), delay_(progressDelay()) {}

ProgressLine::~ProgressLine()
{
    if (shownPercent_ >= 0) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
}

sys::ProgressReport ProgressLine::report()
{
    if (!::isatty(STDERR_FILENO))
        return {};
    return [this](std::uint64_t done, std::uint64_t whole) { show(done, whole); };
}

void ProgressLine::show(std::uint64_t done, std::uint64_t whole)
{
    if (std::chrono::steady_clock::now() - start_ < delay_)
        return;
    const int percent = whole == 0 ? 100 : int(std::min<std::uint64_t>(100, done * 100 / whole));
    if (percent == shownPercent_)
        return;
    shownPercent_ = percent;
    const std::size_t columns = terminalColumns();
    const std::string line = fitted(doing_ + ": " + std::to_string(percent) + "%", columns > 0 ? columns - 1 : 0);
    std::fprintf(stderr, "\r\033[K%s", line.c_str());
    std::fflush(stderr);
}

} // namespace qm::app
