// Web access the game asks of its platform: reachability probes, plain-text requests, external pages.
// Requests never block the caller: answers come back as events on a later tick.
#pragma once

#include <string>
#include <vector>

namespace tirvo {

struct WebEvent {
  enum class Kind { Probe, Text };
  int request = 0;
  Kind kind = Kind::Text;
  bool ok = false;      // probe: the network answered; text: the file arrived (HTTP 200)
  std::string body;     // text requests only
};

class WebService {
 public:
  virtual ~WebService() = default;
  // Each returns a request number (> 0) that its event carries.
  virtual int Probe(const std::string& url) = 0;
  virtual int RequestText(const std::string& url) = 0;
  // The event of a cancelled request is never delivered.
  virtual void Cancel(int request) = 0;
  virtual void OpenExternal(const std::string& url) = 0;
  virtual std::vector<WebEvent> TakeEvents() = 0;
};

// No network at all: every request fails on the next tick, nothing opens. Tests script it.
class OfflineWebService final : public WebService {
 public:
  int Probe(const std::string& url) override { return Queue(WebEvent::Kind::Probe); }
  int RequestText(const std::string& url) override { return Queue(WebEvent::Kind::Text); }
  void Cancel(int request) override {
    std::erase_if(m_Pending, [&](const WebEvent& e) { return e.request == request; });
  }
  void OpenExternal(const std::string& url) override { m_Opened.push_back(url); }
  std::vector<WebEvent> TakeEvents() override {
    std::vector<WebEvent> out;
    out.swap(m_Pending);
    return out;
  }
  const std::vector<std::string>& Opened() const { return m_Opened; }

 private:
  int Queue(WebEvent::Kind kind) {
    m_Pending.push_back({m_Next, kind, false, {}});
    return m_Next++;
  }
  std::vector<WebEvent> m_Pending;
  std::vector<std::string> m_Opened;
  int m_Next = 1;
};

}  // namespace tirvo
