// The link hand-off over a Unix socket: a lock per data folder, peer checks, a strict small message.
#include "desktop/LinkHandoff.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tirvo::desktop {
namespace {

// Carries one message from a newly started process to the game already running on the same data
// folder. Both ends derive the socket name from the folder, so they meet without further
// arrangement. The running game claims a lock, then listens, and each Poll moves its waiting peers
// a step further without blocking. The sender writes its message, closes its writing side to mark
// the end, and waits for a short answer. Both ends check the other's user id before any message
// bytes are read or sent.
constexpr std::string_view VERSION_LINE = "tirvo-handoff 1";
// The order is part of the wire form and must match the indexes in Field, since encoding and
// decoding both walk this array.
constexpr std::string_view FIELDS[] = {"link=", "startup-id=", "activation-token="};
// A peer that has not sent its whole message by then is dropped, so it cannot hold a slot.
constexpr int64_t PEER_PATIENCE_MS = 2000;
// When a 17th peer connects, the one that has waited longest is dropped as busy.
constexpr size_t MAX_PEERS = 16;

// The steady clock keeps the timeouts right when the system time is changed.
int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string* Field(HandoffMessage& m, size_t i) {
  return i == 0 ? &m.link : i == 1 ? &m.startupId : &m.activationToken;
}

// Fields are separated by line breaks alone, with no escaping, so a break inside a value would be
// read as the start of the next field.
bool OneLine(std::string_view text) {
  return text.find('\n') == std::string_view::npos && text.find('\r') == std::string_view::npos &&
         text.find('\0') == std::string_view::npos;
}

// The path needs room for its closing NUL, so one exactly as long as sun_path is refused rather
// than cut short, which would name a different socket.
bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// The kernel supplies these credentials, so the peer cannot state a false user id in its message.
// A failed query counts as a stranger.
bool PeerIsUs(int fd) {
  ucred cred{};
  socklen_t size = sizeof cred;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 && cred.uid == getuid();
}

// MSG_NOSIGNAL keeps a peer that has already left from killing the game with SIGPIPE, and
// MSG_DONTWAIT keeps a full socket from stalling it. A lost reply is accepted.
void Reply(int fd, std::string_view text) { (void)send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT); }

// One name per data folder, the same however the folder was spelled.
uint64_t Fnv1a(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The weakly canonical form also works for a folder that does not exist yet. If resolving fails,
// the spelling as given is hashed. The buffer holds 16 hex digits and the closing NUL.
std::string FolderKey(const std::string& dataDir) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(dataDir, ec), ec);
  if (ec) p = dataDir;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a(p.lexically_normal().string())));
  return hex;
}

}  // namespace

std::optional<std::string> EncodeHandoffMessage(const HandoffMessage& message) {
  std::string out(VERSION_LINE);
  out += '\n';
  HandoffMessage copy = message;
  for (size_t i = 0; i < std::size(FIELDS); ++i) {
    const std::string& value = *Field(copy, i);
    if (!OneLine(value)) return std::nullopt;
    out += FIELDS[i];
    out += value;
    out += '\n';
  }
  // The limit covers the whole message. With all fields empty the fixed text takes 16 + 6 + 12 +
  // 18 = 52 bytes, which leaves 8140 for the values together.
  if (out.size() > HANDOFF_MESSAGE_MAX) return std::nullopt;
  return out;
}

std::optional<HandoffMessage> DecodeHandoffMessage(std::string_view bytes, std::string& why) {
  if (bytes.size() > HANDOFF_MESSAGE_MAX) {
    why = "too long";
    return std::nullopt;
  }
  if (bytes.find('\0') != std::string_view::npos || bytes.find('\r') != std::string_view::npos) {
    why = "not text";
    return std::nullopt;
  }
  // A line counts only with its line break, so a message cut off in its last field is refused
  // instead of being taken with a shortened value.
  auto takeLine = [&](std::string_view& line) {
    const size_t nl = bytes.find('\n');
    if (nl == std::string_view::npos) return false;
    line = bytes.substr(0, nl);
    bytes.remove_prefix(nl + 1);
    return true;
  };
  std::string_view line;
  if (!takeLine(line) || line != VERSION_LINE) {
    why = "not a hand-off message";
    return std::nullopt;
  }
  HandoffMessage m;
  for (size_t i = 0; i < std::size(FIELDS); ++i) {
    if (!takeLine(line) || !line.starts_with(FIELDS[i])) {
      why = "a field is missing";
      return std::nullopt;
    }
    *Field(m, i) = std::string(line.substr(FIELDS[i].size()));
  }
  if (!bytes.empty()) {
    why = "extra data";
    return std::nullopt;
  }
  return m;
}

