#pragma once
// What a window tells the test Driver about itself: the texts it shows (so that a test can find,
// tap and check them as a user would, by what they say) and, for a window that runs a modal loop,
// what kind of modal it is and what it asks.

#include "platform/gfx/Geometry.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qm::ui {

// One thing a window shows: a label, a button, a menu item, a cell. A button that shows only a
// picture lists the name a user would call it by.
struct ScreenItem {
    std::u16string text;
    gfx::Rect rect;       // where it is; device-screen coordinates once listed by the DeviceScreen
    bool enabled = true;  // false: shown greyed, does not react
};

enum class ModalKind { None, Message, Menu, Popup, Dialog };
inline constexpr std::array allModalKinds{ModalKind::None, ModalKind::Message, ModalKind::Menu, ModalKind::Popup,
                                          ModalKind::Dialog};
// The kind's name in scripts and reports: "none", "message", "menu", "popup", "dialog".
constexpr std::string_view modalKindName(ModalKind kind)
{
    constexpr std::array<std::string_view, 5> names{"none", "message", "menu", "popup", "dialog"};
    return names[std::size_t(kind)];
}

// What an open modal shows. A message box fills in all of it; a menu lists its items as buttons.
struct ModalInfo {
    ModalKind kind = ModalKind::None;
    std::u16string caption;
    std::u16string text;
    std::vector<std::u16string> buttons;
};

} // namespace qm::ui
