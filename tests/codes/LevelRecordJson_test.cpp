// JSON level records: round trips and the errors for files of the wrong shape.
#include "codes/LevelRecordJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "codes/LevelTestRecords.h"
#include "engine/BuiltinLevels.h"

namespace tirvo {
namespace {

TEST(LevelRecordJson, RoundTrips) {
  // This one leaves creator unset. The copy below sets it and has quotes and a line break in its
  // name, which the writer must escape.
  LevelRecord withCreator = test::ExampleRecord();
  withCreator.name = "lvl \"7\"\n";
  withCreator.creator = "Zoë";
  // LevelRecord{} covers a record with nothing filled in, and the built-in levels add real boards.
  std::vector<LevelRecord> records = {test::ExampleRecord(), withCreator, LevelRecord{}};
  records.insert(records.end(), BuiltinLevels().begin(), BuiltinLevels().end());
  for (const LevelRecord& r : records) {
    const std::string text = LevelRecordToJson(r);
    // Read into a default record, so a field the reader forgot would differ from r.
    LevelRecord back;
    std::string error;
    ASSERT_TRUE(LevelRecordFromJson(text, back, error)) << error << "\n" << text;
    EXPECT_EQ(back, r) << text;
  }
}

TEST(LevelRecordJson, KeysInRecordOrderOneMapRowPerLine) {
  LevelRecord r = test::ExampleRecord();
  r.creator = "abc";
  const std::string text = LevelRecordToJson(r);
  // ordered_json keeps the keys as they stand in the text. The plain json type sorts them by name,
  // which would hide a wrong order.
  const auto doc = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (const auto& [key, value] : doc.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "map", "start", "goal", "properties", "creator"}));
  // This is row 1 of the example, with its 10 in column 2. The line breaks around it prove that
  // the row has a line to itself.
  EXPECT_NE(text.find("\n    [0, 0, 10, 0, 0, 0],\n"), std::string::npos) << text;
  // An unset creator leaves the key out rather than writing null, which the reader would refuse.
  EXPECT_FALSE(nlohmann::json::parse(LevelRecordToJson(test::ExampleRecord())).contains("creator"));
}

TEST(LevelRecordJson, NameAndCreatorMayBeLeftOut) {
  LevelRecord r;
  std::string error;
  // The map has one row of two cells, so the reader does not insist on the board's size. The
  // unknown key "solution" is passed over without an error.
  ASSERT_TRUE(LevelRecordFromJson(R"({"map": [[1, 2]], "start": {"x": 0, "y": 0, "plane": "U"},
      "goal": {"x": 1, "y": 0, "plane": "F"}, "properties": {"block_w": 20, "scale": 0.5, "x": 3, "y": -4},
      "solution": "RRU"})",
                                  r, error))
      << error;
  EXPECT_EQ(r.name, "");
  EXPECT_EQ(r.creator, std::nullopt);
  EXPECT_EQ(r.map, (std::vector<std::vector<unsigned>>{{1, 2}}));
  // Offsets may be negative, unlike block codes.
  EXPECT_EQ(r.properties, (LevelProperties{20, 0.5, 3, -4}));
}

TEST(LevelRecordJson, WrongShapesGiveAReasonAndChangeNothing) {
  const std::string good = LevelRecordToJson(test::ExampleRecord());
  // Makes a record with a single fault: the key gets the given JSON value, or is removed when
  // value is nullptr. Parsing good afresh each time keeps one case's fault out of the next.
  auto with = [&](const char* key, const char* value) {
    auto doc = nlohmann::ordered_json::parse(good);
    if (value)
      doc[key] = nlohmann::ordered_json::parse(value);
    else
      doc.erase(key);
    return doc.dump();
  };
  // Each reason is the start of the expected error. Bytes count from 1: {"map": and its space take
  // eight, so the escape character is byte 9. Map cells are named column first, so the -1 in [[1,
  // -1]] is cell (1, 0). The 100000 nested brackets must end in an ordinary error too, not exhaust
  // the stack.
  const std::pair<std::string, std::string> cases[] = {
      {"", "not valid JSON: "},
      {"{\"map\": [", "not valid JSON: it ends too soon"},
      {"{\"map\": \x1b[2J", "not valid JSON: it goes wrong at byte 9"},  // the library's text would quote it
      {good + "x", "not valid JSON: "},
      {"[1, 2]", "a level record must be a JSON object"},
      {std::string(100000, '[') + std::string(100000, ']'), "a level record must be a JSON object"},
      {with("map", nullptr), "the record has no \"map\""},
      {with("map", "3"), "\"map\" must be a list of rows"},
      {with("map", "[[1], 2]"), "map row 1 must be a list of block codes"},
      {with("map", "[[1, -1]]"), "map cell (1, 0) must be a block code (a whole number from 0)"},
      {with("map", "[[1.5]]"), "map cell (0, 0) must be a block code (a whole number from 0)"},
      {with("map", "[[\"a\"]]"), "map cell (0, 0) must be a block code (a whole number from 0)"},
      {with("map", "[[10000000000]]"), "map cell (0, 0) must be a block code (a whole number from 0)"},
      {with("start", nullptr), "the record has no \"start\""},
      {with("start", "[]"), "\"start\" must be an object"},
      {with("start", R"({"x": "1", "y": 0, "plane": "U"})"), "\"start\" \"x\" must be a whole number"},
      {with("goal", R"({"x": 1, "y": 10000000000, "plane": "U"})"), "\"goal\" \"y\" is too large"},
      {with("goal", R"({"x": 1, "y": -10000000000, "plane": "U"})"), "\"goal\" \"y\" is too large"},
      {with("goal", R"({"x": 1, "y": 0})"), "\"goal\" has no \"plane\""},
      {with("goal", R"({"x": 1, "y": 0, "plane": 5})"), "\"goal\" \"plane\" must be a text"},
      {with("properties", nullptr), "the record has no \"properties\""},
      {with("properties", R"({"block_w": 20.5, "scale": 0.5, "x": 0, "y": 0})"), "\"properties\" \"block_w\" must be a whole number"},
      {with("properties", R"({"block_w": 20, "scale": "0.5", "x": 0, "y": 0})"), "\"properties\" \"scale\" must be a number"},
      {with("properties", R"({"block_w": 20, "scale": 0.5, "x": 0})"), "\"properties\" has no \"y\""},
      {with("name", "5"), "\"name\" must be a text"},
      {with("creator", "null"), "\"creator\" must be a text"},
  };
  for (const auto& [text, reason] : cases) {
    // Filled beforehand, so a reader that stored fields before meeting the fault would fail the
    // last check.
    LevelRecord out = test::ExampleRecord();
    std::string error;
    // Cut to 200 characters because the nested case is 200000 long.
    EXPECT_FALSE(LevelRecordFromJson(text, out, error)) << text.substr(0, 200);
    EXPECT_TRUE(error.starts_with(reason)) << error;
    // The error has to stay on one line even when the input is broken in the middle.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(out, test::ExampleRecord());
  }
}

}  // namespace
}  // namespace tirvo
