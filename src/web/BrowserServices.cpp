// The browser's services behind the platform interfaces; the JavaScript halves are EM_JS here.
#include "web/BrowserServices.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/PictureDecoder.h"
#include "web/PageBridge.h"

namespace tirvo::web {
namespace {

// Each request or pick gets a number, goes out to JavaScript with it and comes back through an
// exported C function, which finds the live service by these pointers. The answer is matched
// against what is still waited for, then queued until TakeEvents collects it, so a cancelled job's
// late answer is dropped. Each pointer follows the latest instance constructed and is cleared by a
// destructor, so there should be one instance of each service at a time. The store methods work
// differently: they answer at once, after passing a successful change on to the browser's storage.
FetchWebService* s_Web = nullptr;
DownloadCameraRoll* s_Roll = nullptr;

// A probe succeeds on whatever HTTP status arrives, even 404, because it asks only whether
// something answers; a text request needs exactly 200. A network failure reports false with an
// empty body in both cases. The text is allocated here and freed by tirvo_web_answered.
EM_JS(void, PageFetch, (int request, const char* url, int probe), {
  const address = UTF8ToString(url);
  const answer = (ok, body) => {
    const text = stringToNewUTF8(body);
    Module._tirvo_web_answered(request, ok ? 1 : 0, text);
  };
  fetch(address, {cache: "no-store", method: probe ? "HEAD" : "GET"})
      .then((r) => probe ? answer(true, "") : r.text().then((t) => answer(r.status === 200, t)))
      .catch(() => answer(false, ""));
});
EM_JS(void, PageOpen, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
EM_JS(char*, PageClipboardText, (), { return stringToNewUTF8(Module.tirvoClipboard || ""); });
// The page's own copy is set first, so GetText can return it at once even when the browser refuses
// the real clipboard.
EM_JS(void, PageSetClipboard, (const char* text), {
  Module.tirvoClipboard = UTF8ToString(text);
  if (navigator.clipboard) navigator.clipboard.writeText(Module.tirvoClipboard).catch(() => {});
});
EM_JS(int, PageDownload, (const char* name, const unsigned char* bytes, int size), {
  try {
    // slice copies the bytes out of the program's memory, so the blob stays valid after
    // AddPicture's vector is gone.
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: "image/png"});
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    // The browser may still be reading the URL after click returns, so it is released only ten
    // seconds later.
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, PagePickPicture, (int request, int maxSide), { Module.tirvoPickPicture(request, maxSide); });

}  // namespace

// Takes over the page's malloc'd pixels and frees them even when no roll is alive or the pick was
// cancelled. The failure number follows PickFailure's order (0 None, 1 NotAPicture, 2 TooLarge),
// so reordering that enum means changing the page as well.
extern "C" EMSCRIPTEN_KEEPALIVE void tirvo_web_picked(int request, uint8_t* rgba, int width, int height, int failure) {
  if (s_Roll) s_Roll->Picked(request, rgba, width, height, static_cast<DownloadCameraRoll::PickFailure>(failure));
  std::free(rgba);
}

extern "C" EMSCRIPTEN_KEEPALIVE void tirvo_web_answered(int request, int ok, char* body) {
  std::string text = body ? body : "";
  std::free(body);
  if (s_Web) s_Web->Answered(request, ok != 0, std::move(text));
}

FetchWebService::FetchWebService() { s_Web = this; }
FetchWebService::~FetchWebService() { s_Web = nullptr; }

int FetchWebService::Start(const std::string& url, WebEvent::Kind kind) {
  const int request = m_Next++;
  // Answered drops numbers it doesn't find here, so the entry must be in place before the fetch
  // can end.
  m_Waiting.push_back({request, kind});
  PageFetch(request, url.c_str(), kind == WebEvent::Kind::Probe);
  return request;
}

int FetchWebService::Probe(const std::string& url) { return Start(url, WebEvent::Kind::Probe); }
int FetchWebService::RequestText(const std::string& url) { return Start(url, WebEvent::Kind::Text); }

// The browser's fetch itself runs on. Clearing both lists covers a request still under way and one
// whose event has not been collected yet; an unknown number changes nothing.
void FetchWebService::Cancel(int request) {
  std::erase_if(m_Waiting, [&](const Waiting& w) { return w.request == request; });
  std::erase_if(m_Done, [&](const WebEvent& e) { return e.request == request; });
}

void FetchWebService::OpenExternal(const std::string& url) { PageOpen(url.c_str()); }

void FetchWebService::Answered(int request, bool ok, std::string body) {
  const auto it = std::find_if(m_Waiting.begin(), m_Waiting.end(), [&](const Waiting& w) { return w.request == request; });
  if (it == m_Waiting.end()) return;  // cancelled
  WebEvent e;
  e.request = request;
  e.kind = it->kind;
  e.ok = ok;
  if (e.kind == WebEvent::Kind::Text) e.body = std::move(body);
  m_Waiting.erase(it);
  m_Done.push_back(std::move(e));
}

std::vector<WebEvent> FetchWebService::TakeEvents() { return std::exchange(m_Done, {}); }

std::string BrowserClipboard::GetText() {
  char* text = PageClipboardText();
  std::string out = text;
  std::free(text);
  return out;
}

void BrowserClipboard::SetText(const std::string& text) { PageSetClipboard(text.c_str()); }

DownloadCameraRoll::DownloadCameraRoll() { s_Roll = this; }
DownloadCameraRoll::~DownloadCameraRoll() { s_Roll = nullptr; }

// The number comes from the counter PickPicture also uses, so a queued event and a pick never
// share one.
int DownloadCameraRoll::Queue(CameraRollEvent e) {
  e.request = m_Next++;
  m_Pending.push_back(std::move(e));
  return m_Pending.back().request;
}

int DownloadCameraRoll::RequestStoragePermission() {
  CameraRollEvent e;
  e.kind = CameraRollEvent::Kind::PermissionAnswer;
  e.permission = Permission::Granted;
  return Queue(std::move(e));
}

int DownloadCameraRoll::AddPicture(const Picture& picture) {
  const std::vector<uint8_t> png = picture.EncodePng();
  CameraRollEvent e;
  const std::string name = "tirvo-card-" + std::to_string(++m_Saved) + ".png";
  if (!png.empty() && PageDownload(name.c_str(), png.data(), static_cast<int>(png.size()))) {
    e.kind = CameraRollEvent::Kind::Saved;
    e.detail = name;
  } else {
    e.kind = CameraRollEvent::Kind::Failed;
    e.detail = "the browser refused the download";
  }
  return Queue(std::move(e));
}

int DownloadCameraRoll::LoadPicture(const std::string&) {
  CameraRollEvent e;
  e.kind = CameraRollEvent::Kind::LoadFailed;
  e.detail = "no such picture";
  return Queue(std::move(e));
}

int DownloadCameraRoll::PickPicture() {
  // Numbers start at 1, which leaves 0 free to mean that no pick is open. A second call overwrites
  // the first number, so only the newest pick can deliver.
  m_Picking = m_Next++;
  PagePickPicture(m_Picking, MAX_PICTURE_SIDE);
  return m_Picking;
}

void DownloadCameraRoll::Picked(int request, const uint8_t* rgba, int width, int height, PickFailure failure) {
  if (request != m_Picking) return;  // cancelled, or replaced by a newer pick
  m_Picking = 0;
  CameraRollEvent e;
  e.request = request;
  if (failure == PickFailure::None && rgba && width > 0 && height > 0) e.picture = Picture::FromRgba(rgba, width, height);
  // One test covers a reported failure, missing pixels, a zero side and a conversion that gave no
  // picture, since each leaves e.picture empty.
  if (e.picture.IsEmpty()) {
    e.kind = CameraRollEvent::Kind::LoadFailed;
    e.detail = failure == PickFailure::TooLarge ? "the picture is too large" : "the file is not a picture the browser can open";
  } else {
    e.kind = CameraRollEvent::Kind::Loaded;
  }
  m_Pending.push_back(std::move(e));
}

void DownloadCameraRoll::Cancel(int request) {
  if (request == m_Picking) m_Picking = 0;
  std::erase_if(m_Pending, [&](const CameraRollEvent& e) { return e.request == request; });
}

std::vector<CameraRollEvent> DownloadCameraRoll::TakeEvents() { return std::exchange(m_Pending, {}); }

// A failed inner write skips the browser's storage. False can also mean that the inner store took
// the value but the browser did not keep it, so a read may already show the new value.
bool SyncedStore::Write(std::string_view store, std::string_view field, std::string_view value) {
  return m_Inner.Write(store, field, value) && KeepStoresInBrowser(m_Path.c_str());
}

bool SyncedStore::Update(std::string_view store, std::string_view field, const Merge& merge, std::string* written) {
  return m_Inner.Update(store, field, merge, written) && KeepStoresInBrowser(m_Path.c_str());
}

bool SyncedStore::SetAside(std::string_view store, std::string_view field) {
  return m_Inner.SetAside(store, field) && KeepStoresInBrowser(m_Path.c_str());
}

}  // namespace tirvo::web
