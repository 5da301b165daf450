// The window back end. One service thread makes every SDL call: it opens the
// window, takes in the events, keeps the key states, the key queue and the
// pointer, and shows the shown page about every 10 ms. The game thread only
// reads and writes the shared state under the shared lock.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "../backend.h"
#include "../machine_clock.h"
#include "../platform_state.h"
#include "../present.h"
#include "sdl_display_errors.h"
#include "sdl_keys.h"
#include "sdl_window.h"

namespace {

constexpr Uint32 refreshMilliseconds = 10;

struct Service {
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> hidePointer{false};
    std::atomic<long> refreshes{0};
    std::string failure;

    // Start-up hand-shake with the game thread.
    std::mutex startMutex;
    std::condition_variable started;
    bool ready = false;
    bool opened = false;

    // Owned by the service thread.
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool sdlHeld[SDL_NUM_SCANCODES] = {};
    int wheel = 0;
};

Service service;

// SDL's video drivers that show no window: one of them is no window, unless
// it was asked for by name. (evdev is the dummy driver reading the console's
// input devices.)
constexpr const char* headlessDrivers[] = {"offscreen", "dummy", "evdev"};

bool isHeadlessDriver(const char* driver) {
    if (driver == nullptr) return true;
    bool headless = false;
    for (const char* name : headlessDrivers) headless = headless || std::strcmp(driver, name) == 0;
    if (!headless) return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked == nullptr || std::strcmp(asked, driver) != 0;
}

bool hasVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0;
}

bool openWindow(const std::string& title, int width, int height) {
    if (!hasVariable("DISPLAY") && !hasVariable("WAYLAND_DISPLAY") && !hasVariable("SDL_VIDEODRIVER")) {
        service.failure = "no display to show it on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    // Only the display systems the environment names are tried, so that a
    // display that does not answer is reported as such.
    if (!hasVariable("SDL_VIDEODRIVER")) {
        std::string drivers = hasVariable("DISPLAY") ? "x11" : "";
        if (hasVariable("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the console still ends the program
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Before SDL_Init: SDL's X11 driver keeps the X error handler it finds
    // there and puts it back in SDL_Quit before it closes its connections.
    // Their last syncs can still bring in a refusal: of a wake-up message
    // that SDL sent to the window on its second connection just before the
    // window was destroyed (BadWindow for X_SendEvent, one ending in a few
    // hundred). Had SDL found the X library's default handler, that one would
    // get it, and it ends the process with exit(1) from the service thread.
    installDisplayErrorHandlers();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        service.failure = SDL_GetError();
        if (hasVariable("DISPLAY")) service.failure += std::string(" (DISPLAY is ") + std::getenv("DISPLAY") + ")";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (isHeadlessDriver(driver)) {
        service.failure = std::string("no display to show it on (SDL found only its '") + (driver ? driver : "none") +
                          "' video driver)";
        SDL_Quit();
        return false;
    }
    service.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_SHOWN);
    // A 640 x 480 picture a hundred times a second is no work for the software
    // renderer, which needs no graphics driver and starts no threads of its own.
    if (service.window != nullptr) service.renderer = SDL_CreateRenderer(service.window, -1, SDL_RENDERER_SOFTWARE);
    if (service.renderer != nullptr) {
        service.texture = SDL_CreateTexture(service.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                            screenWidth, screenHeight);
    }
    if (service.texture == nullptr) {
        service.failure = SDL_GetError();
        if (service.renderer) SDL_DestroyRenderer(service.renderer);
        if (service.window) SDL_DestroyWindow(service.window);
        SDL_Quit();
        return false;
    }
    SDL_StartTextInput();
    // SDL_Init put SDL's own handler in place (it would reset display modes,
    // which the game never changes, then pass the error on): ours instead.
    installDisplayErrorHandlers();
    return true;
}

void closeWindow() {
    SDL_DestroyTexture(service.texture);
    SDL_DestroyRenderer(service.renderer);
    SDL_DestroyWindow(service.window);
    SDL_Quit();
}

void present() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(service.texture, nullptr, &pixels, &pitch) == 0) {
        convertPage(startShowingPage(), pixels, pitch);
        finishShowingPage();
        SDL_UnlockTexture(service.texture);
    }
    SDL_RenderCopy(service.renderer, service.texture, nullptr, nullptr);
    SDL_RenderPresent(service.renderer);
    service.refreshes.fetch_add(1, std::memory_order_relaxed);
}

// The pointer as readMouse reports it: all -1 unless the window has the
// focus and the pointer lies on it.
void updatePointer() {
    int x = 0;
    int y = 0;
    const Uint32 sdlButtons = SDL_GetMouseState(&x, &y);
    const bool active = SDL_GetKeyboardFocus() == service.window && SDL_GetMouseFocus() == service.window;
    const bool onWindow = x >= 0 && x < screenWidth && y >= 0 && y < screenHeight;
    if (!active || !onWindow) {
        platform.input.mouse = {-1, -1, -1, -1};
        return;
    }
    int buttons = 0;
    if (sdlButtons & SDL_BUTTON_LMASK) buttons |= 1;
    if (sdlButtons & SDL_BUTTON_RMASK) buttons |= 2;
    if (sdlButtons & SDL_BUTTON_MMASK) buttons |= 4;
    platform.input.mouse = {x, y, service.wheel, buttons};
}

void setKeyState(SDL_Scancode scancode, bool held) {
    const int code = setOneScanCode(scancode);
    service.sdlHeld[scancode] = held;
    if (code == 0) return;
    // Two keys can share a code (both Ctrl keys, keypad 8 and Up): it is held
    // while either is.
    bool anyHeld = false;
    for (int s = 0; s < SDL_NUM_SCANCODES && !anyHeld; ++s) {
        anyHeld = service.sdlHeld[s] && setOneScanCode(static_cast<SDL_Scancode>(s)) == code;
    }
    platform.input.keyHeld[code] = anyHeld ? -1 : 0;
}

// The key-queue entry of a key press that no text event reports.
void queueKeyPress(const SDL_KeyboardEvent& key) {
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: queueKey({0, 13}); return;
        case SDL_SCANCODE_BACKSPACE: queueKey({0, 8}); return;
        case SDL_SCANCODE_ESCAPE: queueKey({0, 27}); return;
        case SDL_SCANCODE_TAB: queueKey({0, 9}); return;
        default: break;
    }
    const std::uint8_t letter = extendedKeyLetter(key.keysym.scancode, (key.keysym.mod & KMOD_NUM) != 0);
    if (letter != 0) {
        queueKey({1, letter});
        return;
    }
    // Ctrl with a letter types control codes 1 to 26.
    const SDL_Keycode symbol = key.keysym.sym;
    if ((key.keysym.mod & KMOD_CTRL) && !(key.keysym.mod & KMOD_ALT) && symbol >= SDLK_a && symbol <= SDLK_z) {
        queueKey({0, static_cast<std::uint8_t>(symbol - SDLK_a + 1)});
    }
}

