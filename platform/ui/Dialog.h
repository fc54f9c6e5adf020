#pragma once
// Template dialogs: a form described as data in dialog units (static texts, pictures, push buttons
// and read-only text boxes), laid out with the base units of its font, shown full screen with its
// caption and the OK button in the title strip, and run modally until it is ended with a result.
//
// Dialog units make a layout follow its font: a horizontal unit is a quarter of the font's average
// character width and a vertical unit an eighth of its line height (Tahoma 8 pt: 6 x 13 pixels a
// character box). The body below the title strip is the dialog's client area, so an item at (0, 0)
// lies just below the strip.
//
// A program's dialog is a subclass: onInit fills items in before the dialog shows (texts, fonts),
// onCommand hears the buttons (the title strip's OK and Enter send okId, Escape cancelId; by
// default those two end the dialog with their id), and staticColors colours static texts.

#include "platform/gfx/Font.h"
#include "platform/ui/TitleStrip.h"
#include "platform/ui/Window.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm::ui {

class EventLoop;
class PushButton;
class ReadOnlyTextBox;

enum class DialogItemKind {
    LeftText,       // static text, left-aligned, word-wrapped (CR breaks lines)
    CentredText,    // static text, each line centred
    Picture,        // a picture file of the program folder, at the item's top-left
    CentredPicture, // the same, centred in the item
    PushButton,     // its text is the label
    ReadOnlyText,   // a framed text box with a vertical scroll bar
};

struct DialogItem {
    DialogItemKind kind = DialogItemKind::LeftText;
    int id = 0; // 0: an item nothing refers to
    int x = 0;  // place and size in dialog units
    int y = 0;
    int width = 0;
    int height = 0;
    std::u16string text;
    std::string picture; // the file name, for the picture kinds
};

struct DialogTemplate {
    std::u16string caption;
    std::string fontFamily = "Tahoma";
    int fontTenths = 80;
    std::vector<DialogItem> items;
};

// How a static text is drawn.
struct StaticColors {
    gfx::Color text;
    gfx::Color background;
};

class Dialog : public Window {
public:
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    // The dialog over the whole device screen of loop, hidden until run().
    Dialog(EventLoop& loop, const DialogTemplate& dialogTemplate);
    ~Dialog() override;

    // Runs onInit, shows the dialog and runs its modal loop; returns the result end() was given,
    // or -1 when the program quit first.
    int run();
    // Ends the modal loop with result.
    void end(int result);

    // The pixel size of one character box of the dialog's font: 4 x 8 dialog units.
    gfx::Size baseUnits() const { return baseUnits_; }
    // An item's rectangle in pixels of the client area (the dialog less its title strip).
    gfx::Rect toPixels(const DialogItem& item) const;
    const gfx::Font* font() const { return font_.get(); }

    // The text of a static text, the label of a push button, or the text of a text box.
    void setItemText(int id, std::u16string text);
    std::u16string itemText(int id) const;
    void setItemFont(int id, const gfx::Font* font);

    bool onCommand(int id) override;
    void onKey(Key key) override;
    ModalInfo modalInfo() const override;

    // Used by the static texts as they paint: black on white unless a subclass says otherwise.
    virtual StaticColors staticColors(int id) const;

protected:
    virtual void onInit();

private:
    class StaticText;
    // An item's window, and the same window by the kind of text it holds (at most one is set).
    struct Entry {
        int id = 0;
        std::unique_ptr<Window> window;
        StaticText* staticText = nullptr;
        PushButton* button = nullptr;
        ReadOnlyTextBox* textBox = nullptr;
    };
    const Entry* entry(int id) const;

    std::unique_ptr<gfx::Font> font_;
    gfx::Size baseUnits_;
    std::u16string caption_;
    std::unique_ptr<TitleStrip> strip_;
    std::vector<Entry> entries_;
    std::optional<int> result_;
};

} // namespace qm::ui
