// Reads the desktop's animation switch through GSettings, where its schema is installed.
#include "desktop/ReducedMotion.h"

#include <gio/gio.h>

#include <cstdlib>
#include <string_view>

namespace tirvo::desktop {

bool DesktopWantsReducedMotion() {
  if (const char* asked = std::getenv("TIRVO_REDUCED_MOTION"); asked && *asked) return std::string_view(asked) != "0";
  // Looked up first: asking GSettings for a schema that is not installed aborts the program.
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (!source) return false;
  GSettingsSchema* schema = g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE);
  if (!schema) return false;
  bool reduced = false;
  if (g_settings_schema_has_key(schema, "enable-animations")) {
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    reduced = !g_settings_get_boolean(settings, "enable-animations");
    g_object_unref(settings);
  }
  g_settings_schema_unref(schema);
  return reduced;
}

}  // namespace tirvo::desktop