std::optional<std::string> HandoffFolder(std::string& error) {
  std::string base;
  // A relative value is ignored, because its meaning would change with each process's working
  // directory and the two ends could miss each other.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') base = runtime;
  const std::string folder = base.empty() ? "/tmp/tirvo-" + std::to_string(getuid()) : base + "/tirvo";
  // An existing folder is fine at this point; the checks below decide whether it may be used.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = "cannot make " + folder + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // lstat: a symbolic link planted in a shared /tmp must not lead the socket elsewhere.
  struct stat st{};
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = folder + " is not a folder";
    return std::nullopt;
  }
  // Any permission bit for group or others is enough to refuse: 0700 passes, while 0750 leaves 050
  // under the mask.
  if (st.st_uid != getuid() || (st.st_mode & 077) != 0) {
    error = folder + " can be entered by other users";
    return std::nullopt;
  }
  return folder;
}

std::string HandoffSocketPath(const std::string& folder, const std::string& dataDir) {
  return folder + "/" + FolderKey(dataDir) + ".socket";
}

// One accepted connection. Its bytes build up over several Poll calls until the sender closes its
// writing side.
struct LinkListener::Peer {
  int fd;
  int64_t sinceMs;
  std::string bytes;
};

LinkListener::LinkListener(int lockFd, int listenFd, std::string socketPath)
    : m_LockFd(lockFd), m_ListenFd(listenFd), m_SocketPath(std::move(socketPath)) {}

// The lock comes before the socket is touched: without it, the unlink below could remove the
// socket of a live game. Each failure after the lock is opened closes it again.
std::unique_ptr<LinkListener> LinkListener::Claim(const std::string& folder, const std::string& dataDir,
                                                  std::string& error) {
  error.clear();
  const std::string lockPath = folder + "/" + FolderKey(dataDir) + ".lock";
  const std::string socketPath = HandoffSocketPath(folder, dataDir);
  sockaddr_un address;
  if (!FillAddress(socketPath, address)) {
    error = "the socket path " + socketPath + " is too long";
    return nullptr;
  }
  const int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lockFd < 0) {
    error = "cannot open " + lockPath + ": " + std::strerror(errno);
    return nullptr;
  }
  if (flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
    // close may change errno, so it is saved first. EWOULDBLOCK means another game holds the lock,
    // which the caller recognises by the empty error.
    const int e = errno;
    close(lockFd);
    if (e != EWOULDBLOCK) error = "cannot lock " + lockPath + ": " + std::strerror(e);
    return nullptr;
  }
  // Holding the lock, any socket file left is a crashed game's: it goes.
  unlink(socketPath.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
    error = "cannot listen on " + socketPath + ": " + std::strerror(errno);
    if (fd >= 0) close(fd);
    close(lockFd);
    return nullptr;
  }
  chmod(socketPath.c_str(), 0600);
  return std::unique_ptr<LinkListener>(new LinkListener(lockFd, fd, socketPath));
}

// The lock is released last, so a new game cannot create its socket before the old path is
// removed. The lock file itself stays on disk.
LinkListener::~LinkListener() {
  for (Peer& p : m_Peers) close(p.fd);
  close(m_ListenFd);
  unlink(m_SocketPath.c_str());  // still under the lock, so it can only be ours
  close(m_LockFd);
}

// An empty reason closes the peer silently and leaves the last refusal as it was. Erasing shifts
// later peers down one place, so references into the list must not be used afterwards.
void LinkListener::Drop(size_t i, const std::string& why) {
  if (!why.empty()) {
    Reply(m_Peers[i].fd, "refused " + why + "\n");
    m_LastRefusal = why;
  }
  close(m_Peers[i].fd);
  m_Peers.erase(m_Peers.begin() + static_cast<std::ptrdiff_t>(i));
}

