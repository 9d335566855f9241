// libcurl requests off the game thread; results are queued and taken by the game on its tick.
#include "desktop/CurlWebService.h"

#include <curl/curl.h>

#include <iterator>
#include <map>
#include <memory>

namespace tirvo::desktop {
namespace {

// Runs web requests on one worker thread, so the thread that asks does not wait for the network. A
// request gets an id and is queued as a job under m_Lock; the worker is woken, turns jobs into
// curl transfers, drives them together and queues an event for each one that ends without being
// cancelled, which TakeEvents hands over. The lock guards the queues, the cancelled ids and the
// running count, while the transfers belong to the worker alone.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const size_t n = size * count;
  // Returning less than n makes curl end the transfer with a write error. With 60000 bytes held, a
  // piece of 10000 would make 70000, over the 65536 allowed, so it is refused before it is
  // appended.
  if (body->size() + n > CurlWebService::MAX_BODY_BYTES) return 0;  // too big: abort the transfer
  body->append(data, n);
  return n;
}

bool IsWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// A request on the wire: its easy handle and the body it has gathered so far.
struct Transfer {
  int request;
  WebEvent::Kind kind;
  CURL* curl;
  std::string body;
};

// Prepares the handle but sends nothing until it joins the multi handle. curl keeps the addresses
// of t and t.body, so t must stay where it is until the handle is cleaned up.
CURL* StartTransfer(Transfer& t, const std::string& url, long timeoutMs) {
  CURL* curl = curl_easy_init();
  if (!curl) return nullptr;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  // Redirects are held to the same two schemes, so a server cannot send the request on to a file:
  // address.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Connecting may use half of the time: with the default 8000 ms that is 4000 ms, and 8000 ms for
  // the whole transfer.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs / 2);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Keeps curl from using signals for its timeouts, which would be unsound with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "tirvo");
  if (t.kind == WebEvent::Kind::Probe) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t.body);
  curl_easy_setopt(curl, CURLOPT_PRIVATE, &t);
  t.curl = curl;
  return curl;
}

WebEvent Finish(Transfer& t, CURLcode rc) {
  WebEvent event{t.request, t.kind, false, {}};
  long status = 0;
  curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &status);
  if (t.kind == WebEvent::Kind::Probe) {
    event.ok = rc == CURLE_OK && status > 0;  // any answer from a server means the network is there
  } else {
    // A text request needs exactly 200; a 404 that arrived without trouble is still a failure,
    // with an empty body.
    event.ok = rc == CURLE_OK && status == 200;
    if (event.ok) event.body = std::move(t.body);
  }
  return event;
}

}  // namespace

CurlWebService::CurlWebService(std::function<void(const std::string&)> openUrl, long timeoutMs)
    : m_OpenUrl(std::move(openUrl)), m_TimeoutMs(timeoutMs) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  m_Multi = curl_multi_init();
  // Started last, because Work uses m_Multi from its first pass. Without a multi handle there is
  // no worker, and Enqueue fails each request itself.
  if (m_Multi) m_Worker = std::thread([this] { Work(); });
}

CurlWebService::~CurlWebService() {
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Stopping = true;
    m_Jobs.clear();
  }
  // The worker leaves its poll at once and drops every transfer unfinished.
  if (m_Multi) curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
  // The worker takes its handles out of m_Multi on the way out, so it must have ended before the
  // cleanup below.
  if (m_Worker.joinable()) m_Worker.join();
  if (m_Multi) curl_multi_cleanup(static_cast<CURLM*>(m_Multi));
  curl_global_cleanup();
}

int CurlWebService::Enqueue(WebEvent::Kind kind, const std::string& url) {
  int id;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    id = m_Next++;
    if (IsWebAddress(url) && m_Multi) {
      m_Jobs.push_back({id, kind, url});
    } else {
      // A refused address still gets an id and a failed event, so the caller learns of it through
      // TakeEvents like any other failure.
      m_Done.push_back({id, kind, false, {}});
      return id;
    }
  }
  curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
  return id;
}

int CurlWebService::Probe(const std::string& url) { return Enqueue(WebEvent::Kind::Probe, url); }
int CurlWebService::RequestText(const std::string& url) { return Enqueue(WebEvent::Kind::Text, url); }

void CurlWebService::Cancel(int request) {
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    // The request may be queued, finished or on the wire. The first two are erased here; the noted
    // id tells the worker to drop the third.
    m_Cancelled.insert(request);
    std::erase_if(m_Jobs, [&](const Job& j) { return j.request == request; });
    std::erase_if(m_Done, [&](const WebEvent& e) { return e.request == request; });
  }
  if (m_Multi) curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
}

void CurlWebService::OpenExternal(const std::string& url) {
  // Only web pages leave the game; anything else (file:, custom schemes) is refused.
  if (IsWebAddress(url) && m_OpenUrl) m_OpenUrl(url);
}

std::vector<WebEvent> CurlWebService::TakeEvents() {
  std::lock_guard<std::mutex> lock(m_Lock);
  std::vector<WebEvent> out;
  out.swap(m_Done);
  return out;
}

size_t CurlWebService::Pending() {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Jobs.size() + m_Running;
}

void CurlWebService::Work() {
  CURLM* multi = static_cast<CURLM*>(m_Multi);
  std::map<int, std::unique_ptr<Transfer>> transfers;
  // The handle leaves the multi handle before it is freed, and the Transfer it points into goes
  // last. Returns the next entry so that loops can erase as they walk.
  auto drop = [&](std::map<int, std::unique_ptr<Transfer>>::iterator it) {
    curl_multi_remove_handle(multi, it->second->curl);
    curl_easy_cleanup(it->second->curl);
    return transfers.erase(it);
  };
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      if (m_Stopping) break;
      for (Job& job : m_Jobs) {
        auto t = std::make_unique<Transfer>(Transfer{job.request, job.kind, nullptr, {}});
        if (StartTransfer(*t, job.url, m_TimeoutMs) && curl_multi_add_handle(multi, t->curl) == CURLM_OK) {
          transfers.emplace(job.request, std::move(t));
        } else {
          if (t->curl) curl_easy_cleanup(t->curl);
          m_Done.push_back({job.request, job.kind, false, {}});
        }
      }
      m_Jobs.clear();
      for (auto it = transfers.begin(); it != transfers.end();)
        it = m_Cancelled.erase(it->first) ? drop(it) : std::next(it);
      m_Running = transfers.size();
    }
    int running = 0;
    // Runs without the lock, so callers are not held up while data moves.
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      if (!t) continue;
      // Copied now because the message is no longer valid once drop removes its handle.
      const CURLcode rc = msg->data.result;
      WebEvent event = Finish(*t, rc);
      std::lock_guard<std::mutex> lock(m_Lock);
      // A cancel may have come in since the check above; its event is then thrown away.
      if (m_Cancelled.erase(t->request) == 0) m_Done.push_back(std::move(event));
      drop(transfers.find(t->request));
      m_Running = transfers.size();
    }
    // Sleeps for up to a second, but network activity or a wakeup ends it early, even a wakeup
    // sent just before the call.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Quitting: whatever is on the wire is abandoned, not waited out.
  for (auto it = transfers.begin(); it != transfers.end();) it = drop(it);
}

}  // namespace tirvo::desktop
