/*
 * Checks the dialogs at two levels. At the Qt level it inspects the file dialog that
 * SetUpFileDialog prepares: its filters, name box, wording and detail list, the last in child
 * processes started under several locales. At the service level it calls the message box, file and
 * printer functions while a ScriptedDialogs object answers from its queues and records the
 * requests. The helpers for the detail list return their findings as lines of text, and an empty
 * list means that all is well.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>

#include "core/testing/hang_guard.h"
#include "platform/runtime_setup.h"

#include "platform/dialogs.h"
#include "platform/qt_dialogs.h"
#include "platform/scripted_dialogs.h"

namespace umbrane {
namespace {

TEST(Dialogs, PipeFiltersBecomeQtNameFilters) {
  // The patterns replace a closing parenthesis group in the description, whatever it held, so "画像
  // (JPEG)" ends as "画像 (*.jpg)". Semicolons between patterns become spaces, "*.*" becomes Qt's
  // "*", and the bar at the end adds no empty filter.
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
  // A pattern as file name selects the filter that carries it: "*.txt" picks the second one. A
  // plain name leaves the first filter selected and goes into the box unchanged.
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
    // This is the object name inside Qt's own widget dialog. A native dialog has no such child,
    // which is why the option checked below matters to the lookup.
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
  // Keeps the dialog built from Qt widgets, so that its label can be found by object name.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  auto* nameLabel = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
  ASSERT_NE(nameLabel, nullptr);
  // Qt falls back to the English source text when a translation is missing, so being different
  // from that text shows that a translation was found.
  EXPECT_NE(nameLabel->text(), QStringLiteral("File &name:"));
  EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// A scratch folder's entries, each last changed at 2026-12-18 10:52:16 local time, with
// what the dialog's list shows for them.
struct ListedEntry {
  const char* name;
  const char* bytes;  // nullptr: a folder
  // Empty for a folder, since the list shows no size there.
  const char* size;
  const char* type;
};
constexpr ListedEntry kListedEntries[] = {
    {"sub", nullptr, "", "フォルダー"},
    {"a.bmp", "BM!", "3 バイト", "BMP ファイル"},
    {"readme", "", "0 バイト", "ファイル"},
};
constexpr char kListedDate[] = "2026/12/18 10:52";

// Creates the entries and gives them one fixed time, so the date column can be compared with a
// constant. Returns false at the first entry that fails.
bool MakeListedEntries(const QTemporaryDir& scratch) {
  std::tm changed{};
  // tm_year counts from 1900, giving 126 here, and tm_mon counts from 0, so 11 is December.
  changed.tm_year = 2026 - 1900;
  changed.tm_mon = 11;
  changed.tm_mday = 18;
  changed.tm_hour = 10;
  changed.tm_min = 52;
  changed.tm_sec = 16;
  // Lets mktime work out whether daylight saving time applies, so the clock time stays 10:52 in
  // the machine's zone.
  changed.tm_isdst = -1;
  const std::time_t when = std::mktime(&changed);
  // The first element is the access time and the second the modification time.
  const timespec times[2] = {{when, 0}, {when, 0}};
  for (const ListedEntry& entry : kListedEntries) {
    const QString path = scratch.filePath(QString::fromUtf8(entry.name));
    QFile file(path);
    // The empty file writes 0 bytes, which counts as success; a failed write returns -1.
    const bool made = entry.bytes == nullptr ? QDir().mkdir(path)
                                             : file.open(QIODevice::WriteOnly) && file.write(entry.bytes) >= 0;
    // Has to come before the time is set: closing writes out buffered bytes, and that would move
    // the modification time to now. On the unopened QFile of a folder it does nothing.
    file.close();
    if (!made || utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0) return false;
  }
  return true;
}

// The detail view's text at a row and column of the folder shown.
QString Cell(const QTreeView& details, int row, int column) {
  // Rows count from the view's root index because the model holds the whole file tree, not just
  // the folder shown.
  return details.model()->index(row, column, details.rootIndex()).data().toString();
}

// Pairs rows with entries by name, so the sort order of the list does not matter. A name without
// an entry is passed over; the caller has compared the number of rows beforehand.
QStringList CellDifferences(const QTreeView& details) {
  QStringList differences;
  for (int row = 0; row < details.model()->rowCount(details.rootIndex()); ++row) {
    const QString name = Cell(details, row, 0);
    for (const ListedEntry& entry : kListedEntries) {
      if (name != QString::fromUtf8(entry.name)) continue;
      // The name fills position 0 just to make the index equal the column number; the comparison
      // starts at column 1.
      const QString expected[] = {name, QString::fromUtf8(entry.size), QString::fromUtf8(entry.type),
                                  QString::fromUtf8(kListedDate)};
      for (int column = 1; column < 4; ++column) {
        if (Cell(details, row, column) != expected[column]) {
          differences << QStringLiteral("%1, column %2: \"%3\" where \"%4\"")
                             .arg(name).arg(column).arg(Cell(details, row, column), expected[column]);
        }
      }
    }
  }
  return differences;
}

// Every column as wide as its heading and its texts, with the room the style leaves on
// either side of a text.
QStringList CutTexts(const QTreeView& details) {
  QStringList cut;
  // Item views leave the style's focus margin plus one pixel on both sides of a text. A margin of
  // 2 would give 2 * (2 + 1) = 6 pixels.
  const int textMargins = 2 * (details.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &details) + 1);
  for (int column = 1; column < 4; ++column) {
    QStringList texts{details.model()->headerData(column, Qt::Horizontal).toString()};
    for (int row = 0; row < details.model()->rowCount(details.rootIndex()); ++row) texts << Cell(details, row, column);
    const int width = details.header()->sectionSize(column);
    for (const QString& text : texts) {
      // Measured in the view's own font; a narrower column would show the text cut short with an
      // ellipsis.
      const int needed = details.fontMetrics().horizontalAdvance(text) + textMargins;
      if (width < needed) {
        cut << QStringLiteral("column %1 is %2 px wide, \"%3\" needs %4").arg(column).arg(width).arg(text).arg(needed);
      }
    }
  }
  return cut;
}

// Every word of the dialog's own in Japanese: labels, buttons, tooltips, menu entries and
// headings. Names (of files, of the filters the program gives) are no words of the dialog's.
QStringList WordsNotInJapanese(const QFileDialog& dialog, const QTreeView& details) {
  QStringList words;
  for (int column = 0; column < details.model()->columnCount(details.rootIndex()); ++column) {
    words << details.model()->headerData(column, Qt::Horizontal).toString();
  }
  // Searches all descendants, so words inside nested widgets are found too. File names and filters
  // sit in views, line edits and combo boxes, whose contents are not collected.
  for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
    words << widget->toolTip();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) words << label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) words << button->text();
  }
  // An action without a tooltip of its own returns its text there, so one untranslated entry can
  // be reported twice.
  for (const QAction* action : dialog.findChildren<QAction*>()) words << action->text() << action->toolTip();
  // Two Latin letters in a row count as a word. A single letter passes, since Japanese captions
  // carry shortcut letters such as "(&N)".
  static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
  QStringList notJapanese;
  for (const QString& word : words) {
    if (word.contains(latinWord)) notJapanese << QStringLiteral("not Japanese: \"%1\"").arg(word);
  }
  return notJapanese;
}

// What a save or open dialog shows of the listed entries, as the user sees it once the
// folder is listed; every difference from the Japanese list is one line.
QStringList DifferencesFromTheJapaneseList(bool save) {
  QTemporaryDir scratch;
  // A failed preparation is returned as a difference, so it fails the test instead of passing as
  // an empty list.
  if (!scratch.isValid() || !MakeListedEntries(scratch)) return {QStringLiteral("no scratch folder with its entries")};
  QFileDialog dialog;
  FileDialogRequest request;
  request.filter = QStringLiteral("*.* 全ファイル (*.*)|*.*|");
  request.initialFolder = scratch.path();
  SetUpFileDialog(dialog, request, save, QString());
  // Shown without exec(), which would block here; the event loop is run by the waiting code below.
  dialog.show();
  const auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (details == nullptr) return {QStringLiteral("no detail view")};
  // The rows come from the model's own thread, each with its type.
  const bool listed = QTest::qWaitFor(
      [&] {
        // Three rows are expected, one per entry. More or fewer means that the model is still
        // loading.
        const int rows = details->model()->rowCount(details->rootIndex());
        if (rows != static_cast<int>(std::size(kListedEntries))) return false;
        for (int row = 0; row < rows; ++row) {
          // The type column serves as the sign that a row is complete, because all three entries
          // have a type. The size would not do: it stays empty for the folder.
          if (Cell(*details, row, 2).isEmpty()) return false;
        }
        return true;
      },
      testing::kHangGuardMilliseconds);
  if (!listed) return {QStringLiteral("the folder was never listed")};
  // The view lays itself out and the header fits its columns a few turns of the event loop
  // after the rows came, however long each turn takes.
  for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
  return CellDifferences(*details) + CutTexts(*details) + WordsNotInJapanese(dialog, *details);
}

// Run in a child that starts with the machine's locale set as given, since Qt reads the
// machine's locale once, at its start.
TEST(DialogsDeathTest, FileListsAreJapaneseWhateverTheMachinesLocale) {
  // In this style the child runs the test program anew, so Qt starts with the environment set
  // below. A plain fork would inherit a Qt that has already read its locale.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Null when the variable was not set at all, which the end of the test tells apart from a set
  // but empty value.
  const QByteArray oldLocale = qgetenv("LC_ALL");
  for (const char* locale : {"C", "en_US.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8"}) {
    // LC_ALL overrides the other locale variables, so nothing else in the environment can change
    // the outcome. It is set in the parent, before the child starts, and inherited from there.
    qputenv("LC_ALL", locale);
    for (const bool save : {true, false}) {
      // The child prints its differences to stderr, which googletest shows on failure, and exits
      // with 0 when there are none. It leaves through _Exit, without running destructors or exit
      // handlers, hence the explicit flush before it.
      EXPECT_EXIT(
          {
            testing::EndAfterTheHangGuard();
            InstallJapaneseQtTranslations();
            const QStringList differences = DifferencesFromTheJapaneseList(save);
            for (const QString& difference : differences) std::fprintf(stderr, "%s\n", qPrintable(difference));
            std::fflush(stderr);
            std::_Exit(differences.isEmpty() ? 0 : 1);
          },
          ::testing::ExitedWithCode(0), "")
          << "machine's locale " << locale << (save ? ", save dialog" : ", open dialog");
    }
  }
  // Puts the parent's environment back, since later tests run in the same process.
  if (oldLocale.isNull()) {
    qunsetenv("LC_ALL");
  } else {
    qputenv("LC_ALL", oldLocale);
  }
}

TEST(Dialogs, ScriptedAnswersAreReturnedAndEveryRequestRecorded) {
  // From its construction on, the free dialog functions below are answered by this object.
  ScriptedDialogs dialogs;
  SetMessageBoxTitle(QStringLiteral("日照障害予測"));
  dialogs.QueueMessageAnswer(MessageResult::kYes);
  dialogs.QueueOpenAnswer(FileDialogResult::Chosen(QStringLiteral("/tmp/a.dat")));
  dialogs.QueueSaveAnswer(FileDialogResult::Cancelled());
  EXPECT_EQ(MsgBox(QStringLiteral("変更を保存しますか？"), MessageButtons::kYesNo), MessageResult::kYes);
  // The queue is empty by now, yet a box with just the default button returns kOk and does not
  // count as unscripted: the total checked below is 0.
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
  // The title outlives the scripted object, so it is reset for the tests that follow.
  SetMessageBoxTitle(QString());
}

TEST(Dialogs, UnscriptedQuestionsAnswerTheirSafeButtonAndAreCounted) {
  ScriptedDialogs dialogs;
  // With nothing queued, the answer is the button that declines: No where there is no Cancel,
  // otherwise Cancel.
  EXPECT_EQ(MsgBox(QStringLiteral("?"), MessageButtons::kYesNo), MessageResult::kNo);
  EXPECT_EQ(MsgBox(QStringLiteral("?"), MessageButtons::kOkCancel), MessageResult::kCancel);
  EXPECT_EQ(MsgBox(QStringLiteral("?"), MessageButtons::kYesNoCancel), MessageResult::kCancel);
  EXPECT_TRUE(ShowOpenDialog({}).cancelled);
  QPrinter printer;
  EXPECT_FALSE(ShowPrinterDialog(printer));
  // Three message boxes, one open dialog and one printer dialog.
  EXPECT_EQ(dialogs.UnscriptedAnswers(), 5);
}

TEST(Dialogs, ScriptedPrinterWritesAPdfAndTheRealServiceIsBackAfterwards) {
  {
    // The inner block ends this object's life before the last check, which depends on its
    // destructor handing the service back.
    ScriptedDialogs dialogs;
    dialogs.QueuePrinterAnswer(true, QStringLiteral("/tmp/out.pdf"));
    QPrinter printer;
    // The scripted answer also sets up the printer passed in, so the caller's QPrinter ends up
    // writing a PDF to the queued path.
    EXPECT_TRUE(ShowPrinterDialog(printer));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), QStringLiteral("/tmp/out.pdf"));
    EXPECT_EQ(&Dialogs(), &dialogs);
  }
  // The pointer cast yields null for any other kind of service, so this checks the type of the
  // service in place.
  EXPECT_NE(dynamic_cast<QtDialogService*>(&Dialogs()), nullptr);
}

}  // namespace
}  // namespace umbrane
