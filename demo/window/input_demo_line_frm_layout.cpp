// The demo window's controls: the editor's layout with a disabled file menu, and the
// guidance panels with their pictures at their designed places (twips; those inside the
// photograph are its children and move with it).
#include <QAction>
#include <QMenuBar>

#include "assets/builtin_pictures.h"
#include "demo/window/input_demo_line_frm.h"
#include "lineeditor/line_window_layout.h"
#include "platform/command_button.h"
#include "platform/container_units.h"
#include "platform/image_control.h"
#include "platform/label.h"
#include "platform/menus.h"
#include "platform/picture_box.h"
#include "platform/ss_panel.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"

namespace umbrane {
namespace {

// Builds the demo window's widgets and wires their events. BuildControls creates the shared editor
// controls first, adapts them, and then calls BuildPanels, which needs PhotoPic and BasePic to
// exist. Panels that belong to the photograph get PhotoPic as parent, while the menu, ellipse and
// mouse pointer pictures become siblings of BasePic. The geometry of each panel is noted in
// designedPlaces_ before a scene can move it. ConnectHandlers dereferences the buttons and
// ribbons, so it has to run after BuildControls.
constexpr OleColor kPanelTextColour = 0x800000;
// OleColor keeps red in the lowest byte: 0xFFF0E0 is blue FF, green F0, red E0, a pale blue, and
// 0x800000 above is a dark blue.
constexpr OleColor kStartPanelColour = 0xFFF0E0;

// A picture that cannot be loaded gives a null QImage and no error.
QImage Builtin(const char* name) { return QImage(QString::fromLatin1(name)); }

// Places are relative to the parent, so the same numbers mean another spot under another parent.
// Stretching is on here; callers that want the picture's own size turn it off afterwards.
ImageControl* MakePicture(QWidget* parent, const char* picture, double left, double top, double width, double height) {
  auto* control = new ImageControl(parent);
  control->SetStretch(true);
  control->SetPicture(Builtin(picture));
  MoveInTwips(control, left, top, width, height);
  return control;
}

SSPanel* MakeFramedPanel(QWidget* parent, const char* picture, double left, double top, double width, double height,
                         double points) {
  auto* panel = new SSPanel(parent);
  panel->SetPicture(Builtin(picture));
  panel->SetBackColor(kWhite);
  panel->SetForeColor(kPanelTextColour);
  panel->SetFontSpec(FontSpec{.sizePoints = points, .bold = true});
  MoveInTwips(panel, left, top, width, height);
  return panel;
}

}  // namespace

void InputDemoLineFrm::BuildControls() {
  MenuBar = new QMenuBar(this);
  FileMenu = AddMenuToBar(MenuBar, QStringLiteral("ファイル(&F)"));
  FileMenu->menuAction()->setEnabled(false);
  auto* client = new QWidget(this);
  // Creates the controls that the rest of this method and BuildPanels use, so nothing above this
  // call may touch them.
  BuildLineWindowControls(*this, client);
  // The demo shows no building height of its own.
  HeightLbl->hide();
  HeightTxt->hide();

  // The demo's last mode ribbon repeats the tip of the one before it.
  InputModeRbn[7]->setToolTip(QStringLiteral("ポイントの削除"));

  PlaceLineWindowClient(*this, MenuBar, client);
  BuildPanels();
}

void InputDemoLineFrm::BuildPanels() {
  // The pictures given this parent can lie outside the photograph and do not move with it.
  QWidget* client = BasePic->parentWidget();

  StartPnl = new SSPanel(PhotoPic);
  StartPnl->SetBackColor(kStartPanelColour);
  MoveInTwips(StartPnl, 1500, 2280, 7755, 4575);
  // Rows are 480 twips apart but 495 high, so each overlaps the next by 15 twips, one pixel. Row 2
  // starts at 1260 with width 7155, row 3 at 1740 with width 7095.
  for (int k = 0; k < kDemoIntroductionLineCount; ++k) {
    auto* line = new Label(StartPnl);
    line->SetBackColor(kStartPanelColour);
    line->SetForeColor(kPanelTextColour);
    line->SetFontSpec(FontSpec{.sizePoints = 11.25, .bold = true});
    MoveInTwips(line, 300, 300 + 480 * k, k < 3 ? 7155 : 7095, 495);
    // The order of adding is the index by which the introduction's lines are later addressed; the
    // labels start without a caption.
    MssagwPnl.Add(line);
  }
  NextCmd = new CommandButton(StartPnl, QStringLiteral("次へ"));
  // Relative to StartPnl: this button ends at 5160 + 1035 = 6195, which leaves 165 twips before
  // the next one at 6360.
  MoveInTwips(NextCmd, 5160, 4020, 1035, 375);
  CancelCmd = new CommandButton(StartPnl, QStringLiteral("ｷｬﾝｾﾙ"));
  MoveInTwips(CancelCmd, 6360, 4020, 1035, 375);
  for (CommandButton* button : {NextCmd, CancelCmd}) button->SetFontSpec(FontSpec{.sizePoints = 9.75, .bold = true});

  MessagePnl = MakeFramedPanel(PhotoPic, builtin_pictures::kDemoMessageFrame, 1380, 360, 7755, 1155, 12);
  FocusPnl = MakeFramedPanel(PhotoPic, builtin_pictures::kDemoMessageFrame, 2520, 7800, 6195, 1575, 12);
  // Has to follow MakeFramedPanel, which sets the common text colour.
  FocusPnl->SetForeColor(0x0000C0);  // a warning, in red
  ResidentTimePnl = new SSPanel(PhotoPic);
  ResidentTimePnl->SetFontSpec(FontSpec{.sizePoints = 14, .bold = true});
  ResidentTimePnl->SetForeColor(kPanelTextColour);
  MoveInTwips(ResidentTimePnl, 10800, 900, 615, 615);
  OnDemoPnl = MakeFramedPanel(PhotoPic, builtin_pictures::kDemoMarkerFrame, 9480, 180, 1995, 555, 11.25);

  ArrowPnl = MakePicture(PhotoPic, builtin_pictures::kLargePointerArrow, 6420, 1980, 4635, 3735);
  TopLinePen = MakePicture(PhotoPic, builtin_pictures::kRedPen, 10800, 3420, 615, 615);
  WallLinePen = MakePicture(PhotoPic, builtin_pictures::kBluePen, 10680, 4020, 615, 555);
  BillTopPen = MakePicture(PhotoPic, builtin_pictures::kYellowArrow, 9840, 6840, 435, 435);
  BusyPnl = MakePicture(PhotoPic, builtin_pictures::kHourglass, 9660, 7560, 555, 495);
  // The pen pictures are drawn at 32 x 32 with their tip at the corner: they keep that size.
  for (ImageControl* pen : {TopLinePen, WallLinePen, BillTopPen, BusyPnl}) pen->SetStretch(false);

  TopMenuPnl = MakePicture(client, builtin_pictures::kEditorFileMenu, 600, 8640, 2235, 2115);
  ElpsoidPnl = MakePicture(client, builtin_pictures::kEllipseOutline, 11820, 5580, 3015, 1695);
  MousePointerPnl = MakePicture(client, builtin_pictures::kMousePointer, 12900, 9480, 555, 735);
  // Raised above their siblings, BasePic among them, which would otherwise be able to cover them.
  // The last one raised, the mouse pointer, ends on top.
  for (QWidget* panel : std::initializer_list<QWidget*>{TopMenuPnl, ElpsoidPnl, MousePointerPnl}) panel->raise();

  // The list's type is spelled out because the panels and pictures have different pointer types,
  // from which none could be deduced.
  for (QWidget* panel : std::initializer_list<QWidget*>{StartPnl, MessagePnl, FocusPnl, ResidentTimePnl, OnDemoPnl,
                                                        ArrowPnl, TopLinePen, WallLinePen, BillTopPen, BusyPnl,
                                                        TopMenuPnl, ElpsoidPnl, MousePointerPnl}) {
    // Stores pixels relative to the parent. PlacePanelAt and PlaceInPhotoAlongX later overwrite
    // the live geometry, so a new panel that scenes move belongs in this list too.
    designedPlaces_.emplace_back(panel, panel->geometry());
  }
}

void InputDemoLineFrm::ConnectHandlers() {
  NextCmd->Click = [this] { NextCmd_Click(); };
  CancelCmd->Click = [this] { CancelCmd_Click(); };
  CloseCmd->Click = [this] { CloseCmd_Click(); };
  ResetDataCmd->Click = [this] { ResetDataCmd_Click(); };
  ClearPhotoCmd->Click = [this] { ClearPhotoCmd_Click(); };
  // One handler serves the whole ribbon array; the index tells which ribbon changed.
  SlopeOrFlatRbn.Connect(&SSRibbon::Click, [this](int index, int value) { SlopeOrFlatRbn_Click(index, value); });
  InputModeRbn.Connect(&SSRibbon::Click, [this](int index, int value) { InputModeRbn_Click(index, value); });
  // Each demo has its own timer: the first drives demo 1, the second demo 2.
  ResidentTmr.Elapsed = [this] { ResidentTmr_Timer(); };
  Resident2Tmr.Elapsed = [this] { Resident2Tmr_Timer(); };
}

}  // namespace umbrane
