#include "processstart/runtime_folder_for_the_start.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMessageLogContext>
#include <QString>

#include <errno.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "messagetext/one_line.h"
#include "processstart/standard_error_held.h"
#include "processstart/unnamed_temporary_file.h"

namespace processstart {
namespace {

// The folder's name, in a fixed place so that any end may remove it without memory of its
// own; empty when there is none.
char gFolder[PATH_MAX];

// Whether a folder was wanted and none could be made: Qt then complains that it has none
// either, which says nothing a tool needs.
bool gNoneCouldBeMade = false;

// Where Qt makes a runtime folder of its own when it is given none: "runtime-USER" in its
// temporary folder, which outlives the run, and lies at the root of the file system when
// TMPDIR names no folder (Qt then takes that folder's path as empty). Named here only when
// nothing was there before the start, so that what Qt made during it goes with the start.
char gQtsOwnFolder[PATH_MAX];

void NoteWhereQtMakesItsOwnFolder() {
  const passwd* user = getpwuid(geteuid());
  if (user == nullptr) return;
  const QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/runtime-" + user->pw_name;
  struct stat status {};
  if (folder.size() >= static_cast<qsizetype>(sizeof gQtsOwnFolder) || lstat(folder.constData(), &status) == 0 ||
      errno != ENOENT) {
    return;
  }
  std::memcpy(gQtsOwnFolder, folder.constData(), static_cast<std::size_t>(folder.size()) + 1);
}

// What Qt said during the start, for the program's handler once it is over.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString message;
};
std::vector<HeldMessage>& Held() {
  static std::vector<HeldMessage> messages;
  return messages;
}

bool IsQtsRuntimeFolderComplaint(const QString& message) {
  return message.startsWith(QLatin1String("QStandardPaths: "));
}

// The one line of a start Qt cannot go on with, written piece by piece: memory may be what
// ran out. Words that cannot be had for want of memory are left out.
[[noreturn]] void EndTheStart(const QString& fatalMessage) {
  RemoveTheStartsRuntimeFolder();
  std::fflush(nullptr);
  const int standardError = StandardErrorHeld::OriginalDescriptor();
  messagetext::WriteOnOneLine(standardError, program_invocation_short_name);
  messagetext::WriteOnOneLine(standardError, ": Qt cannot start: ");
  for (const HeldMessage& held : Held()) {
    try {
      messagetext::WriteOnOneLine(standardError, held.message.trimmed().toLocal8Bit().toStdString());
      messagetext::WriteOnOneLine(standardError, "; ");
    } catch (...) {
    }
  }
  try {
    messagetext::WriteOnOneLine(standardError, fatalMessage.trimmed().toLocal8Bit().toStdString());
  } catch (...) {
    messagetext::WriteOnOneLine(standardError, "(its words could not be had: not enough memory)");
  }
  messagetext::EndLine(standardError);
  _exit(1);
}

void DuringTheStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) EndTheStart(message);
  if (gNoneCouldBeMade && IsQtsRuntimeFolderComplaint(message)) return;
  try {
    Held().push_back({type, QByteArray(context.category), message});
  } catch (...) {
    // Not kept for want of memory: a start that fails after all says the rest.
  }
}

}  // namespace

void RemoveTheStartsRuntimeFolder() noexcept {
  // Only an empty folder of this process's user goes: one Qt made and used for nothing.
  // Another user's that took the name before Qt could (Qt then refuses it) stays theirs.
  struct stat status {};
  if (gQtsOwnFolder[0] != '\0' && lstat(gQtsOwnFolder, &status) == 0 && S_ISDIR(status.st_mode) &&
      status.st_uid == geteuid()) {
    rmdir(gQtsOwnFolder);
  }
  gQtsOwnFolder[0] = '\0';
  if (gFolder[0] == '\0') return;
  rmdir(gFolder);
  gFolder[0] = '\0';
}

RuntimeFolderForTheStart::RuntimeFolderForTheStart() {
  programsHandler_ = qInstallMessageHandler(DuringTheStart);
  const char* const given = getenv("XDG_RUNTIME_DIR");
  if (given != nullptr && *given != '\0') return;
  std::string name = TemporaryFolder() + '/';
  name += program_invocation_short_name;
  name += "-runtime-XXXXXX";
  if (name.size() >= sizeof gFolder || mkdtemp(name.data()) == nullptr) {
    gNoneCouldBeMade = true;
    NoteWhereQtMakesItsOwnFolder();
    return;
  }
  std::memcpy(gFolder, name.c_str(), name.size() + 1);
  if (setenv("XDG_RUNTIME_DIR", gFolder, 1) != 0) {
    RemoveTheStartsRuntimeFolder();
    gNoneCouldBeMade = true;
  }
}

RuntimeFolderForTheStart::~RuntimeFolderForTheStart() { StartIsOver(); }

void RuntimeFolderForTheStart::StartIsOver() {
  if (over_) return;
  over_ = true;
  if (gFolder[0] != '\0') unsetenv("XDG_RUNTIME_DIR");
  RemoveTheStartsRuntimeFolder();
  gNoneCouldBeMade = false;
  qInstallMessageHandler(programsHandler_);
  std::vector<HeldMessage> held = std::exchange(Held(), {});
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
    qt_message_output(message.type, context, message.message);
  }
}

}  // namespace processstart
