// The building-line editor on the real window, opened from the main window's menu in a
// scratch application folder, driven through menu entries, scripted dialogs, key strokes
// and mouse events.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>

#include "core/computation_busy.h"
#include "core/program_flags.h"
#include "core/testing/building_table_builder.h"
#include "core/testing/file_kind.h"
#include "core/testing/hang_guard.h"
#include "core/testing/scratch_node.h"
#include "core/testing/skipped_case.h"
#include "core/testing/unwritten_pipe.h"
#include "datafiles/line_data_file.h"
#include "lineeditor/change_height_frm.h"
#include "lineeditor/input_line_frm.h"
#include "lineeditor/tests/opened_editor_fixture.h"
#include "obliqueedit/geometry/flat_zoom_table.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"
#include "platform/colors.h"
#include "platform/command_button.h"
#include "platform/container_units.h"
#include "platform/image_control.h"
#include "platform/label.h"
#include "platform/menus.h"
#include "platform/picture_box.h"
#include "platform/process_end.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"
#include "results/manual/manual_viewer_frm.h"

namespace umbrane {
namespace {

const QString kSaveQuestion = QStringLiteral("変更を保存しますか？");
const testing::Outline kMainSquare = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, -10}};

// Typing into a box as a user does: it takes the focus, then the keys arrive one by one.
void Type(TextBox* box, const QString& text) {
  QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(box, &focus);
  box->selectAll();
  QTest::keyClicks(box, text);
}

void PressEnter(TextBox* box) { QTest::keyClick(box, Qt::Key_Return); }

float NorthAngle() { return TheObliqueViewState().geometry.gNorthAngle; }

class LineEditorWindowTest : public OpenedEditorTest {
 protected:
  void SetUp() override {
    OpenedEditorTest::SetUp();
    testing::AppendBuilding(buildings(), kMainSquare, 30.0f);
  }

  // The marker's reference point in dial units.
  static QPointF MarkerReference(InputLineFrm& editor) {
    return {ReferenceX(editor.MarkerPlacement()), ReferenceY(editor.MarkerPlacement())};
  }

  // The height dialog opened from the flat view for roof `roof`.
  static ChangeHeightFrm* HeightDialogFor(InputLineFrm& editor, int roof) {
    Choose(editor.DispFlatMapMenu);
    State().pActiveTopArea = static_cast<std::int16_t>(roof);
    Choose(editor.ChangeBillHeightMenu);
    return editor.findChild<ChangeHeightFrm*>();
  }

  void SendToMarker(InputLineFrm& editor, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, editor.PointImg->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(editor.PointImg, &event);
  }
};

// ---- opening and the designed contents

TEST_F(LineEditorWindowTest, OpensOwnedByTheMainWindowWithItsDesignedContentsAndLeavesTheMainBuildings) {
  InputLineFrm& editor = OpenEditor();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_EQ(editor.parentWidget(), &window());
  EXPECT_EQ(editor.pos(), QPoint(0, 0));
  EXPECT_EQ(editor.Caption(), QStringLiteral("InputLine"));
  EXPECT_EQ(editor.AzimusTxt->Text(), QStringLiteral("0"));
  EXPECT_EQ(editor.SlopeOrFlatRbn[0]->Value(), kRibbonDown);
  EXPECT_EQ(State().mViewMode, kSlopeView);
  EXPECT_FALSE(editor.Remove1TopAreaMenu->Enabled());
  EXPECT_NEAR(MarkerReference(editor).x(), 0.0, 1e-9);  // the top of the dial
  EXPECT_NEAR(MarkerReference(editor).y(), 90.0, 1e-9);
  // The editor traces into its own tables: the main window keeps its building.
  EXPECT_EQ(buildings().gEachTopAreaNumber, 1);
  EXPECT_EQ(editor.BasePic->geometry().size(), QSize(785, 657));
  EXPECT_EQ(editor.BasePic->canvas().PixelWidth(), 781);
}

TEST_F(LineEditorWindowTest, ReopeningRestoresTheDesignedContentsWithoutMirroringAKeptFocus) {
  InputLineFrm& editor = EditorWithSample(1);
  Type(editor.VerHeightmTxt, QStringLiteral("600"));  // the metre boxes have the focus now
  editor.close();                                    // a sample is shown: no question
  ASSERT_FALSE(editor.IsLoaded());

  OpenEditor();
  EXPECT_EQ(editor.Caption(), QStringLiteral("InputLine"));
  for (TextBox* box : {editor.VerHeightmTxt, editor.VerHeightTxt, editor.IncliHeightmTxt, editor.IncliHeightTxt}) {
    EXPECT_EQ(box->Text(), QString()) << box->objectName().toStdString();
  }
  EXPECT_EQ(State().mHeightFocus, kMetreBoxes);
  EXPECT_TRUE(editor.PhotoPic->canvas().Picture().isNull());
  EXPECT_TRUE(Messages().empty());
}

