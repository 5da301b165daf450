// The window's pixels on Wayland: a buffer of the game's own at the window's
// size in output pixels, put on the screen through a texture of an SDL
// renderer. SDL 2.26's Wayland window surface is in the compositor's units,
// so that at an output scale of 2 it would be stretched; this one is drawn
// pixel for pixel. Every function here is called on the window's service
// thread.
#pragma once

#include <cstdint>

struct SDL_Rect;
struct SDL_Window;

// Called once the window is open, on a display system that is not X11: makes
// the renderer. False, with SDL's error set, when there is none.
bool startTexturePixels(SDL_Window* window);

// True once startTexturePixels has said yes, until the window closes.
bool usesTexturePixels();

struct TexturePixels {
    void* pixels;  // null when there are none at this size
    int pitch;
    int width;
    int height;
};
// The pixels at the window's size in output pixels, made anew (black) when
// the size changed: then `renewed` is true.
TexturePixels texturePixels(bool& renewed);

// A colour in the pixels' format.
std::uint32_t textureColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Puts these rectangles of the pixels into the texture and the texture on
// the screen.
void texturePut(const SDL_Rect* rects, int count);

// Lets go of the pixels, the texture and the renderer, before the window closes.
void textureRelease();
