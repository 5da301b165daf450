// The window's opening on Windows: Windows' own video driver, the frame known
// as soon as the window is made, its pixels SDL's window surface (GDI), and a
// window that cannot open said in a message box too, as a program with no
// console has no standard error a player sees.
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "backend.h"
#include "display_system.h"
#include "program_file.h"
#include "sdl_surface_pixels.h"

namespace {

bool hasVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0;
}

}  // namespace

bool prepareDisplay(std::string&) {
    // Windows' own driver, whatever else SDL was built with; SDL_VIDEODRIVER
    // still picks another.
    if (!hasVariable("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "windows");
    // Per-monitor (v2) DPI awareness, as the program's manifest declares, with
    // SDL's sizes in the display's own pixels: Windows never stretches the
    // picture, so its whole multiples stay sharp at any display scaling.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "0");
    return true;
}

std::string whereItWasToOpen() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return std::string(" (video driver ") + (asked != nullptr && *asked != 0 ? asked : "windows") + ")";
}

bool frameComesLater(SDL_Window*) { return false; }

const PixelSink* startWindowPixels(SDL_Window* window) {
    return SDL_GetWindowSurface(window) != nullptr ? &surfaceSink : nullptr;
}

void displayOpened(SDL_Window*) {}

// Windows itself leaves a fullscreen window as SDL placed it. This is for
// Wine under an X window manager: Wine hands SDL's fullscreen to the window
// manager, and a size the window manager reports on its way there (the old
// size at the screen's corner, as openbox does when it takes the frame off)
// becomes the window's, which Wine then pins as the only size a frameless
// window may have, so the window manager's fullscreen stops there. Put back
// at its display's bounds, the window is fullscreen-sized again to Wine,
// which unpins it.
void fullscreenWindowChanged(SDL_Window* window) {
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != SDL_WINDOW_FULLSCREEN_DESKTOP) return;
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) != 0) return;
    RECT shown;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || !GetWindowRect(info.info.win.window, &shown)) return;
    if (shown.left == display.x && shown.top == display.y && shown.right - shown.left == display.w &&
        shown.bottom - shown.top == display.h) {
        return;
    }
    SetWindowPos(info.info.win.window, HWND_TOPMOST, display.x, display.y, display.w, display.h,
                 SWP_NOCOPYBITS | SWP_NOACTIVATE);
}

// Shown before the shared code writes the same line on standard error (which
// a program started from a console with it redirected still has) and ends
// with status 1.
void openingOver(bool opened, std::string_view failure) {
    if (opened) return;
    const std::string line = std::string(windowFailureText) + std::string(failure);
    // SDL shows a message box only through the drivers the hint names: the
    // player's SDL_VIDEODRIVER may name none that can (or one that failed).
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "windows", SDL_HINT_OVERRIDE);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, programFileName().c_str(), line.c_str(), nullptr);
}
