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
    if (!input.mouseOverOutput || input.fingerHasPointer) return;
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

void fingerTakesPointer() { platform.input.fingerHasPointer = true; }

void pointerOffWindow() {
    InputState& input = platform.input;
    input.mouseOverOutput = false;
    input.fingerHasPointer = false;
    pointerOffPicture();
}

// A back end may report the mouse where it was, as SDL's does after each
// batch of events: such a report, unmoved and nothing pressed or let go,
// leaves the ring where a finger has put it.
void setPointer(int x, int y, int buttons) {
    ServiceGuard guard(serviceLock);
    InputState& input = platform.input;
    buttons &= 7;  // the three buttons the game knows
    const bool unchanged =
        input.mouseOverOutput && x == input.mouseX && y == input.mouseY && buttons == input.mouseButtons;
    if (unchanged && input.fingerHasPointer) return;
    input.fingerHasPointer = false;
    input.mouseOverOutput = true;
    input.mouseX = x;
    input.mouseY = y;
    input.mouseButtons = buttons;
    mapMouse();
}

void setPointerOff() {
    ServiceGuard guard(serviceLock);
    if (!platform.input.mouseOverOutput && platform.input.fingerHasPointer) return;
    pointerOffWindow();
}
