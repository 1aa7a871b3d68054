#pragma once
// What a user's machine does to a scenario runner's streams, checked alike for every runner:
// a scene that cannot be read ends in exit 2 and one line that names it as every message of
// the program names a file; results that cannot be written end in exit 1 and one line,
// never in a kill by the file-size signal nor in a success with the document lost. Each
// run is started as a shell would start it, SIGXFSZ at its default. Header-only; the test
// links safefile.

#include <gtest/gtest.h>
#include <limits.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commandline/scenario_json_input.h"
#include "commandline/standard_output.h"
#include "core/testing/program_run.h"
#include "core/testing/sanitized_build.h"
#include "core/testing/scenario_piped_input.h"
#include "messagetext/name_in_message_bytes.h"

namespace umbrane::testing {

struct ScenarioRunner {
  std::string program;
  std::string name;  // as it begins its lines
};

// One way the runner's standard output is given, and the line the runner must end with.
struct UnwritableOutput {
  std::string what;
  std::string redirections;
  ShellLimits limits;
  std::string line;
  std::string keptFile;  // a file the runner must leave as it was; empty for none
};

// A file-size limit far above the document of any example scene, so that only a write
// already past it fails.
inline constexpr rlim_t kLimitAboveAnyDocument = 1 << 20;

inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The outputs every runner meets: closed, open for reading only, and a file already at the
// file-size limit, appended to (the runner's own temporary files stay below the limit, so
// this reaches its last write, the one to standard output). Their files are made in `folder`.
inline std::vector<UnwritableOutput> OutputsNoRunnerCanWrite(const std::string& folder) {
  const std::string readOnly = folder + "/read_only_output";
  WriteWholeFile(readOnly, "kept as it was\n");
  const std::string atTheLimit = folder + "/output_at_the_limit";
  WriteWholeFile(atTheLimit, "");
  std::filesystem::resize_file(atTheLimit, kLimitAboveAnyDocument);  // sparse: it takes no room
  // Each is said with its reason; one the caller closed is said to be closed, not blamed on
  // the placeholder the start puts in its place.
  const std::string cannotWrite = std::string(commandline::kCannotWriteStandardOutput) + ": ";
  return {
      {"standard output closed", ">&-", {}, cannotWrite + "it is closed", ""},
      {"standard output open for reading only", "1< " + ShellWord(readOnly), {}, cannotWrite + std::strerror(EBADF),
       readOnly},
      {"standard output past the file-size limit", ">> " + ShellWord(atTheLimit), {.fileSize = kLimitAboveAnyDocument},
       cannotWrite + std::strerror(EFBIG), atTheLimit},
  };
}

inline void ExpectEachOutputEndsInOneLine(const ScenarioRunner& runner, const std::string& scene,
                                          const std::vector<UnwritableOutput>& outputs) {
  for (const UnwritableOutput& output : outputs) {
    const std::string kept = output.keptFile.empty() ? "" : ReadFile(output.keptFile);
    const ProgramOutcome outcome =
        RunProgramAsAShellWould(runner.program, ShellWord(scene), output.redirections, output.limits);
    EXPECT_EQ(outcome.exitCode, 1) << output.what << " (128 + 25 is a kill by the file-size signal)";
    EXPECT_EQ(outcome.err, runner.name + ": " + output.line + "\n") << output.what;
    if (!output.keptFile.empty()) {
      EXPECT_TRUE(ReadFile(output.keptFile) == kept) << output.what << ": the file was changed";
    }
  }
}

// Scenes that cannot be opened or read, named with what would break a line or reach the
// terminal raw, and standard inputs that cannot be read: each ends in exit 2 and the one
// line "cannot read NAME: reason", and prints no document.
inline void ExpectUnreadableScenesEndInOneLine(const ScenarioRunner& runner, const std::string& folder) {
  const std::string named = messagetext::NameInMessageBytes(folder) + "/";
  std::filesystem::create_directory(folder + "/scene.json");
  std::filesystem::create_directory(folder + "/\x1b[31mred");
  const std::string output = " > " + ShellWord(folder + "/output");
  struct Case {
    const char* what;
    std::string argument;
    std::string redirections;
    std::string lineStart;
    std::string reason;  // what ends the line
  };
  const Case cases[] = {
      {"a folder as the scene", folder + "/scene.json", "", "cannot read " + named + "scene.json: ", std::strerror(EISDIR)},
      {"a folder named with an escape sequence", folder + "/\x1b[31mred", "",
       "cannot read " + named + "\\x1B[31mred: ", std::strerror(EISDIR)},
      {"a missing scene named with a newline", folder + "/scene\nnext.json", "",
       "cannot read " + named + "scene\\nnext.json: ", std::strerror(ENOENT)},
      // A closed stream is said to be closed, not blamed on the placeholder that holds it.
      {"standard input closed", "-", "<&-", "cannot read standard input: ", "it is closed"},
      {"standard input open for writing only", "-", "0> " + ShellWord(folder + "/input"),
       "cannot read standard input: ", std::strerror(EBADF)},
  };
  for (const Case& c : cases) {
    const ProgramOutcome outcome =
        RunProgramAsAShellWould(runner.program, ShellWord(c.argument), c.redirections + output);
    EXPECT_EQ(outcome.exitCode, 2) << c.what;
    const std::string start = runner.name + ": " + c.lineStart;
    EXPECT_EQ(outcome.err, start + c.reason + "\n") << c.what;
    EXPECT_EQ(ReadFile(folder + "/output"), "") << c.what;
  }
}

// A scene of some tens of megabytes, far below the bound on its size, whose document takes
// more memory than the runner may have: 8 million empty JSON objects, each of which the
// parser holds in a node of its own (24 MiB of text, some 600 MiB parsed), with the address
// space held to 512 MiB, far above what the runner needs to start. Exit 1 and one line, not
// an end by an exception let out of main. Not under a sanitizer, which says so.
inline void ExpectMemoryThatRunsOutEndsInOneLine(const ScenarioRunner& runner, const std::string& folder) {
  if (kSanitizedBuild) GTEST_SKIP() << kAddressSpaceNeedsNoSanitizer;
  const std::string scene = folder + "/larger_than_memory.json";
  std::string objects = "[";
  for (int i = 0; i < 8000000; ++i) objects += "{},";
  objects += "{}]";
  WriteWholeFile(scene, objects);
  const ProgramOutcome outcome = RunProgramAsAShellWould(runner.program, ShellWord(scene),
                                                         "> " + ShellWord(folder + "/output"),
                                                         {.addressSpace = rlim_t{512} << 20});
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, runner.name + ": not enough memory\n");
  EXPECT_EQ(ReadFile(folder + "/output"), "");
}

