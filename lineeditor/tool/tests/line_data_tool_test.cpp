// Runs line-data-tool as an outside check would and looks at its files and exit codes.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "commandline/testing/usual_manners_checks.h"
#include "core/testing/child_process.h"
#include "core/testing/file_kind.h"
#include "core/testing/ordinary_user.h"
#include "core/testing/preload.h"
#include "core/testing/program_run.h"
#include "core/testing/sanitized_build.h"
#include "core/testing/smallest_address_space.h"
#include "core/testing/scratch_node.h"
#include "core/testing/skipped_case.h"
#include "core/testing/unwritten_pipe.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int exitCode = -1;
  std::string err;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class LineDataTool : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("line_data_tool_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Path(const std::string& name) const { return folder_ / name; }

  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }

  // The tool copied to "bin" in the scratch folder, which every user may enter and run
  // from; empty when it could not be copied.
  fs::path ReachableCopyOfTheTool() const {
    const fs::perms everyoneRuns = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec;
    std::error_code error;
    fs::create_directory(Path("bin"), error);
    fs::copy_file(LINE_DATA_TOOL, Path("bin") / "line-data-tool", fs::copy_options::overwrite_existing, error);
    for (const fs::path& path : {folder_, Path("bin"), Path("bin") / "line-data-tool"}) {
      if (!error) fs::permissions(path, everyoneRuns, error);
    }
    return error ? fs::path() : Path("bin") / "line-data-tool";
  }

  // The tool's run on `arguments`, with the environment's further `assignments` (shell words).
  Outcome Run(const std::string& arguments, const std::string& assignments = "") const {
    const std::string command = assignments + " '" + LINE_DATA_TOOL + "' " + arguments + " 2> '" +
                                Path("err.txt").string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(Path("err.txt"))};
  }

 private:
  fs::path folder_;
};

int LineCount(const std::string& text) {
  int lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines;
}

// A line-data file as a user may edit it by hand, and the editor's form of it.
constexpr char kHandEdited[] = " 30 \n657, 785,-13,1\n600,150,120,36.87\n2\n12.25,-12.25,3,4\n1\n1\n0,2,1,9\n0\n";
constexpr char kEditorsForm[] =
    "30\r\n657,785,-13,1\r\n600,150,120,36.87\r\n2\r\n12.3,-12.3\r\n1.0,0.0\r\n1\r\n0.0,2.0,1.0,9.0\r\n0\r\n";

TEST_F(LineDataTool, RoundTripWritesTheEditorsFormOfAHandEditedFile) {
  Write("in.txt", kHandEdited);
  const Outcome outcome = Run("roundtrip '" + Path("in.txt").string() + "' '" + Path("out.dat").string() + "'");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(ReadFile(Path("out.dat")), kEditorsForm);
}

