// libcurl web requests against a real server on 127.0.0.1: texts, 404, no server, probes, cancels.
#include "desktop/CurlWebService.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/socket.h>
#include <poll.h>
#include <netinet/in.h>
#include <arpa/inet.h>

#include <chrono>
#include <thread>

#include "support/LocalHttpServer.h"

namespace tirvo::desktop {
namespace {

using tirvo::testing::LocalHttpServer;

// Drives a CurlWebService mostly against loopback sockets and checks the events it hands back. A
// request returns its id at once and its result comes later through TakeEvents, so the tests poll
// with WaitForEvents, which gathers events until the wanted count is reached or about ten seconds
// have passed (1000 tries, 10 ms apart). On a timeout it returns what it has, so callers assert
// the size before they look at single events. It also stops once the count is reached, so a
// surplus event that comes later needs a further TakeEvents to be seen.
std::vector<WebEvent> WaitForEvents(CurlWebService& web, size_t count) {
  std::vector<WebEvent> all;
  for (int i = 0; i < 1000 && all.size() < count; ++i) {
    auto more = web.TakeEvents();
    all.insert(all.end(), more.begin(), more.end());
    if (all.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return all;
}

TEST(CurlWebService, TextRequestsGiveTheWholeBodyOnlyForSuccess) {
  LocalHttpServer server({{"/tirvo/news.txt", {200, "true"}},
                          {"/nl.txt", {200, "true\n"}},
                          {"/false.txt", {200, "false"}},
                          {"/broken.txt", {500, "true"}}});
  CurlWebService web;
  struct Case {
    std::string path;
    bool ok;
    std::string body;
  };
  const std::vector<Case> cases = {{"/tirvo/news.txt", true, "true"},
                                   {"/nl.txt", true, "true\n"},
                                   {"/false.txt", true, "false"},
                                   {"/missing.txt", false, ""},
                                   {"/broken.txt", false, ""}};
  // Answers may arrive in any order, so each event is matched to its case by request id and not by
  // position.
  std::map<int, Case> byRequest;
  for (const Case& c : cases) byRequest[web.RequestText(server.Url(c.path))] = c;
  auto events = WaitForEvents(web, cases.size());
  ASSERT_EQ(events.size(), cases.size());
  for (const WebEvent& e : events) {
    // at() throws for an id that no request returned, so an unknown event fails the test.
    const Case& c = byRequest.at(e.request);
    EXPECT_EQ(e.kind, WebEvent::Kind::Text);
    EXPECT_EQ(e.ok, c.ok) << c.path;
    EXPECT_EQ(e.body, c.body) << c.path;
  }
}

TEST(CurlWebService, ProbeAndRequestFailQuietlyWithoutAServer) {
  const std::string nowhere = "http://127.0.0.1:" + std::to_string(tirvo::testing::ClosedLocalPort()) + "/x";
  CurlWebService web;
  web.Probe(nowhere);
  web.RequestText(nowhere);
  // Not an http address, yet it must still give a failed event: the wait below counts on three.
  web.RequestText("file:///etc/passwd");
  auto events = WaitForEvents(web, 3);
  ASSERT_EQ(events.size(), 3u);
  for (const WebEvent& e : events) {
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.body.empty());
  }
}

TEST(CurlWebService, ProbeSucceedsOnAnyAnswerAndCancelledRequestsStaySilent) {
  LocalHttpServer server({{"/", {200, "hello"}}});
  CurlWebService web;
  int cancelled = web.RequestText(server.Url("/"));
  // The path would answer 200, so a request that outlived its cancel would show up as a successful
  // Text event.
  web.Cancel(cancelled);
  int probe = web.Probe(server.Url("/anything"));  // a 404 still proves the network is there
  auto events = WaitForEvents(web, 1);
  // WaitForEvents returns as soon as one event is in. The pause and the second TakeEvents give a
  // stray answer to the cancelled request time to appear and spoil the count of one.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  auto late = web.TakeEvents();
  events.insert(events.end(), late.begin(), late.end());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].request, probe);
  EXPECT_EQ(events[0].kind, WebEvent::Kind::Probe);
  EXPECT_TRUE(events[0].ok);
}

TEST(CurlWebService, OnlyWebPagesAreOpenedOutside) {
  std::vector<std::string> opened;
  CurlWebService web([&](const std::string& url) { opened.push_back(url); });
  web.OpenExternal("https://tirvo.example.org/store");
  web.OpenExternal("file:///home");
  web.OpenExternal("javascript:alert(1)");
  // Comparing the whole list also catches an address passed on twice.
  EXPECT_EQ(opened, std::vector<std::string>{"https://tirvo.example.org/store"});
}

// A server that takes the connection and never answers: quitting abandons the requests at once
// rather than waiting out their timeout (set to an hour here, so waiting would hang the test).
TEST(CurlWebService, QuittingNeverWaitsOnTheNetwork) {
  const int server = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero from the initialiser, so bind picks a free one and getsockname reads back
  // which.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  getsockname(server, reinterpret_cast<sockaddr*>(&addr), &len);
  ASSERT_EQ(listen(server, 4), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/tirvo/news.txt";
  std::vector<int> silent;
  {
    CurlWebService web({}, 3600 * 1000L);
    web.Probe(url);
    web.RequestText(url);
    // Both are on the wire once the server holds both connections.
    while (silent.size() < 2) {
      // accept alone would block for good if a request never came; poll limits the wait to 30
      // seconds per connection.
      pollfd p{server, POLLIN, 0};
      ASSERT_GT(poll(&p, 1, 30000), 0) << "the requests never reached the server";
      silent.push_back(accept(server, nullptr, nullptr));
    }
    EXPECT_EQ(web.Pending(), 2u);
    EXPECT_TRUE(web.TakeEvents().empty());
  }
  // Closed only after the service is destroyed. Closing sooner would end the connections and let
  // the requests finish by themselves.
  for (int fd : silent) close(fd);
  close(server);
}

}  // namespace
}  // namespace tirvo::desktop
