// Reads the current user's passwd entry (name service included) for a display name.
#include "desktop/LocalAccount.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tirvo::desktop {

namespace {

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

}  // namespace

std::string AccountNameFrom(const std::string& gecos, const std::string& login) {
  // GECOS is "full name,room,work phone,home phone,other"; only the first part is a name.
  const std::string full = Trim(gecos.substr(0, gecos.find(',')));
  return full.empty() ? Trim(login) : full;
}

std::string LocalAccountName() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    return AccountNameFrom(found->pw_gecos ? found->pw_gecos : "", found->pw_name ? found->pw_name : "");
  // No passwd entry (containers often have none): the login the environment names.
  const char* user = std::getenv("USER");
  return user ? AccountNameFrom("", user) : "";
}

}  // namespace tirvo::desktop
