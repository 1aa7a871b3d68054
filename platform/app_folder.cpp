/*
 * Turns a fixed relative path into a full one, trying the exact spelling first and walking the
 * folders piece by piece only when that is missing.
 */
#include "platform/app_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace umbrane {

QString gAppPath;

namespace {

// The entry of folder whose name equals piece ignoring case, or piece itself when none does.
QString MatchIgnoringCase(const QString& folder, const QString& piece) {
  // The exact name wins where several entries differ only in case.
  if (QFileInfo::exists(folder + "/" + piece)) return piece;
  const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                      QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    if (entry.compare(piece, Qt::CaseInsensitive) == 0) return entry;
  }
  return piece;
}

}  // namespace

QString ResolveFixedDataPath(const QString& appPath, const QString& relativePath) {
  QString normalised = relativePath;
  normalised.replace('\\', '/');
  // Skipping empty parts keeps a leading "\" from adding a second slash.
  const QStringList pieces = normalised.split('/', Qt::SkipEmptyParts);

  QString folder = appPath;
  while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  QString exact = folder;
  for (const QString& piece : pieces) exact += "/" + piece;
  if (QFileInfo::exists(exact)) return exact;

  QString resolved = folder;
  // Each piece is looked up in the folder matched so far, so the order matters.
  for (const QString& piece : pieces) resolved += "/" + MatchIgnoringCase(resolved, piece);
  return resolved;
}

}  // namespace umbrane
