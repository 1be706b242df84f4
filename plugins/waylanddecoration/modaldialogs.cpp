// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modaldialogs.h"

#include <QGuiApplication>
#include <QHash>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstring>

namespace modaldialogs {

namespace {

// GTK's protocol, version 1, as far as the program needs it: the requests
// up to unset_modal and the events the compositor sends at version 1, in
// the order the protocol numbers them.
extern const wl_interface gtkSurfaceInterface;
const wl_interface *getSurfaceTypes[] = { &gtkSurfaceInterface, &wl_surface_interface };
const wl_interface *noTypes[] = { nullptr, nullptr, nullptr, nullptr, nullptr, nullptr };
const wl_message shellRequests[] = { { "get_gtk_surface", "no", getSurfaceTypes } };
const wl_message shellEvents[] = { { "capabilities", "u", noTypes } };
const wl_message surfaceRequests[] = {
    { "set_dbus_properties", "?s?s?s?s?s?s", noTypes },
    { "set_modal", "", noTypes },
    { "unset_modal", "", noTypes },
};
const wl_message surfaceEvents[] = { { "configure", "a", noTypes } };
const wl_interface gtkShellInterface = { "gtk_shell1", 1, 1, shellRequests, 1, shellEvents };
const wl_interface gtkSurfaceInterface = { "gtk_surface1", 1, 3, surfaceRequests, 1, surfaceEvents };
enum : uint32_t { getGtkSurface = 0, setModal = 1, unsetModal = 2 };

// The compositor's gtk_shell1, bound once; null where it offers none.
wl_proxy *gtkShell()
{
    static bool looked = false;
    static wl_proxy *shell = nullptr;
    if (looked)
        return shell;
    looked = true;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *display
        = native ? static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    if (!display)
        return nullptr;
    // The globals are asked for on a queue of our own, which only this
    // thread reads: Qt's client reads and dispatches its own queue on
    // threads of its own. The wrapper puts the registry on that queue
    // before its first event can arrive.
    wl_event_queue *queue = wl_display_create_queue(display);
    auto *wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper), queue);
    wl_registry *registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    uint32_t found = 0;
    const wl_registry_listener listener {
        [](void *data, wl_registry *, uint32_t name, const char *interface, uint32_t) {
            if (std::strcmp(interface, gtkShellInterface.name) == 0)
                *static_cast<uint32_t *>(data) = name;
        },
        [](void *, wl_registry *, uint32_t) {},
    };
    wl_registry_add_listener(registry, &listener, &found);
    if (wl_display_roundtrip_queue(display, queue) >= 0 && found) {
        shell = static_cast<wl_proxy *>(wl_registry_bind(registry, found, &gtkShellInterface, 1));
        // Its events and those of the surfaces it makes go to Qt's queue,
        // where, having no listener, they are dropped.
        wl_proxy_set_queue(shell, nullptr);
    }
    wl_registry_destroy(registry);
    wl_event_queue_destroy(queue);
    return shell;
}

struct Named {
    wl_surface *surface = nullptr;
    wl_proxy *gtkSurface = nullptr;
    // Named modal in this showing.
    bool named = false;
};

QHash<QWindow *, Named> &namedWindows()
{
    static QHash<QWindow *, Named> windows;
    return windows;
}

} // namespace

void nameIfModal(QWindow *window)
{
    if (window->type() != Qt::Dialog || !window->transientParent() || window->modality() == Qt::NonModal)
        return;
    QHash<QWindow *, Named> &windows = namedWindows();
    auto named = windows.find(window);
    if (named != windows.end() && named->named)
        return;
    wl_proxy *shell = gtkShell();
    if (!shell)
        return;
    auto *surface = static_cast<wl_surface *>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
    if (!surface)
        return;
    if (named == windows.end()) {
        named = windows.insert(window, {});
        // A window shown again is a new window to mutter, an ordinary one
        // until it is named again.
        QObject::connect(window, &QWindow::visibleChanged, window, [window](bool visible) {
            if (!visible && namedWindows().contains(window))
                namedWindows()[window].named = false;
        });
        QObject::connect(window, &QObject::destroyed, [window] {
            const Named gone = namedWindows().take(window);
            if (gone.gtkSurface)
                wl_proxy_destroy(gone.gtkSurface);
        });
    }
    // A surface gets one gtk_surface1 in its life: a second is an error
    // that ends the connection.
    if (named->surface != surface) {
        if (named->gtkSurface)
            wl_proxy_destroy(named->gtkSurface);
        named->gtkSurface = wl_proxy_marshal_flags(
            shell, getGtkSurface, &gtkSurfaceInterface, wl_proxy_get_version(shell), 0, nullptr, surface);
        named->surface = surface;
    }
    // mutter ignores set_modal on a surface it holds modal already, though
    // the window of a new showing starts as an ordinary one: unset first.
    wl_proxy_marshal_flags(
        named->gtkSurface, unsetModal, nullptr, wl_proxy_get_version(named->gtkSurface), 0);
    wl_proxy_marshal_flags(named->gtkSurface, setModal, nullptr, wl_proxy_get_version(named->gtkSurface), 0);
    named->named = true;
}

} // namespace modaldialogs
