// A leak of the caller's own made through SDL: surfaces made and never
// freed. scripts/window_sanitizers.sh runs it with the leak suppressions of
// the game on X, where LeakSanitizer must still report it: a suppression
// that named all of SDL would hide every surface, texture or cursor the game
// forgot.
#include <SDL.h>

namespace {

// Made in a frame of its own and forgotten there, so that no register or
// stack slot of main's still points to them when LeakSanitizer looks.
[[gnu::noinline]] int forgetSurfaces() {
    int made = 0;
    for (int i = 0; i < 8; ++i) {
        made += SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888) != nullptr;
    }
    return made;
}

// Overwrites the stack that forgetSurfaces used.
[[gnu::noinline]] void clearStack() {
    volatile char stack[4096];
    for (volatile char& c : stack) c = 0;
}

}  // namespace

int main() {
    const int made = forgetSurfaces();
    clearStack();
    return made == 8 ? 0 : 2;
}
