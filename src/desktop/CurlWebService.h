// WebService on libcurl: each request runs on a worker thread with short timeouts and a size cap.
#pragma once

#include <atomic>
#include <condition_variable>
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
  // openUrl hands an address to the system browser (the window layer supplies it).
  explicit CurlWebService(std::function<void(const std::string&)> openUrl = {});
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

 private:
  struct Job {
    int request;
    WebEvent::Kind kind;
    std::string url;
  };
  int Enqueue(WebEvent::Kind kind, const std::string& url);
  void Work();
  static WebEvent Perform(const Job& job);

  std::function<void(const std::string&)> m_OpenUrl;
  std::mutex m_Lock;
  std::condition_variable m_Wake;
  std::deque<Job> m_Jobs;
  std::vector<WebEvent> m_Done;
  std::set<int> m_Cancelled;
  bool m_Stopping = false;
  int m_Next = 1;
  std::vector<std::thread> m_Workers;
};

}  // namespace tirvo::desktop
