// Writing and reading LevelRecord JSON with nlohmann::json, shape-checked and all-or-nothing.
#include "codes/LevelRecordJson.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace tirvo {
namespace {

using nlohmann::json;

// Strings come from codes and files; invalid UTF-8 is written as U+FFFD instead of throwing.
std::string Str(const std::string& s) { return json(s).dump(-1, ' ', false, json::error_handler_t::replace); }

// Str already returns the plane quoted and escaped, so no quotation marks are added around it
// here.
std::string Point(const LevelPoint& p) {
  return "{\"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) + ", \"plane\": " + Str(p.plane) + "}";
}

// Reading: each helper returns a reason on failure.
using Reason = std::optional<std::string>;

// Reads a required whole number that must fit an int, leaving out unchanged on failure. A number
// written with a fraction, even 1.0, is a floating-point value to the library and is refused.
Reason GetInt(const json& obj, const char* key, const std::string& where, int& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return where + " has no \"" + key + "\"";
  const std::string what = where + " \"" + key + "\"";
  if (!it->is_number_integer()) return what + " must be a whole number";
  // The library parses non-negative integers as unsigned and negative ones as signed. Each kind is
  // compared in its own 64-bit type before narrowing, so 4294967297 is refused instead of turning
  // into 1.
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return what + " is too large";
    out = static_cast<int>(v);
    return std::nullopt;
  }
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return what + " is too large";
  out = static_cast<int>(v);
  return std::nullopt;
}

Reason GetString(const json& obj, const char* key, const std::string& where, std::string& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return where + " has no \"" + key + "\"";
  if (!it->is_string()) return where + " \"" + key + "\" must be a text";
  out = it->get<std::string>();
  return std::nullopt;
}

// Hands back a pointer into the parsed document, not a copy, so it is valid only while that
// document lives and stays unchanged.
Reason GetObject(const json& obj, const char* key, const json*& out) {
  const auto it = obj.find(key);
  if (it == obj.end()) return std::string("the record has no \"") + key + "\"";
  if (!it->is_object()) return std::string("\"") + key + "\" must be an object";
  out = &*it;
  return std::nullopt;
}

// A failure on y or the plane leaves the earlier fields already written. That does no harm because
// LevelRecordFromJson reads into a scratch record.
Reason GetPoint(const json& obj, const char* key, LevelPoint& out) {
  const json* p = nullptr;
  if (auto r = GetObject(obj, key, p)) return r;
  const std::string where = std::string("\"") + key + "\"";
  if (auto r = GetInt(*p, "x", where, out.x)) return r;
  if (auto r = GetInt(*p, "y", where, out.y)) return r;
  return GetString(*p, "plane", where, out.plane);
}

// Appends its rows to out, so the caller must pass an empty map. Rows may differ in length and the
// list may be empty: only the types and ranges of the cells are checked here.
Reason GetMap(const json& obj, std::vector<std::vector<unsigned>>& out) {
  const auto it = obj.find("map");
  if (it == obj.end()) return "the record has no \"map\"";
  if (!it->is_array()) return "\"map\" must be a list of rows";
  for (std::size_t y = 0; y < it->size(); ++y) {
    const json& row = (*it)[y];
    if (!row.is_array()) return "map row " + std::to_string(y) + " must be a list of block codes";
    std::vector<unsigned>& cells = out.emplace_back();
    for (std::size_t x = 0; x < row.size(); ++x) {
      const json& v = row[x];
      // Negative and fractional numbers are not of the unsigned kind and stop at the first test.
      // The upper bound is checked in 64 bits, before get narrows the value.
      if (!v.is_number_unsigned() || v.get<std::uint64_t>() > std::numeric_limits<unsigned>::max())
        return "map cell (" + std::to_string(x) + ", " + std::to_string(y) + ") must be a block code (a whole number from 0)";
      cells.push_back(v.get<unsigned>());
    }
  }
  return std::nullopt;
}

