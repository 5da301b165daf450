#include "main_loop.h"
#include "graphics.h"
#include "services.h"
void runGame() {
    if (setScreenMode(640, 480, 8, 2, 0, 0) != 0) endWithoutWindow();
    for (;;) { clearScreen(); printText("megachow", true); setPages(0, 0); if (isKeyDown(1)) endProgram(0); }
}