// A file that cannot be read is refused with one line and the system's reason, also when it
// opens and only its read fails (a disk's read error, made by a preload), and one that holds
// no line data (a picture renamed, an empty file) with a line of its own. OUT stays as it was.
TEST_F(LineDataTool, RefusesAFileItCannotReadWithOneLineSayingWhy) {
  Write("out.dat", "old");
  Write("unreadable.dat", kHandEdited);
  const std::string readsFail = "LD_PRELOAD='" + umbrane::testing::PreloadWith(FAILING_READ_PRELOAD_PATH) +
                                "' FAILING_READ_FILE='" + Path("unreadable.dat").string() + "'";
  Write("picture.dat", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
  Write("empty.dat", "");
  fs::create_directory(Path("folder.dat"));
  const std::string noLineData =
      " holds no line data: its first two lines are not the north angle and the photo box's four numbers\n";
  struct Case {
    const char* in;
    std::string err;  // after "line-data-tool: "
    std::string assignments;
  };
  const Case cases[] = {
      {"missing.dat", "cannot read " + Path("missing.dat").string() + ": " + std::strerror(ENOENT) + "\n", ""},
      {"folder.dat", "cannot read " + Path("folder.dat").string() + ": " + std::strerror(EISDIR) + "\n", ""},
      {"unreadable.dat", "cannot read " + Path("unreadable.dat").string() + ": " + std::strerror(EIO) + "\n",
       readsFail},
      {"picture.dat", Path("picture.dat").string() + noLineData, ""},
      {"empty.dat", Path("empty.dat").string() + noLineData, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const Outcome outcome =
        Run("roundtrip '" + Path(c.in).string() + "' '" + Path("out.dat").string() + "'", c.assignments);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.err, "line-data-tool: " + c.err);
    EXPECT_EQ(ReadFile(Path("out.dat")), "old");
  }
}

// Files a user's machine has in a line-data file's place: a named pipe nobody writes to and
// a device that never ends are refused at once with one line, and OUT stays as it was.
TEST_F(LineDataTool, RefusesPipesAndEndlessDevicesWithoutWaiting) {
  Write("out.dat", "old");
  umbrane::testing::UnwrittenPipe pipe(Path("pipe.dat").string());
  ASSERT_TRUE(pipe.Made());
  umbrane::testing::ScratchDevice zero(Path("zero.dat").string(), umbrane::testing::ScratchDevice::kZero);
  struct Case {
    std::string in;
    std::string reason;
  };
  std::vector<Case> cases = {{pipe.Path(), "a named pipe that nothing writes to"}};
  if (umbrane::testing::DeviceCaseRuns(zero, "a device that never ends")) {
    cases.push_back({zero.Path(), "larger than 4194304 bytes"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    umbrane::testing::PipeWaitGuard guard(pipe.Path());
    const Outcome outcome = Run("roundtrip '" + c.in + "' '" + Path("out.dat").string() + "'");
    EXPECT_FALSE(guard.Waited());
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.err, "line-data-tool: cannot read " + c.in + ": " + c.reason + "\n");
    EXPECT_EQ(ReadFile(Path("out.dat")), "old");
  }
}

// OUT is the bytes given: a name that is no valid text is written under exactly that name,
// and a symbolic link, even one whose file is not there yet, stays a link to what is written.
TEST_F(LineDataTool, WritesTheNameGivenAndThroughLinks) {
  const std::string latin1Name = Path("caf\xE9.dat").string();
  ASSERT_EQ(Run("sample 1 '" + latin1Name + "'").exitCode, 0);
  EXPECT_EQ(LineCount(ReadFile(latin1Name)), 119);
  // No other file under a name decoded and re-encoded (U+FFFD for the byte E9).
  int dataFiles = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(Path(""))) {
    dataFiles += entry.path().extension() == ".dat";
  }
  EXPECT_EQ(dataFiles, 1);
  // Read back from that name too.
  const std::string latin1Copy = Path("copie \xE0 caf\xE9.dat").string();
  ASSERT_EQ(Run("roundtrip '" + latin1Name + "' '" + latin1Copy + "'").exitCode, 0);
  EXPECT_EQ(ReadFile(latin1Copy), ReadFile(latin1Name));

  fs::create_symlink("target.dat", Path("link.dat"));
  ASSERT_EQ(Run("sample 2 '" + Path("link.dat").string() + "'").exitCode, 0);
  EXPECT_TRUE(fs::is_symlink(Path("link.dat")));
  EXPECT_EQ(LineCount(ReadFile(Path("target.dat"))), 59);
}

// Any name the folder takes is written, also one too long to add ".saving-XXXXXX" to, new
// or over an old file, and nothing is left beside it. A name longer than the folder's file
// system takes is no name to write; that case alone is left out, and says so.
struct LongNameCase {
  const char* label;  // the case's name in test listings
  std::string out;
  bool existing;
};

void PrintTo(const LongNameCase& c, std::ostream* out) { *out << c.label; }

class LineDataToolLongName : public LineDataTool, public ::testing::WithParamInterface<LongNameCase> {};

TEST_P(LineDataToolLongName, WritesNamesAsLongAsTheFolderTakes) {
  const LongNameCase& c = GetParam();
  const long longest = pathconf(Path("").c_str(), _PC_NAME_MAX);
  if (longest > 0 && static_cast<std::size_t>(longest) < c.out.size()) {
    GTEST_SKIP() << "names in " << Path("").string() << " are at most " << longest << " bytes, this one has "
                 << c.out.size();
  }
  if (c.existing) Write(c.out, "old");
  const Outcome outcome = Run("sample 2 '" + Path(c.out).string() + "'");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_EQ(LineCount(ReadFile(Path(c.out))), 59);
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(Path(""))) {
    if (entry.path().filename() != "err.txt") names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{c.out});
}

