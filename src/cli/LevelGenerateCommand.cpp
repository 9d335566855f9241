// `tirvo level generate`: random levels as level codes with their difficulty, from a seed or a file of numbers.
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/LevelTool.h"
#include "platform/RandomSource.h"
#include "random/Generator.h"
#include "codes/LevelCode.h"
#include "platform/OrdinaryFile.h"

namespace tirvo::cli {
namespace {

// Prints random levels as codes with their difficulty, drawing on a seeded source or on a list of
// numbers from a file. LevelGenerate settles the arguments, builds one of the two sources and
// hands it to a single Generator, which is then asked for one level per pass. The levels share
// that source, so each one depends on the numbers taken by those before it, and a list that runs
// out ends the run with exit 2.
constexpr const char* NAME = "tirvo level generate";
// The same limit is written out in the help text and in the --count message; change them together.
constexpr long long MAX_COUNT = 1000000;

void PrintHelp(std::ostream& out) {
  out << "usage: tirvo level generate --seed N [--count K]\n"
         "       tirvo level generate --random-file FILE [--count K]\n\n"
         "Makes K (default 1) random levels in a row, as the random mode does when its create\n"
         "button is pressed K times, and prints one line per accepted level:\n\n"
         "  CODE DIFFICULTY\n\n"
         "CODE is the level code (creator \"anonymous\"), playable with any command that takes a\n"
         "LEVEL; DIFFICULTY is 4 x (linked cells + moves of the last solution found), at most 200.\n\n"
         "  --seed N          seed of the built-in random source (0 to 18446744073709551615);\n"
         "                    the same seed always prints the same levels\n"
         "  --random-file F   take the uniform numbers from F instead, one per line, each a\n"
         "                    decimal number in [0, 1); blank lines are skipped. F is an ordinary\n"
         "                    file of at most 4 MB. When they run out\n"
         "                    the levels made so far stay printed and the command exits 2\n"
         "  --count K         number of levels, 1 to 1000000\n";
}

// Reads the whole text as one number or fails. "12a" stops early at the 'a', a value too large for
// T sets ec, and for an unsigned T a leading minus is refused instead of wrapping round.
template <typename T>
bool ParseWhole(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Cuts blanks and line ends from both sides. For "  0.5\r" first is 2 and last is 4, which leaves
// the 3 characters "0.5"; a file with CRLF line ends needs this. Text of blanks alone gives "".
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// Far more numbers than any run of levels takes; a bigger file is a wrong file.
constexpr size_t MAX_RANDOM_FILE_BYTES = 4 << 20;

// The file's numbers, or a one-line reason in error.
std::optional<std::vector<double>> ReadNumbers(const std::string& path, std::string& error) {
  const std::optional<std::string> text = ReadOrdinaryFile(path, MAX_RANDOM_FILE_BYTES, error);
  if (!text) return std::nullopt;
  std::vector<double> numbers;
  long long lineNo = 0;
  // Walks the text line by line. With no final newline, end becomes the text size and start goes
  // past it, which ends the loop; a final newline adds no extra line.
  for (size_t start = 0; start < text->size();) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    const std::string t = Trim(text->substr(start, end - start));
    start = end + 1;
    ++lineNo;
    if (t.empty()) continue;
    double v = 0;
    const char* last = t.data() + t.size();
    auto [ptr, ec] = std::from_chars(t.data(), last, v);
    // from_chars also reads "inf" and "nan", and a NaN would slip through both range tests, hence
    // the isfinite check. A leading '+' or any trailing text fails too, and 1 itself is outside
    // the range.
    if (ec != std::errc() || ptr != last || !std::isfinite(v) || v < 0.0 || v >= 1.0) {
      error = "line " + std::to_string(lineNo) + " of '" + Printable(path) + "' is not a number in [0, 1): '" +
              Printable(t.size() > 40 ? t.substr(0, 40) + "..." : t) + "'";
      return std::nullopt;
    }
    numbers.push_back(v);
  }
  return numbers;
}

// Returns the exit code, so a caller can report and leave in one statement.
int Fail(std::ostream& err, const std::string& reason) {
  err << NAME << ": " << reason << "\n";
  return 2;
}

}  // namespace

int LevelGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<uint64_t> seed;
  std::optional<std::string> file;
  long long count = 1;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      PrintHelp(out);
      return 0;
    }
    // Options that take a value use up the next argument unseen: in "--seed --count 3" the text
    // "--count" is taken as the seed and refused.
    const bool takesValue = a == "--seed" || a == "--count" || a == "--random-file";
    if (!takesValue) return Fail(err, "unknown argument '" + Printable(a) + "' (see --help)");
    if (i + 1 >= args.size()) return Fail(err, Printable(a) + " needs a value");
    const std::string& v = args[++i];
    if (a == "--seed") {
      uint64_t s = 0;
      // A second --seed is refused, as is a second --random-file, while a repeated --count just
      // replaces the earlier one.
      if (seed || !ParseWhole(v, s)) return Fail(err, "--seed wants one whole number from 0 to 18446744073709551615");
      seed = s;
    } else if (a == "--count") {
      if (!ParseWhole(v, count) || count < 1 || count > MAX_COUNT)
        return Fail(err, "--count wants a whole number from 1 to 1000000");
    } else {
      if (file) return Fail(err, "--random-file given twice");
      file = v;
    }
  }
  // Together with the next check this leaves exactly one of seed and file set, which the choice of
  // source below relies on.
  if (seed && file) return Fail(err, "give either --seed or --random-file, not both");
  if (!seed && !file) return Fail(err, "give --seed N or --random-file FILE (see --help)");

  // Declared before the generator, which is given a reference to it, so the source is destroyed
  // after its user.
  std::unique_ptr<RandomSource> source;
  if (file) {
    std::string error;
    auto numbers = ReadNumbers(*file, error);
    if (!numbers) return Fail(err, error);
    source = std::make_unique<ListRandomSource>(std::move(*numbers));
  } else {
    source = std::make_unique<SeededRandomSource>(*seed);
  }

  Generator generator(*source);
  for (long long n = 0; n < count; ++n) {
    try {
      // May throw partway through a level when the list runs dry; nothing of that level has been
      // printed then.
      const GeneratedLevel level = generator.Generate();
      out << encode(ComposeLevelText(level.record, ANONYMOUS_NAME)) << ' ' << level.difficulty << '\n';
    } catch (const RandomSourceExhausted& e) {
      // Pushes out the finished lines before the reason goes to the other stream. If n is 2, two
      // levels are already printed and the message names level 3.
      out.flush();
      return Fail(err, "the numbers in '" + Printable(*file) + "' ran out after " + std::to_string(e.Used()) + " while making level " +
                           std::to_string(n + 1));
    }
  }
  return 0;
}

}  // namespace tirvo::cli
