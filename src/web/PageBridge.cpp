// The C++ half of the page bridge: small EM_JS functions over what web/pre.js keeps in Module.
#include "web/PageBridge.h"

#include <emscripten.h>

#include <cstdlib>

namespace tirvo::web {
namespace {

EM_JS(int, PageWidth, (), { return window.innerWidth | 0; });
EM_JS(int, PageHeight, (), { return window.innerHeight | 0; });
EM_JS(void, PageError, (const char* text), { Module.tirvoShowError(UTF8ToString(text)); });
EM_JS(int, PageBackPresses, (), {
  const n = Module.tirvoBackPresses | 0;
  Module.tirvoBackPresses = 0;
  return n;
});
// A string from the page is handed over in malloc'd memory that the caller frees.
EM_JS(char*, PageNextLink, (), {
  const link = Module.tirvoLinks.shift();
  return link === undefined ? 0 : stringToNewUTF8(link);
});
// The shared address carries no query: the page's settings are the sharer's own, not the level's.
EM_JS(char*, PageAddress, (const char* code), {
  const url = new URL(location.href);
  url.search = "";
  url.hash = UTF8ToString(code);
  return stringToNewUTF8(url.href);
});
// Only a page served from this machine takes settings from its address: elsewhere a link made by
// somebody else could point the game's news and store buttons at any address.
EM_JS(char*, PageQuery, (const char* name), {
  if (!["localhost", "127.0.0.1", "[::1]"].includes(location.hostname)) return stringToNewUTF8("");
  return stringToNewUTF8(new URLSearchParams(location.search).get(UTF8ToString(name)) || "");
});
EM_JS(void, PageFrameCost, (double tick, double upload), {
  if (!Module.tirvoFirstFrameMs) Module.tirvoFirstFrameMs = performance.now();
  Module.tirvoFrameCosts.push([tick, upload]);
});
EM_JS(void, PageTextInput, (int wanted), { Module.tirvoTextInput(wanted !== 0); });
// The next typed text in malloc'd memory (0 when none is left); `erase` says it was a backspace.
EM_JS(char*, PageNextTyped, (int* erase), {
  const typed = Module.tirvoTyped.shift();
  if (typed === undefined) return 0;
  HEAP32[erase >> 2] = typed.erase ? 1 : 0;
  return stringToNewUTF8(typed.text || "");
});
EM_JS(int, PageKeepStores, (const char* path), { return Module.tirvoKeepStores(UTF8ToString(path)) ? 1 : 0; });

// The pointer must not be null, which is why TakePageLinks tests for the end of the list first.
std::string Take(char* text) {
  std::string out = text;
  std::free(text);
  return out;
}

}  // namespace

void PageCssSize(int& width, int& height) {
  width = PageWidth();
  height = PageHeight();
}

void ShowPageError(const std::string& error) { PageError(error.c_str()); }

// Three presses since the last call give three Back keys, and none gives an empty list.
std::vector<AppKey> TakeBackPresses() { return std::vector<AppKey>(static_cast<size_t>(PageBackPresses()), AppKey::Back); }

std::vector<std::string> TakePageLinks() {
  std::vector<std::string> out;
  while (char* link = PageNextLink()) out.push_back(Take(link));
  return out;
}

std::string PageAddressFor(const std::string& code) { return Take(PageAddress(code.c_str())); }

std::string PageSetting(const char* name) { return Take(PageQuery(name)); }

void KeepPageTextInput(bool wanted) { PageTextInput(wanted ? 1 : 0); }

std::vector<PageTyped> TakePageTyping() {
  std::vector<PageTyped> out;
  int erase = 0;
  while (char* text = PageNextTyped(&erase)) out.push_back({erase != 0, Take(text)});
  return out;
}

void ReportFrameCost(double tickMs, double uploadMs) { PageFrameCost(tickMs, uploadMs); }

bool KeepStoresInBrowser(const char* path) { return PageKeepStores(path) != 0; }

}  // namespace tirvo::web
