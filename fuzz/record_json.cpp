// Fuzzes the JSON level record reader: never throws, and what it reads writes back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/LevelValidation.h"
#include "codes/LevelRecordJson.h"

using namespace tirvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  LevelRecord record;
  std::string error;
  if (!LevelRecordFromJson(text, record, error)) {
    if (error.empty() || !(record == LevelRecord{})) __builtin_trap();
    return 0;
  }
  (void)RefusalReason(record);
  LevelRecord back;
  if (!LevelRecordFromJson(LevelRecordToJson(record), back, error) || !(back == record)) __builtin_trap();
  return 0;
}
