// An event queue of the game's own on SDL's Wayland connection.
#include "wayland_queue.h"

#include <wayland-client.h>

// Sets up a registry whose events arrive on a queue of their own. The registry is made through a
// wrapper already set to that queue, so it never sits on the default one; the round trip runs the
// listener before returning.
WaylandQueue openWaylandQueue(wl_display* display, const wl_registry_listener* listener) {
    WaylandQueue own;
    own.display = display;
    own.queue = wl_display_create_queue(display);
    own.wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(own.wrapper), own.queue);
    own.registry = wl_display_get_registry(own.wrapper);
    wl_registry_add_listener(own.registry, listener, nullptr);
    wl_display_roundtrip_queue(display, own.queue);
    return own;
}

void closeWaylandQueue(WaylandQueue& queue) {
    if (queue.queue == nullptr) return;
    // The proxies go before the queue they are attached to.
    wl_registry_destroy(queue.registry);
    wl_proxy_wrapper_destroy(queue.wrapper);
    wl_event_queue_destroy(queue.queue);
    queue = WaylandQueue{};
}
