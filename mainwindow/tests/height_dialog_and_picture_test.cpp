// The height dialog, the picture save and the print, on the real window.
#include <QKeyEvent>
#include <QApplication>
#include <QtEndian>

#include "building_table_fixtures.h"
#include "core/testing/file_kind.h"
#include "core/testing/unwritten_pipe.h"
#include "edited_window_fixture.h"
#include "mainwindow/main_window_controls.h"
#include "mainwindow/main_window_layout.h"
#include "mainwindow/program_state.h"
#include "mainwindow/set_building_height_frm.h"
#include "platform/canvas.h"
#include "platform/label.h"
#include "platform/ss_command.h"
#include "platform/text_box.h"
#include "platform/units.h"

namespace umbrane {
namespace {

using testing::AppendBuilding;

// Finds the height dialog among the main window's children and sets up the sample project with one
// building selected.
class HeightDialogTest : public EditedWindowTest {
 protected:
  SetBuildingHeightFrm* Dialog() {
    // Looked up by object name, so the result is null until the dialog has first been opened. A
    // closed dialog is still found, only hidden, which lets the tests read it after OK. The cast
    // is unchecked and relies on that name belonging to this class alone.
    return static_cast<SetBuildingHeightFrm*>(window().findChild<Form*>("SetBuildingHeightFrm"));
  }
  void OpenSampleWithSelection(int building) {
    Open();
    window().ReadSampleDataMemu_Click();
    // Sets the zero-based building index directly, with no click on the plan.
    window().pActiveBuildingNum = static_cast<std::int16_t>(building);
  }
};

TEST_F(HeightDialogTest, OpensOnlyWithASelectionAndShowsItsHeight) {
  Open();
  window().SetBuildingHeightMenu_Click();
  // Without a selection the dialog is not even created, let alone shown.
  EXPECT_EQ(Dialog(), nullptr);
  window().ReadSampleDataMemu_Click();
  window().pActiveBuildingNum = 0;
  window().SetBuildingHeightMenu_Click();
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(Dialog()->isVisible());
  EXPECT_EQ(Dialog()->HeightTxt->Text(), "26.4");
  EXPECT_EQ(Dialog()->windowTitle(), "高さ入力");
  // The mode is -1 while the dialog is open and returns to 0 after OK or a close.
  EXPECT_EQ(gHeightDialogMode, -1);
  // Placed and laid out as designed, in twips.
  EXPECT_EQ(Dialog()->pos(), QPoint(TwipsToPixels(4000), TwipsToPixels(2000)));
  // At 96 dpi a pixel is 15 twips, which makes this 219 by 35 pixels.
  EXPECT_EQ(Dialog()->size(), QSize(TwipsToPixels(3285), TwipsToPixels(525)));
  EXPECT_EQ(Dialog()->OKCmd->geometry(), QRect(148, 4, 57, 25));
  EXPECT_EQ(Dialog()->Label2->Caption(), "ｍ");
}

TEST_F(HeightDialogTest, OkStoresTheTypedHeightAndCountsTheEdit) {
  OpenSampleWithSelection(0);
  window().SetBuildingHeightMenu_Click();
  // The number at the start counts and the unit typed after it is ignored, so 31 is stored.
  Dialog()->HeightTxt->SetText("31m");
  Dialog()->OKCmd->click();
  EXPECT_EQ(buildings().gFlatTopHeight[0], 31.0f);
  EXPECT_FALSE(Dialog()->isVisible());
  EXPECT_EQ(gHeightDialogMode, 0);
  // Loading the sample and opening the dialog count no edit, so the 1 comes from OK alone.
  EXPECT_EQ(window().mPlanEditCount, 1);
}

TEST_F(HeightDialogTest, EnterConfirmsAndOkActsOnTheSelectionOfThatMoment) {
  OpenSampleWithSelection(0);
  window().SetBuildingHeightMenu_Click();
  window().pActiveBuildingNum = 2;  // another building selected while the dialog is open
  Dialog()->HeightTxt->SetText("12.5");
  // The key goes to the text box, where the user is typing, not to the dialog.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(Dialog()->HeightTxt, &enter);
  EXPECT_EQ(buildings().gFlatTopHeight[2], 12.5f);
  // Building 0 was the one selected at opening; it must keep its height although the dialog was
  // opened for it.
  EXPECT_EQ(buildings().gFlatTopHeight[0], 26.4f);
}

TEST_F(HeightDialogTest, NothingIsStoredWithoutSelectionOrForAnImpossibleHeight) {
  OpenSampleWithSelection(1);
  window().SetBuildingHeightMenu_Click();
  // The selection is dropped while the dialog is open: OK still closes it, but the 40 goes
  // nowhere.
  window().pActiveBuildingNum = -1;
  Dialog()->HeightTxt->SetText("40");
  Dialog()->OKCmd->click();
  EXPECT_FALSE(Dialog()->isVisible());
  window().pActiveBuildingNum = 1;
  window().SetBuildingHeightMenu_Click();
  // A well-formed number, but far above the largest float, about 3.4e38, and the heights are
  // floats.
  Dialog()->HeightTxt->SetText("1e99");
  Dialog()->OKCmd->click();
  // One check for both attempts: neither the 40 nor the overflowing value may have reached
  // building 1.
  EXPECT_EQ(buildings().gFlatTopHeight[1], 27.3f);
  EXPECT_EQ(window().mPlanEditCount, 0);
}

TEST_F(HeightDialogTest, TitleBarCloseKeepsTheHeightAndReopeningShowsItAgain) {
  OpenSampleWithSelection(4);
  window().SetBuildingHeightMenu_Click();
  Dialog()->HeightTxt->SetText("99");
  Dialog()->close();
  EXPECT_EQ(gHeightDialogMode, 0);
  EXPECT_EQ(buildings().gFlatTopHeight[4], 26.9f);
  window().SetBuildingHeightMenu_Click();
  // The abandoned 99 is gone because reopening reads the height from the table again.
  EXPECT_EQ(Dialog()->HeightTxt->Text(), "26.9");
  // Differs from the stored 26.9, so a second opening that refilled the box would show.
  Dialog()->HeightTxt->SetText("50");
  window().SetBuildingHeightMenu_Click();  // already open: only brought to the front
  EXPECT_EQ(Dialog()->HeightTxt->Text(), "50");
}

// ---------------------------------------------------------------------------------------
// Picture save and print

std::uint32_t Le32(const QByteArray& bytes, int at) {
  // Reads at any byte offset, aligned or not, which the header fields at 2, 10, 18 and 22 need. It
  // does not check the length: the caller must know that four bytes follow.
  return qFromLittleEndian<std::uint32_t>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
}

using PlanPictureTest = EditedWindowTest;

TEST_F(PlanPictureTest, PlanViewIsSavedAsA24BitBmp) {
  Open();
  window().ReadSampleDataMemu_Click();
  SavePlanPictureAs("plan");  // typed without an extension
  const QByteArray bmp = Bytes("plan.bmp");
  const QImage& plan = window().Plan().Image();
  // The 14-byte file header and the 40-byte info header make 54 bytes; the test stops here if they
  // are not all there, before the fields are read.
  ASSERT_GE(bmp.size(), 54);
  EXPECT_EQ(bmp.left(2), "BM");
  EXPECT_EQ(Le32(bmp, 2), static_cast<std::uint32_t>(bmp.size()));
  EXPECT_EQ(Le32(bmp, 10), 54u);
  EXPECT_EQ(static_cast<int>(Le32(bmp, 18)), plan.width());
  // A positive height in a BMP means that the rows run from the bottom up, which the pixel checks
  // below rely on.
  EXPECT_EQ(static_cast<int>(Le32(bmp, 22)), plan.height());
  EXPECT_EQ(bmp[28], 24);
  // The bottom row comes first: its first pixel, in blue, green, red order.
  const QRgb bottomLeft = plan.pixel(0, plan.height() - 1);
  EXPECT_EQ(static_cast<uchar>(bmp[54]), qBlue(bottomLeft));
  EXPECT_EQ(static_cast<uchar>(bmp[55]), qGreen(bottomLeft));
  EXPECT_EQ(static_cast<uchar>(bmp[56]), qRed(bottomLeft));
  ASSERT_EQ(dialogs_->SaveRequests().size(), 1u);
  // The name the dialog proposed, not the one answered.
  EXPECT_EQ(dialogs_->SaveRequests()[0].fileName, "Picture1.bmp");
  // No overwrite question either, since plan.bmp did not exist yet.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PlanPictureTest, ExistingPictureIsReplacedOnlyAfterOk) {
  Open();
  // A fatal failure inside a helper ends only the helper; the wrapper ends the test too.
  ASSERT_NO_FATAL_FAILURE(Write("Picture1.bmp", "old"));
  dialogs_->QueueMessageAnswer(MessageResult::kCancel);
  SavePlanPictureAs("Picture1.bmp");
  EXPECT_EQ(Bytes("Picture1.bmp"), "old");
  dialogs_->QueueMessageAnswer(MessageResult::kOk);
  SavePlanPictureAs("Picture1.bmp");
  EXPECT_EQ(Bytes("Picture1.bmp").left(2), "BM");
  // The list grows over the whole test, so it holds one question for each of the two saves.
  EXPECT_EQ(Messages(), (std::vector<QString>{"既存ファイルに上書きしますか？", "既存ファイルに上書きしますか？"}));

  window().SaveDisplayPicCmd_Click();  // cancelled dialog: nothing at all
  EXPECT_EQ(Messages().size(), 2u);
}

// A picture saved under the name of a named pipe fails, saying that the name is no regular
// file, and the pipe stays a pipe.
TEST_F(PlanPictureTest, APictureSavedOntoAPipeSaysWhyItWasNotSaved) {
  umbrane::testing::UnwrittenPipe pipe(FolderPath("pipe.bmp").toStdString());
  ASSERT_TRUE(pipe.Made());
  Open();
  dialogs_->QueueMessageAnswer(MessageResult::kOk);  // the name exists: overwrite it
  SavePlanPictureAs("pipe.bmp");
  EXPECT_EQ(Messages(), (std::vector<QString>{"既存ファイルに上書きしますか？",
                                              "保存できませんでした。\n通常のファイルではありません。"}));
  // A save that put a new file in place of the name would leave a regular file here.
  EXPECT_EQ(umbrane::testing::KindOf(FolderPath("pipe.bmp").toStdString()), "named pipe");
}

TEST_F(PlanPictureTest, PrintGoesToThePrinterChosenAndACancelPrintsNothing) {
  Open();
  // With no printer answer queued the dialog counts as cancelled, yet the request is still
  // recorded.
  window().PrintDisplayCmd_Click();
  EXPECT_EQ(dialogs_->PrinterRequests(), 1);
  // The file name sends the print to a PDF that the test can read back.
  dialogs_->QueuePrinterAnswer(true, FolderPath("window.pdf"));
  window().PrintDisplayCmd_Click();
  const QByteArray pdf = Bytes("window.pdf");
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  // The page carries the client area at its own size, without the menu bar.
  EXPECT_TRUE(pdf.contains(QByteArray("/Width ") + QByteArray::number(main_window_layout::kClientWidth)));
  // The image's size stands as plain text in the PDF even where the pixel data is compressed, so a
  // byte search finds it.
  EXPECT_TRUE(pdf.contains(QByteArray("/Height ") + QByteArray::number(main_window_layout::kClientHeight)));
  // Whatever pointer the print shows while it works, the default one must be back afterwards.
  EXPECT_EQ(window().Pointer.Kind(), MousePointer::kDefault);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace umbrane
