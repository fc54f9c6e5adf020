/*
 * Steers the program's thread in turns: an action becomes input events or a clock step for the
 * headless backend, and answered() makes an Outcome of what comes back. Once stuck_ is set it is
 * never cleared, and send() and wait() then fail without touching the backend. The checks look at
 * the loop's state while the program waits; reading pixels first gives it a turn to paint.
 */
#include "platform/testing/Driver.h"

#include "platform/sys/Beep.h"
#include "platform/sys/TextConversion.h"
#include "platform/gfx/PngWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qm::testing {

namespace {

// Text as a script would write it, so that a report can be pasted back into one.
std::string asScriptText(std::u16string_view text)
{
    std::string out = "\"";
    // The text is cut before it is escaped, so the cut cannot split an escape. The three escapes
    // written here are the ones the script's quoted text understands.
    for (char c : reportedText(sys::toUtf8(text))) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out + "\"";
}

std::string hexColor(gfx::Color c)
{
    // Six digits and the closing zero fit; pure green comes out as 00FF00, the form expect-pixel
    // reads.
    char text[8];
    std::snprintf(text, sizeof text, "%06X", unsigned(c.pixel()));
    return text;
}

std::string pointText(gfx::Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

bool onScreen(gfx::Point p) { return gfx::Rect{0, 0, ui::DeviceScreen::width, ui::DeviceScreen::height}.contains(p); }

// The size is spelled out in the text, apart from the constants onScreen() uses; the two have to
// agree.
Outcome offScreen(gfx::Point p) { return {pointText(p) + " is off the 240 x 320 screen"}; }

} // namespace

std::string reportedText(std::string_view utf8)
{
    // The start of the 201st character is where the text is cut, so no UTF-8 sequence is split and
    // a text of exactly 200 characters stays whole.
    constexpr std::size_t limit = 200;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // A character starts at every byte that does not continue a UTF-8 sequence.
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && characters++ == limit)
            return std::string(utf8.substr(0, i)) + "...";
    }
    return std::string(utf8);
}

// The beep count is taken before the thread starts, so beeps during the program's start are
// counted too.
Driver::Driver(Program program, std::chrono::milliseconds answerLimit)
    : answerLimit_(answerLimit)
    , backend_(std::make_unique<backend::HeadlessBackend>())
    , loop_(std::make_unique<ui::EventLoop>(*backend_))
    , beepsAtStart_(sys::beepCount())
{
    // Started in the body because the thread writes exitCode_, which is declared after
    // programThread_ and must be initialised first. The exit code is stored before programEnded(),
    // so that whoever gets the answer Ended finds it there.
    programThread_ = std::thread([this, program = std::move(program)] {
        exitCode_ = program(*loop_);
        backend_->programEnded();
    });
    // A constructor has no Outcome to give; a program that never got ready is remembered in stuck_
    // and reported by the next action.
    static_cast<void>(answered(backend_->awaitProgram(answerLimit_)));
}

Driver::~Driver()
{
    // This last turn can itself end without an answer and set stuck_, which is why stuck_ is
    // tested again below.
    if (!stuck_ && !exitCode_) {
        loop_->quit(0);
        static_cast<void>(answered(backend_->resume({}, answerLimit_)));
    }
    // Joining a thread that never ends would hang, and destroying it unjoined would call
    // std::terminate. std::_Exit runs no destructors or exit handlers beside the running thread,
    // and the streams are flushed first because it need not do so.
    if (stuck_) {
        std::fputs("Driver: the program's thread cannot be stopped; ending the process.\n", stderr);
        std::fflush(nullptr);
        std::_Exit(1);
    }
    programThread_.join();
}

