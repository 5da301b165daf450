// What the window back end shows of its own working, for its tests.
#pragma once

// Refreshes of the window's picture since it opened.
long windowRefreshCount();