// Whether the file at `path` has been read since the watch began, by the notice the system
// gives of every read of it.
class ReadWatch {
 public:
  explicit ReadWatch(const std::string& path) : notices_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    watching_ = notices_ >= 0 && inotify_add_watch(notices_, path.c_str(), IN_ACCESS) >= 0;
  }
  ~ReadWatch() {
    if (notices_ >= 0) close(notices_);
  }
  ReadWatch(const ReadWatch&) = delete;
  ReadWatch& operator=(const ReadWatch&) = delete;

  bool Watching() const { return watching_; }
  // True when a read of the file was noticed since the watch began.
  bool Read() const {
    alignas(inotify_event) char notice[sizeof(inotify_event) + NAME_MAX + 1];
    return ::read(notices_, notice, sizeof notice) > 0;
  }

 private:
  int notices_;
  bool watching_ = false;
};

// A scene above the bound on its size (64 MiB) is refused with exit 2 and one line and no
// document, and one at the bound is still read. A regular file is refused by its size before
// a byte of it is read, whether named or given as standard input: a sparse file of 4 GiB
// would otherwise be read for many seconds into gigabytes of memory (the address space is
// held to 512 MiB but under a sanitizer, so a runner that reads it fails at once instead). A
// stream has no size to look at: a pipe is read only until it has given more than the bound.
// `scene` is a scene the runner reads without fault.
inline void ExpectScenesBeyondTheBoundAreRefused(const ScenarioRunner& runner, const std::string& scene,
                                                 const std::string& folder) {
  const std::string tooLarge = std::string("larger than ") + std::to_string(commandline::kLargestScene) + " bytes\n";
  const std::string output = folder + "/output";
  const std::string toOutput = " > " + ShellWord(output);
  const ShellLimits limits = {.addressSpace = kSanitizedBuild ? RLIM_INFINITY : rlim_t{512} << 20};
  struct FileCase {
    const char* what;
    std::uintmax_t size;
    bool asStandardInput;
    std::string err;  // all the runner says
  };
  const std::string named = runner.name + ": cannot read " + messagetext::NameInMessageBytes(folder) + "/";
  const FileCase files[] = {
      {"4 GiB", std::uintmax_t{4} << 30, false, named + "sparse.json: " + tooLarge},
      {"one byte above the bound", commandline::kLargestScene + 1, false, named + "sparse.json: " + tooLarge},
      {"4 GiB as standard input", std::uintmax_t{4} << 30, true, runner.name + ": cannot read standard input: " + tooLarge},
  };
  for (const FileCase& c : files) {
    SCOPED_TRACE(c.what);
    const std::string path = folder + "/sparse.json";
    WriteWholeFile(path, "");
    std::filesystem::resize_file(path, c.size);  // sparse: it takes no room
    const ReadWatch watch(path);
    ASSERT_TRUE(watch.Watching()) << "the reads of " << path << " cannot be watched";
    const ProgramOutcome outcome = RunProgramAsAShellWould(
        runner.program, c.asStandardInput ? "- < " + ShellWord(path) : ShellWord(path), toOutput, limits);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_FALSE(watch.Read()) << "the scene was read before its size was looked at";
    EXPECT_TRUE(ReadFile(output).empty()) << "a document was written";
  }
  // At the bound the file is read, and found to be no JSON at its first byte (a sparse file
  // holds zero bytes).
  const std::string atTheBound = folder + "/at_the_bound.json";
  WriteWholeFile(atTheBound, "");
  std::filesystem::resize_file(atTheBound, commandline::kLargestScene);
  const ProgramOutcome read = RunProgramAsAShellWould(runner.program, ShellWord(atTheBound), toOutput, limits);
  EXPECT_EQ(read.exitCode, 2);
  EXPECT_EQ(read.err, runner.name + ": not valid JSON in " + messagetext::NameInMessageBytes(atTheBound) +
                          " at line 1, column 1\n");

  // Piped: the scene followed by blanks, up to the bound and one byte beyond.
  const std::string text = ReadFile(scene);
  for (const std::size_t total : {commandline::kLargestScene, commandline::kLargestScene + 1}) {
    SCOPED_TRACE(total);
    PipedScene piped(text, total);
    ASSERT_TRUE(piped.Ready()) << "no producer for the piped scene";
    const ProgramOutcome outcome = RunCommandInChild([&piped] { return piped.MakeStandardInput(); },
                                                     ShellWord(runner.program) + " -" + toOutput);
    piped.CloseReader();
    if (total == commandline::kLargestScene) {
      EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
      EXPECT_FALSE(ReadFile(output).empty());
    } else {
      EXPECT_EQ(outcome.exitCode, 2);
      EXPECT_EQ(outcome.err, runner.name + ": cannot read standard input: " + tooLarge);
      EXPECT_TRUE(ReadFile(output).empty()) << "a document was written";
    }
  }
}

}  // namespace umbrane::testing