// The first NoAnswer is printed and latched. Later calls give the same failure without printing it
// again, whatever answer they bring.
Outcome Driver::answered(backend::HeadlessBackend::Answer answer)
{
    using Answer = backend::HeadlessBackend::Answer;
    const std::string stuckText = "the program did not wait for input again within " + std::to_string(answerLimit_.count())
        + " ms (is it in an endless loop?)";
    if (answer == Answer::NoAnswer && !stuck_) {
        // Said at once as well: whatever the test does next may meet the program's thread still
        // running, and a crash then must not swallow the reason.
        std::fprintf(stderr, "Driver: %s\n", stuckText.c_str());
        stuck_ = true;
    }
    if (stuck_)
        return {stuckText};
    if (answer == Answer::Ended)
        return {"the program has ended (exit code " + std::to_string(exitCode_.value_or(0)) + ")"};
    return {};
}

Outcome Driver::send(std::vector<ui::InputEvent> input)
{
    if (stuck_)
        return answered(backend::HeadlessBackend::Answer::NoAnswer);
    return answered(backend_->resume(std::move(input), answerLimit_));
}

Outcome Driver::pen(ui::PenAction action, gfx::Point p)
{
    if (!onScreen(p))
        return offScreen(p);
    return send({ui::PenInput{action, p}});
}

Outcome Driver::down(gfx::Point p) { return pen(ui::PenAction::Down, p); }
Outcome Driver::move(gfx::Point p) { return pen(ui::PenAction::Move, p); }
Outcome Driver::up(gfx::Point p) { return pen(ui::PenAction::Up, p); }

// When pen down fails, pen up is not sent and the first failure is the one reported.
Outcome Driver::tap(gfx::Point p)
{
    if (Outcome o = down(p); !o.ok())
        return o;
    return up(p);
}

Outcome Driver::doubleTap(gfx::Point p)
{
    if (Outcome o = tap(p); !o.ok())
        return o;
    return tap(p);
}

Outcome Driver::tapText(std::u16string_view text)
{
    const std::optional<ui::ScreenItem> item = findItem(text, Which::EnabledOnly);
    if (!item)
        return {"no enabled item shows " + asScriptText(text) + "; " + onScreenSummary()};
    // A left edge of 10 and a width of 21 give X = 20. The point still goes through pen(), so an
    // item whose centre is off the screen is refused.
    const gfx::Rect& r = item->rect;
    return tap({r.left + r.width() / 2, r.top + r.height() / 2});
}

Outcome Driver::type(std::u16string_view text) { return send({ui::TextInput{std::u16string(text)}}); }

Outcome Driver::key(ui::Key key) { return send({ui::KeyInput{key}}); }

Outcome Driver::wait(std::int64_t ms)
{
    if (ms < 0)
        return {"the clock cannot go back"};
    // The clock does not go through send(), so the stuck test is repeated here.
    if (stuck_)
        return answered(backend::HeadlessBackend::Answer::NoAnswer);
    return answered(backend_->advanceClock(ms, answerLimit_));
}

Outcome Driver::runInProgram(std::function<void()> task)
{
    // The task has to be queued before the empty send() gives the program its turn. If it opens a
    // modal it is still unfinished on return, so what it captured by reference must live until the
    // modal is answered.
    loop_->post(std::move(task));
    return send({});
}

std::vector<ui::ScreenItem> Driver::items() const { return loop_->screen().items(); }

std::optional<ui::ScreenItem> Driver::findItem(std::u16string_view text, Which which) const
{
    // items() gives a fresh vector, so the match can be moved out of it. The order is topmost
    // first, and the first match wins.
    for (ui::ScreenItem& item : items())
        if (item.text == text && (which == Which::Any || item.enabled))
            return std::move(item);
    return std::nullopt;
}

ui::ModalInfo Driver::openModal() const
{
    if (const ui::Window* modal = loop_->innermostModal())
        return modal->modalInfo();
    return {};
}

int Driver::beeps() const { return sys::beepCount() - beepsAtStart_; }

void Driver::paintPending()
{
    // A stuck or ended program cannot paint, and without damage the turn is saved. A failure is
    // dropped here; a program that gets stuck while painting is reported by the next action.
    if (!stuck_ && !exitCode_ && loop_->screen().hasDamage())
        static_cast<void>(send({}));
}

