// `tirvo level ...`: the scriptable tools for players and level makers.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tirvo {
class QrCodec;
}

namespace tirvo::cli {

// What the platform lends the tools; the card commands need the QR codec.
struct LevelToolServices {
  QrCodec* qr = nullptr;
};

// args are the words after "level". Returns the process exit code (0 ok, 2 bad input).
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const LevelToolServices& services);
// Without the platform's services: the card commands refuse.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Each subcommand: args are the words after its name.
using LevelCommand = int (*)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

int LevelDecode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int LevelEncode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int LevelGraph(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int LevelPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int LevelRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int LevelSolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int LevelGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int LevelList(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int LevelCard(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, QrCodec& qr);
int LevelReadCard(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, QrCodec& qr);

}  // namespace tirvo::cli
