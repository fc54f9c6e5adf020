#pragma once
// What the bottom of the shell draws with: the program's nine fonts by index, its picture files by
// name, the screens' background (a picture, or a colour without one) and the texts fixed up at
// start-up. The UI context owns them all and hands itself in as the resources in use while it
// lives, so that the panes that load a picture while painting, the looks that put a font into a
// style and the lists that show a start-up text reach them without knowing the context, the host
// or the store.

#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"

#include <string>
#include <string_view>

namespace qm::shell {

class Picture;

// Texts of the category screens that start with a first character to drop, removed at start-up.
struct StartupTexts {
    std::u16string expense = u"@Expense";
    std::u16string income = u"@Income";
    std::u16string subCategoryType = u"\u2222"; // the type shown for a category with a parent
};

class Resources {
public:
    // The resources handed in; the program stops with a message when nothing was (a pane drawn
    // before the UI context was made).
    static Resources& inUse();

    // FontSet entry 0..8; null for another index.
    virtual const gfx::Font* font(int index) const = 0;
    // The picture of file name in the program directory, decoded on first use; null when the file
    // cannot be loaded (it is tried again next time).
    virtual const Picture* cachedPicture(std::u16string_view name) = 0;
    // The whole-screen background picture; null without one.
    virtual const Picture* backgroundPicture() = 0;
    // What the host window shows where there is no background picture.
    virtual gfx::Color backgroundColour() const = 0;
    virtual const StartupTexts& startupTexts() const = 0;

protected:
    ~Resources() = default;
    // Makes resources the ones in use, or none with null.
    static void handIn(Resources* resources);
};

} // namespace qm::shell
