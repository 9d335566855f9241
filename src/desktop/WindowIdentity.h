// Who the game's window is to the desktop: its class (the app id), its icon, and coming to the
// front when a level link arrives from another process.
#pragma once

#include <string>

struct SDL_Window;

namespace tirvo::desktop {

// Before SDL starts its video: the window class on X11 (WM_CLASS) and Wayland (app_id) is the
// app id, so the desktop groups the window with its launcher.
void PrepareWindowIdentity();

// Gives a new window the app's icon.
void SetWindowIcon(SDL_Window* window);

// Tells the launcher that started this process (DESKTOP_STARTUP_ID, X11) that its window is up,
// so its busy cursor ends; the id is not passed on to processes this one starts.
void EndLaunchFeedback(SDL_Window* window);

// What the launcher of a second process passed so that this window may take the focus.
struct RaiseRequest {
  std::string startupId;        // DESKTOP_STARTUP_ID (X11 startup notification)
  std::string activationToken;  // XDG_ACTIVATION_TOKEN (Wayland)
};

// Brings the window to the front (restored if minimised). On X11 it asks the window manager
// with the launch's own time, which focus-stealing prevention honours, and ends the launch's
// startup notification.
void RaiseWindow(SDL_Window* window, const RaiseRequest& request);

}  // namespace tirvo::desktop
