#pragma once
// Every tool's and picture program's first look at its command line, one way for all:
// - `--help` or `-h`, wherever it stands, gives the usage on standard output and exit 0;
// - a word that is an option but none of the tool's own is refused: one line naming it, then
//   the usage, on standard error, exit 2;
// - a number of arguments the usage does not allow: the usage on standard error, exit 2.
// It comes before a window system is started or anything is made or opened, so that asking
// for help needs no display, and a word meant as an option never becomes a folder or a file
// of that name. Header-only; the user links messagetext.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "commandline/one_line_end.h"
#include "commandline/standard_output.h"
#include "messagetext/name_in_message_bytes.h"

namespace umbrane::commandline {

// What a tool tells of its command line.
struct Usage {
  std::string_view tool;  // its name, as it begins its lines
  std::string_view text;  // whole lines, the first "usage: TOOL ..."
};

inline bool AsksForHelp(std::string_view word) { return word == "--help" || word == "-h"; }

// A word that stands for an option: it begins with '-', and is neither "-" alone (standard
// input, for the scenario runners) nor a number (a click left of or below a picture's centre).
inline bool IsOptionWord(std::string_view word) {
  if (word.size() < 2 || word[0] != '-') return false;
  const std::string text(word);
  char* end = nullptr;
  std::strtod(text.c_str(), &end);
  return end != text.c_str() + text.size();
}

// The usage on standard output: 0, or 1 with one line when it cannot be written there.
inline int GiveUsage(const Usage& usage) {
  if (const int error = WriteWholeToStandardOutput(usage.text)) {
    return EndWithOneLine(usage.tool, "cannot write the usage to standard output: " + WhyStandardOutputFailed(error),
                          kRunnerNotDone);
  }
  return 0;
}

// The usage on standard error, after whatever the tool said before it; exit code 2.
inline int RefuseWithUsage(const Usage& usage) {
  std::fflush(stderr);
  std::fwrite(usage.text.data(), 1, usage.text.size(), stderr);
  return kRunnerBadInput;
}

// "TOOL: unknown KIND WORD", then the usage, on standard error; exit code 2. `kind` is what
// the word was taken for ("option", "command").
inline int RefuseUnknown(const Usage& usage, std::string_view kind, std::string_view word) {
  EndWithOneLine(usage.tool, "unknown " + std::string(kind) + " " + messagetext::NameInMessageBytes(word),
                 kRunnerBadInput);
  return RefuseWithUsage(usage);
}

// The bounds on the words of a command line that are no options.
struct Operands {
  std::size_t fewest;
  std::size_t most;
};

// The tool's command line looked at as its usage says: nothing when the tool goes on; else
// its exit code, the usage or the refusal having been said. `options` are the tool's own
// option words; the other words are counted against `operands`.
inline std::optional<int> AnswerCommandLine(const Usage& usage, int argc, char** argv,
                                            std::initializer_list<std::string_view> options, Operands operands) {
  for (int i = 1; i < argc; ++i) {
    if (AsksForHelp(argv[i])) return GiveUsage(usage);
  }
  std::size_t count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (!IsOptionWord(word)) {
      ++count;
      continue;
    }
    bool known = false;
    for (const std::string_view option : options) known = known || word == option;
    if (!known) return RefuseUnknown(usage, "option", word);
  }
  if (count < operands.fewest || count > operands.most) return RefuseWithUsage(usage);
  return std::nullopt;
}

}  // namespace umbrane::commandline
