#pragma once
// Running a command-line program as a user would, for the tests of the scenario runners:
// its exit code and what it wrote, standard input given as text. POSIX shell; header-only.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "core/testing/child_process.h"

namespace umbrane::testing {

struct ProgramOutcome {
  int exitCode = -1;  // -1 when the program did not exit normally
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A directory of this test process's own under the temporary directory, created if missing.
inline std::filesystem::path ScratchDirectory(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

// The text as one shell word. The tests' paths and arguments hold no single quote.
inline std::string ShellWord(const std::string& text) { return "'" + text + "'"; }

// The shell command that runs `program` with `arguments` (shell words, already quoted where
// needed), `input` as its standard input and its standard output in out.txt, both in `dir`.
inline std::string CommandIn(const std::filesystem::path& dir, const std::string& program,
                             const std::string& arguments, const std::string& input) {
  { std::ofstream(dir / "in.txt", std::ios::binary) << input; }
  return ShellWord(program) + " " + arguments + " < " + ShellWord((dir / "in.txt").string()) + " > " +
         ShellWord((dir / "out.txt").string());
}

// Runs `program` with `arguments` (shell words, already quoted where needed) and `input`
// as standard input.
inline ProgramOutcome RunProgram(const std::string& program, const std::string& arguments,
                                 const std::string& input = "") {
  const std::filesystem::path dir = ScratchDirectory("program_run");
  const std::string command =
      CommandIn(dir, program, arguments, input) + " 2> " + ShellWord((dir / "err.txt").string());
  const int status = std::system(command.c_str());
  ProgramOutcome outcome;
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = ReadFile(dir / "out.txt");
  outcome.err = ReadFile(dir / "err.txt");
  std::filesystem::remove_all(dir);
  return outcome;
}

// Runs the shell `command` in a child process after `setUp` (a limit, say). The exit code is
// 128 + the signal for a program a signal ended, as a shell tells it; what the command says
// on standard error comes back through a pipe, which no limit holds.
inline ProgramOutcome RunCommandInChild(const std::function<bool()>& setUp, const std::string& command) {
  const std::optional<ChildOutcome> child = RunInChild(setUp, [&command] {
    dup2(STDOUT_FILENO, STDERR_FILENO);
    const int status = std::system(command.c_str());
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
  });
  ProgramOutcome outcome;
  if (child) {
    outcome.exitCode = child->exitCode;
    outcome.err = child->output;
  }
  return outcome;
}

// Runs the program as RunProgram does, with standard output a file that takes no byte, as
// on a full disk (a file-size limit of nothing). What the program says on standard error
// comes back through a pipe, which no such limit holds.
inline ProgramOutcome RunProgramWithFullOutput(const std::string& program, const std::string& arguments,
                                               const std::string& input = "") {
  const std::filesystem::path dir = ScratchDirectory("program_run_full");
  ProgramOutcome outcome = RunCommandInChild(FileSizeLimit(0), CommandIn(dir, program, arguments, input));
  outcome.out = ReadFile(dir / "out.txt");
  std::filesystem::remove_all(dir);
  return outcome;
}

// The limits a user's shell may set (`ulimit -f`, `ulimit -v`), in bytes.
struct ShellLimits {
  rlim_t fileSize = RLIM_INFINITY;
  rlim_t addressSpace = RLIM_INFINITY;
};

// Runs `program` with `arguments` and `redirections` (shell words, quoted where needed, such
// as "> 'out'", ">&-", "1< 'file'" or "<&-") as a user's shell would after `ulimit`: the
// limits hold, and SIGXFSZ is at its default action, which ends a program that writes past
// the file-size limit unless it ignores the signal. The exit code is 128 + the signal for a
// program a signal ended, as a shell tells it. What the program says on standard error
// comes back through a pipe, which no limit holds; its standard output goes where the
// redirections say.
inline ProgramOutcome RunProgramAsAShellWould(const std::string& program, const std::string& arguments,
                                              const std::string& redirections, const ShellLimits& limits = {}) {
  const auto limitAsAShellLeavesIt = [limits] {
    return ShellFileSizeLimit(limits.fileSize)() && AddressSpaceLimit(limits.addressSpace)();
  };
  return RunCommandInChild(limitAsAShellLeavesIt, ShellWord(program) + " " + arguments + " " + redirections);
}

}  // namespace umbrane::testing
