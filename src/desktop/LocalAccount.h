// The operating system account's name, for the local sign-in's display name.
#pragma once

#include <string>

namespace tirvo::desktop {

// The full name from the passwd entry's GECOS field, else the login name, else "".
std::string LocalAccountName();

// The name a passwd entry gives: the GECOS field up to its first comma (trimmed), else the login.
std::string AccountNameFrom(const std::string& gecos, const std::string& login);

}  // namespace tirvo::desktop
