// Window class, icon and raising; the X11 parts talk to the window manager through Xlib.
#include "desktop/WindowIdentity.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>

#include "art/AppIcon.h"
#include "platform/Config.h"

namespace tirvo::desktop {
namespace {

// Connects the SDL window with the desktop around it, in an order that matters: the identity is
// set before SDL's video starts, the icon and launch feedback need an existing window, and raising
// serves later requests. Launch feedback and raising both get the X11 display and window from SDL
// and share one helper that ends a startup notification. On other systems the X11 messages are
// skipped.
constexpr int WINDOW_ICON_SIZE = 128;

// The launch's X server time, which launchers put in the startup id after "_TIME".
Time StartupTime(const std::string& id) {
  // The last match counts, as the text before it is free-form: "app_TIME5000" gives 5000.
  const size_t at = id.rfind("_TIME");
  if (at == std::string::npos) return CurrentTime;
  // The 5 skips "_TIME" itself. Parsing stops at the first non-digit, and no digits give 0, which
  // equals CurrentTime.
  return static_cast<Time>(std::strtoul(id.c_str() + at + 5, nullptr, 10));
}

// The startup notification protocol: the text in 20-byte pieces, terminating NUL included.
void EndStartupNotification(Display* display, ::Window window, const std::string& id) {
  std::string text = "remove: ID=";
  for (char c : id) {
    if (c == '"' || c == '\\' || c == ' ') text += '\\';
    text += c;
  }
  // Appended explicitly so that size() counts it and the loop below sends it; the NUL tells the
  // receiver where the message ends.
  text += '\0';
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = window;
  event.xclient.format = 8;
  Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
  Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
  for (size_t at = 0; at < text.size(); at += 20) {
    // The first piece carries a different type so the receiver knows a new message starts: 45
    // bytes go out as 20, 20 and 5.
    event.xclient.message_type = at == 0 ? begin : more;
    // The event is reused, so a short last piece would otherwise trail bytes of the one before.
    std::memset(event.xclient.data.b, 0, sizeof event.xclient.data.b);
    std::memcpy(event.xclient.data.b, text.data() + at, std::min<size_t>(20, text.size() - at));
    XSendEvent(display, DefaultRootWindow(display), False, PropertyChangeMask, &event);
  }
}

void RaiseOnX11(Display* display, ::Window window, const std::string& startupId) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // asked by an application
  event.xclient.data.l[1] = static_cast<long>(StartupTime(startupId));
  // Sent to the root window with these masks, the message reaches the window manager, which makes
  // the decision.
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  if (!startupId.empty()) EndStartupNotification(display, window, startupId);
  // Xlib buffers requests; without the flush they could wait for some later call.
  XFlush(display);
}

}  // namespace

void PrepareWindowIdentity() {
  const std::string id(config::APP_ID);
  // Environment, not hints: SDL reads these when its video starts, whoever calls SDL_Init.
  setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), 0);
  // The final 0 keeps a value the user has already set.
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Tirvo");
}

void SetWindowIcon(SDL_Window* window) {
  Picture icon = RenderAppIcon(WINDOW_ICON_SIZE);
  // The surface borrows the picture's pixels, so `icon` must outlive it. The conversion below
  // makes a copy that can be changed freely.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.Data(), icon.Width(), icon.Height(), 32,
                                                            icon.StridePixels() * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  // SDL wants straight alpha; the picture's is premultiplied.
  SDL_Surface* straight = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  if (!straight) return;
  auto* px = static_cast<uint32_t*>(straight->pixels);
  for (int y = 0; y < straight->h; ++y)
    for (int x = 0; x < straight->w; ++x) {
      uint32_t& p = px[y * straight->pitch / 4 + x];
      const uint32_t a = p >> 24;
      // Fully transparent pixels would divide by zero, and opaque ones are the same in both forms.
      if (a == 0 || a == 255) continue;
      // Divides by alpha with rounding: a channel of 64 at alpha 128 becomes (64 * 255 + 64) / 128
      // = 128. The cap covers a channel larger than its alpha.
      auto un = [&](int shift) { return std::min<uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a) << shift; };
      p = (a << 24) | un(16) | un(8) | un(0);
    }
  SDL_SetWindowIcon(window, straight);
  SDL_FreeSurface(straight);
}

void EndLaunchFeedback(SDL_Window* window) {
  const char* id = std::getenv("DESKTOP_STARTUP_ID");
  if (!id || !*id) return;
  // Copied first, because unsetenv may invalidate the pointer from getenv.
  const std::string startupId = id;
  unsetenv("DESKTOP_STARTUP_ID");
  SDL_SysWMinfo info;
  // SDL checks this version and refuses the query if it is not filled in.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    EndStartupNotification(info.info.x11.display, info.info.x11.window, startupId);
    XFlush(info.info.x11.display);
  }
}

void RaiseWindow(SDL_Window* window, const RaiseRequest& request) {
  const Uint32 flags = SDL_GetWindowFlags(window);
  if (flags & SDL_WINDOW_HIDDEN) SDL_ShowWindow(window);
  if (flags & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    // This changes only the stacking order; the message that follows asks for the focus.
    XRaiseWindow(info.info.x11.display, info.info.x11.window);
    RaiseOnX11(info.info.x11.display, info.info.x11.window, request.startupId);
    return;
  }
  // Elsewhere (Wayland) SDL asks the compositor with an activation of its own.
  SDL_RaiseWindow(window);
}

}  // namespace tirvo::desktop