void queueTypedText(const char* utf8) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
    while (*bytes != 0) {
        std::uint32_t codePoint = *bytes;
        int extra = codePoint >= 0xF0 ? 3 : codePoint >= 0xE0 ? 2 : codePoint >= 0xC0 ? 1 : 0;
        if (extra > 0) codePoint &= 0x3Fu >> extra;
        ++bytes;
        for (; extra > 0 && (*bytes & 0xC0) == 0x80; --extra, ++bytes) codePoint = (codePoint << 6) | (*bytes & 0x3F);
        const std::uint8_t c = codePage437(codePoint);
        if (c != 0) queueKey({0, c});
    }
}

void handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (!event.key.repeat) setKeyState(event.key.keysym.scancode, true);
            queueKeyPress(event.key);
            break;
        case SDL_KEYUP:
            setKeyState(event.key.keysym.scancode, false);
            break;
        case SDL_TEXTINPUT:
            queueTypedText(event.text.text);
            break;
        case SDL_MOUSEWHEEL:
            service.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                std::memset(service.sdlHeld, 0, sizeof service.sdlHeld);
                releaseAllKeys();
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                queueKey({1, 'X'});
            }
            break;
        default:
            break;
    }
}

void takeEvents(Uint32 waitMilliseconds) {
    SDL_Event event;
    bool have = SDL_WaitEventTimeout(&event, static_cast<int>(waitMilliseconds)) != 0;
    ServiceGuard guard(serviceLock);
    while (have) {
        handleEvent(event);
        have = SDL_PollEvent(&event) != 0;
    }
    updatePointer();
}

void serviceMain(std::string title, int width, int height) {
    const bool opened = openWindow(title, width, height);
    if (opened) {
        ServiceGuard guard(serviceLock);
        updatePointer();
    }
    {
        std::lock_guard<std::mutex> lock(service.startMutex);
        service.ready = true;
        service.opened = opened;
    }
    service.started.notify_one();
    if (!opened) return;

    bool pointerHidden = false;
    Uint32 nextRefresh = SDL_GetTicks();
    while (!service.stop.load()) {
        const Uint32 now = SDL_GetTicks();
        if (static_cast<Sint32>(now - nextRefresh) >= 0) {
            present();
            nextRefresh += refreshMilliseconds;
            if (static_cast<Sint32>(SDL_GetTicks() - nextRefresh) > 0) nextRefresh = SDL_GetTicks() + refreshMilliseconds;
        }
        if (service.hidePointer.load() && !pointerHidden) {
            SDL_ShowCursor(SDL_DISABLE);
            pointerHidden = true;
        }
        const Sint32 wait = static_cast<Sint32>(nextRefresh - SDL_GetTicks());
        takeEvents(wait > 0 ? static_cast<Uint32>(wait) : 0);
    }
    closeWindow();
}

void stopService() {
    if (!service.thread.joinable()) return;
    // The service thread never ends the process with exit() (a lost display
    // ends it with _exit()), but should anything else do so on that thread,
    // it cannot wait for itself: it is let go, so that the record's
    // destructor does not meet it joinable and abort the program.
    if (service.thread.get_id() == std::this_thread::get_id()) {
        service.thread.detach();
        return;
    }
    service.stop.store(true);
    service.thread.join();
}

}  // namespace

bool backendOpenWindow(std::string_view title, int width, int height) {
    if (service.thread.joinable()) return true;
    service.thread = std::thread(serviceMain, std::string(title), width, height);
    std::unique_lock<std::mutex> lock(service.startMutex);
    service.started.wait(lock, [] { return service.ready; });
    if (!service.opened) {
        lock.unlock();
        service.thread.join();
        return false;
    }
    std::atexit(stopService);  // the window closes however the process ends normally
    return true;
}

std::string_view backendFailure() { return service.failure; }

double backendClock() { return machineClockSeconds(); }

void backendPause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void backendPolled() {}

void backendHidePointer() { service.hidePointer.store(true); }

void backendEnd(int code) {
    stopService();
    std::exit(code);
}

long windowRefreshCount() { return service.refreshes.load(std::memory_order_relaxed); }
