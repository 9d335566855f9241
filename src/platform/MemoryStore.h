// A KeyValueStore kept in memory: for headless runs and benchmarks, where nothing must reach disk.
#pragma once

#include <map>
#include <string>

#include "platform/KeyValueStore.h"

namespace tirvo {

class MemoryStore final : public KeyValueStore {
 public:
  std::optional<std::string> Read(std::string_view store, std::string_view field) override {
    auto it = m_Fields.find(Key(store, field));
    return it == m_Fields.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  bool Write(std::string_view store, std::string_view field, std::string_view value) override {
    m_Fields[Key(store, field)] = std::string(value);
    return true;
  }

 private:
  static std::string Key(std::string_view store, std::string_view field) {
    return std::string(store) + '\n' + std::string(field);
  }
  std::map<std::string, std::string> m_Fields;
};

}  // namespace tirvo
