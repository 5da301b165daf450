// A connection of the tests' own to the X server that shows the game's
// window: finding the window, reading its pixels back, and synthetic input
// through the XTest extension, as a person's keyboard and mouse would give it.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

class X11Session {
public:
    // Connects to the display named (":N"), or to DISPLAY's when null.
    explicit X11Session(const char* displayName = nullptr);
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool connected() const { return display_ != nullptr; }
    // Closes the connection before its server is ended under it, which
    // would otherwise end the tests' process too; connected() is then false.
    void close();

    // The top-level window with this title, waiting for it at most `timeout`; 0 if none.
    Window findWindow(const std::string& title, std::chrono::milliseconds timeout);
    // The same, only a window that this process opened (its _NET_WM_PID).
    Window findWindowOf(long processId, const std::string& title, std::chrono::milliseconds timeout);
    // The process that says it opened the window, or 0.
    long windowProcess(Window window);
    std::string windowTitle(Window window);
    // The icon the window gives the window manager (its first, in _NET_WM_ICON),
    // row by row; an empty picture when it gives none.
    std::vector<Rgb> windowIcon(Window window, int& width, int& height);
    // The window's client area: size, and its top-left corner on the screen.
    void geometry(Window window, int& width, int& height, int& rootX, int& rootY);

    // The window's pixels as the X server has them, row by row.
    std::vector<Rgb> capture(Window window, int width, int height);
    // The same of the width x height pixels from (x, y) of the window.
    std::vector<Rgb> capture(Window window, int x, int y, int width, int height);

    // Synthetic input. Keys are X keysyms (XK_a, XK_Escape, ...).
    void movePointer(int rootX, int rootY);
    void pressKey(unsigned long keysym);
    void releaseKey(unsigned long keysym);
    void pressButton(unsigned int button);
    void releaseButton(unsigned int button);
    // The input focus away from every window, as when the player clicks elsewhere.
    void takeFocusAway();
    void giveFocus(Window window);
    // What a window manager sends when the window's close button is pressed.
    void sendCloseRequest(Window window);

    // The refreshes the window puts on the screen over a span, counted by
    // the X server's damage reports: the reports of one refresh, one for each
    // band of rows it sends, come within a millisecond of each other.
    long refreshesOver(Window window, std::chrono::milliseconds span);
    // The same counted until `wanted` refreshes have come, at most `timeout`.
    long refreshesUpTo(Window window, long wanted, std::chrono::milliseconds timeout);

    Display* display() { return display_; }

private:
    // Refreshes over `span`, or until `wanted` of them when it is not negative.
    long countRefreshes(Window window, long wanted, std::chrono::milliseconds span);

    Display* display_ = nullptr;
};

// Polls `condition` until it holds or `timeout` has passed; true when it held.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
