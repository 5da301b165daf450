// The game's SDL window going fullscreen and back.
#include "sdl_fullscreen.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "display_system.h"
#include "sdl_window.h"
#include "x11_window_manager.h"

namespace {

// The window's size and place on the screen.
struct WindowGeometry {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// What the game keeps of fullscreen itself, whatever a window manager does
// or did: the window's last size and place out of fullscreen, and the
// presses of the shortcut not yet acted on.
struct FullscreenState {
    WindowGeometry windowed;     // width 0 until the window is first seen out of fullscreen
    bool covering = false;       // the window itself covers the display (no window manager)
    bool fromTheGame = false;    // the window manager's fullscreen was the game's own asking
    int switchesAsked = 0;       // shortcut presses since the last switch, to be taken as one
    // The state last asked of a window manager, until its word on the window
    // says so: the word read before that is its last, not the window's next.
    std::optional<bool> awaited;
    std::chrono::steady_clock::time_point askedAt;
};

// How long a window manager's answer is waited for before its word is taken
// as it stands (one that refuses, or never answers).
constexpr std::chrono::seconds answerPatience{1};

FullscreenState state;

bool sdlFullscreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

bool displayBounds(SDL_Window* window, SDL_Rect& display) {
    return SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) == 0;
}

WindowGeometry geometryOf(SDL_Window* window) {
    WindowGeometry g;
    SDL_GetWindowSize(window, &g.width, &g.height);
    SDL_GetWindowPosition(window, &g.left, &g.top);
    return g;
}

// True when the window covers its whole display, as a fullscreen window does.
bool coversDisplay(SDL_Window* window) {
    SDL_Rect display;
    if (!displayBounds(window, display)) return false;
    const WindowGeometry g = geometryOf(window);
    return g.width == display.w && g.height == display.h;
}

// The window's top-left corner to (x, y) of the screen. SDL places a window
// by its frame; on a bare server a frame it still knows of is one of a
// window manager that has ended, and is not there.
void placeWindow(SDL_Window* window, int x, int y) {
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    SDL_SetWindowPosition(window, x + left, y + top);
}

// Whether the window is fullscreen now. A window manager that runs says so;
// on a bare server (none ever, or one that has ended, whose word on the
// window is left behind stale) the window is fullscreen when it covers the
// display, however it came to.
bool fullscreenNow(SDL_Window* window) {
    if (onBareXServer(window)) return state.covering || sdlFullscreen(window) || coversDisplay(window);
    return windowManagerFullscreen(window).value_or(sdlFullscreen(window));
}

// The window out of fullscreen is kept as it is: the size and place to come
// back to. A window covering its display is taken for a fullscreen one.
void keepWindowed(SDL_Window* window) {
    if (!coversDisplay(window)) state.windowed = geometryOf(window);
}

// With no window manager, SDL's desktop fullscreen changes nothing on the X
// server but makes SDL believe the window is as large as the display, so that
// only a corner of the picture would show: the window itself covers the
// display instead, and SDL sees a plain window of that size.
void coverDisplay(SDL_Window* window) {
    SDL_Rect display;
    if (!displayBounds(window, display)) return;
    state.covering = true;
    placeWindow(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    SDL_RaiseWindow(window);
}

// Back to the size and place the game kept, with no window manager to bring
// them back: SDL's own fullscreen ended first where SDL still believes in it.
// SDL 3 (under sdl2-compat, Debian sid) takes the window manager's
// _NET_WM_STATE for the window's fullscreen and ends it only when a window
// manager answers, ignoring a new size meanwhile: with none left, the stale
// state is taken away for SDL to see, and the window shown afresh after the
// resize, as SDL 3 then goes on believing the fullscreen size until it is.
void uncoverDisplay(SDL_Window* window) {
    if (sdlFullscreen(window)) SDL_SetWindowFullscreen(window, 0);
    const bool staleFullscreen = sdlFullscreen(window);
    if (staleFullscreen) forgetEndedWindowManagersFullscreen(window);
    state.covering = false;
    state.fromTheGame = false;
    if (state.windowed.width <= 0) return;
    SDL_SetWindowSize(window, state.windowed.width, state.windowed.height);
    placeWindow(window, state.windowed.left, state.windowed.top);
    if (staleFullscreen) {
        SDL_HideWindow(window);
        SDL_ShowWindow(window);
    }
}

void switchUnderWindowManager(SDL_Window* window, bool fullscreen) {
    const bool believed = sdlFullscreen(window);
    // A fullscreen the window manager made is ended by the window manager
    // itself, which brings back the window's size and place: SDL 2.28 and
    // later (Debian 13's 2.32) would move the window to a place of its own
    // when told of it and then asked to end it.
    if (fullscreen && !state.fromTheGame && askWindowManagerToEndFullscreen(window)) return;
    // SDL does not see a fullscreen that the window manager made or ended on
    // its own (its shortcut, a tiling rule), and would skip a switch to the
    // state it believes the window is in: it is told the real one first.
    if (fullscreen != believed) SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (fullscreen) {
        SDL_SetWindowFullscreen(window, 0);
        // Back to the size before a fullscreen of the game's own; from the
        // window manager's, the window manager brings back its own.
        if (state.windowed.width > 0) SDL_SetWindowSize(window, state.windowed.width, state.windowed.height);
        state.fromTheGame = false;
    } else {
        state.fromTheGame = true;
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

// True while a switch asked of the running window manager has not shown in
// its word on the window yet: the next one waits for it, so that each is
// decided from the state the last one made.
bool awaitingWindowManager(SDL_Window* window) {
    if (!state.awaited) return false;
    const std::optional<bool> word = windowManagerFullscreen(window);
    if (word && *word != *state.awaited && std::chrono::steady_clock::now() - state.askedAt < answerPatience) {
        return true;
    }
    state.awaited.reset();
    return false;
}

}  // namespace

void askFullscreenSwitch() { ++state.switchesAsked; }

void keepWindowedGeometry() {
    SDL_Window* window = gameWindow();
    if (window == nullptr || state.covering) return;
    if (sdlFullscreen(window)) {
        fullscreenWindowChanged(window);
        return;
    }
    if (windowManagerFullscreen(window).value_or(false)) return;
    keepWindowed(window);
}

void switchFullscreenAsAsked() {
    if (state.switchesAsked == 0) return;
    SDL_Window* window = gameWindow();
    if (awaitingWindowManager(window)) return;  // the presses kept until it has answered
    const bool odd = state.switchesAsked % 2 != 0;
    state.switchesAsked = 0;
    if (!odd) return;
    const bool fullscreen = fullscreenNow(window);
    if (!fullscreen) {
        keepWindowed(window);
        state.fromTheGame = false;
    }
    if (onBareXServer(window)) {
        if (fullscreen) {
            uncoverDisplay(window);
        } else {
            coverDisplay(window);
        }
        return;
    }
    state.covering = false;
    switchUnderWindowManager(window, fullscreen);
    if (windowManagerFullscreen(window)) {
        state.awaited = !fullscreen;
        state.askedAt = std::chrono::steady_clock::now();
    }
}
