// Rounding of drawing coordinates that are not whole numbers.
#include "pixel_rounding.h"

#include <cmath>

// Called only for values that are not whole numbers, which the game seldom draws at.
int roundedPixel(double held) { return static_cast<int>(std::round(held)); }
