// The game installed into a temporary prefix as a desktop app: files in place, validated by the
// desktop's own tools, the tirvo:// scheme registered, and uninstalled again.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Config.h"
#include "platform/Picture.h"

namespace {

namespace fs = std::filesystem;

struct ShellRun {
  int status = -1;
  std::string out;  // stdout and stderr together
};

ShellRun Sh(const std::string& command) {
  ShellRun r;
  if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int s = pclose(p);
    r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  }
  return r;
}

std::string Read(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class Install : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Root = fs::temp_directory_path() / ("tirvo-install-" + std::to_string(getpid()));
    fs::remove_all(m_Root);
    fs::create_directories(m_Root / "home" / ".config");
    m_Prefix = m_Root / "home" / ".local";
    // The user's own desktop settings, all inside the temporary home.
    m_Env = "HOME='" + (m_Root / "home").string() + "' XDG_CONFIG_HOME='" + (m_Root / "home" / ".config").string() +
            "' XDG_DATA_HOME='" + (m_Prefix / "share").string() + "' XDG_DATA_DIRS='" +
            (m_Prefix / "share").string() + "' DESTDIR= ";
  }
  void TearDown() override { fs::remove_all(m_Root); }

  fs::path m_Root, m_Prefix;
  std::string m_Env;
};

TEST_F(Install, IntoAPrefixAsADesktopApp) {
  const std::string id = TIRVO_APP_ID;
  ASSERT_EQ(id, tirvo::config::APP_ID);
  // The default component alone writes its own list of files, so a player's `make install`
  // list in the build folder stays as it was.
  const ShellRun install = Sh(m_Env + "cmake --install '" + TIRVO_BUILD_DIR + "' --component Unspecified --prefix '" +
                              m_Prefix.string() + "'");
  ASSERT_EQ(install.status, 0) << install.out;

  const fs::path share = m_Prefix / "share";
  const fs::path desktop = share / "applications" / (id + ".desktop");
  const fs::path metainfo = share / "metainfo" / (id + ".metainfo.xml");
  const fs::path man = share / "man" / "man6" / "tirvo.6";
  for (const fs::path& p : {m_Prefix / "bin" / "tirvo", desktop, metainfo, man,
                            share / "icons" / "hicolor" / "scalable" / "apps" / (id + ".svg")})
    EXPECT_TRUE(fs::exists(p)) << p;

  const ShellRun version = Sh("'" + (m_Prefix / "bin" / "tirvo").string() + "' --version");
  EXPECT_EQ(version.out, "tirvo " + std::string(tirvo::config::VERSION) + "\n");

  // The desktop's validators accept what was installed.
  const ShellRun validDesktop = Sh("desktop-file-validate '" + desktop.string() + "'");
  EXPECT_EQ(validDesktop.status, 0) << validDesktop.out;
  EXPECT_EQ(validDesktop.out, "") << "warnings or hints";
  const ShellRun validMeta = Sh("appstreamcli validate --no-net --pedantic '" + metainfo.string() + "'");
  EXPECT_EQ(validMeta.status, 0) << validMeta.out;
  const ShellRun manPage = Sh("MANWIDTH=80 man --warnings -l '" + man.string() + "' 2>&1 >/dev/null");
  EXPECT_EQ(manPage.out, "") << "groff warnings";
  EXPECT_NE(Sh("MANWIDTH=80 man -l '" + man.string() + "'").out.find("tirvo level"), std::string::npos);

  const std::string entry = Read(desktop);
  for (const char* line : {"Exec=tirvo %u\n", "MimeType=x-scheme-handler/tirvo;\n", "Categories=Game;LogicGame;\n"})
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  EXPECT_NE(entry.find("Icon=" + id + "\n"), std::string::npos);
  EXPECT_NE(entry.find("StartupWMClass=" + id + "\n"), std::string::npos);

  // The PNGs are the sizes their folders name, and they are not empty tiles.
  for (int size : {48, 64, 128, 256, 512}) {
    const std::string dir = std::to_string(size) + "x" + std::to_string(size);
    const std::string bytes = Read(share / "icons" / "hicolor" / dir / "apps" / (id + ".png"));
    const tirvo::Picture icon = tirvo::Picture::DecodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_EQ(icon.Width(), size) << dir;
    ASSERT_EQ(icon.Height(), size) << dir;
    EXPECT_EQ(icon.Pixel(0, 0) >> 24, 0u) << dir << ": the corners are clear";
    const uint32_t centre = icon.Pixel(size / 2, size / 2);
    EXPECT_EQ(centre >> 24, 0xFFu) << dir;
    EXPECT_NE(centre, 0xFFE0DFDFu) << dir << ": the emblem covers the centre";
  }
  const std::string svg = Read(share / "icons" / "hicolor" / "scalable" / "apps" / (id + ".svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("<path"), std::string::npos);

  // The scheme is registered: in the desktop database and as the user's handler.
  EXPECT_NE(Read(share / "applications" / "mimeinfo.cache").find("x-scheme-handler/tirvo=" + id + ".desktop"),
            std::string::npos);
  EXPECT_EQ(Sh(m_Env + "xdg-mime query default x-scheme-handler/tirvo").out, id + ".desktop\n");

  const ShellRun uninstall = Sh("cmake -DMANIFEST='" + std::string(TIRVO_BUILD_DIR) +
                           "/install_manifest_Unspecified.txt' -P '" + TIRVO_SOURCE_DIR + "/cmake/Uninstall.cmake'");
  EXPECT_EQ(uninstall.status, 0) << uninstall.out;
  for (const fs::path& p : {m_Prefix / "bin" / "tirvo", desktop, metainfo, man}) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_EQ(Read(share / "applications" / "mimeinfo.cache").find("tirvo"), std::string::npos);
}

}  // namespace
