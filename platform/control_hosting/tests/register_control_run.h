#pragma once
// Running register-control in a child process set up first (a file-size limit, which the
// tool inherits), with some of the environment's variables changed, and arguments given as
// bytes, which need not be text. Header-only.

#include <QByteArray>
#include <QByteArrayList>
#include <functional>
#include <map>
#include <optional>
#include <unistd.h>
#include <vector>

#include "core/testing/child_process.h"

extern char** environ;

namespace umbrane::testing {

struct RegisterControlRun {
  int exitCode = -1;
  QByteArray errors;  // what it wrote on standard error
};

// Nothing when the child could not be started or set up. `changed` names variables to set
// (to the bytes given) or unset (nothing) for the tool alone; the test's own environment
// stays as it is.
inline std::optional<RegisterControlRun> RunRegisterControlInChild(
    const QByteArrayList& arguments, const std::map<QByteArray, std::optional<QByteArray>>& changed = {},
    const std::function<bool()>& setUp = [] { return true; }) {
  // Everything the child needs is made before it starts: after the fork of a process that
  // runs threads, only the exec is safe.
  std::vector<QByteArray> argumentBytes{QByteArray(REGISTER_CONTROL_PATH)};
  argumentBytes.insert(argumentBytes.end(), arguments.begin(), arguments.end());
  std::vector<QByteArray> environmentBytes;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const QByteArray entry(*variable);
    if (!changed.contains(entry.left(entry.indexOf('=')))) environmentBytes.push_back(entry);
  }
  for (const auto& [name, value] : changed) {
    if (value) environmentBytes.push_back(name + '=' + *value);
  }
  std::vector<char*> argv;
  for (QByteArray& argument : argumentBytes) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (QByteArray& entry : environmentBytes) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const std::optional<ChildOutcome> outcome = RunInChild(setUp, [&argv, &envp] {
    // The child hands back its standard output: the tool's lines go there, as it writes
    // nothing else.
    if (dup2(STDOUT_FILENO, STDERR_FILENO) < 0) return 126;
    execve(argv[0], argv.data(), envp.data());
    return 127;
  });
  if (!outcome) return std::nullopt;
  return RegisterControlRun{outcome->exitCode, QByteArray::fromStdString(outcome->output)};
}

}  // namespace umbrane::testing
