// Commands that put other lines in place of the traced ones (opening a picture, opening a
// line-data file, loading a sample) ask the editor's save question first when the traced
// lines hold unsaved edits: Cancel keeps everything as it was, OK saves and then goes on,
// and a save that does not happen keeps the lines too.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <optional>

#include "datafiles/line_data_file.h"
#include "lineeditor/tests/editor_window_fixture.h"

namespace umbrane {
namespace {

const QString kSaveQuestion = QStringLiteral("変更を保存しますか？");

struct Replacing {
  const char* command;
  std::function<void(InputLineFrm&, ScriptedDialogs&, const QTemporaryDir&)> run;
  int roofsAfter;  // the roofs the command puts in place
};

const Replacing kCommands[] = {
    {"open a picture",
     [](InputLineFrm& editor, ScriptedDialogs& dialogs, const QTemporaryDir& folder) {
       dialogs.QueueOpenAnswer(FileDialogResult::Chosen(folder.filePath(QStringLiteral("second site.bmp"))));
       editor.OPenPhotoMenu_Click();
     },
     0},
    {"open line data",
     [](InputLineFrm& editor, ScriptedDialogs& dialogs, const QTemporaryDir& folder) {
       dialogs.QueueOpenAnswer(FileDialogResult::Chosen(folder.filePath(QStringLiteral("other lines.dat"))));
       editor.OpenDataMenu_Click();
     },
     6},
    {"load sample photograph 1",
     [](InputLineFrm& editor, ScriptedDialogs&, const QTemporaryDir&) { editor.LoadSamplePhotoMenu_Click(); }, 0},
    {"load sample line data 1",
     [](InputLineFrm& editor, ScriptedDialogs&, const QTemporaryDir&) { editor.LoadSampleDataMenu_Click(); }, 7},
};

class ReplacingLinesTest : public testing::EditorWindowFixture {
 protected:
  void SetUp() override {
    EditorWindowFixture::SetUp();
    // Pictures of the user's own, of odd sizes, and a line-data file to open.
    QImage first(901, 611, QImage::Format_RGB32);
    first.fill(qRgb(190, 200, 205));
    ASSERT_TRUE(first.save(folder.filePath(QStringLiteral("site.bmp"))));
    QImage second(1203, 817, QImage::Format_RGB32);
    second.fill(qRgb(90, 100, 105));
    ASSERT_TRUE(second.save(folder.filePath(QStringLiteral("second site.bmp"))));
    editor->LoadSample2DataMenu_Click();
    ASSERT_TRUE(editor->WriteLineDataFile(folder.filePath(QStringLiteral("other lines.dat"))));
  }

  // The user's own photograph with one traced roof not yet saved.
  void TracedRoofOnOwnPhoto() {
    editor->StopDrawLineMenu_Click();  // what an earlier round traced is given up
    dialogs.QueueOpenAnswer(FileDialogResult::Chosen(folder.filePath(QStringLiteral("site.bmp"))));
    editor->OPenPhotoMenu_Click();
    ASSERT_EQ(state.mSampleShown, 0);
    TraceSquareRoof();
    ASSERT_EQ(state.lines.gEachTopAreaNumber, 1);
    ASSERT_EQ(state.mEditCount, 1);
    state.mDataFileName = "mine.dat";
  }

  // What a command must not change when it stops at the question.
  struct Work {
    int roofs;
    float firstX;
    int edits;
    QString caption;
    QImage photo;
    std::string fileName;
    bool operator==(const Work&) const = default;
  };
  Work WorkNow() const {
    return {state.lines.gEachTopAreaNumber, state.lines.gTopAreaX[0], state.mEditCount, editor->Caption(),
            editor->PhotoPic2.Picture(), state.mDataFileName};
  }
  std::size_t Questions() const {
    std::size_t asked = 0;
    for (const QString& text : dialogs.MessageTexts()) asked += text == kSaveQuestion ? 1 : 0;
    return asked;
  }
};

TEST_F(ReplacingLinesTest, CancelKeepsTheTracedLinesAsTheyWere) {
  for (const Replacing& c : kCommands) {
    SCOPED_TRACE(c.command);
    TracedRoofOnOwnPhoto();
    const Work before = WorkNow();
    const std::size_t asked = Questions();
    dialogs.QueueMessageAnswer(MessageResult::kCancel);
    c.run(*editor, dialogs, folder);
    EXPECT_EQ(Questions(), asked + 1);
    EXPECT_TRUE(WorkNow() == before) << "the command changed the work";
    EXPECT_TRUE(dialogs.SaveRequests().empty());
    EXPECT_EQ(state.mSampleShown, 0);  // the next close still asks
  }
}

TEST_F(ReplacingLinesTest, OkSavesFirstAndASaveThatDoesNotHappenKeepsTheLines) {
  for (const Replacing& c : kCommands) {
    SCOPED_TRACE(c.command);
    TracedRoofOnOwnPhoto();
    const Work before = WorkNow();
    // OK, then the save dialog cancelled: nothing written, nothing replaced.
    dialogs.QueueMessageAnswer(MessageResult::kOk);
    c.run(*editor, dialogs, folder);
    EXPECT_EQ(state.lines.gEachTopAreaNumber, before.roofs);
    EXPECT_EQ(state.mEditCount, before.edits);
    EXPECT_EQ(editor->PhotoPic2.Picture(), before.photo);

    // OK and saved: the traced roof is in the file, then the command goes on.
    const QString saved = folder.filePath(QStringLiteral("saved ") + QString::fromLatin1(c.command) + ".dat");
    dialogs.QueueMessageAnswer(MessageResult::kOk);
    dialogs.QueueSaveAnswer(FileDialogResult::Chosen(saved));
    const std::size_t asked = Questions();
    c.run(*editor, dialogs, folder);
    EXPECT_EQ(Questions(), asked + 1);
    const std::optional<LineDataRead> read = ReadLineDataFile(saved.toStdString());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->roofs.size(), 1u);
    EXPECT_EQ(state.lines.gEachTopAreaNumber, c.roofsAfter);
    EXPECT_EQ(state.mEditCount, 0);
  }
}

TEST_F(ReplacingLinesTest, WithoutUnsavedEditsNothingIsAsked) {
  for (const Replacing& c : kCommands) {
    SCOPED_TRACE(c.command);
    TracedRoofOnOwnPhoto();
    dialogs.QueueSaveAnswer(
        FileDialogResult::Chosen(folder.filePath(QStringLiteral("kept ") + QString::fromLatin1(c.command) + ".dat")));
    editor->SaveDataMenu_Click();
    ASSERT_EQ(state.mEditCount, 0);
    const std::size_t asked = Questions();
    c.run(*editor, dialogs, folder);
    EXPECT_EQ(Questions(), asked);
    EXPECT_EQ(state.lines.gEachTopAreaNumber, c.roofsAfter);
  }
  // Edits traced over a built-in sample are not the user's: no question either.
  editor->LoadSamplePhotoMenu_Click();
  TraceSquareRoof();
  const std::size_t asked = Questions();
  editor->LoadSample2PhotoMenu_Click();
  EXPECT_EQ(Questions(), asked);
  EXPECT_EQ(state.lines.gEachTopAreaNumber, 0);
}

}  // namespace
}  // namespace umbrane
