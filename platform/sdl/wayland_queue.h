// An event queue of the game's own on SDL's Wayland connection, with a
// registry on it: what the game asks of the compositor beside SDL (the
// outputs as they are now, shared memory buffers) is answered there, so
// neither dispatches the other's events. Used on the window's service thread.
#pragma once

struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_registry_listener;

struct WaylandQueue {
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_display* wrapper = nullptr;  // the display, its requests' new objects on the queue
    wl_registry* registry = nullptr;
};

// Called as the window opens: the queue on `display`, its registry's globals
// announced to `listener` in one round trip.
WaylandQueue openWaylandQueue(wl_display* display, const wl_registry_listener* listener);

// Called as the window closes, after what was bound through the registry is
// destroyed: the registry and the queue gone, `queue` empty again.
void closeWaylandQueue(WaylandQueue& queue);
