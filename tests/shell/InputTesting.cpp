// The input-control tests' program: the shell started with the input popups, over a fresh store.

#include "tests/shell/InputTesting.h"

#include "platform/sys/Clock.h"
#include "platform/sys/LocalTime.h"
#include "shell/Canvas.h"
#include "shell/widgets/AccountDropDown.h"
#include "shell/widgets/CalculatorPopup.h"
#include "shell/widgets/CategoryDropDown.h"
#include "shell/widgets/DateChooserPopup.h"
#include "shell/widgets/PayeeDropDown.h"
#include "tests/support/StoreFixture.h"

namespace qm::inputtest {

namespace {

// Builds the running shell that the input tests share and carries out their requests in it. The
// constructor fixes the clock, opens the volume, registers the host window, starts the context
// with the popups chosen by slot number here, and then opens the store. Tests make fields, show
// them on one canvas and open popups as tasks inside the program. The driver reports in device
// coordinates, which are turned back into those of the host window. Teardown runs the other way:
// the program ends before the panes, the context and the window go.
std::unique_ptr<shell::Screen> inputPopup(int index)
{
    switch (index) {
    case shell::screens::accountDropDown:
        return std::make_unique<shell::AccountDropDown>();
    case shell::screens::categoryDropDown:
        return std::make_unique<shell::CategoryDropDown>();
    case shell::screens::payeeDropDown:
        return std::make_unique<shell::PayeeDropDown>();
    case shell::screens::dateChooser:
        return std::make_unique<shell::DateChooserPopup>();
    case shell::screens::calculator:
        return std::make_unique<shell::CalculatorPopup>();
    default:
        return nullptr;
    }
}

} // namespace

InputTest::InputTest()
{
    // Month and day names as the C locale gives them ("Feb", "Sunday"), today 2004-06-15.
    environment.set("LC_ALL", "C");
    // The UTC time zone is a fixture member and so already in force, which makes 9 o'clock local
    // time the same moment on every machine.
    sys::setFixedNow(sys::fromLocalTime({.year = 2004, .month = 6, .day = 15, .hour = 9}));
    auto opened = objectstore::Volume::open(dataFolder.path());
    // Throws because a fatal gtest assertion cannot be used in a constructor.
    if (!opened.volume)
        throw std::runtime_error(opened.message);
    volume = std::move(opened.volume);

    context = std::make_unique<shell::UiContext>();
    hostWindow = std::make_unique<shell::HostWindow>(driver.screen(), gfx::Rect::fromSize(hostOrigin.x, hostOrigin.y, 240, 268),
                                                     0xE900);
    // The host gets a plain pointer while the fixture keeps ownership, so the window has to
    // outlive the context.
    host().registerWindow(shell::hostSlots::hostWindow, hostWindow.get());
    context->setBackgroundPictureName(u"background.gif");
    context->startUp(inputPopup);
    context->openStore(*volume);

    fieldStyle.font = context->font(0);
    fieldStyle.frameKind = shell::frame::rectangle;
    fieldStyle.lineColor = {0, 0, 0};
    fieldStyle.backgroundColor = {255, 255, 255};
    fieldStyle.textColor = {0, 0, 0};
}

// The context goes before the window it was given a pointer to. The volume, a member declared
// earlier than the context, is closed later still.
InputTest::~InputTest()
{
    takeDown();
    context.reset();
    hostWindow.reset();
    sys::setFixedNow(std::nullopt);
}

void InputTest::openPopup(std::function<int()> show)
{
    // Cleared first, so that an empty value means the popup is still open and no older result can
    // be mistaken for this one.
    popupResult.reset();
    // The task touches nothing of a derived fixture once show returns: it may return only when
    // the fixture ends the program, by then a plain InputTest again.
    ASSERT_OK(driver.runInProgram([this, show = std::move(show)] { popupResult = show(); }));
    ASSERT_EQ(driver.openModal().kind, ui::ModalKind::Popup);
}

// The reference stays good while more fields are added, since the vector holds pointers and the
// panes do not move.
shell::Pane& InputTest::makeField(const gfx::Rect& rect, std::u16string text)
{
    auto field = std::make_unique<shell::Pane>();
    field->bounds = field->frameRect = rect;
    // Leaves room for the frame: a field at {10, 40, 150, 56} has its text in {12, 41, 148, 55}.
    field->textRect = rect.inflated(-2, -1);
    field->text = std::move(text);
    field->style = &fieldStyle;
    field->setListener(&fieldListener);
    fields.push_back(std::move(field));
    return *fields.back();
}

void InputTest::showFields()
{
    shell::Canvas& canvas = *host().canvas(fieldCanvas);
    // Starting from an empty canvas lets a test call this again after making more fields, without
    // adding any twice.
    canvas.removeAllPanes();
    for (const std::unique_ptr<shell::Pane>& field : fields)
        canvas.addPane(*field);
    // Covers the host window from its origin, so pane coordinates equal host window coordinates.
    canvas.setRect({0, 0, shell::HostWindow::width, shell::HostWindow::height});
    canvas.show();
    canvas.invalidate(ui::Erase::Yes);
}

void InputTest::clearFields()
{
    // The canvas must let go of the panes before the next line destroys them.
    host().canvas(fieldCanvas)->removeAllPanes();
    fields.clear();
}

void InputTest::takeDown()
{
    // Asks the loop to quit only while there is no exit code yet, which makes a second call
    // harmless.
    if (!driver.exitCode())
        static_cast<void>(driver.runInProgram([this] { driver.loop().quit(0); }));
    clearFields();
}

Account InputTest::addAccount(const std::u16string& name, const std::u16string& typeCode)
{
    return testing::addAccount(store(), name, typeCode);
}

Category InputTest::addCategory(const std::u16string& fullName, char16_t kind)
{
    return testing::addCategory(store(), fullName, kind);
}

Payee InputTest::addPayee(const std::u16string& name)
{
    Payee payee;
    payee.name = name;
    // A failure is recorded without stopping, because a function that returns a value cannot use
    // the fatal form.
    EXPECT_TRUE(store().AddPayee(payee, Reload::Yes));
    return payee;
}

gfx::Rect InputTest::itemRect(std::u16string_view text)
{
    const auto item = driver.findItem(text, qm::testing::Driver::Which::Any);
    EXPECT_TRUE(item) << "nothing on screen shows that text";
    // Subtracts the host's origin, so a device top of 66 becomes 40. Missing text gives an empty
    // rectangle after the recorded failure, and the caller can carry on.
    return item ? item->rect.translated(gfx::Point{} - hostOrigin) : gfx::Rect{};
}

} // namespace qm::inputtest