// The window object and the editor state outlive a close: whatever mode, ribbon, pointer and
// photo button the last opening ended with, the next one starts as designed.
TEST_F(LineEditorWindowTest, EveryOpeningStartsInModeZeroUnderTheArrowWithThePhotoButtonAsDesigned) {
  struct Case {
    const char* leftIn;
    std::function<void(InputLineFrm&)> leave;
  };
  const Case cases[] = {
      {"the one-click mode with the photograph hidden",
       [](InputLineFrm& editor) {
         editor.InputModeRbn[7]->SetValue(kRibbonDown);
         ASSERT_EQ(State().mInputMode, 7);
         editor.ClearPhotoCmd->click();
         ASSERT_EQ(editor.ClearPhotoCmd->Caption(), QStringLiteral("戻す"));
       }},
      {"the flat view's move mode",
       [](InputLineFrm& editor) {
         editor.SlopeOrFlatRbn[1]->SetValue(kRibbonDown);
         editor.InputModeRbn[4]->SetValue(kRibbonDown);
         ASSERT_EQ(State().mViewMode, kFlatView);
         ASSERT_EQ(State().mInputMode, 4);
       }},
      {"an outline being drawn",
       [](InputLineFrm& editor) {
         editor.InputModeRbn[2]->SetValue(kRibbonDown);
         editor.PhotoPic->MouseDown(kLeftButton, 0, 10, 10);
         ASSERT_EQ(State().mOutline.mLineCount, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftIn);
    InputLineFrm& editor = EditorWithSample(1);
    c.leave(editor);
    editor.close();  // a sample is shown: no question
    ASSERT_FALSE(editor.IsLoaded());

    OpenEditor();
    EXPECT_EQ(State().mInputMode, 0);
    EXPECT_EQ(State().mOutline.mLineCount, 0);
    for (int ribbon = 0; ribbon <= 7; ++ribbon) EXPECT_EQ(editor.InputModeRbn[ribbon]->Value(), kRibbonUp) << ribbon;
    EXPECT_EQ(editor.Pointer.Kind(), MousePointer::kDefault);
    EXPECT_EQ(editor.PhotoPic->Pointer.Kind(), MousePointer::kDefault);
    EXPECT_EQ(editor.ClearPhotoCmd->Caption(), QStringLiteral("画像消去"));
    EXPECT_EQ(State().mViewMode, kSlopeView);
    EXPECT_EQ(editor.VerHeightTxt->Text(), QString());
    // A press acts where the arrow points, and a double-click only selects.
    editor.PhotoPic->MouseDown(kLeftButton, 0, 25, -15);
    editor.PhotoPic->MouseUp(kLeftButton, 0, 25, -15);
    EXPECT_FLOAT_EQ(State().mLastX, 25.0f);
    EXPECT_FLOAT_EQ(State().mLastY, -15.0f);
    editor.PhotoPic->DblClick();
    EXPECT_EQ(State().lines.gEachTopAreaNumber, 0);
    EXPECT_TRUE(Messages().empty());
  }
}

// Entries of a menu as captions, "-" for a separator, submenus in brackets.
QString MenuOutline(const QMenu& menu) {
  QStringList parts;
  for (const QAction* action : menu.actions()) {
    if (action->isSeparator()) {
      parts << QStringLiteral("-");
    } else if (action->menu() != nullptr) {
      parts << action->text() + QStringLiteral("[") + MenuOutline(*action->menu()) + QStringLiteral("]");
    } else {
      parts << action->text();
    }
  }
  return parts.join(QLatin1Char(' '));
}

TEST_F(LineEditorWindowTest, MenusHaveTheirEntriesSeparatorsAndMnemonics) {
  InputLineFrm& editor = OpenEditor();
  EXPECT_EQ(MenuOutline(*editor.OpenFileMenu),
            QStringLiteral("- 画像ファイル読込み(&P) - サンプル画像[- サンプル画像1読込み - サンプル画像2読込み -] - "
                           "データ読込み(&D) - サンプルデータ[- サンプルデータ1読込み - サンプルデータ2読込み -] - "
                           "データ保存(&S) -"));
  EXPECT_EQ(MenuOutline(*editor.EditPhotoLineMenu),
            QStringLiteral("- 傾斜図表示 - 平面図表示 - 中止 - 選択(&S) 拡大縮小(&Z) 屋上ライン(&T) 側壁ライン(&W) "
                           "移動(&M) 追加(&A) 削除(&D) - 建物高さ変更 - 1屋根削除(&R) -"));
  QStringList bar;
  for (const QAction* action : editor.MenuBar->actions()) bar << action->text();
  EXPECT_EQ(bar, (QStringList{QStringLiteral("ファイル(&F)"), QStringLiteral("編集(&E)"), QStringLiteral("ヘルプ(&H)")}));
  EXPECT_EQ(editor.HelpMenu->Action()->menu(), nullptr);

  // "ヘルプ(&H)" opens the editor's manual, owned by the editor; again, only to the front.
  Choose(editor.HelpMenu);
  Choose(editor.HelpMenu);
  const QList<Manual4Frm*> manuals = editor.findChildren<Manual4Frm*>();
  ASSERT_EQ(manuals.size(), 1);
  EXPECT_TRUE(manuals.front()->isVisible());
}

// ---- the close button's hand-over

TEST_F(LineEditorWindowTest, CloseHandsTheFlatPlanTurnedToNorthToTheMainWindow) {
  InputLineFrm& editor = EditorWithSample(2);
  Type(editor.AzimusTxt, QStringLiteral("90"));
  PressEnter(editor.AzimusTxt);
  window().pActiveBuildingNum = 0;
  window().mSampleLoaded = -1;
  editor.CloseCmd->click();

  EXPECT_TRUE(Messages().empty());  // a sample is shown: no save question
  EXPECT_FALSE(editor.IsLoaded());
  const BuildingTable& lines = State().lines;
  ASSERT_EQ(buildings().gEachTopAreaNumber, 6);
  ASSERT_EQ(buildings().gTopAreaPointTotalNumber, lines.gTopAreaPointTotalNumber);
  for (int slot = 0; slot < lines.gTopAreaPointTotalNumber; ++slot) {
    // A quarter turn counter-clockwise: image right becomes north.
    EXPECT_NEAR(buildings().gGoogleBillTopAreaX[slot], -lines.gFlatTopAreaY[slot], 1e-3) << slot;
    EXPECT_NEAR(buildings().gGoogleBillTopAreaY[slot], lines.gFlatTopAreaX[slot], 1e-3) << slot;
  }
  EXPECT_FLOAT_EQ(buildings().gFlatTopHeight[0], lines.gFlatTopHeight[0]);
  EXPECT_EQ(window().pActiveBuildingNum, -1);
  EXPECT_EQ(window().mSampleLoaded, 0);
  EXPECT_GT(window().mPlanEditCount, 0);
  EXPECT_EQ(gTempLineDataReady, -1);
  EXPECT_FALSE(Bytes("Sample1/TempData1.dat").isEmpty());
}

TEST_F(LineEditorWindowTest, TheFlatZoomStepCarriesOverToTheMainView) {
  struct Case {
    std::int16_t flatStep;
    int mainStep;
  };
  for (const Case c : {Case{14, 4}, Case{40, 30}, Case{5, 0}}) {
    InputLineFrm& editor = EditorWithSample(1);
    Choose(editor.DispFlatMapMenu);
    TheFlatZoom().gFlatScaleNum = c.flatStep;
    editor.CloseCmd->click();
    EXPECT_EQ(model_->view.gScaleFacterNum, c.mainStep) << c.flatStep;
    EXPECT_FLOAT_EQ(model_->view.gDisplayScaleRate, model_->zoom.gDisplayScaleTable[c.mainStep]) << c.flatStep;
  }
}

TEST_F(LineEditorWindowTest, ARefusedAltitudeCheckKeepsTheEditorOpenWithItsRoofs) {
  InputLineFrm& editor = OpenEditor();
  Choose(editor.LoadSampleDataMenu);
  editor.VerHeightTxt->SetText(QString());
  editor.IncliHeightTxt->SetText(QString());
  editor.CloseCmd->click();
  EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("平面視と傾斜視の画像高度が設定されていません。")});
  EXPECT_TRUE(editor.IsLoaded());
  EXPECT_EQ(buildings().gEachTopAreaNumber, 1);
}