// Stops at the first problem, so the order of these checks decides which reason the user sees. The
// name and creator may be absent; the other fields are required.
Reason Read(const json& doc, LevelRecord& r) {
  if (!doc.is_object()) return "a level record must be a JSON object";
  // With the key known to be present, GetString can fail only on the type, so its reason is
  // swapped for a shorter one.
  if (doc.contains("name") && GetString(doc, "name", "the record", r.name)) return "\"name\" must be a text";
  if (auto e = GetMap(doc, r.map)) return e;
  if (auto e = GetPoint(doc, "start", r.start)) return e;
  if (auto e = GetPoint(doc, "goal", r.goal)) return e;
  const json* p = nullptr;
  if (auto e = GetObject(doc, "properties", p)) return e;
  if (auto e = GetInt(*p, "block_w", "\"properties\"", r.properties.block_w)) return e;
  const auto scale = p->find("scale");
  if (scale == p->end()) return "\"properties\" has no \"scale\"";
  if (!scale->is_number() || !std::isfinite(scale->get<double>())) return "\"properties\" \"scale\" must be a number";
  // Unlike the other properties, scale may be whole or fractional; a plain 2 is read as 2.0.
  r.properties.scale = scale->get<double>();
  if (auto e = GetInt(*p, "x", "\"properties\"", r.properties.x)) return e;
  if (auto e = GetInt(*p, "y", "\"properties\"", r.properties.y)) return e;
  // An absent creator leaves the field as it was, which is not the same as an empty text. The
  // writer likewise leaves the key out when there is no creator.
  if (doc.contains("creator")) {
    std::string creator;
    if (GetString(doc, "creator", "the record", creator)) return "\"creator\" must be a text";
    r.creator = std::move(creator);
  }
  return std::nullopt;
}

}  // namespace

// Lays the object out by hand to get one map row per line. The texts go through Str, which escapes
// them; a key renamed here must be renamed in Read as well, or written records can no longer be
// read.
std::string LevelRecordToJson(const LevelRecord& record) {
  std::string out = "{\n  \"name\": " + Str(record.name) + ",\n  \"map\": [";
  for (std::size_t y = 0; y < record.map.size(); ++y) {
    out += y == 0 ? "\n    [" : ",\n    [";
    for (std::size_t x = 0; x < record.map[y].size(); ++x) out += (x ? ", " : "") + std::to_string(record.map[y][x]);
    out += "]";
  }
  out += record.map.empty() ? "],\n" : "\n  ],\n";
  out += "  \"start\": " + Point(record.start) + ",\n";
  out += "  \"goal\": " + Point(record.goal) + ",\n";
  const LevelProperties& p = record.properties;
  // The scale goes through the library's number output, which keeps enough digits to read the same
  // double back; std::to_string would cut it to six decimals.
  out += "  \"properties\": {\"block_w\": " + std::to_string(p.block_w) + ", \"scale\": " + json(p.scale).dump() +
         ", \"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) + "}";
  if (record.creator) out += ",\n  \"creator\": " + Str(*record.creator);
  return out + "\n}";
}

bool LevelRecordFromJson(std::string_view text, LevelRecord& out, std::string& error) {
  try {
    const json doc = json::parse(text.begin(), text.end());
    LevelRecord r;
    // GetMap appends, so any rows a fresh LevelRecord starts with have to go first.
    r.map.clear();
    if (Reason e = Read(doc, r)) {
      error = *e;
      return false;
    }
    // The only write to out, reached once the whole document has passed, so a failed read leaves
    // the caller's record as it was.
    out = std::move(r);
    return true;
  } catch (const json::parse_error& e) {
    // Our own words: the library's text quotes the input, control characters and all.
    error = e.byte > text.size() ? std::string("not valid JSON: it ends too soon")
                                 : "not valid JSON: it goes wrong at byte " + std::to_string(e.byte);
    return false;
  } catch (const std::exception&) {
    // Catches what is not a syntax error, such as the number 1e999, which the library reports as
    // out of range. The parse_error handler has to stand before this one, because that type also
    // derives from std::exception.
    error = "not a level record";
    return false;
  }
}

}  // namespace tirvo
