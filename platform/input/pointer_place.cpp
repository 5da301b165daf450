// The machine's pointer over its output, as the picture pixel under it; the
// picture's place, at each showing.
#include "backend_calls.h"
#include "graphics.h"
#include "picture_layout.h"
#include "platform_state.h"
#include "pointer_state.h"
#include "service_lock.h"

namespace {

// The mouse at the picture pixel under its place in the output; over a bar
// it is off the picture. Caller holds the lock.
void mapMouse() {
    const InputState& input = platform.input;
    if (!input.mouseOverOutput) return;
    int x = 0;
    int y = 0;
    if (picturePixelAt(placedPicture(), input.mouseX, input.mouseY, x, y)) {
        pointerOnPicture(x, y, input.mouseButtons);
    } else {
        pointerOffPicture();
    }
}

}  // namespace

PictureArea placedPicture() {
    const PictureArea& picture = platform.input.picture;
    return picture.width > 0 ? picture : PictureArea{0, 0, screenWidth, screenHeight};
}

PictureArea placePicture(int width, int height, PicturePlacing placing) {
    const PictureArea area = pictureAreaIn(width, height, placing);
    ServiceGuard guard(serviceLock);
    PictureArea& picture = platform.input.picture;
    if (area.left != picture.left || area.top != picture.top || area.width != picture.width ||
        area.height != picture.height) {
        picture = area;
        mapMouse();
    }
    return area;
}

void forgetMouse() { platform.input.mouseOverOutput = false; }

void setPointer(int x, int y, int buttons) {
    ServiceGuard guard(serviceLock);
    InputState& input = platform.input;
    input.mouseOverOutput = true;
    input.mouseX = x;
    input.mouseY = y;
    input.mouseButtons = buttons & 7;  // the three buttons the game knows
    mapMouse();
}

void setPointerOff() {
    ServiceGuard guard(serviceLock);
    forgetMouse();
    pointerOffPicture();
}
