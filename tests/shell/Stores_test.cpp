// The three stores: value forms, repairs, failed writes and their warning, a corrupt database.
#include "shell/ShellFixture.h"

#include <fstream>

#include "shell/PlayerPrefs.h"

namespace tirvo::testing {
namespace {

using prefs::ParsePlayerPref;
using prefs::ParseScoreList;
using prefs::PlayerPrefRecord;

// Formats a record and parses it back, expecting an equal one. The names are chosen to mislead a
// reader that just splits at "_": "bob_5" ends like a score, "x_true" like a sign-in flag, and
// "false_1_true" looks like several fields at once.
TEST(PlayerPrefRecordForm, NamesWithTheSeparatorDoNotShiftTheFieldsAfterThem) {
  for (const std::string name : {"anonymous", "a_b", "_", "__", "x_true", "bob_5", "_true_3", "", "false_1_true"}) {
    SCOPED_TRACE(name);
    for (const std::string signIn : {"true", "false"}) {
      PlayerPrefRecord r;
      r.sndSituation = "false";
      r.rateSituation = signIn == "true" ? 2000 : 0.1;  // fractions must read back exactly too
      r.playerNameForEditor = name;
      r.signInSituation = signIn;
      r.userRandomScore = 42;
      const std::string text = prefs::FormatPlayerPref(r);
      EXPECT_EQ(ParsePlayerPref(text), r) << text;
    }
  }
  // A name without the separator is written exactly as the plain record.
  PlayerPrefRecord plain;
  plain.playerNameForEditor = "robin";
  // Only the name and the score are set, so the rest of the expected text also pins the defaults
  // of a fresh record: true, true, 5, false and, after the name, false.
  plain.userRandomScore = 7;
  EXPECT_EQ(prefs::FormatPlayerPref(plain), "true_true_5_false_robin_false_7");
}

TEST(PlayerPrefRecordForm, ShortAndOddRecords) {
  struct Case {
    const char* text;
    const char* name;
    const char* signIn;
    int score;
    double rate;
  };
  // The name is whatever remains between the first four fields and the flag and score at the end.
  // In "true_false_9_false_a_b_true" the last piece is a flag and no score, so sign-in is true,
  // the score 0 and the name "a_b". With "x" last neither can be taken off the end, so
  // "robin_false_x" stays whole and sign-in keeps its default, while the unreadable rate "lots"
  // falls back to 5.
  const Case cases[] = {
      {"true_false_9_false_robin_true", "robin", "true", 0, 9},        // six fields: score 0
      {"true_false_9_false_a_b_true", "a_b", "true", 0, 9},            // six, with "_" in the name
      {"true_true_5_false_robin_false_12", "robin", "false", 12, 5},
      {"true_true_lots_false_robin_false_x", "robin_false_x", "false", 0, 5},  // not a score: kept in the name
      {"true_true_5", "anonymous", "false", 0, 5},                     // too few fields: defaults
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = ParsePlayerPref(c.text);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->playerNameForEditor, c.name);
    EXPECT_EQ(r->signInSituation, c.signIn);
    EXPECT_EQ(r->userRandomScore, c.score);
    EXPECT_EQ(r->rateSituation, c.rate);
  }
  // Empty text gives no record at all, whereas a record that is merely too short gives one filled
  // with defaults.
  EXPECT_FALSE(ParsePlayerPref(""));
  // Settings that are not flags keep their defaults rather than turning the sound off.
  EXPECT_EQ(ParsePlayerPref("yes_no_5_false_robin_false_0")->sndSituation, "true");
}

// A list that can be read as an array always comes out with 180 entries, and the flag tells
// whether anything had to be changed to get there.
TEST(ScoreListForm, RepairsWhatItCanAndRefusesWhatIsNoList) {
  struct Case {
    std::string text;
    std::vector<int> completed;  // entries that must read 1
    bool repaired;
  };
  // 179 zeros, then ones: only the first of them is inside the list.
  std::string long200 = "[0";
  // Entries 0 to 178 are zeros and 179 to 199 are ones, so cutting at 180 leaves a single 1, at
  // index 179. A cut one entry too early would leave none.
  for (int i = 1; i < 200; ++i) long200 += i < 179 ? ",0" : ",1";
  long200 += "]";
  std::string exact = "[0,1";
  for (int i = 2; i < 180; ++i) exact += ",0";
  exact += "]";
  const Case cases[] = {
      {exact, {1}, false},
      {"[1,1,1]", {0, 1, 2}, true},                                  // short: padded with 0
      {long200, {179}, true},                                     // long: cut at 180
      {R"([1, "1", null, true, 2, -1, 0.5, {"a":1}, [1], 1])", {0, 9}, true},  // only the number 1 counts
      {"[]", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    // Starts as the opposite of the expected answer, so the check passes only if the parser sets
    // the flag in both cases, not just when it repairs.
    bool repaired = !c.repaired;
    const auto list = ParseScoreList(c.text, &repaired);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 180u);
    EXPECT_EQ(repaired, c.repaired);
    int ones = 0;
    for (double v : *list) ones += v == 1.0;
    // The count together with the positions below proves that no entry outside the expected ones
    // reads 1.
    EXPECT_EQ(ones, static_cast<int>(c.completed.size()));
    for (int i : c.completed) EXPECT_EQ((*list)[i], 1.0) << i;
  }
  // Well-formed values that are not arrays, such as "1", "null" and an object, are refused just
  // like broken text. The empty array above is different: it is accepted and padded to 180 zeros.
  for (const char* garbage : {"", "hello", "[1,1", "{\"storage\":[1]}", "1", "\xff\xfe[", "null"})
    EXPECT_FALSE(ParseScoreList(garbage)) << garbage;
}

TEST(LevelIdListForm, KeepsStringsOnly) {
  EXPECT_EQ(prefs::ParseLevelIdList(R"(["AB", 3, null, "CD"])"), (std::vector<std::string>{"AB", "CD"}));
  EXPECT_FALSE(prefs::ParseLevelIdList("AB,CD"));
  // A quote, a backslash and an empty id must all survive the round trip, so the formatter has to
  // escape what it writes.
  const std::vector<std::string> ids = {"a\"b", "c\\d", ""};
  EXPECT_EQ(prefs::ParseLevelIdList(prefs::FormatLevelIdList(ids)), ids);
}

class Stores : public ShellFixture {};

TEST_F(Stores, StoredValuesAreTakenWithoutRewriting) {
  Prefill(AppShell::LEVEL_ID_STORE, AppShell::LEVEL_ID_FIELD, "[]");
  Prefill(AppShell::USER_STORE, AppShell::USER_FIELD, "false_false_7_false_a_b_true");  // six fields
  Prefill(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD, "[1,1,0,1]");
  StartToMenu();
  // Prefill writes to the database directly, past the recording store, so an empty list means that
  // start-up itself wrote nothing. The short score list and the six-field record are completed in
  // memory only.
  EXPECT_TRUE(recording->writes.empty());
  EXPECT_TRUE(shell->userPlayLevelIdArray.empty());
  EXPECT_EQ(shell->sndSituation, "false");
  EXPECT_EQ(shell->fxSituation, "false");
  EXPECT_EQ(shell->rateSituation, 7);
  EXPECT_EQ(shell->playerNameForEditor, "a_b");
  EXPECT_EQ(shell->signInSituation, "true");
  EXPECT_EQ(shell->userRandomScore, 0);
  ASSERT_EQ(shell->scoreArray.size(), 180u);
  EXPECT_EQ(shell->scoreArray[0] + shell->scoreArray[1] + shell->scoreArray[3], 3);
  EXPECT_EQ(shell->scoreArray[2], 0);

  // The next write stores all seven fields.
  shell->userRandomScore = 3;
  shell->savePlayerPref();
  EXPECT_EQ(Stored(AppShell::USER_STORE, AppShell::USER_FIELD), "false_false_7_false_a_b_true_3");
}

TEST_F(Stores, GarbageInTheStoresIsReplacedByDefaults) {
  Prefill(AppShell::LEVEL_ID_STORE, AppShell::LEVEL_ID_FIELD, "not json");
  Prefill(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD, "[1,1,");
  Prefill(AppShell::USER_STORE, AppShell::USER_FIELD, "");
  StartToMenu();
  EXPECT_EQ(Stored(AppShell::LEVEL_ID_STORE, AppShell::LEVEL_ID_FIELD), "[]");
  EXPECT_EQ(Stored(AppShell::USER_STORE, AppShell::USER_FIELD), "true_true_5_false_anonymous_false_0");
  EXPECT_EQ(ParseScoreList(Stored(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD).value_or("")),
            std::vector<double>(180, 0.0));
  EXPECT_EQ(shell->scoreArray, std::vector<double>(180, 0.0));
  // Replacing unreadable values is not a failed write, so it raises no warning.
  EXPECT_FALSE(shell->anyWraning);
}

TEST_F(Stores, FailedWriteKeepsTheValueAndWarnsOnTheNextMenuEntry) {
  StartToMenu();
  // Set after start-up, so the one failure hits the save below and not a default store being
  // created.
  sqlite->InjectWriteFailures(1);
  shell->playerNameForEditor = "robin";
  shell->savePlayerPref();
  EXPECT_TRUE(shell->anyWraning);
  EXPECT_FALSE(shell->WarningShown());
  EXPECT_EQ(shell->playerNameForEditor, "robin");
  EXPECT_EQ(Stored(AppShell::USER_STORE, AppShell::USER_FIELD), "true_true_5_false_anonymous_false_0");

  // The menu is already showing, so the test leaves it and comes back to get a new menu entry,
  // which is when the warning appears.
  shell->MoveTo(ScreenId::LevelSelect);
  EXPECT_FALSE(shell->WarningShown());
  shell->MoveTo(ScreenId::MainMenu);
  EXPECT_TRUE(shell->WarningShown());
  EXPECT_TRUE(Find("okBtn"));
  Advance(3000);
  TapNamed("okBtn");
  EXPECT_FALSE(shell->WarningShown());
  EXPECT_FALSE(shell->anyWraning);
  EXPECT_FALSE(Find("warningMc"));
  // The game went on: the next write stores the value kept in memory.
  shell->savePlayerPref();
  EXPECT_EQ(Stored(AppShell::USER_STORE, AppShell::USER_FIELD), "true_true_5_false_robin_false_0");
}

TEST_F(Stores, FailedScoreWriteAndFailedCreationWrites) {
  // The stores are opened by hand because the failures must be in place before start-up writes.
  // Create opens both stores only when sqlite is null, so recording has to be made here too.
  sqlite = std::make_unique<desktop::SqliteStore>(DatabasePath());
  recording = std::make_unique<RecordingStore>(*sqlite);
  sqlite->InjectWriteFailures(3);  // all three creation writes
  StartToMenu();
  EXPECT_TRUE(shell->WarningShown());
  // With no dialog open, the same key on the main menu would quit.
  Back();  // the back key closes the dialog and does not leave
  EXPECT_FALSE(shell->WantsQuit());
  EXPECT_FALSE(shell->WarningShown());

  // One failure covers the first SaveScores only; the second call writes the same scores and
  // succeeds.
  sqlite->InjectWriteFailures(1);
  shell->scoreArray[0] = 1;
  EXPECT_FALSE(shell->SaveScores());
  EXPECT_TRUE(shell->anyWraning);
  EXPECT_TRUE(shell->SaveScores());
  EXPECT_EQ(ParseScoreList(Stored(AppShell::LEVEL_STORE, AppShell::LEVEL_FIELD).value_or(""))->at(0), 1.0);
}

TEST_F(Stores, CorruptDatabaseStartsFreshAndWarnsOnce) {
  {
    // The inner block closes the file, so the junk is on disk before StartToMenu opens the
    // database.
    std::ofstream junk(DatabasePath(), std::ios::binary);
    junk << std::string(4096, '\x5a') << "definitely not a database";
  }
  StartToMenu();
  EXPECT_TRUE(shell->WarningShown());
  EXPECT_EQ(Stored(AppShell::USER_STORE, AppShell::USER_FIELD), "true_true_5_false_anonymous_false_0");
  EXPECT_EQ(shell->scoreArray, std::vector<double>(180, 0.0));
  TapNamed("okBtn");
  EXPECT_FALSE(shell->WarningShown());

  // Restart does not reset the clock, so the new run is given its own start at zero here. The
  // stores written by the first run are readable now, which is why no second warning comes.
  now = 0;
  Restart();
  StartToMenu();
  EXPECT_FALSE(shell->anyWraning);
  EXPECT_FALSE(shell->WarningShown());
}

}  // namespace
}  // namespace tirvo::testing
