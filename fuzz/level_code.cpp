// Fuzzes the level code readers and the refusal check behind them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/LevelValidation.h"
#include "codes/LevelCode.h"

using namespace tirvo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  // As pasted into either code box: a playable record or the message, and no change on failure.
  for (CodeReader reader : {CodeReader::PlayByCode, CodeReader::IncomingPanel}) {
    LevelRecord record = EmptyEditorRecord();
    std::string line = "before", message;
    if (ReadLevelCode(input, reader, record, line, message)) {
      if (RefusalReason(record) || !message.empty()) __builtin_trap();
    } else if (message != INVALID_CODE_MESSAGE || !(record == EmptyEditorRecord()) || line != "before") {
      __builtin_trap();
    }
  }

  // The same bytes as a level text, which reaches the cell list far more often than Base64 does.
  // Whatever parses must compose back to a text that parses to the same record.
  LevelRecord record = EmptyEditorRecord();
  std::string line;
  if (ParseLevelText(input, record, line)) {
    (void)RefusalReason(record);
    LevelRecord again = EmptyEditorRecord();
    std::string againLine;
    if (!ParseLevelText(ComposeLevelText(record, ""), again, againLine) || !(again == record)) __builtin_trap();
    const std::string clean = *decode(encode(input));  // the input with bad UTF-8 replaced
    if (decode(encode(clean)) != clean) __builtin_trap();
  }
  return 0;
}
