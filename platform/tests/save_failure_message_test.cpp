// The failed-save message: its first line is always the same headline, and the line under
// it says why in Japanese for the causes a user can act on and for each refusal of the save
// itself, in the system's words otherwise.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/save_failure_message.h"
#include "safefile/save_refusal.h"

namespace umbrane {
namespace {

TEST(SaveFailedMessage, SaysWhyUnderTheHeadline) {
  const struct {
    const char* name;
    int systemError;
    QString reason;  // empty: the headline alone
  } cases[] = {
      {"full disk", ENOSPC, "ディスクの空き容量が足りません。"},
      {"quota", EDQUOT, "ディスクの空き容量が足りません。"},
      {"file-size limit", EFBIG, "ファイルの大きさの上限を超えています。"},
      {"no access", EACCES, "書き込みの権限がありません。"},
      {"not permitted", EPERM, "書き込みの権限がありません。"},
      {"read-only file system", EROFS, "読み取り専用のファイルシステムです。"},
      {"input/output error: the system's words", EIO, QString::fromLocal8Bit(std::strerror(EIO))},
      {"missing folder: the system's words", ENOENT, QString::fromLocal8Bit(std::strerror(ENOENT))},
      {"a loop of links the system met", ELOOP, "シンボリックリンクをたどれません（循環しているか、数が多すぎます）。"},
      {"no file name", safefile::kNoFileName, "ファイル名がありません。"},
      {"a pipe, a device or a folder", safefile::kNotARegularFile, "通常のファイルではありません。"},
      {"a loop of links", safefile::kLinkLoop, "シンボリックリンクをたどれません（循環しているか、数が多すぎます）。"},
      {"another user's link", safefile::kAnotherUsersLink,
       "ほかのユーザーが作ったシンボリックリンクの先には保存しません。"},
      {"a writable file in a folder that is not", safefile::kFolderMayNotBeWritten,
       "ファイルのあるフォルダーに書き込みの権限がありません。"},
      {"a target replaced while saved", safefile::kReplacedWhileSaved,
       "保存している間に、ファイルがほかのものに置き換えられました。"},
      {"no failure", 0, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString expected = c.reason.isEmpty() ? QStringLiteral("保存できませんでした。")
                                                : QStringLiteral("保存できませんでした。\n") + c.reason;
    EXPECT_EQ(SaveFailedMessage(c.systemError).toStdString(), expected.toStdString());
  }
}

// The same reason under another headline, as the line editor's hand-over copy shows it.
TEST(SaveFailedMessage, AnotherHeadlineTakesTheSameReason) {
  const QString headline = QStringLiteral("次回のためのラインデータを保存できませんでした。");
  EXPECT_EQ(SaveFailureMessage(headline, EFBIG).toStdString(),
            (headline + "\nファイルの大きさの上限を超えています。").toStdString());
  EXPECT_EQ(SaveFailureMessage(headline, 0), headline);
}

}  // namespace
}  // namespace umbrane
