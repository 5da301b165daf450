// The window's pixels as an X image of the game's own, for a visual SDL
// cannot give a surface of.
#include "x11_image_pixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>

#include "sdl_showing.h"
#include "sdl_window.h"

namespace {

// Where one colour lies in a pixel word: a mask of 0x3FF00000 gives shift 20 and bits 10.
struct ChannelBits {
    int shift = 0;
    int bits = 0;
};

// The display, window and visual belong to SDL and are only borrowed; the graphics context and the
// image are made here and freed by x11ImageRelease.
struct OwnImage {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    ChannelBits red, green, blue;
};

OwnImage own;

ChannelBits bitsOf(unsigned long mask) {
    ChannelBits channel;
    // A zero mask has no set bit to stop at, so the loop below would never end.
    if (mask == 0) return channel;
    while ((mask & 1) == 0) {
        mask >>= 1;
        ++channel.shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++channel.bits;
    }
    return channel;
}

// An 8-bit channel in `bits` bits: its own bits repeated below it when there
// are more, so that 255 is the channel's full value and reading the top 8
// bits back gives the same 8 bits.
std::uint32_t widened(std::uint8_t value, ChannelBits channel) {
    std::uint32_t word = 0;
    // Each pass fills the next 8 bits down from the top. For 255 in 10 bits, the first gives 255
    // << 2 = 1020 and the second, with room for 2, adds 255 >> 6 = 3, making 1023. In 5 bits one
    // pass gives 255 >> 3 = 31.
    for (int filled = 0; filled < channel.bits; filled += 8) {
        const int room = channel.bits - filled;
        word |= room >= 8 ? std::uint32_t{value} << (room - 8) : std::uint32_t{value} >> (8 - room);
    }
    return word << channel.shift;
}

void freeImage() {
    if (own.image) XDestroyImage(own.image);  // frees its pixels too
    own.image = nullptr;
}

// Keeps the image while the window's size stays the same, so earlier pixels remain; an empty
// result means a window without area or a failed allocation, and the next call tries again.
SinkPixels takeImage() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(gameWindow(), &width, &height);
    const bool sameSize = own.image && own.image->width == width && own.image->height == height;
    if (!sameSize) {
        freeImage();
        if (width > 0 && height > 0) {
            const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
            char* data = static_cast<char*>(std::calloc(bytes, 1));  // black
            if (data) {
                // The row length of width * 4 holds only because startX11Image accepts nothing but
                // 32 bits a pixel. Once made, the image owns the calloc'd pixels; on failure they
                // are still ours to free.
                own.image = XCreateImage(own.display, own.visual, static_cast<unsigned>(own.depth), ZPixmap, 0, data,
                                         static_cast<unsigned>(width), static_cast<unsigned>(height), 32, width * 4);
                if (!own.image) std::free(data);
            }
        }
    }
    if (!own.image) return {};
    // takeExposure comes first so that it is called even when the image is new.
    return {own.image->data, own.image->bytes_per_line, width, height, takeExposure() || !sameSize};
}

std::uint32_t imageColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return widened(red, own.red) | widened(green, own.green) | widened(blue, own.blue);
}

// The image matches the window pixel for pixel, so each rectangle has the same place in both. The
// flush sends the requests without waiting for an answer.
void putImage(const SinkRect* rects, int count, bool) {
    if (!own.image || count == 0) return;
    for (int i = 0; i < count; ++i) {
        const SinkRect& r = rects[i];
        XPutImage(own.display, own.window, own.gc, own.image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.width),
                  static_cast<unsigned>(r.height));
    }
    XFlush(own.display);
}

}  // namespace

const PixelSink x11ImageSink{imageColour, takeImage, nullptr, putImage};

bool startX11Image(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    Visual* visual = attributes.visual;
    if (visual->c_class != TrueColor) return false;
    int formats = 0;
    XPixmapFormatValues* list = XListPixmapFormats(info.info.x11.display, &formats);
    // Stays 0, and so is refused below, when no format has the window's depth.
    int bitsPerPixel = 0;
    for (int i = 0; i < formats; ++i) {
        if (list[i].depth == attributes.depth) bitsPerPixel = list[i].bits_per_pixel;
    }
    if (list) XFree(list);
    if (bitsPerPixel != 32) return false;
    own.display = info.info.x11.display;
    own.window = info.info.x11.window;
    own.visual = visual;
    own.depth = attributes.depth;
    own.red = bitsOf(visual->red_mask);
    own.green = bitsOf(visual->green_mask);
    own.blue = bitsOf(visual->blue_mask);
    own.gc = XCreateGC(own.display, own.window, 0, nullptr);
    return own.gc != nullptr;
}

// The context is freed while its display is still known, before the reset; with nothing started
// this does nothing.
void x11ImageRelease() {
    freeImage();
    if (own.gc) XFreeGC(own.display, own.gc);
    own = OwnImage{};
}
