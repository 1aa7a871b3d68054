#pragma once
// The checks every tool's and picture program's tests make of its command line, alike for
// all: `--help` and `-h` give the usage on standard output and exit 0, wherever they stand,
// and make nothing; an option the tool does not have is named and refused with the usage on
// standard error, exit 2; so is a number of arguments its usage does not allow, with the
// usage alone. Each run starts in an empty folder with an empty TMPDIR, both looked at
// afterwards, and where no window system can start: a program that started one before
// answering would end by Qt's abort, not by its answer. Header-only; the test links
// umbrane_core_testing.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/program_run.h"
#include "core/testing/skipped_case.h"

namespace umbrane::testing {

// A run of the tool on its command line, and all it must do.
struct CommandLineCase {
  std::string what;
  std::vector<std::string> arguments;
  int exitCode;
  std::string out;  // all it writes on standard output
  std::string err;  // all it writes on standard error
};

// The cases every tool meets: help asked for in each way, two options it does not have, and
// each of `wrongNumbers`, argument lists whose number its usage does not allow.
inline std::vector<CommandLineCase> UsualMannersCases(const std::string& tool, const std::string& usage,
                                                      const std::vector<std::vector<std::string>>& wrongNumbers) {
  std::vector<CommandLineCase> cases = {
      {"--help", {"--help"}, 0, usage, ""},
      {"-h", {"-h"}, 0, usage, ""},
      // Standing where a file or a folder is named, it is no name: nothing is made under it.
      {"--help after a name", {"named", "--help"}, 0, usage, ""},
      {"an unknown long option", {"--no-such-option", "named"}, 2, "",
       tool + ": unknown option --no-such-option\n" + usage},
      {"an unknown short option, spelt as every name is", {"-\x1b[2J", "named"}, 2, "",
       tool + ": unknown option -\\x1B[2J\n" + usage},
  };
  for (const std::vector<std::string>& arguments : wrongNumbers) {
    std::string what = std::to_string(arguments.size()) + " arguments:";
    for (const std::string& argument : arguments) what += " " + argument;
    cases.push_back({what, arguments, 2, "", usage});
  }
  return cases;
}

// Runs `program` on each case's arguments, from an empty folder with an empty TMPDIR made in
// `scratch`, and checks its exit code, all it said, and that both folders are left empty.
inline void ExpectEachCommandLineAnswered(const std::string& program, const std::vector<CommandLineCase>& cases,
                                          const std::string& scratch) {
  const std::string here = scratch + "/here";
  const std::string temporary = scratch + "/temporary";
  const std::string home = scratch + "/home";  // what a library's start keeps there stays in the scratch folder
  std::filesystem::create_directories(home);
  const std::string out = scratch + "/out";
  const std::string err = scratch + "/err";
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::create_directories(here);
    std::filesystem::create_directories(temporary);
    const std::optional<ChildOutcome> run = RunInChild([] { return true; }, [&] {
      const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (outFile < 0 || errFile < 0 || chdir(here.c_str()) != 0 || dup2(outFile, STDOUT_FILENO) < 0 ||
          dup2(errFile, STDERR_FILENO) < 0) {
        return 125;
      }
      setenv("TMPDIR", temporary.c_str(), 1);
      for (const char* variable : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        setenv(variable, home.c_str(), 1);
      }
      unsetenv("XDG_RUNTIME_DIR");
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      setenv("QT_QPA_PLATFORM", "no-window-system", 1);
      EndAfterTheHangGuard();
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& argument : c.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      return 127;
    });
    ASSERT_TRUE(run.has_value()) << "the program could not be started";
    EXPECT_EQ(run->exitCode, c.exitCode) << "-1: ended by a signal (Qt's abort without a window system)\n"
                                         << ReadFile(err);
    EXPECT_EQ(ReadFile(out), c.out);
    EXPECT_EQ(ReadFile(err), c.err);
    for (const std::string& folder : {here, temporary}) {
      std::string left;
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        left += entry.path().filename().string() + " ";
      }
      EXPECT_EQ(left, "") << "made in " << folder;
    }
    std::filesystem::remove_all(here);
    std::filesystem::remove_all(temporary);
  }
}

// A set-up for a child that makes `folder` a full disk: a file system of one page, seen by the
// child alone, filled to its last byte. Needs root.
inline std::function<bool()> FullDiskAt(const std::string& folder) {
  return [folder] {
    if (!SmallFileSystemAt(folder, 4096)()) return false;
    const int filler = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (filler < 0) return false;
    const char block[512] = {};
    while (write(filler, block, sizeof block) > 0) {
    }
    const bool full = errno == ENOSPC;
    close(filler);
    return full;
  };
}

// Asked for help with standard output on a full disk, the tool says so with the system's
// reason, exit 1: a usage that never reached the user is no answer.
inline void ExpectHelpOnAFullDiskSaidWithItsReason(const std::string& program, const std::string& tool,
                                                   const std::string& scratch) {
  if (geteuid() != 0) {
    SkipCase("help on a full disk", "a full file system of the test's own can only be mounted by root");
    return;
  }
  const std::string disk = scratch + "/full_disk";
  std::filesystem::create_directories(disk);
  const std::optional<ChildOutcome> run = RunInChild(FullDiskAt(disk), [&] {
    dup2(STDOUT_FILENO, STDERR_FILENO);  // the pipe the outcome reads: what the tool said
    const int output = open((disk + "/output").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (output < 0 || dup2(output, STDOUT_FILENO) < 0) return 125;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("QT_QPA_PLATFORM", "no-window-system", 1);
    EndAfterTheHangGuard();
    execl(program.c_str(), program.c_str(), "--help", static_cast<char*>(nullptr));
    return 127;
  });
  ASSERT_TRUE(run.has_value()) << "no full file system could be mounted on " << disk;
  EXPECT_EQ(run->exitCode, 1);
  EXPECT_EQ(run->output, tool + ": cannot write the usage to standard output: " + std::strerror(ENOSPC) + "\n");
}

// Every check above for one tool: the usual cases, `more` of its own, and help on a full disk.
inline void ExpectTheUsualManners(const std::string& program, const std::string& tool, const std::string& usage,
                                  const std::vector<std::vector<std::string>>& wrongNumbers,
                                  const std::vector<CommandLineCase>& more, const std::string& scratch) {
  std::vector<CommandLineCase> cases = UsualMannersCases(tool, usage, wrongNumbers);
  cases.insert(cases.end(), more.begin(), more.end());
  ExpectEachCommandLineAnswered(program, cases, scratch);
  ExpectHelpOnAFullDiskSaidWithItsReason(program, tool, scratch);
}

}  // namespace umbrane::testing