// First takes in all waiting connections, then reads from each peer. The index moves on only past
// a peer that stays, since Drop puts the next one in the same place.
std::vector<HandoffMessage> LinkListener::Poll() {
  std::vector<HandoffMessage> out;
  const int64_t now = NowMs();
  for (;;) {
    const int fd = accept4(m_ListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) break;
    if (!PeerIsUs(fd)) {
      // Not a word to another user's process, not even a refusal.
      m_LastRefusal = "a peer of another user";
      close(fd);
      continue;
    }
    m_Peers.push_back({fd, now, {}});
    if (m_Peers.size() > MAX_PEERS) Drop(0, "busy");
  }
  for (size_t i = 0; i < m_Peers.size();) {
    Peer& p = m_Peers[i];
    char buffer[4096];
    ssize_t n = 0;
    bool ended = false;
    while ((n = read(p.fd, buffer, sizeof buffer)) > 0) {
      p.bytes.append(buffer, static_cast<size_t>(n));
      // Stops after the read that crosses the limit, so one peer holds at most 8192 + 4096 bytes.
      if (p.bytes.size() > HANDOFF_MESSAGE_MAX) break;
    }
    // A read of zero is the sender's end mark. EAGAIN only means that nothing more has arrived, so
    // the peer is kept for the next Poll.
    if (n == 0) ended = true;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      Drop(i, "");
      continue;
    }
    if (p.bytes.size() > HANDOFF_MESSAGE_MAX) {
      Drop(i, "too long");
      continue;
    }
    if (ended) {
      std::string why;
      if (auto m = DecodeHandoffMessage(p.bytes, why)) {
        Reply(p.fd, "ok\n");
        out.push_back(std::move(*m));
        Drop(i, "");
      } else {
        Drop(i, why);
      }
      continue;
    }
    // Checked after reading, so a message that is complete by this pass is still taken even if it
    // came late.
    if (now - p.sinceMs > PEER_PATIENCE_MS) {
      Drop(i, "too slow");
      continue;
    }
    ++i;
  }
  return out;
}

HandoffResult HandOff(const std::string& folder, const std::string& dataDir, const HandoffMessage& message,
                      int timeoutMs, std::string& error) {
  error.clear();
  const std::optional<std::string> bytes = EncodeHandoffMessage(message);
  if (!bytes) {
    error = "a level link is one line of at most " + std::to_string(HANDOFF_MESSAGE_MAX - 64) + " characters";
    return HandoffResult::Refused;
  }
  sockaddr_un address;
  if (!FillAddress(HandoffSocketPath(folder, dataDir), address)) return HandoffResult::NoGame;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return HandoffResult::NoGame;
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  // Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 us.
  timeval patience{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return HandoffResult::NoGame;
  // Must come before the first send, so the link and tokens do not reach another user's process.
  if (!PeerIsUs(fd)) {
    error = "the game's socket belongs to another user";
    return HandoffResult::Refused;
  }
  for (size_t sent = 0; sent < bytes->size();) {
    const ssize_t n = send(fd, bytes->data() + sent, bytes->size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return HandoffResult::NoGame;
    sent += static_cast<size_t>(n);
  }
  // Closing only the writing side tells the listener that the message is complete, while the
  // answer can still be read.
  shutdown(fd, SHUT_WR);
  std::string answer;
  // One deadline covers the whole answer, so an answer that trickles in cannot extend the wait.
  const int64_t end = NowMs() + timeoutMs;
  for (;;) {
    const int64_t left = end - NowMs();
    pollfd pfd{fd, POLLIN, 0};
    if (left <= 0 || poll(&pfd, 1, static_cast<int>(left)) <= 0) {
      error = "the running game does not answer";
      return HandoffResult::Refused;
    }
    char buffer[256];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
    if (answer.size() > 256) break;
  }
  if (answer == "ok\n") return HandoffResult::Delivered;
  // A game that went away between connect and answer is no game: the caller may start one.
  if (answer.empty()) return HandoffResult::NoGame;
  // Cuts the reason out between the prefix and the line break: "refused too long\n" has its break
  // at 16, so 8 characters from position 8 give "too long".
  error = answer.starts_with("refused ") ? answer.substr(8, answer.find('\n') - 8) : "an unexpected answer";
  return HandoffResult::Refused;
}

}  // namespace tirvo::desktop
