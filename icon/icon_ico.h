// The icon's picture as a Windows icon file, for the Windows edition's
// program file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Called by the icon build step: writes the picture at each of `scales` into
// one .ico file, each image a PNG (as Windows Vista and later read them) of
// at most 256 pixels a side. False, with the reason on standard error, when
// an image or the file cannot be written.
bool writeIco(const std::string& path, const std::vector<std::uint8_t>& picture, const std::vector<int>& scales);
