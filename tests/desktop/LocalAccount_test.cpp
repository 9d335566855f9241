// The local sign-in's display name from a passwd entry.
#include "desktop/LocalAccount.h"

#include <gtest/gtest.h>

namespace tirvo::desktop {
namespace {

// Runs a table through AccountNameFrom: the name is the gecos text before the first comma, trimmed
// of outer spaces, or the login if nothing remains, so ",,," with "ada" gives "ada".
TEST(LocalAccount, FullNameFromGecosElseLogin) {
  struct Case {
    const char* gecos;
    const char* login;
    const char* name;
  } cases[] = {
      {"Ada Lovelace,,,", "ada", "Ada Lovelace"},
      {"Ada Lovelace,Room 4,555", "ada", "Ada Lovelace"},
      {"  Ada  ", "ada", "Ada"},
      {"", "ada", "ada"},
      {",,,", "ada", "ada"},
      {"", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AccountNameFrom(c.gecos, c.login), c.name) << "gecos '" << c.gecos << "'";
}

}  // namespace
}  // namespace tirvo::desktop
