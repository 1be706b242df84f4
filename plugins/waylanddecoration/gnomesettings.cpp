// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// GIO first: its headers name fields "signals", which Qt's keywords would
// turn into a macro.
#include <gio/gio.h>

#include "decorationlayout.h"
#include "gnomesettings.h"

namespace gnomesettings {

QString buttonLayout()
{
    // GSettings reads the setting where GNOME keeps it (dconf), through
    // libgio, which comes with GLib, which Qt's own libraries use already.
    // g_settings_new() would end the program on a missing schema: it is
    // looked up first.
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    GSettingsSchema *schema = source
        ? g_settings_schema_source_lookup(source, "org.gnome.desktop.wm.preferences", TRUE)
        : nullptr;
    if (!schema)
        return decorationlayout::gnomeDefaultButtonLayout();
    QString layout = decorationlayout::gnomeDefaultButtonLayout();
    if (g_settings_schema_has_key(schema, "button-layout")) {
        GSettings *settings = g_settings_new_full(schema, nullptr, nullptr);
        gchar *value = g_settings_get_string(settings, "button-layout");
        layout = QString::fromUtf8(value);
        g_free(value);
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return layout;
}

decorationlayout::Desktop currentDesktop()
{
    decorationlayout::Desktop desktop;
    desktop.gnome = decorationlayout::isGnome(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    if (desktop.gnome)
        desktop.gnomeButtons = decorationlayout::gnomeSides(buttonLayout());
    return desktop;
}

} // namespace gnomesettings
