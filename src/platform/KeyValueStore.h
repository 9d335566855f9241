// The local persistent stores: named stores of fields, each write replacing a field and forcing it to disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tirvo {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // The field's value, or none when the store or field holds nothing.
  virtual std::optional<std::string> Read(std::string_view store, std::string_view field) = 0;

  // Replaces the field with value and forces it to disk before returning. False when that failed;
  // the previous value is then still the stored one.
  virtual bool Write(std::string_view store, std::string_view field, std::string_view value) = 0;

  // True once when the stored data could not be read at start and was set aside for fresh stores.
  virtual bool TakeRecoveryNotice() { return false; }
};

}  // namespace tirvo