std::string EightyOneKanji() {
  std::string kanji;
  for (int i = 0; i < 27; ++i) kanji += "日影図";
  return kanji;
}

INSTANTIATE_TEST_SUITE_P(
    LineDataTool, LineDataToolLongName,
    ::testing::Values(LongNameCase{"NameOf250BytesNew", std::string(246, 'n') + ".dat", false},
                      LongNameCase{"NameOf255BytesOverAnOldFile", std::string(251, 'o') + ".dat", true},
                      LongNameCase{"NameOf81KanjiOverAnOldFile", EightyOneKanji() + ".dat", true}),
    ::testing::PrintToStringParamName());

// A name with a newline, or one that is not UTF-8, does not break the one line and is
// spelt the same wherever the line names it, as its bytes in C escapes; the node stays.
TEST_F(LineDataTool, NamesEachFileInOneLineAsItsBytes) {
  umbrane::testing::UnwrittenPipe newlinePipe(Path("a\nb.dat").string());
  umbrane::testing::UnwrittenPipe latin1Pipe(Path("caf\xE9.dat").string());
  ASSERT_TRUE(newlinePipe.Made() && latin1Pipe.Made());
  const std::string folder = Path("").string();
  struct Case {
    std::string arguments;
    int exitCode;
    std::string err;
  };
  const Case cases[] = {
      {"sample 2 '" + newlinePipe.Path() + "'", 1,
       "line-data-tool: " + folder + "a\\nb.dat is not a regular file\n"},
      {"sample 2 '" + latin1Pipe.Path() + "'", 1,
       "line-data-tool: " + folder + "caf\\xE9.dat is not a regular file\n"},
      {"roundtrip '" + Path("no\nsuch.dat").string() + "' '" + Path("out.dat").string() + "'", 2,
       "line-data-tool: cannot read " + folder + "no\\nsuch.dat: " + std::strerror(ENOENT) + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    umbrane::testing::PipeWaitGuard guard(newlinePipe.Path());
    const Outcome outcome = Run(c.arguments);
    EXPECT_FALSE(guard.Waited());
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_EQ(outcome.err, c.err);
  }
  EXPECT_EQ(umbrane::testing::KindOf(newlinePipe.Path()), "named pipe");
  EXPECT_EQ(umbrane::testing::KindOf(latin1Pipe.Path()), "named pipe");
  EXPECT_EQ(umbrane::testing::KindOf(Path("out.dat").string()), "nothing");
}

// What OUT may be on a user's machine besides a file: a pipe, a device node, a link to
// either. The tool writes nothing there and says why on one line with exit 1; the node stays
// a node. A missing file and a link to one not made yet are still written.
TEST_F(LineDataTool, WritesOnlyRegularFiles) {
  umbrane::testing::UnwrittenPipe pipe(Path("pipe.dat").string());
  ASSERT_TRUE(pipe.Made());
  umbrane::testing::ScratchDevice device(Path("null.dat").string(), umbrane::testing::ScratchDevice::kNull);
  fs::create_symlink("pipe.dat", Path("to-pipe.dat"));
  fs::create_symlink("null.dat", Path("to-null.dat"));
  fs::create_symlink("later.dat", Path("to-later.dat"));
  struct Case {
    const char* out;
    const char* node;  // what must still be a node afterwards; nullptr: OUT is written
    const char* kind;
  };
  std::vector<Case> cases = {{"pipe.dat", "pipe.dat", "named pipe"},
                             {"to-pipe.dat", "pipe.dat", "named pipe"},
                             {"new.dat", nullptr, nullptr},
                             {"to-later.dat", nullptr, nullptr}};
  for (const Case& c :
       {Case{"null.dat", "null.dat", "character device"}, Case{"to-null.dat", "null.dat", "character device"}}) {
    if (umbrane::testing::DeviceCaseRuns(device, c.out)) cases.push_back(c);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    umbrane::testing::PipeWaitGuard guard(pipe.Path());
    const Outcome outcome = Run("sample 2 '" + Path(c.out).string() + "'");
    EXPECT_FALSE(guard.Waited());
    if (c.node == nullptr) {
      EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
      EXPECT_EQ(LineCount(ReadFile(Path(c.out))), 59);
      continue;
    }
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, "line-data-tool: " + Path(c.node).string() + " is not a regular file\n");
    EXPECT_EQ(umbrane::testing::KindOf(Path(c.node).string()), c.kind);
  }
  EXPECT_TRUE(fs::is_symlink(Path("to-pipe.dat")));
  EXPECT_TRUE(fs::is_symlink(Path("to-later.dat")));
  for (const fs::directory_entry& entry : fs::directory_iterator(Path(""))) {
    EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
  }
}

