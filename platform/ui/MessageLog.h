#pragma once
// The record of every message box the program showed and how it was answered, kept for tests
// (the Driver reads it). The message box control adds to it; nothing in the program reads it.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qm::ui {

struct MessageBoxRecord {
    std::u16string caption;
    std::u16string text;
    std::vector<std::u16string> buttons;
    std::optional<std::u16string> answer; // the button chosen; none while open or when closed otherwise
    bool hasOwner = false;                // shown for an owner window rather than for no window
};

class MessageLog {
public:
    // A message box opened; the returned number names its entry for answered().
    std::size_t opened(MessageBoxRecord record)
    {
        entries_.push_back(std::move(record));
        return entries_.size() - 1;
    }
    void answered(std::size_t entry, std::u16string button) { entries_.at(entry).answer = std::move(button); }

    const std::vector<MessageBoxRecord>& entries() const { return entries_; }

private:
    std::vector<MessageBoxRecord> entries_;
};

} // namespace qm::ui
