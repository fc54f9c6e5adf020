#pragma once
// What the shell's tests share: a program with the UI context started, its host window where the
// main frame puts it (below the 26-pixel title strip), and the Driver that plays the user. Tests
// build their panes and screens on the test's thread while the program waits (see Driver.h).

#include "platform/sys/TextConversion.h"
#include "platform/testing/Driver.h"
#include "shell/Canvas.h"
#include "shell/HostWindow.h"
#include "shell/ScreenHost.h"
#include "shell/UiContext.h"
#include "tests/support/OutcomeChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm::shelltest {

using namespace qm::shell;

inline constexpr gfx::Point hostOrigin{0, 26};

// A listener that notes the pen and activation events it gets, accepting them as it is told.
class NotingListener : public shell::PaneListener {
public:
    explicit NotingListener(std::string name, std::vector<std::string>& log)
        : name_(std::move(name))
        , log_(log)
    {
    }
    bool penDown(gfx::Point, shell::Pane&) override
    {
        log_.push_back(name_ + " down");
        return acceptDown;
    }
    bool penUp(gfx::Point, shell::Pane&) override
    {
        log_.push_back(name_ + " up");
        return true;
    }
    bool activate(gfx::Point, shell::Pane&) override
    {
        log_.push_back(name_ + " activate");
        return true;
    }
    bool acceptDown = true;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// A screen that shows "Screen N" on a strip at the top of the host window and notes when it is
// built, entered and left.
class LabelScreen : public Screen {
public:
    LabelScreen(int index, std::vector<std::string>& log)
        : index_(index)
        , log_(log)
    {
    }
    void build(ScreenHost& host) override
    {
        log_.push_back(std::to_string(index_) + " built" + (host.screen(ScreenHost::screenCount - 1) ? "" : " early"));
        canvas_ = host.canvas(index_ % ScreenHost::canvasCount);
        useCanvas(*canvas_);
        label_ = &makePane<Pane>();
        label_->text = sys::widen("Screen " + std::to_string(index_));
        label_->bounds = label_->textRect = {0, 0, 240, 20};
    }
    void activate(Activation activation, int argument) override
    {
        log_.push_back(std::to_string(index_) + (activation == Activation::Enter ? " enter " : " leave ")
                       + std::to_string(argument));
        if (activation == Activation::Leave)
            return;
        UiContext::current().setBackgroundColour({224, 224, 224});
        canvas_->removeAllPanes();
        canvas_->addPane(*label_);
        canvas_->setRect({0, 0, 240, 20});
    }
    void okCommand() override { log_.push_back(std::to_string(index_) + " ok"); }
    void cancelCommand() override { log_.push_back(std::to_string(index_) + " cancel"); }

private:
    int index_;
    std::vector<std::string>& log_;
    Canvas* canvas_ = nullptr;
    Pane* label_ = nullptr;
};

class ShellTest : public ::testing::Test {
protected:
    ~ShellTest() override
    {
        host.reset();
        context.reset();
    }

    // Makes the UI context and the host window and starts the context up with these screens.
    void startShell(const shell::ScreenHost::ScreenFactory& makeScreen = {})
    {
        context = std::make_unique<shell::UiContext>();
        host = std::make_unique<shell::HostWindow>(driver.screen(),
                                                   gfx::Rect::fromSize(hostOrigin.x, hostOrigin.y, 240, 268), 59648);
        context->hostOf().registerWindow(shell::hostSlots::hostWindow, host.get());
        context->setBackgroundPictureName(u"background.gif");
        context->startUp(makeScreen);
    }

    shell::ScreenHost& screenHost() { return context->hostOf(); }

    // Canvas index shown at rect (host window coordinates), holding panes.
    shell::Canvas& showCanvas(int index, const gfx::Rect& rect, std::initializer_list<shell::Pane*> panes)
    {
        shell::Canvas& canvas = *screenHost().canvas(index);
        canvas.removeAllPanes();
        for (shell::Pane* pane : panes)
            canvas.addPane(*pane);
        canvas.setRect(rect);
        canvas.show();
        canvas.invalidate(ui::Erase::Yes);
        return canvas;
    }

    // The device point of a point of the host window.
    static gfx::Point onDevice(gfx::Point inHost) { return inHost + hostOrigin; }

    qm::testing::Driver driver;
    std::unique_ptr<shell::UiContext> context;
    std::unique_ptr<shell::HostWindow> host;
};

} // namespace qm::shelltest
