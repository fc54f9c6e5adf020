#include "platform/backend/sdl/SdlBackend.h"

#include "platform/gfx/GifDecoder.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextConversion.h"
#include "platform/ui/DeviceScreen.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace qm::backend {

namespace {

// Letters are left out on purpose of the mapping: characters arrive as SDL_TEXTINPUT, and a letter
// mapped here too would reach the program twice.
std::optional<ui::Key> keyOf(SDL_Keycode key)
{
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return ui::Key::Enter;
    case SDLK_ESCAPE:
        return ui::Key::Escape;
    case SDLK_BACKSPACE:
        return ui::Key::Backspace;
    case SDLK_DELETE:
        return ui::Key::Delete;
    case SDLK_LEFT:
        return ui::Key::Left;
    case SDLK_RIGHT:
        return ui::Key::Right;
    case SDLK_UP:
        return ui::Key::Up;
    case SDLK_DOWN:
        return ui::Key::Down;
    case SDLK_HOME:
        return ui::Key::Home;
    case SDLK_END:
        return ui::Key::End;
    case SDLK_TAB:
        return ui::Key::Tab;
    default:
        return std::nullopt;
    }
}

// ALSA writes every failure of its own on standard error, and SDL asks it for a sound device
// even where there is no sound card: a start there would print a screenful about card 0. A beep
// that cannot sound is silent (SDL says as much by opening no device), so these words are
// dropped.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

} // namespace

// A scale below 1 becomes 1, which translate() relies on when it divides by scale_.
SdlBackend::SdlBackend(int scale, Sound sound)
    : scale_(std::max(scale, 1))
{
    // Whole pixels, as the handheld's: no smoothing when the screen is enlarged.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        return;
    }
    int position = SDL_WINDOWPOS_CENTERED;
    if (SDL_Rect display; SDL_GetDisplayUsableBounds(0, &display) == 0) {
        // A window larger than the display would leave part of the screen (often its top, with
        // the title strip) where no one can reach it.
        const int fits = std::min(display.w / ui::DeviceScreen::width, display.h / ui::DeviceScreen::height);
        // The smaller whole quotient decides: a display 2.9 screens wide and 3.4 high fits scale
        // 2. A display smaller than one screen gives 0, and the scale then stays at 1.
        if (scale_ > std::max(fits, 1)) {
            const int asked = scale_;
            scale_ = std::max(fits, 1);
            std::fprintf(stderr, "quorvel-money: --scale %d does not fit the %dx%d display; showing it at scale %d%s\n",
                         asked, display.w, display.h, scale_, fits < 1 ? ", placed at the top left" : "");
        }
        if (fits < 1)
            position = 0;
    }
    window_ = SDL_CreateWindow("Quorvel Money", position, position, ui::DeviceScreen::width * scale_,
                               ui::DeviceScreen::height * scale_, SDL_WINDOW_SHOWN);
    if (!window_) {
        error_ = SDL_GetError();
        return;
    }
    setIcon();
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer) {
        error_ = SDL_GetError();
        return;
    }
    // The texture has the device's own size and takes up the nearest hint when it is created, so
    // the hint has to be set before this.
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, ui::DeviceScreen::width,
                                 ui::DeviceScreen::height);
    if (!texture_) {
        // The text is copied before SDL_DestroyRenderer, as a later SDL call can replace it.
        error_ = SDL_GetError();
        SDL_DestroyRenderer(renderer);
        return;
    }
    renderer_ = renderer;
    wakeEvent_ = SDL_RegisterEvents(1);
    SDL_StartTextInput();
    if (sound == Sound::On)
        openSound();
}

SdlBackend::~SdlBackend()
{
    if (waitCursor_)
        SDL_FreeCursor(waitCursor_);
    if (audio_)
        SDL_CloseAudioDevice(audio_);
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    // The backend is the process's one user of SDL: everything SDL set up goes with it.
    SDL_Quit();
}

void SdlBackend::setPointer(ui::Pointer pointer)
{
    if (pointer == ui::Pointer::Wait && !waitCursor_)
        waitCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    // SDL shows a cursor it is given at once (on X11 it flushes the request), so the pointer
    // changes although no event is pumped until the work is done.
    SDL_SetCursor(pointer == ui::Pointer::Wait && waitCursor_ ? waitCursor_ : SDL_GetDefaultCursor());
}