gfx::Color Driver::pixel(gfx::Point p)
{
    paintPending();
    return loop_->screen().bitmap().pixel(p.x, p.y);
}

Outcome Driver::snapshot(const std::filesystem::path& path)
{
    paintPending();
    if (!gfx::writePng(loop_->screen().bitmap(), path))
        return {"cannot write the PNG file " + reportedText(path.string())};
    return {};
}

std::string Driver::onScreenSummary() const
{
    const std::vector<ui::ScreenItem> all = items();
    if (all.empty())
        return "no item is on screen";
    // With 15 items on screen, 12 are listed and "and 3 more" follows.
    constexpr std::size_t shown = 12;
    std::string out = "on screen:";
    for (std::size_t i = 0; i < std::min(all.size(), shown); ++i)
        out += (i ? ", " : " ") + asScriptText(all[i].text) + (all[i].enabled ? "" : " (disabled)");
    if (all.size() > shown)
        out += " and " + std::to_string(all.size() - shown) + " more";
    return out;
}

Outcome Driver::expectText(std::u16string_view text) const
{
    if (!findItem(text, Which::Any))
        return {"no item shows " + asScriptText(text) + "; " + onScreenSummary()};
    return {};
}

Outcome Driver::expectNoText(std::u16string_view text) const
{
    // A disabled item counts as showing the text too.
    if (const std::optional<ui::ScreenItem> item = findItem(text, Which::Any))
        return {"an item shows " + asScriptText(text) + " at " + pointText(item->rect.topLeft())};
    return {};
}

Outcome Driver::expectEnabled(std::u16string_view text) const
{
    // Only the topmost item with this text is judged; an enabled one beneath a disabled one does
    // not help.
    const std::optional<ui::ScreenItem> item = findItem(text, Which::Any);
    if (!item)
        return {"no item shows " + asScriptText(text) + "; " + onScreenSummary()};
    if (!item->enabled)
        return {asScriptText(text) + " is disabled"};
    return {};
}

Outcome Driver::expectDisabled(std::u16string_view text) const
{
    const std::optional<ui::ScreenItem> item = findItem(text, Which::Any);
    if (!item)
        return {"no item shows " + asScriptText(text) + "; " + onScreenSummary()};
    if (item->enabled)
        return {asScriptText(text) + " is enabled"};
    return {};
}

Outcome Driver::expectModal(ui::ModalKind kind) const
{
    const ui::ModalKind open = openModal().kind;
    if (open != kind)
        return {"the open modal is " + std::string(ui::modalKindName(open)) + ", not "
                + std::string(ui::modalKindName(kind))};
    return {};
}

Outcome Driver::expectMessage(std::u16string_view text) const
{
    const ui::ModalInfo modal = openModal();
    // The kind is tested first, so that a menu or dialog in the way is named instead of its text
    // being compared.
    if (modal.kind != ui::ModalKind::Message)
        return {"no message box is open (the open modal is " + std::string(ui::modalKindName(modal.kind)) + ")"};
    if (modal.text != text)
        return {"the message box shows " + asScriptText(modal.text) + ", not " + asScriptText(text)};
    return {};
}

Outcome Driver::expectPixel(gfx::Point p, gfx::Color color)
{
    // pixel() makes no range check of its own, so the point is checked before it is read.
    if (!onScreen(p))
        return offScreen(p);
    const gfx::Color actual = pixel(p);
    if (actual != color)
        return {"the pixel at " + pointText(p) + " is " + hexColor(actual) + ", not " + hexColor(color)};
    return {};
}

Outcome Driver::expectBeeps(int count) const
{
    // The count runs from the Driver's start, not from the last check: after a passed check for 2,
    // one more beep needs 3.
    const int actual = beeps();
    if (actual != count)
        return {std::to_string(actual) + " beeps, not " + std::to_string(count)};
    return {};
}

} // namespace qm::testing
