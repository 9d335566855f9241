// A KeyValueStore kept in memory: for headless runs and benchmarks, where nothing must reach disk.
#pragma once

#include <map>
#include <string>

#include "platform/KeyValueStore.h"

namespace tirvo {

// Keeps the fields of every store in one map, under keys that join the store's and the field's
// name. Update is inherited, so it passes through ReadValue and Write here.
class MemoryStore final : public KeyValueStore {
 public:
  StoredValue ReadValue(std::string_view store, std::string_view field) override {
    auto it = m_Fields.find(Key(store, field));
    if (it == m_Fields.end()) return {};
    // Write takes a value of any size, so the cap shows only on reading; exactly STORED_VALUE_CAP
    // bytes still counts as Present.
    if (it->second.size() > STORED_VALUE_CAP) return {StoredValue::State::TooLarge, {}};
    return {StoredValue::State::Present, it->second};
  }
  bool Write(std::string_view store, std::string_view field, std::string_view value) override {
    m_Fields[Key(store, field)] = std::string(value);
    return true;
  }
  bool SetAside(std::string_view store, std::string_view field) override {
    auto it = m_Fields.find(Key(store, field));
    // Nothing to move counts as success.
    if (it == m_Fields.end()) return true;
    for (int n = 1;; ++n) {
      const std::string aside = Key(store, AsideField(field, n));
      if (m_Fields.count(aside)) continue;
      // Inserting into a std::map leaves its iterators valid, so `it` can still be erased
      // afterwards.
      m_Fields[aside] = std::move(it->second);
      m_Fields.erase(it);
      return true;
    }
  }

 private:
  static std::string Key(std::string_view store, std::string_view field) {
    return std::string(store) + '\n' + std::string(field);
  }
  std::map<std::string, std::string> m_Fields;
};

}  // namespace tirvo
