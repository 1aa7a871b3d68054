// register-control: registers an in-process control library for this user, or removes
// its registration, by calling the library's own registration export. Every refusal is
// one line on standard error, with exit 1:
// - a configuration folder whose name is not UTF-8 is refused before anything is read: no
//   registry can be kept under a name that cannot be spelt as the user gave it;
// - a registry that cannot be read whole, or whose lock file cannot be taken, is refused up
//   front: the library's export would refuse it too, and its own report would come on top
//   of ours;
// - when the export itself fails, the library's own report of why (on standard error) is
//   the reason on that line, and the tool names the failed export only when the library
//   said nothing;
// - when no file can be made to catch that report in, nothing is called: the library's
//   report and the tool's own line would make two lines.
// - when the machine fails the tool (memory that runs out, in the tool or in the library's
//   export), the runners' one-line end says so, never an abort.
// File names in the lines are escaped, so a name holding a line break stays on its line.
//   register-control <library>        register
//   register-control -u <library>     unregister
#include "commandline/one_line_end.h"
#include "commandline/usage.h"
#include "datepicker/registry/control_registry.h"
#include "datepicker/registry/registry_location.h"
#include "platform/control_hosting/inproc_library.h"
#include "messagetext/name_in_message.h"
#include "processstart/process_start.h"
#include "processstart/standard_error_held.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using umbrane::commandline::EndWithOneLine;

constexpr std::string_view kTool = "register-control";
constexpr int kNotDone = 1;

std::string InLocalBytes(const QString& words) { return words.toLocal8Bit().toStdString(); }

struct ExportOutcome {
  InprocResult result = INPROC_E_FAIL;
  QByteArray report;  // what the library wrote on standard error meanwhile
};

// What a library says on standard error is read back only up to this much.
constexpr qsizetype kMaxReportBytes = 64 * 1024;

// Calls the export with standard error held, so that the tool can tell whether the library
// explained its failure. Nothing, with why, when standard error cannot be held: the export
// is then not called at all, as the library's report and the tool's own line would make two
// lines. Standard error is the tool's own again however the export ends, also by an
// exception another library's export lets out: the tool's one line must reach the user.
std::optional<ExportOutcome> CallCatchingReport(InprocResult (*exported)(), QString* failure) {
  processstart::StandardErrorHeld held;
  if (!held.Holds()) {
    const processstart::StandardErrorHeld::Failure& why = held.WhyNotHeld();
    const QString reason = QString::fromLocal8Bit(std::strerror(why.error));
    *failure = why.folder.empty()
                   ? QStringLiteral("the library's report cannot be caught (%1); nothing was changed").arg(reason)
                   : QStringLiteral("the library's report cannot be caught: no file can be made in %1 (%2); "
                                    "nothing was changed")
                         .arg(messagetext::NameInMessage(QByteArray::fromStdString(why.folder)), reason);
    return std::nullopt;
  }
  ExportOutcome outcome;
  outcome.result = exported();
  outcome.report = held.PutBackAndTakeAll(kMaxReportBytes);
  return outcome;
}

// Refusals are the tool's own lines: nothing it runs throws this. What is thrown is the
// machine's failure, memory above all, which the runners' end says in one line with exit 1.
class NoInputErrorIsThrown : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

int Run(int argc, char** argv, bool unregister) {
  // The path stays the bytes it was given: a file name need not be valid text.
  const QByteArray path = dayplate::AbsoluteLibraryPath(QByteArray(argv[argc - 1]));
  QString failure;
  const std::optional<QString> registryPath = dayplate::UserRegistryPath(&failure);
  if (!registryPath) return EndWithOneLine(kTool, InLocalBytes(failure + QStringLiteral("; nothing was changed")), kNotDone);
  if (!dayplate::ControlRegistryFile(*registryPath).ContentToChange(&failure)) return EndWithOneLine(kTool, InLocalBytes(failure), kNotDone);
  // The library the user names is loaded as named, whoever may change it: the user chose it.
  const auto library = umbrane::LoadInprocLibrary(path, umbrane::LibraryTrust::kAsNamed, &failure);
  if (!library) return EndWithOneLine(kTool, InLocalBytes(failure), kNotDone);
  const std::optional<ExportOutcome> outcome =
      CallCatchingReport(unregister ? library->DllUnregisterServer : library->DllRegisterServer, &failure);
  if (!outcome) return EndWithOneLine(kTool, InLocalBytes(failure), kNotDone);
  // What the library said is the tool's line, whether the export failed or not.
  const QByteArray report = outcome->report.trimmed();
  if (!report.isEmpty()) {
    EndWithOneLine(kTool, report.toStdString(), kNotDone);
    return INPROC_SUCCEEDED(outcome->result) ? 0 : kNotDone;
  }
  if (INPROC_SUCCEEDED(outcome->result)) return 0;
  const QString code = QString::number(static_cast<quint32>(outcome->result), 16).toUpper().rightJustified(8, '0');
  return EndWithOneLine(kTool,
                        InLocalBytes(QStringLiteral("%1 of %2 failed (0x%3)")
                                         .arg(QLatin1String(unregister ? "DllUnregisterServer" : "DllRegisterServer"),
                                              messagetext::NameInMessage(path), code)),
                        kNotDone);
}

}  // namespace

constexpr umbrane::commandline::Usage kUsage{"register-control", "usage: register-control [-u] <library>\n"};

int main(int argc, char** argv) {
  processstart::PrepareProcess();
  if (const auto answered = umbrane::commandline::AnswerCommandLine(kUsage, argc, argv, {"-u"}, {1, 1})) {
    return *answered;
  }
  // The library comes last, as the usage shows.
  const bool unregister = argc == 3;
  if (unregister && std::strcmp(argv[1], "-u") != 0) return umbrane::commandline::RefuseWithUsage(kUsage);
  return umbrane::commandline::RunToOneLine<NoInputErrorIsThrown>(
      "register-control", [argc, argv, unregister] { return Run(argc, argv, unregister); });
}