TEST_F(LineEditorWindowTest, CloseAfterEditsAsksAndOkSavesInsteadOfHandingOver) {
  InputLineFrm& editor = EditorWithSample(1);
  State().mSampleShown = 0;
  State().mEditCount = 3;
  dialogs_->QueueMessageAnswer(MessageResult::kOk);
  editor.CloseCmd->click();  // the save dialog is cancelled
  EXPECT_EQ(Messages(), std::vector<QString>{kSaveQuestion});
  EXPECT_EQ(dialogs_->SaveRequests().size(), 1u);
  EXPECT_TRUE(editor.IsLoaded());
  EXPECT_EQ(State().mEditCount, 3);  // a cancelled save keeps the work unsaved
  EXPECT_EQ(buildings().gEachTopAreaNumber, 1);

  dialogs_->QueueMessageAnswer(MessageResult::kCancel);
  editor.CloseCmd->click();
  EXPECT_FALSE(editor.IsLoaded());
  EXPECT_EQ(buildings().gEachTopAreaNumber, 7);
}

TEST_F(LineEditorWindowTest, ATitleBarCloseHandsNothingOver) {
  InputLineFrm& editor = EditorWithSample(1);
  State().mSampleShown = 0;
  State().mEditCount = 1;
  gTempLineDataReady = -1;
  dialogs_->QueueMessageAnswer(MessageResult::kOk);  // save, stay open
  editor.close();
  EXPECT_TRUE(editor.IsLoaded());
  dialogs_->QueueMessageAnswer(MessageResult::kCancel);
  editor.close();
  EXPECT_FALSE(editor.IsLoaded());
  EXPECT_EQ(gTempLineDataReady, 0);
  EXPECT_EQ(buildings().gEachTopAreaNumber, 1);
  EXPECT_FLOAT_EQ(buildings().gGoogleBillTopAreaX[1], 10.0f);
}

TEST_F(LineEditorWindowTest, AHandOverWaitsForARunningComputationAndATitleBarCloseCancelsIt) {
  InputLineFrm& editor = EditorWithSample(1);
  {
    ComputationBusyScope busy;
    editor.CloseCmd->click();
    editor.CloseCmd->click();  // one wait at a time
    EXPECT_TRUE(editor.IsLoaded());
  }
  EXPECT_EQ(buildings().gEachTopAreaNumber, 1);
  // The hand-over comes with the retry after the computation: on a loaded machine, later.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !editor.IsLoaded(); }, testing::kHangGuardMilliseconds));
  EXPECT_EQ(buildings().gEachTopAreaNumber, 7);

  EditorWithSample(2);
  {
    ComputationBusyScope busy;
    editor.CloseCmd->click();
    editor.close();
  }
  QTest::qWait(1300);
  EXPECT_EQ(buildings().gEachTopAreaNumber, 7);  // still set 1's roofs
}

TEST_F(LineEditorWindowTest, ClosingTheProgramAsksAboutUnsavedEditorLinesFirst) {
  InputLineFrm& editor = EditorWithSample(1);
  State().mSampleShown = 0;
  State().mEditCount = 2;
  dialogs_->QueueMessageAnswer(MessageResult::kOk);
  window().close();
  EXPECT_EQ(Messages(), std::vector<QString>{kSaveQuestion});
  EXPECT_EQ(dialogs_->SaveRequests().size(), 1u);
  EXPECT_FALSE(IsProcessEnding());
  EXPECT_TRUE(editor.IsLoaded());

  dialogs_->QueueMessageAnswer(MessageResult::kCancel);
  window().close();  // on to the main window's own question, which finds no plan edits
  EXPECT_TRUE(IsProcessEnding());
}

// ---- views and menus

TEST_F(LineEditorWindowTest, TheViewSwitchSetsEntriesSelectionAndTheFlatFrame) {
  InputLineFrm& editor = EditorWithSample(1);
  State().pActiveTopArea = 2;
  Choose(editor.DispFlatMapMenu);
  EXPECT_EQ(State().mViewMode, kFlatView);
  EXPECT_EQ(State().pActiveTopArea, -1);
  EXPECT_TRUE(editor.InputModeMenu[1]->Enabled());
  EXPECT_FALSE(editor.InputModeMenu[2]->Enabled());
  EXPECT_FALSE(editor.InputModeRbn[6]->isEnabled());
  EXPECT_FALSE(editor.ChangeBillHeightMenu->Enabled());
  EXPECT_TRUE(editor.DispFlatMapMenu->Checked());
  EXPECT_TRUE(editor.PhotoPic->canvas().Picture().isNull());
  EXPECT_EQ(editor.PhotoPic->canvas().PixelWidth(), 785);
  EXPECT_DOUBLE_EQ(editor.PhotoPic->canvas().ScaleLeft(), -380);
  EXPECT_DOUBLE_EQ(editor.PhotoPic->canvas().ScaleWidth(), 781);
  EXPECT_FALSE(editor.PhotoPic2.Picture().isNull());  // the twin keeps the photograph

  State().pActiveTopArea = 2;
  Choose(editor.DispSlopeMapMenu);
  EXPECT_EQ(State().mViewMode, kSlopeView);
  EXPECT_EQ(State().pActiveTopArea, -1);
  EXPECT_FALSE(editor.InputModeMenu[1]->Enabled());
  EXPECT_TRUE(editor.InputModeMenu[2]->Enabled());
  EXPECT_EQ(editor.PhotoPic->canvas().PixelWidth(), 785);

  // Pressed again from code while it is down, the slope ribbon still runs the switch.
  State().pActiveTopArea = 3;
  editor.PressViewRibbon(0);
  EXPECT_EQ(State().pActiveTopArea, -1);
}

