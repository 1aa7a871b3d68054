#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <gtest/gtest.h>

#include "platform/runtime_setup.h"

#include "platform/dialogs.h"
#include "platform/qt_dialogs.h"
#include "platform/scripted_dialogs.h"

namespace umbrane {
namespace {

TEST(Dialogs, PipeFiltersBecomeQtNameFilters) {
  const struct { const char* pipe; const char* qt; } cases[] = {
      // A description that names its patterns shows them once.
      {"プロジェクト ファイル (*.dat)|*.dat|txt ファイル (*.txt)|*.txt|",
       "プロジェクト ファイル (*.dat);;txt ファイル (*.txt)"},
      {"bmp ファイル (*.bmp)|*.bmp|*.* 全ファイル (*.*)|*.*|", "bmp ファイル (*.bmp);;*.* 全ファイル (*)"},
      {"Pictures|*.jpg;*.bmp", "Pictures (*.jpg *.bmp)"},
      {"画像 (JPEG)|*.jpg|", "画像 (*.jpg)"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToQtNameFilter(QString::fromUtf8(c.pipe)), QString::fromUtf8(c.qt)) << c.pipe;
  }
}

TEST(Dialogs, FileDialogNameBoxStartsWithTheRequestedNameOrPattern) {
  const QString filter = QStringLiteral("プロジェクト ファイル (*.dat)|*.dat|txt ファイル (*.txt)|*.txt|");
  const struct { const char* fileName; bool save; const char* nameBox; const char* selectedFilter; } cases[] = {
      {"*.dat", false, "*.dat", "プロジェクト ファイル (*.dat)"},
      {"*.txt", false, "*.txt", "txt ファイル (*.txt)"},
      {"Project1.dat", true, "Project1.dat", "プロジェクト ファイル (*.dat)"},
  };
  for (const auto& c : cases) {
    QFileDialog dialog;
    FileDialogRequest request;
    request.filter = filter;
    request.fileName = QString::fromUtf8(c.fileName);
    SetUpFileDialog(dialog, request, c.save, QString());
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameBox, nullptr);
    EXPECT_EQ(nameBox->text(), QString::fromUtf8(c.nameBox)) << c.fileName;
    EXPECT_EQ(dialog.selectedNameFilter(), QString::fromUtf8(c.selectedFilter)) << c.fileName;
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
  }
}

TEST(Dialogs, QtStandardDialogsSpeakJapanese) {
  ASSERT_TRUE(InstallJapaneseQtTranslations()) << "Qt's Japanese translations are not installed";
  EXPECT_TRUE(InstallJapaneseQtTranslations());  // a second call adds nothing
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  auto* nameLabel = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
  ASSERT_NE(nameLabel, nullptr);
  EXPECT_NE(nameLabel->text(), QStringLiteral("File &name:"));
  EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST(Dialogs, ScriptedAnswersAreReturnedAndEveryRequestRecorded) {
  ScriptedDialogs dialogs;
  SetMessageBoxTitle(QStringLiteral("日照障害予測"));
  dialogs.QueueMessageAnswer(MessageResult::kYes);
  dialogs.QueueOpenAnswer(FileDialogResult::Chosen(QStringLiteral("/tmp/a.dat")));
  dialogs.QueueSaveAnswer(FileDialogResult::Cancelled());
  EXPECT_EQ(MsgBox(QStringLiteral("変更を保存しますか？"), MessageButtons::kYesNo), MessageResult::kYes);
  EXPECT_EQ(MsgBox(QStringLiteral("データが壊れています。")), MessageResult::kOk);
  const FileDialogResult opened = ShowOpenDialog({QString(), QStringLiteral("*.dat|*.dat|"), QStringLiteral("*.dat"), QString(), false});
  EXPECT_FALSE(opened.cancelled);
  EXPECT_EQ(opened.path, QStringLiteral("/tmp/a.dat"));
  EXPECT_TRUE(ShowSaveDialog({}).cancelled);
  EXPECT_EQ(dialogs.MessageTexts(), (std::vector<QString>{QStringLiteral("変更を保存しますか？"),
                                                          QStringLiteral("データが壊れています。")}));
  EXPECT_EQ(dialogs.Messages()[0].title, QStringLiteral("日照障害予測"));
  EXPECT_EQ(dialogs.Messages()[0].buttons, MessageButtons::kYesNo);
  EXPECT_EQ(dialogs.OpenRequests().at(0).fileName, QStringLiteral("*.dat"));
  EXPECT_EQ(dialogs.SaveRequests().size(), 1u);
  EXPECT_EQ(dialogs.UnscriptedAnswers(), 0);
  SetMessageBoxTitle(QString());
}

TEST(Dialogs, UnscriptedQuestionsAnswerTheirSafeButtonAndAreCounted) {
  ScriptedDialogs dialogs;
  EXPECT_EQ(MsgBox(QStringLiteral("?"), MessageButtons::kYesNo), MessageResult::kNo);
  EXPECT_EQ(MsgBox(QStringLiteral("?"), MessageButtons::kOkCancel), MessageResult::kCancel);
  EXPECT_EQ(MsgBox(QStringLiteral("?"), MessageButtons::kYesNoCancel), MessageResult::kCancel);
  EXPECT_TRUE(ShowOpenDialog({}).cancelled);
  QPrinter printer;
  EXPECT_FALSE(ShowPrinterDialog(printer));
  EXPECT_EQ(dialogs.UnscriptedAnswers(), 5);
}

TEST(Dialogs, ScriptedPrinterWritesAPdfAndTheRealServiceIsBackAfterwards) {
  {
    ScriptedDialogs dialogs;
    dialogs.QueuePrinterAnswer(true, QStringLiteral("/tmp/out.pdf"));
    QPrinter printer;
    EXPECT_TRUE(ShowPrinterDialog(printer));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), QStringLiteral("/tmp/out.pdf"));
    EXPECT_EQ(&Dialogs(), &dialogs);
  }
  EXPECT_NE(dynamic_cast<QtDialogService*>(&Dialogs()), nullptr);
}

}  // namespace
}  // namespace umbrane
