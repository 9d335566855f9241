// A tiny HTTP/1.0 server on 127.0.0.1 for tests: fixed answers per path, one thread, stops by itself.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>

namespace tirvo::testing {

// Answers HTTP requests on a loopback port from a path-to-answer map fixed at construction. The
// constructor binds and listens before it starts the thread, so Url() works and connections queue
// as soon as it returns. The thread takes one connection at a time: it reads once, looks up the
// path, replies and closes.
class LocalHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };

  explicit LocalHttpServer(std::map<std::string, Answer> answers) : m_Answers(std::move(answers)) {
    m_Fd = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(m_Fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the kernel pick a free one; getsockname reads it back for Url().
    addr.sin_port = 0;
    bind(m_Fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(m_Fd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_Port = ntohs(addr.sin_port);
    listen(m_Fd, 16);
    m_Thread = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    // Flag, join, then close: the thread still polls m_Fd until it sees the flag.
    m_Stop = true;
    m_Thread.join();
    close(m_Fd);
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }
  int Requests() const { return m_Requests; }

 private:
  void Serve() {
    // Bounded: at most 1000 connections and 60 s, whatever the test does.
    for (int served = 0, waited = 0; !m_Stop && served < 1000 && waited < 600;) {
      pollfd p{m_Fd, POLLIN, 0};
      // The 100 ms timeout lets the loop look at m_Stop again; 600 empty polls make the 60 s.
      if (poll(&p, 1, 100) <= 0) {
        ++waited;
        continue;
      }
      int c = accept(m_Fd, nullptr, nullptr);
      if (c < 0) continue;
      ++served;
      // Counted before the reply goes out, so a client holding its answer is already in
      // Requests().
      ++m_Requests;
      char buf[4096];
      ssize_t n = recv(c, buf, sizeof buf - 1, 0);
      std::string req(buf, n > 0 ? static_cast<size_t>(n) : 0);
      std::string method = req.substr(0, req.find(' '));
      // "GET /a HTTP/1.0" gives a = 4, b = 6 and "/a". With no space, npos + 1 wraps to 0, which
      // the a > 0 test catches.
      size_t a = req.find(' ') + 1, b = req.find(' ', a);
      std::string path = a > 0 && b != std::string::npos ? req.substr(a, b - a) : "/";
      auto it = m_Answers.find(path);
      Answer ans = it != m_Answers.end() ? it->second : Answer{404, "not found"};
      std::string out = "HTTP/1.0 " + std::to_string(ans.status) + " X\r\nContent-Length: " +
                        std::to_string(ans.body.size()) + "\r\nConnection: close\r\n\r\n";
      // HEAD still gets the body's Content-Length, but no body.
      if (method != "HEAD") out += ans.body;
      // With MSG_NOSIGNAL a client that hung up causes an error return, not a SIGPIPE that ends
      // the test process.
      send(c, out.data(), out.size(), MSG_NOSIGNAL);
      close(c);
    }
  }

  std::map<std::string, Answer> m_Answers;
  int m_Fd = -1;
  int m_Port = 0;
  std::atomic<bool> m_Stop{false};
  std::atomic<int> m_Requests{0};
  std::thread m_Thread;
};

// A port on 127.0.0.1 with nobody listening.
inline int ClosedLocalPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  // The port was bound but never listened on; addr keeps its number after the close.
  close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace tirvo::testing