TEST_F(LineEditorWindowTest, TheFlatViewNeedsTheImageAltitudes) {
  InputLineFrm& editor = OpenEditor();
  Choose(editor.DispFlatMapMenu);
  EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("平面視と傾斜視の画像高度が設定されていません。")});
  EXPECT_EQ(State().mViewMode, kSlopeView);
  EXPECT_NE(editor.SlopeOrFlatRbn[1]->Value(), kRibbonDown);
  // The menu's input modes skip the check.
  Choose(editor.InputModeMenu[2]);
  EXPECT_EQ(State().mInputMode, 2);
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(LineEditorWindowTest, InputModeEntriesSetThePointerAndAMissingPointerFileOnlyTheMode) {
  InputLineFrm& editor = OpenEditor();
  Choose(editor.InputModeMenu[2]);
  EXPECT_EQ(editor.Pointer.Kind(), MousePointer::kCustom);
  EXPECT_EQ(editor.PhotoPic->Pointer.Kind(), MousePointer::kCustom);
  Choose(editor.StopDrawLineMenu);
  EXPECT_EQ(editor.Pointer.Kind(), MousePointer::kDefault);
  EXPECT_EQ(State().mInputMode, 0);

  ASSERT_TRUE(QFile::remove(FolderPath("ico/BluePen.ICO")));
  Choose(editor.InputModeMenu[3]);
  EXPECT_EQ(State().mInputMode, 3);
  EXPECT_EQ(editor.Pointer.Kind(), MousePointer::kDefault);
}

TEST_F(LineEditorWindowTest, TheHeightDialogStoresForTheRoofSelectedAtOk) {
  InputLineFrm& editor = EditorWithSample(1);
  Choose(editor.DispFlatMapMenu);
  State().pActiveTopArea = 2;
  const std::int16_t edits = State().mEditCount;
  Choose(editor.ChangeBillHeightMenu);
  auto* dialog = editor.findChild<ChangeHeightFrm*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->HeightTxt->Text(),
            QString::number(static_cast<double>(State().lines.gFlatTopHeight[2]), 'f', 1));
  dialog->HeightTxt->SetText(QStringLiteral("25"));
  dialog->OKCmd->click();
  EXPECT_FLOAT_EQ(State().lines.gFlatTopHeight[2], 25.0f);
  EXPECT_EQ(State().mEditCount, edits + 1);
  EXPECT_FALSE(dialog->IsLoaded());

  Choose(editor.ChangeBillHeightMenu);
  dialog->HeightTxt->SetText(QStringLiteral("40"));
  State().pActiveTopArea = -1;  // the selection went while the dialog was open
  dialog->OKCmd->click();
  EXPECT_FLOAT_EQ(State().lines.gFlatTopHeight[2], 25.0f);

  // Without a selection the entry opens nothing.
  Choose(editor.ChangeBillHeightMenu);
  EXPECT_FALSE(dialog->IsLoaded());
}

TEST_F(LineEditorWindowTest, TheHeightDialogShowsItsTextsAndOkCaptionInItsColour) {
  ChangeHeightFrm* dialog = HeightDialogFor(EditorWithSample(1), 2);
  ASSERT_NE(dialog, nullptr);
  const QColor colour = ToQColor(0xC00000);
  EXPECT_EQ(dialog->OKCmd->palette().color(QPalette::Active, QPalette::ButtonText), colour);
  EXPECT_EQ(dialog->Label1->palette().color(QPalette::WindowText), colour);
  // The caption is drawn in it: the button's face holds strokes of that blue.
  const QImage face = dialog->OKCmd->grab().toImage();
  int blue = 0;
  for (int y = 0; y < face.height(); ++y) {
    for (int x = 0; x < face.width(); ++x) {
      const QColor pixel = face.pixelColor(x, y);
      if (pixel.blue() > 150 && pixel.red() < 60 && pixel.green() < 60) ++blue;
    }
  }
  EXPECT_GT(blue, 10);
}

