// A workaround for SDL's Wayland keyboard in SDL 2.26 (Debian 12's). The
// lookup below came with SDL 2.26.0; SDL 3.4.0 mended it. It runs on SDL
// 2.26 and every later SDL 2 (none known to have mended it) and on SDL 3
// before 3.4.0 under sdl2-compat; elsewhere it hands every call on unchanged.
//
// When a keyboard's keymap arrives, SDL walks its keys and looks each one up
// with libxkbcommon's xkb_keymap_key_get_syms_by_level in the layout it
// believes is current. Until the keyboard has sent its first modifiers that
// can be "no layout" (XKB_LAYOUT_INVALID), as with a virtual keyboard whose
// keymap names no layout (wtype without -M, some on-screen keyboards).
// libxkbcommon 1.5 means to wrap a layout past the key's own back into range,
// but turns that one into one past the key's last layout and reads outside
// its tables, inside SDL's keyboard listener, before the game sees the key.
//
// SDL calls the function from its own library, so the program defines it:
// the dynamic linker takes the program's definition first. This one brings a
// layout past the key's own into range, as the library's own wrapping does
// for every other such index, and hands everything to the library's
// function. Called on the window's service thread, inside SDL's events.
#include <SDL.h>
#include <dlfcn.h>
#include <xkbcommon/xkbcommon.h>

namespace {

using SymsByLevel = int (*)(xkb_keymap*, xkb_keycode_t, xkb_layout_index_t, xkb_level_index_t, const xkb_keysym_t**);
using LayoutsForKey = xkb_layout_index_t (*)(xkb_keymap*, xkb_keycode_t);

struct LibraryLookup {
    SymsByLevel symsByLevel = nullptr;      // libxkbcommon's own
    LayoutsForKey layoutsForKey = nullptr;
    bool mend = false;                      // whether the SDL in use needs the layout brought into range
};

// sdl2-compat, SDL 2's interface over SDL 3, calls itself 2.x.50 and later.
constexpr Uint8 firstCompatPatch = 50;
// SDL 3's version of 3.4.0, as SDL 3's SDL_GetVersion gives it.
constexpr int mendedSdl3 = 3004000;

bool sdlNeedsTheMend() {
    SDL_version linked;
    SDL_GetVersion(&linked);
    if (linked.major != 2 || linked.minor < 26) return false;  // before the lookup came in
    if (linked.patch < firstCompatPatch) return true;
    void* sdl3 = dlopen("libSDL3.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (sdl3 == nullptr) return true;
    const auto version = reinterpret_cast<int (*)()>(dlsym(sdl3, "SDL_GetVersion"));
    const bool mended = version != nullptr && version() >= mendedSdl3;
    dlclose(sdl3);
    return !mended;
}

const LibraryLookup& libraryLookup() {
    static const LibraryLookup found = [] {
        LibraryLookup lookup;
        lookup.symsByLevel = reinterpret_cast<SymsByLevel>(dlsym(RTLD_NEXT, "xkb_keymap_key_get_syms_by_level"));
        lookup.layoutsForKey = reinterpret_cast<LayoutsForKey>(dlsym(RTLD_NEXT, "xkb_keymap_num_layouts_for_key"));
        lookup.mend = lookup.layoutsForKey != nullptr && sdlNeedsTheMend();
        return lookup;
    }();
    return found;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int xkb_keymap_key_get_syms_by_level(
    xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t layout, xkb_level_index_t level,
    const xkb_keysym_t** symsOut) {
    const LibraryLookup& library = libraryLookup();
    if (library.symsByLevel == nullptr) {
        *symsOut = nullptr;
        return 0;
    }
    if (library.mend) {
        const xkb_layout_index_t layouts = library.layoutsForKey(keymap, key);
        if (layouts > 0 && layout >= layouts) layout %= layouts;
    }
    return library.symsByLevel(keymap, key, layout, level, symsOut);
}