// A file its user made read-only is left byte for byte, though its folder would let the
// tool replace it; a writable one beside it is written. Run as an ordinary user: root may
// write any file. The build folder may lie where that user cannot enter, so the user runs a
// copy of the tool from a folder everyone may enter.
TEST_F(LineDataTool, LeavesAReadOnlyFileAsItIs) {
  const std::optional<umbrane::testing::OrdinaryUser> user = umbrane::testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to run the tool as";
  const fs::path tool = ReachableCopyOfTheTool();
  ASSERT_FALSE(tool.empty()) << "the tool could not be copied to " << Path("bin");
  Write("kept.dat", "old");
  Write("plan.dat", "old");
  fs::permissions(Path("kept.dat"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (const std::string& path : {Path("").string(), Path("kept.dat").string(), Path("plan.dat").string()}) {
    ASSERT_TRUE(umbrane::testing::GiveTo(*user, path));
  }
  struct Case {
    const char* out;
    int exitCode;
    std::string output;
  };
  const Case cases[] = {
      {"kept.dat", 1,
       "line-data-tool: " + Path("kept.dat").string() + " may not be written (Permission denied)\n"},
      {"plan.dat", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    constexpr int kToolOutOfReach = 124;
    const std::optional<umbrane::testing::ChildOutcome> outcome = umbrane::testing::RunAs(*user, [&] {
      if (access(tool.c_str(), X_OK) != 0) return kToolOutOfReach;
      const std::string command = "'" + tool.string() + "' sample 1 '" + Path(c.out).string() + "' 2>&1";
      const int status = std::system(command.c_str());
      return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
    });
    ASSERT_TRUE(outcome.has_value()) << "the tool could not be run as an ordinary user";
    ASSERT_NE(outcome->exitCode, kToolOutOfReach) << "the ordinary user cannot run " << tool;
    EXPECT_EQ(outcome->exitCode, c.exitCode);
    EXPECT_EQ(outcome->output, c.output);
  }
  EXPECT_EQ(ReadFile(Path("kept.dat")), "old");
  EXPECT_EQ(LineCount(ReadFile(Path("plan.dat"))), 119);
}

// Two instances writing one file at the same moment both succeed.
TEST_F(LineDataTool, TwoInstancesWritingOneFileAtOnceBothSucceed) {
  const std::string out = "'" + Path("out.dat").string() + "'";
  const std::string status1 = "'" + Path("status1").string() + "'";
  const std::string status2 = "'" + Path("status2").string() + "'";
  const std::string tool = std::string("'") + LINE_DATA_TOOL + "'";
  const std::string pairs = "for i in $(seq 40); do (" + tool + " sample 1 " + out + "; echo $? >> " + status1 +
                            ") & (" + tool + " sample 2 " + out + "; echo $? >> " + status2 + ") & wait; done";
  ASSERT_EQ(std::system(pairs.c_str()), 0);
  std::string allSaved;
  for (int i = 0; i < 40; ++i) allSaved += "0\n";
  EXPECT_EQ(ReadFile(Path("status1")), allSaved);
  EXPECT_EQ(ReadFile(Path("status2")), allSaved);
  const int lines = LineCount(ReadFile(Path("out.dat")));
  EXPECT_TRUE(lines == 119 || lines == 59) << lines;
  for (const fs::directory_entry& entry : fs::directory_iterator(Path(""))) {
    EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
  }
}

TEST_F(LineDataTool, WritesEitherSampleSetAndNoOther) {
  EXPECT_EQ(Run("sample 1 '" + Path("set1.dat").string() + "'").exitCode, 0);
  const std::string set1 = ReadFile(Path("set1.dat"));
  EXPECT_EQ(set1.substr(0, 48), "0\r\n657,785,-13,1\r\n589,160.1795,134,33.2212\r\n99\r\n");
  EXPECT_EQ(LineCount(set1), 119);

  EXPECT_EQ(Run("sample 2 '" + Path("set2.dat").string() + "'").exitCode, 0);
  EXPECT_EQ(LineCount(ReadFile(Path("set2.dat"))), 59);

  const Outcome noSuchSet = Run("sample 3 x.dat");
  EXPECT_EQ(noSuchSet.exitCode, 2);
  EXPECT_EQ(noSuchSet.err, "line-data-tool: no sample set 3 (there are sets 1 and 2)\n");
  EXPECT_FALSE(fs::exists("x.dat"));
}

// `--help` and `-h` give the usage and make nothing; an unknown option or command, and a
// number of arguments neither command takes, are refused with it.
TEST_F(LineDataTool, AnswersHelpAndRefusesWhatItsUsageDoesNotAllow) {
  const std::string usage = "usage: line-data-tool roundtrip IN OUT | line-data-tool sample 1|2 OUT\n";
  umbrane::testing::ExpectTheUsualManners(
      LINE_DATA_TOOL, "line-data-tool", usage, {{}, {"sample", "1"}, {"roundtrip", "in", "out", "more"}},
      {{"an unknown command", {"copy", "a", "b"}, 2, "", "line-data-tool: unknown command copy\n" + usage}},
      Path("manners"));
}

// A save past the file-size limit, with the signal as a shell leaves it, is a failed save
// like one on a full disk, never the tool killed halfway: exit 1 with one line, an old OUT
// byte for byte, a new one not made, and no temporary file beside them. Sample set 1 is
// some 2.5 KB; the limit is 1000 bytes.
TEST_F(LineDataTool, AFileSizeLimitFailsTheSaveWithOneLineAndLeavesOutAsItWas) {
  Write("old.dat", "old");
  for (const char* out : {"old.dat", "new.dat"}) {
    SCOPED_TRACE(out);
    const std::string command =
        std::string("'") + LINE_DATA_TOOL + "' sample 1 '" + Path(out).string() + "' 2>&1";
    const std::optional<umbrane::testing::ChildOutcome> outcome =
        umbrane::testing::RunInChild(umbrane::testing::ShellFileSizeLimit(1000), [&command] {
          const int status = std::system(command.c_str());
          return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
        });
    ASSERT_TRUE(outcome.has_value()) << "the tool could not be run in a child process";
    EXPECT_EQ(outcome->exitCode, 1);
    EXPECT_EQ(LineCount(outcome->output), 1) << outcome->output;
    EXPECT_EQ(outcome->output.rfind("line-data-tool: " + Path(out).string() + " ", 0), 0u)
        << outcome->output;
  }
  EXPECT_EQ(ReadFile(Path("old.dat")), "old");
  EXPECT_EQ(umbrane::testing::KindOf(Path("new.dat").string()), "nothing");
  for (const fs::directory_entry& entry : fs::directory_iterator(Path(""))) {
    EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
  }
}

// Started with its three standard streams closed, the tool writes OUT as ever, and no file
// it opens takes the number of a closed stream, where a message or a result meant for the
// stream would be written into it. IN is a pipe the test fills only after it has looked, in
// a copy of the tool's descriptors, under which number the tool holds IN while it waits on
// it.
TEST_F(LineDataTool, WithItsStandardStreamsClosedNoFileTakesTheirNumbers) {
  umbrane::testing::UnwrittenPipe in(Path("in.dat").string());
  ASSERT_TRUE(in.Made());
  // Both ends, so the tool's open finds a writer and waits for the text; close-on-exec, so
  // the tool holds no writer of its own and sees the end when the test closes this one.
  const int filler = open(in.Path().c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(filler, 0) << std::strerror(errno);
  struct stat pipeStatus {};
  ASSERT_EQ(fstat(filler, &pipeStatus), 0);
  const std::string out = Path("out.dat").string();
  const pid_t tool = fork();
  ASSERT_GE(tool, 0);
  if (tool == 0) {
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) close(stream);
    execl(LINE_DATA_TOOL, LINE_DATA_TOOL, "roundtrip", in.Path().c_str(), out.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }

  // The tool's own reader: the same pipe, open for reading only (the copy of the test's
  // descriptors it has before it starts the tool holds both ends).
  const auto holdsIn = [&pipeStatus](int copy) {
    struct stat status {};
    return fstat(copy, &status) == 0 && status.st_dev == pipeStatus.st_dev && status.st_ino == pipeStatus.st_ino &&
           (fcntl(copy, F_GETFL) & O_ACCMODE) == O_RDONLY;
  };
  const int tracker = static_cast<int>(syscall(SYS_pidfd_open, tool, 0));
  int cannotLook = tracker < 0 ? errno : 0;
  std::optional<int> held;
  int status = 0;
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (cannotLook == 0 && !held && !ended && std::chrono::steady_clock::now() < deadline) {
    for (int number = 0; number < 256 && !held && cannotLook == 0; ++number) {
      const int copy = static_cast<int>(syscall(SYS_pidfd_getfd, tracker, number, 0));
      if (copy < 0) {
        if (errno != EBADF) cannotLook = errno;
        continue;
      }
      if (holdsIn(copy)) held = number;
      close(copy);
    }
    if (!held) {
      ended = waitpid(tool, &status, WNOHANG) == tool;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // The tool goes on to its end whatever was seen.
  const std::string text = kHandEdited;
  EXPECT_EQ(write(filler, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  close(filler);
  if (tracker >= 0) close(tracker);
  if (!ended) {
    while (waitpid(tool, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (cannotLook != 0 && !ended) {
    GTEST_SKIP() << "the tool's descriptors cannot be looked at here (" << std::strerror(cannotLook) << ")";
  }
  ASSERT_TRUE(held.has_value()) << (ended ? "the tool ended before it held IN" : "the tool never held IN");
  EXPECT_GT(*held, STDERR_FILENO) << "IN took the number of a closed standard stream";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile(out), kEditorsForm);
}

// The tool's run on `arguments` with its address space held to `kibibytes`: its exit code
// and what it said.
umbrane::testing::ProgramOutcome RunInAddressSpace(rlim_t kibibytes, const std::string& arguments) {
  return umbrane::testing::RunCommandInChild(
      [] { return true; },
      umbrane::testing::WithinAddressSpace(kibibytes, std::string("'") + LINE_DATA_TOOL + "' " + arguments));
}

// Memory that runs out while IN is read ends in the tool's own line, which says that OUT is
// as it was (the save is all or nothing): exit 1, never the runtime's abort nor its words. A
// file of 4 MiB, the largest the reader takes, needs 4 MiB more than a small one; it is read
// with 1 MiB more than the smallest address space the small one is read and written in. Not
// under a sanitizer, which says so.
TEST_F(LineDataTool, MemoryThatRunsOutEndsInTheToolsOwnLine) {
  if (umbrane::testing::kSanitizedBuild) GTEST_SKIP() << umbrane::testing::kAddressSpaceNeedsNoSanitizer;
  Write("small.dat", kHandEdited);
  const std::string small = "roundtrip '" + Path("small.dat").string() + "' '" + Path("small_out.dat").string() + "'";
  const rlim_t smallest = umbrane::testing::SmallestAddressSpace(
      [&small](rlim_t kibibytes) { return RunInAddressSpace(kibibytes, small).exitCode == 0; });
  ASSERT_NE(smallest, 0u) << "the tool does not run in 1 GiB";

  Write("out.dat", "old");
  Write("largest.dat", "");
  fs::resize_file(Path("largest.dat"), 4 << 20);  // sparse: it takes no room
  const umbrane::testing::ProgramOutcome outcome = RunInAddressSpace(
      smallest + 1024, "roundtrip '" + Path("largest.dat").string() + "' '" + Path("out.dat").string() + "'");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, "line-data-tool: not enough memory; nothing was written\n");
  EXPECT_EQ(ReadFile(Path("out.dat")), "old");
}

}  // namespace
