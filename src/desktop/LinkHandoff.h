// One running game per user and data folder: the first process listens on a Unix socket in the
// user's runtime folder, and a later one hands its level link over and exits.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tirvo::desktop {

// What a second process hands over: its level link ("" when it was started without one) and
// the desktop's activation token, so the running window may come to the front. Data only:
// nothing in it is run, opened or taken as an option.
struct HandoffMessage {
  std::string link;
  std::string startupId;        // DESKTOP_STARTUP_ID (X11)
  std::string activationToken;  // XDG_ACTIVATION_TOKEN (Wayland)
  bool operator==(const HandoffMessage&) const = default;
};

// Whole messages above this are refused unread.
inline constexpr size_t HANDOFF_MESSAGE_MAX = 8192;

// The wire form: a version line, then "link=", "startup-id=" and "activation-token=" lines.
// Encoding fails (none) when a field holds a line break or a NUL, or the message is too long.
std::optional<std::string> EncodeHandoffMessage(const HandoffMessage& message);
// Refuses (none, with a short reason) anything but exactly that form.
std::optional<HandoffMessage> DecodeHandoffMessage(std::string_view bytes, std::string& why);

// The folder for the sockets: $XDG_RUNTIME_DIR/tirvo, or /tmp/tirvo-UID without one; made if
// missing and refused (none, with a reason) unless it is a real folder that only this user can
// enter.
std::optional<std::string> HandoffFolder(std::string& error);

// The socket of one data folder inside `folder`: one name per data folder, so games on
// different data folders never meet.
std::string HandoffSocketPath(const std::string& folder, const std::string& dataDir);

// The running game's end. It holds the data folder's lock for its whole life; the kernel drops
// the lock when the process dies, so a crashed game leaves nothing that blocks the next one.
class LinkListener final {
 public:
  // Takes the lock and listens; none when another live game holds the lock (error stays empty)
  // or the socket cannot be made (error says why).
  static std::unique_ptr<LinkListener> Claim(const std::string& folder, const std::string& dataDir,
                                             std::string& error);
  ~LinkListener();
  LinkListener(const LinkListener&) = delete;
  LinkListener& operator=(const LinkListener&) = delete;

  // Accepts and reads what is waiting without blocking; returns the messages that are complete.
  // Peers of another user, oversize or malformed messages and peers that stall are dropped.
  std::vector<HandoffMessage> Poll();

  // Why the last dropped peer was dropped ("" when none was): for the trace only.
  const std::string& LastRefusal() const { return m_LastRefusal; }

 private:
  struct Peer;
  LinkListener(int lockFd, int listenFd, std::string socketPath);
  void Drop(size_t i, const std::string& why);

  int m_LockFd;
  int m_ListenFd;
  std::string m_SocketPath;
  std::vector<Peer> m_Peers;
  std::string m_LastRefusal;
};

enum class HandoffResult {
  Delivered,  // the running game took the message
  NoGame,     // nobody listens on the socket
  Refused,    // the game (or something posing as it) would not take it; reason in error
};

// Sends the message to the game listening for dataDir, waiting at most timeoutMs for its answer.
HandoffResult HandOff(const std::string& folder, const std::string& dataDir, const HandoffMessage& message,
                      int timeoutMs, std::string& error);

}  // namespace tirvo::desktop
