// The shown page onto the page's canvas, at each animation frame.
#pragma once

// Called by the page's service on the page's main thread at each animation
// frame: puts the rows of the shown page that changed since the last frame
// through the palette onto the canvas.
void showShownPage();
