/*
 * Turns a failure code into Japanese text for a window. SaveFailureReason maps the save's own
 * refusals and the errno values it knows to one sentence each, and takes any other code's text
 * from strerror. SaveFailureMessage puts that reason under a headline, and SaveFailedMessage
 * supplies the fixed headline.
 */
#include "platform/save_failure_message.h"

#include <cerrno>
#include <cstring>

#include "safefile/save_refusal.h"

namespace umbrane {

QString SaveFailureReason(int systemError) {
  switch (systemError) {
    case 0:
      return {};
    case safefile::kNoFileName:
      return QStringLiteral("ファイル名がありません。");
    case safefile::kNotARegularFile:
      return QStringLiteral("通常のファイルではありません。");
    // The save's own loop check and the system's ELOOP share one sentence.
    case safefile::kLinkLoop:
    case ELOOP:
      return QStringLiteral("シンボリックリンクをたどれません（循環しているか、数が多すぎます）。");
    case safefile::kAnotherUsersLink:
      return QStringLiteral("ほかのユーザーが作ったシンボリックリンクの先には保存しません。");
    case safefile::kFolderMayNotBeWritten:
      return QStringLiteral("ファイルのあるフォルダーに書き込みの権限がありません。");
    case safefile::kReplacedWhileSaved:
      return QStringLiteral("保存している間に、ファイルがほかのものに置き換えられました。");
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("ディスクの空き容量が足りません。");
    case EFBIG:
      return QStringLiteral("ファイルの大きさの上限を超えています。");
    case EACCES:
    case EPERM:
      return QStringLiteral("書き込みの権限がありません。");
    case EROFS:
      return QStringLiteral("読み取り専用のファイルシステムです。");
    default:
      // The system's words, in the language of the user's locale where it has them.
      return QString::fromLocal8Bit(std::strerror(systemError));
  }
}

QString SaveFailureMessage(const QString& headline, int systemError) {
  const QString reason = SaveFailureReason(systemError);
  // An errno of ENOSPC gives two lines, the headline and the disk-space sentence. Code 0 gives the
  // headline without a trailing newline.
  return reason.isEmpty() ? headline : headline + QLatin1Char('\n') + reason;
}

QString SaveFailedMessage(int systemError) {
  return SaveFailureMessage(QStringLiteral("保存できませんでした。"), systemError);
}

}  // namespace umbrane
