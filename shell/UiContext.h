#pragma once
// The one owner of what the program shares: the screen host, the nine fonts, the background
// picture and colour of the screens, the program directory with its picture files and their
// cache, the regional settings, the session's selections and the record store. It exists once, is
// made before the main frame and goes after it; UiContext::current() finds it.
//
// Start-up (startUp, while the main frame is made), in this order: the program directory, the
// session with its start-up values, the start-up text fix-up, the fonts, and last the screen
// host's build of its windows, menus and screens. The frame then opens the record store
// (openStore) on the store file of the data folder.
//
// The screens, and the panes they build, reach the host, the store and the session through the
// screens' accessors (Screen::host(), store(), session()); the code below them gets the fonts,
// the pictures, the background and the start-up texts handed in as the Resources in use, and the
// menu bar the "has accounts" question from the frame.

#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "shell/FontSet.h"
#include "shell/PictureCache.h"
#include "shell/Resources.h"
#include "shell/ScreenHost.h"
#include "store/RecordStore.h"
#include "store/SessionState.h"
#include "store/ValueTypes.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace qm::shell {

// The caption of the program's message boxes and the title of its main frame.
inline constexpr std::u16string_view programTitle = u"Quorvel Money";

class UiContext : public Resources {
public:
    // Reads the regional settings. There is one context at a time; it is current() and the
    // Resources in use while it lives.
    UiContext();
    ~UiContext();
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    static UiContext& current();

    void startUp(const ScreenHost::ScreenFactory& makeScreen);
    // Opens the nine record databases of volume (creating the missing ones) and loads every table.
    // volume outlives the context.
    void openStore(objectstore::Volume& volume);

    ScreenHost& hostOf() { return host_; }
    const gfx::Font* font(int index) const override { return fonts_.font(index); }
    // The picture file of index 0..7 of the table below; empty for another index.
    //   0 "btncmds.gif", 1 "btncmdsd.gif"      the button strips at rest and held down
    //   2 "calculator.gif", 3 "calculatord.gif" the calculator keys at rest and held down
    //   4 "topinfobar.gif"                       the headline panes of the screens
    //   5 "topbar.gif"                           the title bars of the full screens
    //   6 "droparrow.gif"                        the arrows of the drop-down fields
    //   7 "unknown.gif"                          shown by no screen
    static std::u16string_view pictureFileName(int index);

    const Picture* cachedPicture(std::u16string_view name) override;
    // See setBackgroundPictureName.
    const Picture* backgroundPicture() override;
    void setBackgroundPictureName(std::u16string name);
    // What the host window shows where there is no background picture; every screen sets it to
    // RGB(224, 224, 224) when it is entered.
    gfx::Color backgroundColour() const override { return backgroundColour_; }
    void setBackgroundColour(gfx::Color colour);

    // The folder of the running program, where its picture files lie; set by startUp().
    const std::filesystem::path& programDirectory() const { return programDirectory_; }
    const RegionalSettings& regionalSettings() const { return qm::regionalSettings(); }
    const StartupTexts& startupTexts() const override { return startupTexts_; }
    // The selections the screens hand each other; made by startUp().
    SessionState& session() { return *session_; }
    // The finance data; made by openStore().
    RecordStore& store() { return *store_; }

private:
    // The host window paints the background anew.
    void backgroundChanged();

    ScreenHost host_;
    FontSet fonts_;
    std::u16string backgroundPictureName_;
    gfx::Color backgroundColour_{0, 0, 0};
    std::filesystem::path programDirectory_;
    PictureCache pictures_;
    StartupTexts startupTexts_;
    std::unique_ptr<SessionState> session_;
    std::unique_ptr<RecordStore> store_;
};

} // namespace qm::shell
