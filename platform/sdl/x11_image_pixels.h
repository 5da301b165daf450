// The window's pixels as an X image of the game's own, for an X visual that
// SDL cannot give a surface of (TrueColor of 30 bits, with 10 to a colour):
// the page is drawn straight into it in the visual's own pixel words, so its
// colours are exact. X11 only; every function here is called on the window's
// service thread.
#pragma once

#include <cstdint>

struct SDL_Rect;
struct SDL_Window;

// Called once the window is open, when SDL gives it no surface: true when the
// window's visual is TrueColor with 32 bits a pixel, so that the game's own
// image can stand in for SDL's.
bool startX11Image(SDL_Window* window);

// True once startX11Image has said yes, until the window closes.
bool usesX11Image();

struct X11ImagePixels {
    void* pixels;  // null when no image could be made
    int pitch;
};
// The image at the window's size, made anew when the size changed (then true).
bool x11ImageOfSize(int width, int height, X11ImagePixels& image);

// A colour in the visual's pixel words.
std::uint32_t x11ImageColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Black all over.
void x11ImageClear();

// Puts these rectangles of the image on the screen.
void x11ImagePut(const SDL_Rect* rects, int count);

// Lets go of the image, before the window closes.
void x11ImageRelease();