// The frame around the working picture keeps its whole border, also where a photograph
// larger than the frame runs past it.
TEST_F(LineEditorWindowTest, ThePhotographsFrameShowsItsWholeBorder) {
  InputLineFrm& editor = EditorWithSample(1);  // 780 x 678: taller than the frame
  PictureBox& frame = *editor.BasePic;
  ASSERT_GT(editor.PhotoPic->height(), frame.canvas().PixelHeight());
  // The same frame with nothing in it, for the border's own pixels.
  auto* empty = new PictureBox(frame.parentWidget(), BoxBorder::kFixedSingle3D);
  empty->setGeometry(frame.geometry());
  // Drawn on a known ground, so that a pixel no one paints compares equal.
  const auto drawn = [](QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    widget.render(&image);
    return image;
  };
  const QImage withPhoto = drawn(frame);
  const QImage bare = drawn(*empty);
  delete empty;
  ASSERT_EQ(withPhoto.size(), bare.size());
  const int border = frame.BorderWidth();
  int differing = 0;
  for (int y = 0; y < withPhoto.height(); ++y) {
    for (int x = 0; x < withPhoto.width(); ++x) {
      const bool onBorder =
          x < border || y < border || x >= withPhoto.width() - border || y >= withPhoto.height() - border;
      if (onBorder && withPhoto.pixel(x, y) != bare.pixel(x, y)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
  // Inside the border the photograph shows.
  EXPECT_NE(withPhoto.pixel(withPhoto.width() / 2, border), bare.pixel(withPhoto.width() / 2, border));
}

TEST_F(LineEditorWindowTest, AHeightGivenAfterGoingBackToThePhotographLeavesItsPictureAlone) {
  InputLineFrm& editor = EditorWithSample(1);
  ChangeHeightFrm* dialog = HeightDialogFor(editor, 2);
  ASSERT_NE(dialog, nullptr);
  // The dialog stays open while the user goes back to the photograph and selects a roof there.
  Choose(editor.DispSlopeMapMenu);
  ASSERT_EQ(State().mViewMode, kSlopeView);
  editor.SelectRoof(3);
  editor.ShowSlopeLineMap(3, 0);
  const QImage slope = editor.PhotoPic->canvas().Image().copy();
  dialog->HeightTxt->SetText(QStringLiteral("25"));
  dialog->OKCmd->click();
  EXPECT_FLOAT_EQ(State().lines.gFlatTopHeight[3], 25.0f);
  EXPECT_EQ(editor.PhotoPic->canvas().Image(), slope);
  EXPECT_EQ(State().pActiveTopArea, 3);
}

// ---- altitudes and the dial

TEST_F(LineEditorWindowTest, AltitudeBoxesMirrorWhileTypedAndRefuseOutOfRange) {
  InputLineFrm& editor = OpenEditor();
  Type(editor.VerHeightmTxt, QStringLiteral("589"));
  EXPECT_EQ(editor.VerHeightTxt->Text(), QStringLiteral("1932"));
  Type(editor.IncliHeightTxt, QStringLiteral("440"));
  EXPECT_EQ(editor.IncliHeightmTxt->Text(), QStringLiteral("134"));

  Type(editor.IncliHeightTxt, QStringLiteral("5001"));
  EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("入力値が適切ではありません")});
  EXPECT_EQ(editor.IncliHeightTxt->Text(), QString());
  EXPECT_EQ(editor.IncliHeightmTxt->Text(), QStringLiteral("0"));
}

TEST_F(LineEditorWindowTest, TypedNorthAnglesMoveTheMarkerOrAreRefused) {
  struct Case {
    const char* typed;
    float angle;
    const char* textAfter;
    double bearing;     // where the marker's reference point ends up
    const char* message;
  };
  const Case cases[] = {
      {"45.5", 45.5f, "45.5", 45.5, nullptr},
      {"360", 360.0f, "360", 0.0, nullptr},
      {"400", 0.0f, "360", 0.0, "設定範囲を超えています。"},
      {"-5", 0.0f, "0", 0.0, "設定範囲を下まわっています。"},
      {"abc", 0.0f, "abc", 0.0, nullptr},
  };
  InputLineFrm& editor = OpenEditor();
  for (const Case& c : cases) {
    TheObliqueViewState().geometry.gNorthAngle = 123.0f;
    const std::size_t before = Messages().size();
    Type(editor.AzimusTxt, QString::fromUtf8(c.typed));
    PressEnter(editor.AzimusTxt);
    EXPECT_FLOAT_EQ(NorthAngle(), c.angle) << c.typed;
    EXPECT_EQ(editor.AzimusTxt->Text(), QString::fromUtf8(c.textAfter)) << c.typed;
    const double radians = c.bearing * M_PI / 180.0;
    EXPECT_NEAR(MarkerReference(editor).x(), 90 * std::sin(radians), 1e-6) << c.typed;
    EXPECT_NEAR(MarkerReference(editor).y(), 90 * std::cos(radians), 1e-6) << c.typed;
    EXPECT_EQ(MessagesSince(before), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.typed;
  }
}

TEST_F(LineEditorWindowTest, ADroppedMarkerSnapsToItsBearingAndTheCentreKeepsTheAngle) {
  InputLineFrm& editor = OpenEditor();
  // Dragged from the top towards the lower right: each move steps 0.3 dial units per
  // pixel of pointer offset from the marker's corner.
  SendToMarker(editor, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
  for (int step = 0; step < 60; ++step) SendToMarker(editor, QEvent::MouseMove, {12, 12}, Qt::LeftButton);
  const QPointF dropped = MarkerReference(editor);
  SendToMarker(editor, QEvent::MouseButtonRelease, {12, 12}, Qt::NoButton);
  const double expected = 90.0 - std::atan(dropped.y() / dropped.x()) * 180.0 / M_PI;
  EXPECT_GT(dropped.x(), 0.0);
  EXPECT_NEAR(NorthAngle(), expected, 1e-3);
  EXPECT_NEAR(std::hypot(MarkerReference(editor).x(), MarkerReference(editor).y()), 90.0, 1e-6);
  EXPECT_EQ(editor.AzimusTxt->Text().toStdString(), std::to_string(std::lround(expected)));

  // A marker dropped with its reference point on the centre has no bearing.
  const float before = NorthAngle();
  editor.PlaceMarker({-10, 10});
  SendToMarker(editor, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
  SendToMarker(editor, QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
  EXPECT_FLOAT_EQ(NorthAngle(), before);
  EXPECT_NEAR(std::hypot(MarkerReference(editor).x(), MarkerReference(editor).y()), 90.0, 1e-6);
}

// Another window taking the mouse in the middle of a marker drag drops the marker there:
// on the ring, with its angle, and the next move without a button leaves it.
TEST_F(LineEditorWindowTest, AMarkerDragWhoseReleaseGoesElsewhereDropsTheMarker) {
  InputLineFrm& editor = OpenEditor();
  SendToMarker(editor, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
  for (int step = 0; step < 60; ++step) SendToMarker(editor, QEvent::MouseMove, {12, 12}, Qt::LeftButton);
  const QPointF dropped = MarkerReference(editor);
  QEvent deactivate(QEvent::WindowDeactivate);
  QApplication::sendEvent(&editor, &deactivate);
  const double expected = 90.0 - std::atan(dropped.y() / dropped.x()) * 180.0 / M_PI;
  EXPECT_NEAR(NorthAngle(), expected, 1e-3);
  EXPECT_NEAR(std::hypot(MarkerReference(editor).x(), MarkerReference(editor).y()), 90.0, 1e-6);
  EXPECT_EQ(editor.AzimusTxt->Text().toStdString(), std::to_string(std::lround(expected)));
  const QPointF snapped = MarkerReference(editor);
  SendToMarker(editor, QEvent::MouseMove, {20, 20}, Qt::NoButton);
  EXPECT_EQ(MarkerReference(editor), snapped);
}

// ---- images

TEST_F(LineEditorWindowTest, OpeningAPictureCentresItWithImageCoordinates) {
  QImage picture(640, 480, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(QDir(folder_.path()).mkdir("my.photos"));
  ASSERT_TRUE(picture.save(FolderPath("my.photos/site.bmp")));
  InputLineFrm& editor = EditorWithSample(1);

  dialogs_->QueueOpenAnswer(FileDialogResult::Chosen(FolderPath("my.photos/site.bmp")));
  Choose(editor.OPenPhotoMenu);
  EXPECT_EQ(editor.Caption(), QStringLiteral("３D写真/site.bmp"));
  EXPECT_EQ(State().lines.gEachTopAreaNumber, 0);
  EXPECT_EQ(State().mSampleShown, 0);
  const UserScale& scale = editor.PhotoPic->canvas().Scaling();
  EXPECT_EQ(scale.ToDeviceX(-320), 0);
  EXPECT_EQ(scale.ToDeviceY(240), 0);
  EXPECT_EQ(scale.ToDeviceX(0), 320);
  EXPECT_EQ(editor.PhotoPlacement().left, (781 - 640) / 2.0);
  EXPECT_EQ(editor.PhotoPlacement().top, (653 - 480) / 2.0);
  ASSERT_FALSE(dialogs_->OpenRequests().empty());
  EXPECT_EQ(dialogs_->OpenRequests().back().filter,
            QStringLiteral("3D画像ファイル (*.jpg)|*.jpg|bmp ファイル (*.bmp)|*.bmp|"));
}

TEST_F(LineEditorWindowTest, APictureThatCannotBeOpenedChangesNothing) {
  Write("bad.jpg", "not a picture");
  QImage picture(8, 8, QImage::Format_RGB32);
  ASSERT_TRUE(picture.save(FolderPath("site.bmp")));
  ASSERT_TRUE(QFile::copy(FolderPath("site.bmp"), FolderPath("site.Jpg")));
  // A picture claiming a side beyond the editor's limit is named too large.
  QByteArray huge = Bytes("site.bmp");
  const qint32 width = 20000;
  huge.replace(18, 4, reinterpret_cast<const char*>(&width), 4);
  Write("huge.bmp", huge);

  InputLineFrm& editor = EditorWithSample(1);
  editor.SetCaption(QStringLiteral("データファイル/lines.dat"));
  for (const char* name : {"bad.jpg", "site.Jpg", "huge.bmp"}) {
    dialogs_->QueueOpenAnswer(FileDialogResult::Chosen(FolderPath(QString::fromLatin1(name))));
    Choose(editor.OPenPhotoMenu);
    EXPECT_EQ(State().lines.gEachTopAreaNumber, 7) << name;
    EXPECT_EQ(editor.Caption(), QStringLiteral("データファイル/lines.dat")) << name;
    EXPECT_EQ(editor.PhotoPic2.Picture().width(), 780) << name;
  }
  // The refused extension is silent; the unreadable and the too large picture say so.
  EXPECT_EQ(Messages(),
            (std::vector<QString>{QStringLiteral("ファイルを読み込めませんでした。"),
                                  QStringLiteral("画像が大きすぎて読み込めません。縦横とも10000ピクセル以下の画像にして下さい。")}));
}

TEST_F(LineEditorWindowTest, SamplePhotographsSetTheAltitudeBoxesInOrder) {
  InputLineFrm& editor = OpenEditor();
  Choose(editor.LoadSample2PhotoMenu);
  EXPECT_EQ(editor.VerHeightmTxt->Text(), QStringLiteral("598"));
  EXPECT_EQ(editor.IncliHeightmTxt->Text(), QStringLiteral("102"));
  EXPECT_EQ(editor.VerHeightTxt->Text(), QStringLiteral("1961"));
  EXPECT_EQ(editor.IncliHeightTxt->Text(), QStringLiteral("334"));
  EXPECT_EQ(editor.PhotoPic2.Picture().size(), QSize(788, 678));
  EXPECT_EQ(State().mSampleShown, -1);
  EXPECT_EQ(editor.Caption(), QStringLiteral("InputLine"));
}

// ---- line-data commands

TEST_F(LineEditorWindowTest, LineDataCommandsKeepUnsavedWorkUnlessSomethingWasWritten) {
  InputLineFrm& editor = EditorWithSample(1);
  State().mSampleShown = 0;
  State().mEditCount = 4;
  Write("old.dat", "old\r\n");

  // A cancelled dialog, a refused name or extension, a refused overwrite and a failed write
  // all leave the work unsaved and the old file as it was.
  Choose(editor.OpenDataMenu);
  dialogs_->QueueSaveAnswer(FileDialogResult::Chosen(FolderPath("LineData10.dat")));
  Choose(editor.SaveDataMenu);
  dialogs_->QueueSaveAnswer(FileDialogResult::Chosen(FolderPath("lines.csv")));
  Choose(editor.SaveDataMenu);
  dialogs_->QueueSaveAnswer(FileDialogResult::Chosen(FolderPath("old.dat")));
  dialogs_->QueueMessageAnswer(MessageResult::kCancel);
  Choose(editor.SaveDataMenu);
  dialogs_->QueueSaveAnswer(FileDialogResult::Chosen(FolderPath("no-such-folder/lines.dat")));
  Choose(editor.SaveDataMenu);
  EXPECT_EQ(State().mEditCount, 4);
  EXPECT_EQ(State().mSampleShown, 0);
  EXPECT_EQ(Bytes("old.dat"), QByteArray("old\r\n"));
  // The failed write says why, in the system's words for a missing folder.
  EXPECT_EQ(Messages(), (std::vector<QString>{QStringLiteral("このデータは保存できません。"),
                                              QStringLiteral("拡張子は dat または txt にして下さい。"),
                                              QStringLiteral("同じファイル名があります上書きしますか？"),
                                              QStringLiteral("保存できませんでした。\n") +
                                                  QString::fromLocal8Bit(std::strerror(ENOENT))}));

  // A name without an extension is saved as line data.
  dialogs_->QueueSaveAnswer(FileDialogResult::Chosen(FolderPath("lines")));
  Choose(editor.SaveDataMenu);
  EXPECT_EQ(State().mEditCount, 0);
  const std::optional<LineDataRead> saved = ReadLineDataFile(FolderPath("lines.dat").toStdString());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->roofs.size(), 7u);
  // Saved from the flat view: 785 x 657, placed where sample photograph 1 was centred.
  EXPECT_EQ(saved->photoBox, (PhotoBoxPlacement{657, 785, -13, 1}));
}

// A chosen name that holds a named pipe or a device node, itself or through a symbolic
// link, is no place for line data: the save fails, saying that it is no regular file, the
// node and the link stay what they were, and the lines stay unsaved.
TEST_F(LineEditorWindowTest, ASaveOntoAPipeOrADeviceNodeFailsAndLeavesItAsItWas) {
  const std::string folder = folder_.path().toStdString() + "/";
  testing::UnwrittenPipe pipe(folder + "pipe.dat");
  ASSERT_TRUE(pipe.Made());
  testing::ScratchDevice device(folder + "null.dat", testing::ScratchDevice::kNull);
  ASSERT_EQ(symlink("pipe.dat", (folder + "to-pipe.dat").c_str()), 0);
  ASSERT_EQ(symlink("null.dat", (folder + "to-null.dat").c_str()), 0);
  struct Case {
    const char* chosen;
    const char* node;  // the chosen name itself, or where its link points
    const char* kind;
  };
  const Case cases[] = {
      {"pipe.dat", "pipe.dat", "named pipe"},
      {"null.dat", "null.dat", "character device"},
      {"to-pipe.dat", "pipe.dat", "named pipe"},
      {"to-null.dat", "null.dat", "character device"},
  };
  InputLineFrm& editor = EditorWithSample(1);
  State().mSampleShown = 0;
  State().mEditCount = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    const bool link = std::string(c.chosen) != c.node;
    if (std::string(c.kind) == "character device" && !testing::DeviceCaseRuns(device, c.chosen)) continue;
    const std::size_t before = Messages().size();

    dialogs_->QueueSaveAnswer(FileDialogResult::Chosen(FolderPath(QString::fromLatin1(c.chosen))));
    dialogs_->QueueMessageAnswer(MessageResult::kOk);  // the name exists: overwrite it
    Choose(editor.SaveDataMenu);
    EXPECT_EQ(MessagesSince(before),
              (std::vector<std::string>{"同じファイル名があります上書きしますか？",
                                        "保存できませんでした。\n通常のファイルではありません。"}));
    EXPECT_EQ(testing::KindOf(folder + c.chosen), link ? "symbolic link" : c.kind);
    if (link) {
      EXPECT_EQ(testing::LinkTarget(folder + c.chosen), c.node);
    }
    EXPECT_EQ(testing::KindOf(folder + c.node), c.kind);
    EXPECT_EQ(State().mEditCount, 4);
    EXPECT_EQ(State().mSampleShown, 0);
  }
}

// The pointers wait while the file is written, and come back as the mode's own.
TEST_F(LineEditorWindowTest, TheHourglassShowsWhileLineDataAreWritten) {
  InputLineFrm& editor = EditorWithSample(1);
  Choose(editor.DispFlatMapMenu);  // the save stays in the flat view, and so does its mode
  Choose(editor.InputModeMenu[4]);
  struct CursorLog : QObject {
    std::vector<Qt::CursorShape> shapes;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::CursorChange) shapes.push_back(static_cast<QWidget*>(watched)->cursor().shape());
      return false;
    }
  } log;
  editor.PhotoPic->installEventFilter(&log);
  dialogs_->QueueSaveAnswer(FileDialogResult::Chosen(FolderPath("lines.dat")));
  Choose(editor.SaveDataMenu);
  editor.PhotoPic->removeEventFilter(&log);
  ASSERT_TRUE(QFile::exists(FolderPath("lines.dat")));
  EXPECT_NE(std::find(log.shapes.begin(), log.shapes.end(), Qt::WaitCursor), log.shapes.end());
  EXPECT_EQ(editor.PhotoPic->Pointer.Kind(), MousePointer::kCustom);
  EXPECT_EQ(editor.PhotoPic->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LineEditorWindowTest, OpeningLineDataReadsFirstAndNamesTheFile) {
  InputLineFrm& editor = EditorWithSample(1);
  dialogs_->QueueSaveAnswer(FileDialogResult::Chosen(FolderPath("set1.dat")));
  Choose(editor.SaveDataMenu);
  Choose(editor.LoadSample2DataMenu);

  dialogs_->QueueOpenAnswer(FileDialogResult::Chosen(FolderPath("missing.dat")));
  Choose(editor.OpenDataMenu);
  EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("ファイルを読み込めませんでした。")});
  EXPECT_EQ(State().lines.gEachTopAreaNumber, 6);

  dialogs_->QueueOpenAnswer(FileDialogResult::Chosen(FolderPath("set1.dat")));
  Choose(editor.OpenDataMenu);
  EXPECT_EQ(editor.Caption(), QStringLiteral("データファイル/set1.dat"));
  EXPECT_EQ(State().lines.gEachTopAreaNumber, 7);
  EXPECT_EQ(State().mEditCount, 0);
  EXPECT_EQ(State().mSampleShown, 0);
  EXPECT_EQ(State().mDataFileName, "set1.dat");
  EXPECT_EQ(editor.VerHeightTxt->Text(), QStringLiteral("1932"));
}

// Files that hold no line data, or none at all: each is refused with the message, and the
// lines, the caption, the north angle and the name the next save proposes stay as they were.
TEST_F(LineEditorWindowTest, AFileWithoutLineDataChangesNothingNotEvenTheProposedName) {
  QImage picture(640, 480, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(FolderPath("picture.png")));
  ASSERT_TRUE(QFile::rename(FolderPath("picture.png"), FolderPath("picture.dat")));
  QByteArray noise;
  for (int i = 0; i < 4096; ++i) noise.append(static_cast<char>((i * 7919 + 13) % 251 + 3));
  Write("noise.dat", noise);
  Write("empty.dat", QByteArray());
  Write("words.txt", "北緯35度\r\n東経139度\r\n");

  InputLineFrm& editor = EditorWithSample(1);
  dialogs_->QueueSaveAnswer(FileDialogResult::Chosen(FolderPath("set1.dat")));
  Choose(editor.SaveDataMenu);
  dialogs_->QueueOpenAnswer(FileDialogResult::Chosen(FolderPath("set1.dat")));
  Choose(editor.OpenDataMenu);
  ASSERT_EQ(State().mDataFileName, "set1.dat");
  Type(editor.AzimusTxt, QStringLiteral("45"));
  PressEnter(editor.AzimusTxt);
  const QString caption = editor.Caption();
  const BuildingTable lines = State().lines;

  for (const char* name : {"missing.dat", "picture.dat", "noise.dat", "empty.dat", "words.txt"}) {
    const std::size_t before = Messages().size();
    dialogs_->QueueOpenAnswer(FileDialogResult::Chosen(FolderPath(QString::fromLatin1(name))));
    Choose(editor.OpenDataMenu);
    ASSERT_EQ(Messages().size(), before + 1) << name;
    EXPECT_EQ(Messages().back(), QStringLiteral("ファイルを読み込めませんでした。")) << name;
    EXPECT_EQ(State().lines.gEachTopAreaNumber, lines.gEachTopAreaNumber) << name;
    EXPECT_EQ(State().lines.gTopAreaX, lines.gTopAreaX) << name;
    EXPECT_EQ(State().lines.gFlatTopHeight, lines.gFlatTopHeight) << name;
    EXPECT_EQ(editor.Caption(), caption) << name;
    EXPECT_FLOAT_EQ(NorthAngle(), 45.0f) << name;
    EXPECT_EQ(editor.VerHeightmTxt->Text(), QStringLiteral("589")) << name;
    EXPECT_EQ(State().mDataFileName, "set1.dat") << name;
  }
  const std::size_t asked = dialogs_->SaveRequests().size();
  dialogs_->QueueSaveAnswer(FileDialogResult::Cancelled());
  Choose(editor.SaveDataMenu);
  ASSERT_EQ(dialogs_->SaveRequests().size(), asked + 1);
  EXPECT_EQ(dialogs_->SaveRequests().back().fileName, QStringLiteral("set1.dat"));
}

// A close that finds no roof to hand over claims nothing: the copy of the last hand-over and
// its flag stay as they were, the altitudes are not asked for, and the main window keeps
// its buildings.
TEST_F(LineEditorWindowTest, AnEmptyHandOverLeavesTheCopyAndItsFlagAsTheyWere) {
  const testing::Outline unfinished = {{0, 0}, {40, 0}, {40, 30}};  // three points: no roof yet
  struct Case {
    const char* what;
    std::int16_t flag;
    bool copy;
    bool unfinishedOutline;
  };
  const Case cases[] = {
      {"nothing traced, no copy", 0, false, false},
      {"nothing traced, the copy of an earlier hand-over", -1, true, false},
      {"only an unfinished outline", -1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(FolderPath("Sample1/TempData1.dat"));
    const QByteArray copy = c.copy ? QByteArray("30\r\n657,785,-13,1\r\n") : QByteArray();
    if (c.copy) Write("Sample1/TempData1.dat", copy);
    gTempLineDataReady = 0;
    InputLineFrm& editor = OpenEditor();
    gTempLineDataReady = c.flag;
    if (c.unfinishedOutline) testing::AppendBuilding(State().lines, unfinished, 0.0f, VertexPair::Image);
    const std::size_t messages = Messages().size();

    editor.CloseCmd->click();
    EXPECT_FALSE(editor.IsLoaded());
    EXPECT_EQ(Messages().size(), messages);
    EXPECT_EQ(gTempLineDataReady, c.flag);
    EXPECT_EQ(QFile::exists(FolderPath("Sample1/TempData1.dat")), c.copy);
    if (c.copy) {
      EXPECT_EQ(Bytes("Sample1/TempData1.dat"), copy);
    }
    EXPECT_EQ(buildings().gEachTopAreaNumber, 1);
  }
}

// The copy goes under the folder the program started in, whose Sample1 folder need not be
// there: it is made. When the copy still cannot be written the lines go over all the same,
// the user is told that the next opening will not have them, and it starts empty.
TEST_F(LineEditorWindowTest, AHandOverCopyThatCannotBeWrittenSaysSo) {
  const QString kNotKept = QStringLiteral("次回のためのラインデータを保存できませんでした。");
  struct Case {
    const char* what;
    std::function<void()> prepare;
    bool kept;
    QString reason;  // the line under the message; none where the save succeeded
  };
  const Case cases[] = {
      {"no Sample1 folder", [&] { ASSERT_TRUE(QDir(FolderPath("Sample1")).removeRecursively()); }, true, {}},
      {"Sample1 is a file",
       [&] {
         ASSERT_TRUE(QDir(FolderPath("Sample1")).removeRecursively());
         Write("Sample1", "not a folder");
       },
       false, QString::fromLocal8Bit(std::strerror(ENOTDIR))},
      {"the copy's name is a folder", [&] { ASSERT_TRUE(QDir(FolderPath("Sample1")).mkpath("TempData1.dat")); }, false,
       QStringLiteral("通常のファイルではありません。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(FolderPath("Sample1"));
    QDir(FolderPath("Sample1")).removeRecursively();
    ASSERT_TRUE(QDir(folder_.path()).mkdir("Sample1"));
    c.prepare();
    buildings() = BuildingTable{};
    gTempLineDataReady = 0;
    const std::size_t messages = Messages().size();

    InputLineFrm& editor = EditorWithSample(1);
    editor.CloseCmd->click();
    EXPECT_FALSE(editor.IsLoaded());
    EXPECT_EQ(buildings().gEachTopAreaNumber, 7);
    EXPECT_EQ(gTempLineDataReady, c.kept ? -1 : 0);
    EXPECT_EQ(MessagesSince(messages),
              c.kept ? std::vector<std::string>{}
                     : std::vector<std::string>{
                           (c.reason.isEmpty() ? kNotKept : kNotKept + QLatin1Char('\n') + c.reason).toStdString()});

    // The next opening shows the last hand-over, or starts empty without a word.
    OpenEditor();
    EXPECT_EQ(State().lines.gEachTopAreaNumber, c.kept ? 7 : 0);
    EXPECT_EQ(Messages().size(), messages + (c.kept ? 0 : 1));
    editor.close();
  }
}

TEST_F(LineEditorWindowTest, TheNextOpeningReloadsTheLastHandOver) {
  InputLineFrm& editor = EditorWithSample(1);
  editor.CloseCmd->click();
  ASSERT_EQ(gTempLineDataReady, -1);
  State().lines = BuildingTable{};
  OpenEditor();
  EXPECT_EQ(State().lines.gEachTopAreaNumber, 7);
  EXPECT_EQ(State().mViewMode, kFlatView);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(LineEditorWindowTest, ACopyAnnouncedButGoneOpensEmptyAndTheFlatViewSaysWhy) {
  gTempLineDataReady = -1;
  OpenEditor();
  EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("平面視と傾斜視の画像高度が設定されていません。")});
  EXPECT_EQ(State().mViewMode, kSlopeView);
}

}  // namespace
}  // namespace umbrane