void SdlBackend::setIcon()
{
    const std::optional<gfx::Bitmap> icon = gfx::decodeProgramPicture(sys::programFolder() / "icon.gif");
    if (!icon)
        return;
    // The decoder's pixels are 0x00RRGGBB, which SDL calls RGB888.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon->data()), icon->width(),
                                                              icon->height(), 32, icon->width() * 4, SDL_PIXELFORMAT_RGB888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlBackend::openSound()
{
    snd_lib_error_set_handler(quietAlsa);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    SDL_AudioSpec got{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    sampleRate_ = got.freq;
}

void SdlBackend::beep()
{
    if (!audio_)
        return;
    // At 22050 samples a second, 120 ms make 2646 samples; the fades below take 200 at each end,
    // about 9 ms.
    const int samples = sampleRate_ * beepMs / 1000;
    std::vector<std::int16_t> tone(static_cast<std::size_t>(samples));
    const double step = 2 * M_PI * beepHz / sampleRate_;
    for (int i = 0; i < samples; ++i) {
        // A soft start and end, so that the tone does not click.
        const double envelope = std::min({1.0, i / 200.0, (samples - i) / 200.0});
        tone[std::size_t(i)] = std::int16_t(6000 * envelope * std::sin(step * i));
    }
    // Dropping what is still queued makes a beep during a beep restart the tone instead of
    // lengthening the queue.
    SDL_ClearQueuedAudio(audio_);
    SDL_QueueAudio(audio_, tone.data(), Uint32(tone.size() * sizeof(std::int16_t)));
    SDL_PauseAudioDevice(audio_, 0);
    // The extra 50 ms outlast the device's buffer of 512 samples, about 23 ms, so that pausing
    // does not cut the tone short.
    soundUntil_ = nowMs() + beepMs + 50;
}

void SdlBackend::settleSound()
{
    if (soundUntil_ && nowMs() >= *soundUntil_) {
        SDL_PauseAudioDevice(audio_, 1);
        soundUntil_.reset();
    }
}

std::int64_t SdlBackend::nowMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

void SdlBackend::wake()
{
    // SDL_PushEvent may be called from another thread, and the queued event ends a wait that is
    // blocking in waitEvent().
    SDL_Event event{};
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
}

std::optional<ui::InputEvent> SdlBackend::waitEvent(std::optional<std::int64_t> timeoutMs)
{
    const std::optional<std::int64_t> deadline = timeoutMs ? std::optional(nowMs() + std::max<std::int64_t>(*timeoutMs, 0))
                                                           : std::nullopt;
    for (;;) {
        settleSound();
        // Wake for the end of a beep too, to stop the sound device.
        std::optional<std::int64_t> until = deadline;
        if (soundUntil_)
            until = until ? std::min(*until, *soundUntil_) : *soundUntil_;
        SDL_Event event;
        int got;
        if (!until) {
            got = SDL_WaitEvent(&event);
        } else {
            const std::int64_t remaining = *until - nowMs();
            // A timeout of 0 still polls once, so input already queued is found. A very long wait
            // is capped to fit int, and the loop then waits for the rest.
            got = remaining <= 0 ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, int(std::min<std::int64_t>(remaining, 1 << 30)));
        }
        if (got) {
            if (event.type == wakeEvent_)
                return std::nullopt;
            if (std::optional<ui::InputEvent> input = translate(&event))
                return input;
        }
        // Events without meaning for the program do not end the wait, nor does the end of a beep:
        // with a 1000 ms timeout and a beep ending after 170, the loop waits 170 ms, then 830.
        if (deadline && nowMs() >= *deadline) {
            settleSound();
            return std::nullopt;
        }
    }
}

std::optional<ui::InputEvent> SdlBackend::translate(const void* sdlEvent)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    auto pen = [this](ui::PenAction action, int x, int y) {
        // Window pixels become device pixels: at scale 3, x 100 becomes 33. Positions outside the
        // window are held at the screen's edge.
        const gfx::Point p{std::clamp(x / scale_, 0, ui::DeviceScreen::width - 1),
                           std::clamp(y / scale_, 0, ui::DeviceScreen::height - 1)};
        return ui::InputEvent{ui::PenInput{action, p}};
    };
    switch (event.type) {
    case SDL_QUIT:
        return ui::QuitInput{};
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
            render();
        return std::nullopt;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT)
            return std::nullopt;
        penDown_ = true;
        return pen(ui::PenAction::Down, event.button.x, event.button.y);
    case SDL_MOUSEMOTION:
        if (!penDown_)
            return std::nullopt;
        return pen(ui::PenAction::Move, event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !penDown_)
            return std::nullopt;
        penDown_ = false;
        return pen(ui::PenAction::Up, event.button.x, event.button.y);
    case SDL_KEYDOWN:
        if (const std::optional<ui::Key> key = keyOf(event.key.keysym.sym))
            return ui::KeyInput{*key};
        return std::nullopt;
    case SDL_TEXTINPUT:
        return ui::TextInput{sys::fromUtf8(event.text.text)};
    default:
        return std::nullopt;
    }
}

void SdlBackend::present(const gfx::Bitmap& screen, const gfx::Rect& area)
{
    if (!isOpen())
        return;
    const gfx::Rect r = area.intersected(screen.rect());
    if (r.isEmpty())
        return;
    const SDL_Rect changed{r.left, r.top, r.width(), r.height()};
    // The source starts at the changed area's top left, but the pitch is a full bitmap row at 4
    // bytes a pixel, which leads to the same column one row down.
    SDL_UpdateTexture(texture_, &changed, screen.row(r.top) + r.left, screen.width() * 4);
    render();
}

void SdlBackend::render()
{
    if (!isOpen())
        return;
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

} // namespace qm::backend
