#pragma once
// The device screen in a desktop window, through SDL2: shown enlarged by a whole factor with
// nearest-neighbour scaling, the mouse (or a touch screen, which SDL reports as a mouse) as the
// pen, the keyboard's keys and typed text for the focused window, closing the window (or SIGINT,
// SIGTERM) as quit, and the beep as a short tone.
//
// It draws only when the program presented a change or the window system asks for the picture
// again, and waits in SDL_WaitEventTimeout until the next event or timer: an idle program uses no
// CPU. The sound device runs only while a beep plays.
//
// Every call but wake() is made on the thread that constructed the backend. There is one backend
// in a process at a time: it starts SDL and shuts it down again. The programs get it from the
// window module (WindowModule.h), which alone links SDL.

#include "platform/backend/sdl/WindowModule.h"
#include "platform/ui/Backend.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;

namespace qm::backend {

class SdlBackend final : public ui::Backend {
public:
    // Opens the window; see isOpen() and error(). A machine without sound still gets a window,
    // and beeps silently. A scale at which the window would not fit the display is lowered to
    // the largest that fits (saying so on standard error).
    SdlBackend(int scale, Sound sound);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool isOpen() const { return renderer_ != nullptr; }
    // What SDL said when the window could not be opened.
    const std::string& error() const { return error_; }

    std::optional<ui::InputEvent> waitEvent(std::optional<std::int64_t> timeoutMs) override;
    void wake() override;
    void present(const gfx::Bitmap& screen, const gfx::Rect& area) override;
    std::int64_t nowMs() const override;
    void beep() override;
    // The desktop's own arrow and wait cursor.
    void setPointer(ui::Pointer pointer) override;

    static constexpr int beepHz = 880;
    static constexpr int beepMs = 120;

private:
    // The input an SDL event stands for; none for one that means nothing to the program.
    std::optional<ui::InputEvent> translate(const void* sdlEvent);
    void render();
    void setIcon();
    void openSound();
    // Stops the sound device once the beep has played.
    void settleSound();

    int scale_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* waitCursor_ = nullptr; // made the first time it is shown
    std::uint32_t wakeEvent_ = 0;
    std::uint32_t audio_ = 0;                   // the sound device; 0 when none
    std::optional<std::int64_t> soundUntil_;    // while a beep plays
    int sampleRate_ = 0;
    bool penDown_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace qm::backend
