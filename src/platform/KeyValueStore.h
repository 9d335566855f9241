// The local persistent stores: named stores of fields, each write replacing a field and forcing it to disk.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tirvo {

// Far above any value the game writes; a bigger one is damage, and is never loaded whole.
inline constexpr size_t STORED_VALUE_CAP = 1 << 20;

struct StoredValue {
  enum class State {
    Missing,     // the store or field holds nothing
    Present,     // text holds the whole value
    TooLarge,    // over STORED_VALUE_CAP; left where it is, unread
    Unreadable,  // something is there but could not be read now (busy, damaged)
  };
  State state = State::Missing;
  std::string text;
};

// What the store found when it was opened, told once.
enum class StoreNotice {
  None,
  ReadOnly,  // a passing problem (full disk, no rights, busy): what could be read is there, writes fail
  Repaired,  // a damaged file was copied aside and what could be read of it was kept
  SetAside,  // a damaged file was copied aside and nothing of it could be read
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual StoredValue ReadValue(std::string_view store, std::string_view field) = 0;

  // The field's whole value, or none when there is none that can be read whole.
  std::optional<std::string> Read(std::string_view store, std::string_view field) {
    StoredValue v = ReadValue(store, field);
    if (v.state != StoredValue::State::Present) return std::nullopt;
    return std::move(v.text);
  }

  // Replaces the field with value and forces it to disk before returning. False when that failed;
  // the previous value is then still the stored one.
  virtual bool Write(std::string_view store, std::string_view field, std::string_view value) = 0;

  // Replaces the field with merge(stored value) in one transaction, so that nothing another
  // writer stored between the read and the write is lost. On success `written` (optional) gets
  // the value stored. A merge that returns none leaves the field as it is.
  using Merge = std::function<std::optional<std::string>(const StoredValue& stored)>;
  virtual bool Update(std::string_view store, std::string_view field, const Merge& merge,
                      std::string* written = nullptr) {
    const std::optional<std::string> value = merge(ReadValue(store, field));
    if (!value) return true;
    if (!Write(store, field, *value)) return false;
    if (written) *written = *value;
    return true;
  }

  // Moves the field's value, untouched and unread, to the marked key AsideField(field, n) with
  // the first free n, so a default can replace it without losing it. False when that failed.
  virtual bool SetAside(std::string_view store, std::string_view field) = 0;

  virtual StoreNotice TakeNotice() { return StoreNotice::None; }

  static std::string AsideField(std::string_view field, int n) {
    return std::string(field) + "#unreadable-" + std::to_string(n);
  }
};

}  // namespace tirvo
