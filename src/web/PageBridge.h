// What the browser build asks of its page: sizes, the back button, level addresses, errors and the
// frame timings a test reads. The page's own half is web/pre.js.
#pragma once

#include <string>
#include <vector>

#include "shell/App.h"

namespace tirvo::web {

// The page's size in CSS pixels.
void PageCssSize(int& width, int& height);

// Puts a one-line reason where the game would be, and in the console.
void ShowPageError(const std::string& error);

// The browser's back button as the game's back key, one per press since the last call.
std::vector<AppKey> TakeBackPresses();

// Level links the page address brought (at start, or a new #CODE later), each once.
std::vector<std::string> TakePageLinks();

// The address of the page for a level code: index.html#CODE beside wherever the game is served.
std::string PageAddressFor(const std::string& code);

// A setting from the page address's query (?name=value), or "" when it has none or the page is
// not served from this machine.
std::string PageSetting(const char* name);

// The page's text box, which brings up a phone's on-screen keyboard, focused while the game
// wants text and let go when it does not.
void KeepPageTextInput(bool wanted);

// What was typed into the page's text box since the last call: text, or an erase (the on-screen
// keyboard's backspace, which comes as no key).
struct PageTyped {
  bool backspace = false;
  std::string text;
};
std::vector<PageTyped> TakePageTyping();

// One composed frame's cost, kept by the page for whoever measures (Module.tirvoFrameCosts).
void ReportFrameCost(double tickMs, double uploadMs);

// Hands the stores' database file at path to the browser's storage (web/pre.js puts it back at
// the next start). False when the browser refused (private mode, quota).
bool KeepStoresInBrowser(const char* path);

}  // namespace tirvo::web
