// WebService on libcurl: requests run together on one worker thread with short timeouts and a size cap.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/WebService.h"

namespace tirvo::desktop {

class CurlWebService final : public WebService {
 public:
  // openUrl hands an address to the system browser (the window layer supplies it). Destroying
  // the service abandons whatever is under way at once: quitting never waits on the network.
  explicit CurlWebService(std::function<void(const std::string&)> openUrl = {}, long timeoutMs = TIMEOUT_MS);
  ~CurlWebService() override;
  CurlWebService(const CurlWebService&) = delete;
  CurlWebService& operator=(const CurlWebService&) = delete;

  int Probe(const std::string& url) override;
  int RequestText(const std::string& url) override;
  void Cancel(int request) override;
  void OpenExternal(const std::string& url) override;
  std::vector<WebEvent> TakeEvents() override;

  static constexpr size_t MAX_BODY_BYTES = 64 * 1024;
  static constexpr long TIMEOUT_MS = 8000;

  // Requests that have not ended yet (queued or on the wire).
  size_t Pending();

 private:
  struct Job {
    int request;
    WebEvent::Kind kind;
    std::string url;
  };
  int Enqueue(WebEvent::Kind kind, const std::string& url);
  void Work();

  std::function<void(const std::string&)> m_OpenUrl;
  long m_TimeoutMs;
  void* m_Multi = nullptr;  // CURLM, touched by the worker only (curl_multi_wakeup excepted)
  std::mutex m_Lock;
  std::deque<Job> m_Jobs;
  std::vector<WebEvent> m_Done;
  std::set<int> m_Cancelled;
  size_t m_Running = 0;
  bool m_Stopping = false;
  int m_Next = 1;
  std::thread m_Worker;
};

}  // namespace tirvo::desktop
