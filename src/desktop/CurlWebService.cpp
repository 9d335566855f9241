// libcurl requests off the game thread; results are queued and taken by the game on its tick.
#include "desktop/CurlWebService.h"

#include <curl/curl.h>

namespace tirvo::desktop {
namespace {

constexpr int WORKERS = 2;

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const size_t n = size * count;
  if (body->size() + n > CurlWebService::MAX_BODY_BYTES) return 0;  // too big: abort the transfer
  body->append(data, n);
  return n;
}

bool IsWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

CurlWebService::CurlWebService(std::function<void(const std::string&)> openUrl) : m_OpenUrl(std::move(openUrl)) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  for (int i = 0; i < WORKERS; ++i) m_Workers.emplace_back([this] { Work(); });
}

CurlWebService::~CurlWebService() {
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Stopping = true;
    m_Jobs.clear();
  }
  m_Wake.notify_all();
  for (auto& t : m_Workers) t.join();
  curl_global_cleanup();
}

int CurlWebService::Enqueue(WebEvent::Kind kind, const std::string& url) {
  std::lock_guard<std::mutex> lock(m_Lock);
  const int id = m_Next++;
  m_Jobs.push_back({id, kind, url});
  m_Wake.notify_one();
  return id;
}

int CurlWebService::Probe(const std::string& url) { return Enqueue(WebEvent::Kind::Probe, url); }
int CurlWebService::RequestText(const std::string& url) { return Enqueue(WebEvent::Kind::Text, url); }

void CurlWebService::Cancel(int request) {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Cancelled.insert(request);
  std::erase_if(m_Jobs, [&](const Job& j) { return j.request == request; });
  std::erase_if(m_Done, [&](const WebEvent& e) { return e.request == request; });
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

void CurlWebService::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(m_Lock);
      m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
      if (m_Stopping) return;
      job = std::move(m_Jobs.front());
      m_Jobs.pop_front();
    }
    WebEvent event = Perform(job);
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Cancelled.erase(job.request) == 0 && !m_Stopping) m_Done.push_back(std::move(event));
  }
}

WebEvent CurlWebService::Perform(const Job& job) {
  WebEvent event{job.request, job.kind, false, {}};
  if (!IsWebAddress(job.url)) return event;
  CURL* curl = curl_easy_init();
  if (!curl) return event;
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, TIMEOUT_MS / 2);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, TIMEOUT_MS);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "tirvo");
  if (job.kind == WebEvent::Kind::Probe) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (job.kind == WebEvent::Kind::Probe) {
    event.ok = rc == CURLE_OK && status > 0;  // any answer from a server means the network is there
  } else {
    event.ok = rc == CURLE_OK && status == 200;
    if (event.ok) event.body = std::move(body);
  }
  return event;
}

}  // namespace tirvo::desktop
