// The icon's picture as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Called by the icon build step: writes the picture (iconPictureSize squared
// palette indices) as an 8-bit RGB PNG with each pixel a `scale` x `scale`
// square of its palette colour, inside `margin` pixels on every side of the
// picture's background (its corner's colour). False, with libpng's message
// on standard error, when the file cannot be written.
bool writeScaledPng(const std::string& path, const std::vector<std::uint8_t>& picture, int scale, int margin = 0);

// Called by the icon build step for the Windows icon file: the same PNG in
// memory, with no margin. False when libpng cannot make it.
bool scaledPng(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& picture, int scale);
