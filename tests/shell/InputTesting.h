#pragma once
// What the input-control tests share: the program's shell with the five input popups in their
// screen slots (16 to 20) and a record store in a scratch data folder, the host window where the
// main frame puts it (below the 26-pixel title strip), fields to edit on a canvas of their own, and
// the Driver that plays the user. Tests arrange data and fields on the test's thread while the
// program waits (see Driver.h); what a screen would do in the program (open a popup, start an
// edit) runs in the program through runInProgram, and returns once the program waits for the user.

#include "platform/objectstore/ObjectStore.h"
#include "platform/testing/Driver.h"
#include "shell/HostWindow.h"
#include "shell/Pane.h"
#include "shell/PaneListener.h"
#include "shell/PaneStyle.h"
#include "shell/ScreenHost.h"
#include "shell/UiContext.h"
#include "tests/support/OutcomeChecks.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm::inputtest {

inline constexpr gfx::Point hostOrigin{0, 26};
// The canvas the tests put their fields on; no input control uses it.
inline constexpr int fieldCanvas = 3;

// Notes what a field's listener hears: every activate() (the end of an in-place edit) and, for a
// button strip, the buttons that acted.
class FieldListener : public shell::PaneListener {
public:
    bool activate(gfx::Point p, shell::Pane& pane) override
    {
        activations.push_back({&pane, p});
        return true;
    }
    struct Activation {
        shell::Pane* pane;
        gfx::Point at;
    };
    std::vector<Activation> activations;
};

class InputTest : public ::testing::Test {
protected:
    InputTest();
    ~InputTest() override;

    shell::ScreenHost& host() { return context->hostOf(); }
    RecordStore& store() { return context->store(); }
    template <typename S>
    S& popup(int index)
    {
        return *host().screenAs<S>(index);
    }

    // Opens a popup as the screen of a field does (show pops it up and gives its result) and
    // returns once it waits for the user; `popupResult` gets the result when the popup closes.
    void openPopup(std::function<int()> show);

    // A white, black-framed text field at rect (host window coordinates) showing text, on the
    // tests' canvas; showFields() puts the fields made so far on screen.
    shell::Pane& makeField(const gfx::Rect& rect, std::u16string text);
    void showFields();
    // Takes the fields off screen and forgets them.
    void clearFields();
    // Ends the program (a popup still open returns first) and takes the fields off screen; a
    // fixture that puts panes of its own on screen calls it before they go.
    void takeDown();

    Account addAccount(const std::u16string& name, const std::u16string& typeCode = u"Bank");
    Category addCategory(const std::u16string& fullName, char16_t kind);
    Payee addPayee(const std::u16string& name);

    // The device point of a point of the host window.
    static gfx::Point onDevice(gfx::Point inHost) { return inHost + hostOrigin; }
    // Where the item showing text lies, in host window coordinates; fails the test when it is not
    // on screen.
    gfx::Rect itemRect(std::u16string_view text);

    qm::testing::ScopedEnvironment environment;
    qm::testing::ScopedTimeZone timeZone{"UTC"};
    qm::testing::TemporaryFolder dataFolder;
    qm::testing::Driver driver;
    std::unique_ptr<objectstore::Volume> volume;
    std::unique_ptr<shell::UiContext> context;
    std::unique_ptr<shell::HostWindow> hostWindow;
    shell::PaneStyle fieldStyle;
    FieldListener fieldListener;
    std::vector<std::unique_ptr<shell::Pane>> fields;
    // What the popup opened last gave; none while it is open.
    std::optional<int> popupResult;
};

} // namespace qm::inputtest
