// Reading one property of an X window.
#include "x11_properties.h"

// Reads a window property from its start and copies the items into a vector, so that no caller has
// to free Xlib's memory.
std::vector<unsigned long> x11PropertyItems(Display* display, Window window, const char* property, Atom type,
                                            long limit) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, limit, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        // A property of another type still returns Success, with its real type and no items, so
        // both are checked here.
        if (actualType == type && format == 32) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);  // 32-bit items come as longs
            items.assign(values, values + count);
        }
        XFree(data);
    }
    return items;
}
