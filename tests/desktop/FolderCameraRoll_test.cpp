// The desktop camera roll: where the folder is, never-clobbering saves, refusals, the gallery list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <random>

#include "desktop/FolderCameraRoll.h"
#include "platform/PictureDecoder.h"

namespace tirvo::desktop {
namespace {
namespace fs = std::filesystem;

// Runs the folder camera roll and the search for the pictures folder on real files. The fixture
// gives each test a temporary folder of its own and removes it afterwards, with helpers to write
// and read text, list names and make a small picture. Saving, loading and asking for permission
// report through events, so the tests make their calls, take the events in one go and check them
// in call order. The permission check and the gallery list answer directly.
class CameraRollTest : public ::testing::Test {
 protected:
  CameraRollTest() : dir(fs::temp_directory_path() / ("tirvo-roll-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(dir);
  }
  ~CameraRollTest() override {
    std::error_code ec;
    // The overload with an error code does not throw, which matters inside a destructor.
    fs::remove_all(dir, ec);
  }
  static void Write(const fs::path& p, const std::string& text) {
    // An ofstream does not create folders, so missing parents are made first.
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<std::string> Names(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // A directory iterator has no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
  }
  // One colour throughout, so after a save and a load any pixel and the odd size of 32 by 54 are
  // enough to recognise it.
  static Picture Card() {
    Picture p(32, 54);
    p.Fill(0xFFE0DFDF);
    return p;
  }
  fs::path dir;
};

TEST_F(CameraRollTest, PicturesFolderComesFromUserDirsOrDefaults) {
  // Never created on disk: home and the config folder are passed in as arguments and only the
  // resulting paths are compared.
  const fs::path home = "/home/ada";
  // Whatever the file does not settle falls back to Pictures under home: no file, a commented
  // line, a relative value, a missing closing quote, or a value that is home itself.
  struct Case {
    const char* file;  // contents of user-dirs.dirs; nullptr = no file
    fs::path expected;
  } cases[] = {
      {nullptr, "/home/ada/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ada/Bilder"},
      {"# a comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/Photos/2026\"\n",
       "/home/ada/Photos/2026"},
      {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
      {"#XDG_PICTURES_DIR=\"/srv/photos\"\n", "/home/ada/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ada/Pictures"},      // switched off
      {"XDG_PICTURES_DIR=relative\n", "/home/ada/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/unclosed\n", "/home/ada/Pictures"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A folder per case, so that no case can read the file of an earlier one.
    const fs::path config = dir / ("config" + std::to_string(n++));
    fs::create_directories(config);
    if (c.file) Write(config / "user-dirs.dirs", c.file);
    EXPECT_EQ(PicturesFolder(home, config), c.expected) << (c.file ? c.file : "no file");
  }
}

TEST_F(CameraRollTest, TheEnvironmentNamesHomeAndTheConfigFolder) {
  // Restores the variables whatever the outcome.
  struct Saved {
    std::string name;
    // Empty when the variable was not set at all, which differs from being set to an empty text.
    std::optional<std::string> value;
    explicit Saved(std::string n) : name(std::move(n)) {
      if (const char* v = std::getenv(name.c_str())) value = v;
    }
    // Puts the old value back, or removes the variable if there was none. As a destructor it also
    // runs when an assertion leaves the test early.
    ~Saved() { value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str()); }
  } home("HOME"), config("XDG_CONFIG_HOME");
  const fs::path h = dir / "home";
  Write(h / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  // The two files name different folders, so the result tells which of them was read.
  Write(dir / "elsewhere" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
  ::setenv("HOME", h.c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  // Without XDG_CONFIG_HOME the config folder is .config under HOME.
  EXPECT_EQ(PicturesFolderFromEnvironment(), h / "Bilder");
  ::setenv("XDG_CONFIG_HOME", (dir / "elsewhere").c_str(), 1);
  EXPECT_EQ(PicturesFolderFromEnvironment(), h / "Fotos");
  ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  // A relative XDG_CONFIG_HOME counts as unset, so the file under .config is read again and Bilder
  // returns.
  EXPECT_EQ(PicturesFolderFromEnvironment(), h / "Bilder");
}

TEST_F(CameraRollTest, EverySaveGetsANewNameAndNothingIsOverwritten) {
  const fs::path folder = dir / "Pictures" / "Tirvo";
  FolderCameraRoll roll(folder, dir / "Pictures");
  ASSERT_EQ(roll.CheckStoragePermission(), Permission::Granted);
  // A picture already holding the name the next save would take stays as it is.
  const std::string base = FolderCameraRoll::BaseName(static_cast<int64_t>(std::time(nullptr)));
  // The name comes from the current time, so a save within the same second meets this file. If the
  // clock moves on in between, there is no clash and the checks below still hold.
  Write(folder / (base + ".png"), "keep me");
  const int first = roll.AddPicture(Card());
  // Follows the first save at once, so the two will usually want the same name and have to be told
  // apart.
  const int second = roll.AddPicture(Card());
  const std::vector<CameraRollEvent> events = roll.TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].request, first);
  EXPECT_EQ(events[1].request, second);
  for (const CameraRollEvent& e : events) {
    ASSERT_EQ(e.kind, CameraRollEvent::Kind::Saved) << e.detail;
    std::string error;
    // For a saved picture detail holds the path of the new file; for a failure it holds the
    // reason.
    const Picture back = DecodePictureFile(e.detail, error);
    EXPECT_EQ(back.Width(), 32) << error;
    EXPECT_EQ(back.Pixel(3, 3), 0xFFE0DFDFu);
  }
  EXPECT_NE(events[0].detail, events[1].detail);
  EXPECT_EQ(Read(folder / (base + ".png")), "keep me");
  // Only finished pictures are left: no temporary file behind.
  for (const std::string& name : Names(folder)) EXPECT_NE(name[0], '.') << name;
  // The file that was there before plus the two saves.
  EXPECT_EQ(Names(folder).size(), 3u);
}

TEST_F(CameraRollTest, AFolderThatCannotBeMadeIsRefusedAndTheSaveFails) {
  // A plain file where a folder should be: not even root can make a folder inside it.
  Write(dir / "Pictures", "not a folder");
  FolderCameraRoll roll(dir / "Pictures" / "Tirvo", dir / "Pictures");
  EXPECT_EQ(roll.CheckStoragePermission(), Permission::Denied);
  // A refusal is answered with an event too, so this one comes before the failed save in the list.
  roll.RequestStoragePermission();
  roll.AddPicture(Card());
  const std::vector<CameraRollEvent> events = roll.TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, CameraRollEvent::Kind::PermissionAnswer);
  EXPECT_EQ(events[0].permission, Permission::Denied);
  EXPECT_EQ(events[1].kind, CameraRollEvent::Kind::Failed);
  EXPECT_NE(events[1].detail.find("cannot write"), std::string::npos) << events[1].detail;
}

TEST_F(CameraRollTest, GalleryListsPicturesOfBothFoldersNewestFirstAndLoadsThem) {
  const fs::path pictures = dir / "Pictures";
  FolderCameraRoll roll(pictures / "Tirvo", pictures);
  // put() creates no folders, so both must exist once this check has passed.
  ASSERT_EQ(roll.CheckStoragePermission(), Permission::Granted);
  const std::vector<uint8_t> png = Card().EncodePng();
  const auto put = [&](const fs::path& p, int64_t age) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The stream above is a temporary and closes at the end of its statement. Setting the time
    // afterwards matters, because a later write would make the file new again.
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(age));
  };
  // The files are created out of age order, so a list in creation order would fail. The capital
  // extension has to be accepted as well.
  put(pictures / "old.PNG", 300);
  put(pictures / "Tirvo" / "new.png", 10);
  // Holds PNG bytes under a .jpg name: the entry must be listed all the same.
  put(pictures / "middle.jpg", 100);
  Write(pictures / "notes.txt", "not a picture");
  // The newest file of all, so it would head the list if hidden files were let in.
  put(pictures / ".hidden.png", 1);
  std::vector<std::string> listed;
  for (const GalleryEntry& e : roll.ListPictures()) listed.push_back(fs::path(e.path).filename().string());
  EXPECT_EQ(listed, (std::vector<std::string>{"new.png", "middle.jpg", "old.PNG"}));

  roll.LoadPicture((pictures / "Tirvo" / "new.png").string());
  // Loading a path that was never listed must give a LoadFailed event and not disturb the load
  // before it.
  roll.LoadPicture((pictures / "notes.txt").string());
  const std::vector<CameraRollEvent> events = roll.TakeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, CameraRollEvent::Kind::Loaded);
  EXPECT_EQ(events[0].picture.Height(), 54);
  EXPECT_EQ(events[1].kind, CameraRollEvent::Kind::LoadFailed);
  EXPECT_EQ(events[1].detail, "not a PNG or JPEG picture");
}

}  // namespace
}  // namespace tirvo::desktop
