// Building the main window's controls and menus with their captions, tooltips and places,
// and connecting each control's events to the handler of the same name.
#include <QMenuBar>

#include "mainwindow/main_window_layout.h"
#include "assets/builtin_pictures.h"
#include "mainwindow/main_working_frm.h"
#include "mainwindow/main_window_controls.h"
#include "platform/container_units.h"
#include "platform/menus.h"
#include "platform/picture_box.h"

namespace umbrane {

namespace layout = main_window_layout;

namespace {

// The rectangle is in pixels relative to the control's parent, so moving a frame carries its
// contents along without touching their places.
void Place(QWidget* control, const layout::Rect& pixels) {
  control->setGeometry(pixels.left, pixels.top, pixels.width, pixels.height);
}

// For the rectangles the layout gives in twips, at 15 to the pixel: kLonLatDataFlm, 3735 by 510
// twips, comes out at 249 by 34 pixels. Passing such a rectangle to Place instead would make the
// control fifteen times too large.
void PlaceTwips(QWidget* control, const layout::Rect& twips) {
  MoveInTwips(control, twips.left, twips.top, twips.width, twips.height);
}

// The frame comes back without a place, because the callers differ: the header's frames go through
// PlaceTwips, the side panel's through Place.
SSFrame* Frame(QWidget* parent, const QString& caption = {}) {
  auto* frame = new SSFrame(parent, caption);
  frame->SetBackColor(layout::kPanelBackColour);
  return frame;
}

// Transparent, so that the frame's panel colour shows behind the text without being set again
// here.
Label* MakeLabel(QWidget* parent, const QString& caption, const layout::Rect& place) {
  auto* label = new Label(parent, caption);
  label->SetTransparent(true);
  Place(label, place);
  return label;
}

// An empty caption is allowed: the pan buttons pass one and get a picture afterwards.
SSCommand* Command(QWidget* parent, const QString& caption, const QString& tip, const layout::Rect& place) {
  auto* button = new SSCommand(parent, caption);
  button->setToolTip(tip);
  Place(button, place);
  return button;
}

// Unlike the labels, an option paints its own background, so it needs the frame's colour to blend
// in.
OptionButton* Option(QWidget* parent, const QString& caption, const layout::Rect& place) {
  auto* option = new OptionButton(parent, caption);
  option->SetBackColor(layout::kPanelBackColour);
  Place(option, place);
  return option;
}

// A picture box that only serves as a coloured, clickable background.
PictureBox* Strip(QWidget* parent) {
  auto* strip = new PictureBox(parent);
  strip->canvas().SetBackColor(layout::kPanelBackColour);
  return strip;
}

}  // namespace

// Must run to its end before ConnectHandlers, which dereferences the pointers filled in here. The
// plan view comes after the header and the side panel because Qt stacks later siblings on top, and
// the date picker made in BuildPlanView has to cover the header.
void MainWorkingFrm::BuildControls() {
  BuildHeader();
  BuildSidePanel();
  BuildPlanView();
  BuildMenus();
}

void MainWorkingFrm::BuildHeader() {
  auto* header = Strip(ClientArea());
  HeaderPic = header;
  header->setGeometry(0, 0, layout::kClientWidth, layout::kHeaderHeight);
  header->canvas().Cls();

  // The four header frames are made from left to right and slightly overlap: this one ends at
  // pixel 249 and the next starts at 248. The later frame lies on top, so changing the order of
  // creation changes which edge stays visible.
  LonLatDataFlm = Frame(header);
  PlaceTwips(LonLatDataFlm, layout::kLonLatDataFlm);
  LatHdLbl = MakeLabel(LonLatDataFlm, QStringLiteral("緯度："), layout::kLatHdLbl);
  LatDataTxt = new TextBox(LonLatDataFlm);
  Place(LatDataTxt, layout::kLatDataTxt);
  LonHdLbl = MakeLabel(LonLatDataFlm, QStringLiteral("経度："), layout::kLonHdLbl);
  LonDataTxt = new TextBox(LonLatDataFlm);
  Place(LonDataTxt, layout::kLonDataTxt);
  DispLonLatRbn = new SSRibbon(LonLatDataFlm, QStringLiteral("再設定"));
  DispLonLatRbn->setToolTip(QStringLiteral("現在位置を設定"));
  Place(DispLonLatRbn, layout::kDispLonLatRbn);

  // Index 2 is the date frame in the header; index 1 of the same array is the elevation mask's
  // frame, made in BuildSidePanel.
  AlmanacFlm[2] = Frame(header);
  PlaceTwips(AlmanacFlm[2], layout::kAlmanacFlm2);
  SetDataCmd = Command(AlmanacFlm[2], QStringLiteral("年月日設定"), QStringLiteral("計算の年月日を設定"),
                       layout::kSetDataCmd);
  // More than decoration: ReadHeaderInputs takes the computation's date from this caption, so
  // whatever text is put here becomes input.
  DateLbl = MakeLabel(AlmanacFlm[2], {}, layout::kDateLbl);
  DateLbl->SetAlignment(TextAlignment::kCenter);

  ComputeOneTimeFlm = Frame(header);
  PlaceTwips(ComputeOneTimeFlm, layout::kComputeOneTimeFlm4);
  TimeScl = new HScrollBar(ComputeOneTimeFlm);
  // The value counts five-minute steps, so 48 to 240 means 240 to 1200 minutes, a span of 16 hours
  // in 192 steps. ReadComputationInputs passes the value on unconverted as the time step, so a
  // change of unit here would have to be followed there. No handler is attached yet, so setting
  // the range cannot reach TimeScl_Change.
  TimeScl->SetMin(48);
  TimeScl->SetMax(240);
  TimeScl->SetSmallChange(1);    // 5 minutes
  TimeScl->SetLargeChange(12);   // an hour
  Place(TimeScl, layout::kTimeScl);
  CurrentTimtLbl = MakeLabel(ComputeOneTimeFlm, {}, layout::kCurrentTimtLbl);
  Label1 = MakeLabel(ComputeOneTimeFlm, QStringLiteral("に於ける"), layout::kLabel1);
  ComputeAreaOneTimeSunLightCmd =
      Command(ComputeOneTimeFlm, QStringLiteral("日照障害計算"),
              QStringLiteral("計算エリアでの指定時間での日照障害計算"), layout::kComputeAreaOneTimeSunLightCmd);

  ComputeMeanTimeFlm = Frame(header);
  PlaceTwips(ComputeMeanTimeFlm, layout::kComputeMeanTimeFlm);
  Label4 = MakeLabel(ComputeMeanTimeFlm, QStringLiteral("計算メッシュサイズ"), layout::kLabel4);
  // A small font, because the label has a strip just 13 pixels high above the mesh options, which
  // start at pixel 16 of the frame.
  Label4->SetFontSpec({kDefaultFontName, 8, false});
  // No option is selected here. ReadComputationInputs asks the small one first, then the middle
  // one, and takes anything else as large, so having none selected also gives the large mesh.
  SmallMeshOpt = Option(ComputeMeanTimeFlm, QStringLiteral("小"), layout::kSmallMeshOpt);
  MiddleMeshOpt = Option(ComputeMeanTimeFlm, QStringLiteral("中"), layout::kMiddleMeshOpt);
  LargeMeshOpt = Option(ComputeMeanTimeFlm, QStringLiteral("大"), layout::kLargeMeshOpt);
  ComputeAreaMeanSunLightCmd = Command(ComputeMeanTimeFlm, QStringLiteral("１日平均計算"),
                                       QStringLiteral("計算エリアでの日照障害の１日平均"),
                                       layout::kComputeAreaMeanSunLightCmd);
}

void MainWorkingFrm::BuildSidePanel() {
  auto* panel = Strip(ClientArea());
  CarStatusPic = panel;
  // To the right of the plan view and below the header: left 884, top 36, 136 wide and 678 high,
  // which brings the right edge to the client width of 1020.
  panel->setGeometry(layout::kPlanWidth, layout::kHeaderHeight, layout::kSidePanelWidth, layout::kPlanHeight);
  panel->canvas().Cls();

  SSFrame1 = Frame(panel);
  // The top is -4, so the panel's edge cuts off the frame's first four pixels; with a height of 88
  // it ends at 84, exactly where the pan buttons' frame begins.
  Place(SSFrame1, layout::kSSFrame1);
  InitializeDataCmd = Command(SSFrame1, QStringLiteral("初期化"), QStringLiteral("画面を初期の状態に戻します"),
                              layout::kInitializeDataCmd);
  StopComputeCmd = Command(SSFrame1, QStringLiteral("計算停止"), QStringLiteral("長い計算を途中で中断します。"),
                           layout::kStopComputeCmd);
  InitialDisPlayCmd = Command(SSFrame1, QStringLiteral("クリア"), QStringLiteral("計算結果を消去します"),
                              layout::kInitialDisPlayCmd);

  SSFrame7 = Frame(panel);
  Place(SSFrame7, layout::kSSFrame7);
  // The order right, down, up, left is the buttons' numbering. The same index picks the place, the
  // picture and the argument of MoveImgCmd_Click, so reordering the tips alone would put wrong
  // texts on the buttons.
  const QString panTips[4] = {QStringLiteral("右へシフト"), QStringLiteral("下へシフト"), QStringLiteral("上へシフト"),
                              QStringLiteral("左へシフト")};
  for (int b = 0; b < 4; ++b) {
    MoveImgCmd[b] = Command(SSFrame7, {}, panTips[b], layout::kMoveImgCmd[b]);
    MoveImgCmd[b]->SetPicture(PanButtonPicture(b));
  }

  DispXYFlm = Frame(panel);
  Place(DispXYFlm, layout::kDispXYFlm2);
  Label2 = MakeLabel(DispXYFlm, QStringLiteral("X(m)"), layout::kLabel2);
  Label3 = MakeLabel(DispXYFlm, QStringLiteral("Y(m)"), layout::kLabel3);
  DispValue_X = MakeLabel(DispXYFlm, {}, layout::kDispValue_X);
  DispValue_Y = MakeLabel(DispXYFlm, {}, layout::kDispValue_Y);
  DispValue_X->SetAlignment(TextAlignment::kRight);
  DispValue_Y->SetAlignment(TextAlignment::kRight);

  AlmanacFlm[1] = Frame(panel);
  Place(AlmanacFlm[1], layout::kAlmanacFlm1);
  ElevationMaskCmd = Command(AlmanacFlm[1], QStringLiteral("仰角ﾏｽｸ(度)"), QStringLiteral("仰角ﾏｽｸの設定"),
                             layout::kElevationMaskCmd);
  ElevationCmb = new DropDownList(AlmanacFlm[1]);
  Place(ElevationCmb, layout::kElevationCmb);
  // Hidden and without a place, but it has to exist: ConnectHandlers assigns its Click, which
  // would go through an unset pointer if this line were dropped.
  Command1 = new SSCommand(AlmanacFlm[1]);
  Command1->setVisible(false);

  ThreeDExsampleFlm = Frame(panel, QStringLiteral("3D画像取扱デモ"));
  Place(ThreeDExsampleFlm, layout::kThreeDExsampleFlm);
  const QString demoTip = QStringLiteral("3D画像の取扱デモです。クリックして下さい。");
  ThreeDExsampleCmd = Command(ThreeDExsampleFlm, QStringLiteral("デモ-1"), demoTip, layout::kThreeDExsampleCmd);
  ThreeDExsample2Cmd = Command(ThreeDExsampleFlm, QStringLiteral("デモ-2"), demoTip, layout::kThreeDExsample2Cmd);
  // Loaded once and given to both demo buttons. A QImage that cannot be loaded is null and raises
  // no error, so a wrong path shows up only as a missing picture.
  const QImage demoPhoto(QString::fromLatin1(builtin_pictures::kDemoButton));
  ThreeDExsampleCmd->SetFacePicture(demoPhoto);
  ThreeDExsample2Cmd->SetFacePicture(demoPhoto);

  SaveDisplayPicCmd = Command(panel, QStringLiteral("画面の保存(&S)"), QStringLiteral("表示画面をファイルで保存"),
                              layout::kSaveDisplayPicCmd);
  PrintDisplayCmd = Command(panel, QStringLiteral("画面の印刷(&P)"), QStringLiteral("表示画面をプリント"),
                            layout::kPrintDisplayCmd);

  ClickOnPicBoxFlm = Frame(panel);
  Place(ClickOnPicBoxFlm, layout::kClickOnPicBoxFlm);
  // Caption and tooltip of the seven plan tools. The row number is the tool number handed to
  // ClickPicRbn_Click, and the tool entries in BuildMenus and ConnectHandlers follow the same
  // order; a new or moved tool has to be changed in all of them, loop bounds included.
  const QString tools[7][2] = {
      {QStringLiteral("選択"), QStringLiteral("ラインの選択")},
      {QStringLiteral("拡大縮小"), QStringLiteral("拡大縮小")},
      {QStringLiteral("□型ﾋﾞﾙ設置"), QStringLiteral("四角ﾋﾞﾙ設置")},
      {QStringLiteral("屋上ライン"), QStringLiteral("屋上ラインの設定")},
      {QStringLiteral("ポイント移動"), QStringLiteral("屋上ラインのポイント移動")},
      {QStringLiteral("ポイント追加"), QStringLiteral("屋上ラインのポイント追加")},
      {QStringLiteral("ポイント削除"), QStringLiteral("屋上ラインのポイント削除")},
  };
  for (int k = 0; k < 7; ++k) {
    ClickPicRbn[k] = new SSRibbon(ClickOnPicBoxFlm, tools[k][0]);
    ClickPicRbn[k]->setToolTip(tools[k][1]);
    // A pitch of 30 with a height of 26 leaves gaps of 4 pixels. The last ribbon, k = 6, starts at
    // 12 + 6 * 30 = 192 and ends at 218, inside the frame's height of 232; an eighth would end at
    // 248 and be cut off.
    ClickPicRbn[k]->setGeometry(layout::kClickPicRbnLeft, layout::kClickPicRbnTop + k * layout::kClickPicRbnPitch,
                                layout::kClickPicRbnWidth, layout::kClickPicRbnHeight);
  }
}

void MainWorkingFrm::BuildPlanView() {
  PhotoPic = new PictureBox(ClientArea());
  Place(PhotoPic, layout::kPhotoPic);
  // Set after the outer geometry, so that the drawing area itself measures 884 by 678 even if the
  // box has a border. Both numbers are even, which puts the middle at the whole pixel 442, 339.
  PhotoPic->SetInnerSize(layout::kPlanWidth, layout::kPlanHeight);
  PhotoPic->canvas().SetFontName(kDefaultFontName);
  PhotoPic->canvas().SetFontSize(14.25);

  // The right-button menu as the stages of the demo sequence show it, with the point,
  // one-time or daily-mean entry highlighted.
  const char* const menuPictures[3] = {builtin_pictures::kPopupMenuPoint, builtin_pictures::kPopupMenuOneTime,
                                       builtin_pictures::kPopupMenuDailyMean};
  // The index is the one MainWindowDemoStage's ShowMenuPicture and HideMenuPicture take. The
  // layout's corner 0, 0 is provisional, since ShowMenuPicture moves the panel to the site before
  // showing it. It also raises it, because the message and marker panels below are made later and
  // would otherwise lie on top.
  for (int k = 0; k < 3; ++k) {
    PopupMenuPnl[k] = new SSPanel(PhotoPic);
    Place(PopupMenuPnl[k], layout::kPopupMenuPnl[k]);
    PopupMenuPnl[k]->SetPicture(QImage(QString::fromLatin1(menuPictures[k])));
  }
  MessagePnl = new SSPanel(PhotoPic);
  // The message spans pixels 224 to 733 and the demo marker starts at 736, so the two can show
  // side by side.
  Place(MessagePnl, layout::kMessagePnl);
  MessagePnl->SetPicture(QImage(QString::fromLatin1(builtin_pictures::kDemoMessageFrame)));
  OnDemoPnl = new SSPanel(PhotoPic, QStringLiteral("デモ中"));
  Place(OnDemoPnl, layout::kOnDemoPnl);
  OnDemoPnl->SetPicture(QImage(QString::fromLatin1(builtin_pictures::kDemoMarkerFrame)));

  // The date picker's container lies above the header and the plan view while it shows.
  CalencerOCX1 = new QWidget(ClientArea());
  // In pixels about 433, 20, with a size of 225 by 181: it reaches from inside the 36-pixel header
  // down to 201 in the client area. It must stay the last child made of the client area to lie
  // above both.
  PlaceTwips(CalencerOCX1, layout::kCalencerOCX1Twips);
  CalencerOCX1->setVisible(false);
}

// Bar items come in two kinds: AddMenuToBar gives a menu that takes entries, AddEntryToBar a
// single item whose own Click is connected.
void MainWorkingFrm::BuildMenus() {
  FileHandleMenu = AddMenuToBar(MenuBar, QStringLiteral("ファイル(&F)"));
  TheNewProjectMenu = FileHandleMenu->AddEntry(QStringLiteral("新規(&N)"));
  FileHandleMenu->AddSeparator();
  OpenProjectMenu = FileHandleMenu->AddEntry(QStringLiteral("開く(&O)"), QKeySequence(QStringLiteral("Ctrl+O")));
  FileHandleMenu->AddSeparator();
  SaveProjectMenu = FileHandleMenu->AddEntry(QStringLiteral("保存(&S)"), QKeySequence(QStringLiteral("Ctrl+S")));
  FileHandleMenu->AddSeparator();
  ReadSampleDataMemu = FileHandleMenu->AddEntry(QStringLiteral("サンプルの読込み(&D)"));
  FileHandleMenu->AddSeparator();
  AroundBuildingInputMenu = AddEntryToBar(MenuBar, QStringLiteral("３D画像取り扱い(&A)"));
  HelpMenu = AddEntryToBar(MenuBar, QStringLiteral("ヘルプ(&H)"));

  EditingDataMenu = AddMenuToBar(MenuBar, QStringLiteral("編集(&E)"));
  // Hidden on the bar, yet its entries are real: ConnectHandlers attaches to them and
  // SetComputeCommandsEnabled switches the three estimates off and on.
  EditingDataMenu->Self()->SetVisible(false);
  EditingDataMenu->AddSeparator();
  SetBuildingHeightMenu = EditingDataMenu->AddEntry(QStringLiteral("高さ(&H)"));
  EditingDataMenu->AddSeparator();
  DeleteBuildingMenu = EditingDataMenu->AddEntry(QStringLiteral("削除(&D)"), QKeySequence(QStringLiteral("Ctrl+D")));
  // Neither SetComputeCommandsEnabled nor SetAreaCommandsAvailable touches this entry, so the end
  // of a computation does not enable it.
  DeleteBuildingMenu->SetEnabled(false);
  EditingDataMenu->AddSeparator();
  EditingDataMenu->AddSeparator();
  EstimatePointSunLightMenu = EditingDataMenu->AddEntry(QStringLiteral("ポイントでの日照予測"));
  EditingDataMenu->AddSeparator();
  EstimateAreaOneTimeSunLightMenu = EditingDataMenu->AddEntry(QStringLiteral("日照予測エリアで指定時間での日照予測"));
  EditingDataMenu->AddSeparator();
  EstimateAreaMeanSunLightMenu = EditingDataMenu->AddEntry(QStringLiteral("日照予測エリアでの1日平均日照予測"));
  EditingDataMenu->AddSeparator();
  ChangeLevelMenu = EditingDataMenu->AddEntry(QStringLiteral("階層"));
  ChangeLevelMenu->SetVisible(false);

  LineDrawMenu = EditingDataMenu->AddSubmenu(QStringLiteral("障害物設定"));
  LineDrawMenu->Self()->SetVisible(false);
  StopLineDrawMenu = LineDrawMenu->AddEntry(QStringLiteral("中止"));
  LineDrawMenu->AddSeparator();
  LineDrawMenu->AddSeparator();
  // Addresses of the members, so that the loop can store the new entries in them. The order is
  // that of the tool ribbons.
  MenuEntry** toolEntries[7] = {&SelectTopAreaMenu, &ZoomUpDownMenu, &RectangleBillMenu, &DrawTopLineMenu,
                                &MovePointMenu,     &AddTopPointMenu, &RemoveTopPointMenu};
  const QString toolCaptions[7] = {QStringLiteral("選択"),       QStringLiteral("拡大縮小"),
                                   QStringLiteral("□型ビル設置"), QStringLiteral("屋上ライン"),
                                   QStringLiteral("ポイント移動"), QStringLiteral("ポイント追加"),
                                   QStringLiteral("ポイント削除")};
  for (int k = 0; k < 7; ++k) {
    *toolEntries[k] = LineDrawMenu->AddEntry(toolCaptions[k]);
    LineDrawMenu->AddSeparator();
  }
}

// Needs the controls and the menus to be built. Handlers are assigned, not added, so a second
// assignment to the same event replaces the first. The lambdas hold the bare window pointer and
// must not be called once the window is gone.
void MainWorkingFrm::ConnectHandlers() {
  HeaderPic->Click = [this] { HeaderPic_Click(); };
  CarStatusPic->Click = [this] { CarStatusPic_Click(); };
  LatDataTxt->Change = [this] { LatDataTxt_Change(); };
  LonDataTxt->Change = [this] { LonDataTxt_Change(); };
  // A ribbon's Click brings a value along, unlike a command button's; the tool ribbons below pass
  // it on together with their index.
  DispLonLatRbn->Click = [this](int value) { DispLonLatRbn_Click(value); };
  SetDataCmd->Click = [this] { SetDataCmd_Click(); };
  TimeScl->Change = [this] { TimeScl_Change(); };
  ComputeAreaOneTimeSunLightCmd->Click = [this] { ComputeAreaOneTimeSunLightCmd_Click(); };
  ComputeAreaMeanSunLightCmd->Click = [this] { ComputeAreaMeanSunLightCmd_Click(); };

  InitializeDataCmd->Click = [this] { InitializeDataCmd_Click(); };
  StopComputeCmd->Click = [this] { StopComputeCmd_Click(); };
  InitialDisPlayCmd->Click = [this] { InitialDisPlayCmd_Click(); };
  // The index is captured by value; a reference would refer to a loop variable that no longer
  // exists when the button is clicked.
  for (int b = 0; b < 4; ++b) MoveImgCmd[b]->Click = [this, b] { MoveImgCmd_Click(b); };
  ElevationCmb->Click = [this] { ElevationCmb_Click(); };
  Command1->Click = [this] { Command1_Click(); };
  ThreeDExsampleCmd->Click = [this] { ThreeDExsampleCmd_Click(); };
  ThreeDExsample2Cmd->Click = [this] { ThreeDExsample2Cmd_Click(); };
  // Enter and leave belong together: entering may set the custom pointer, and without the leave
  // handler it would stay on after the mouse has left the button.
  ThreeDExsampleCmd->MouseEnter = [this] { ShowDemo1PushCursor(); };
  ThreeDExsample2Cmd->MouseEnter = [this] { ShowDemo2PushCursor(); };
  ThreeDExsampleCmd->MouseLeave = [this] { RestoreDemo1Pointer(); };
  ThreeDExsample2Cmd->MouseLeave = [this] { RestoreDemo2Pointer(); };
  SaveDisplayPicCmd->Click = [this] { SaveDisplayPicCmd_Click(); };
  PrintDisplayCmd->Click = [this] { PrintDisplayCmd_Click(); };
  for (int k = 0; k < 7; ++k) ClickPicRbn[k]->Click = [this, k](int value) { ClickPicRbn_Click(k, value); };

  PhotoPic->MouseDown = [this](int b, int s, float x, float y) { PhotoPic_MouseDown(b, s, x, y); };
  PhotoPic->MouseMove = [this](int b, int s, float x, float y) { PhotoPic_MouseMove(b, s, x, y); };
  PhotoPic->MouseUp = [this](int b, int s, float x, float y) { PhotoPic_MouseUp(b, s, x, y); };
  PhotoPic->Click = [this] { PhotoPic_Click(); };
  PhotoPic->DblClick = [this] { PhotoPic_DblClick(); };

  TheNewProjectMenu->Click = [this] { TheNewProjectMenu_Click(); };
  OpenProjectMenu->Click = [this] { OpenProjectMenu_Click(); };
  SaveProjectMenu->Click = [this] { SaveProjectMenu_Click(); };
  ReadSampleDataMemu->Click = [this] { ReadSampleDataMemu_Click(); };
  AroundBuildingInputMenu->Click = [this] { AroundBuildingInputMenu_Click(); };
  HelpMenu->Click = [this] { HelpMenu_Click(); };
  SetBuildingHeightMenu->Click = [this] { SetBuildingHeightMenu_Click(); };
  EstimatePointSunLightMenu->Click = [this] { EstimatePointSunLightMenu_Click(); };
  EstimateAreaOneTimeSunLightMenu->Click = [this] { EstimateAreaOneTimeSunLightMenu_Click(); };
  EstimateAreaMeanSunLightMenu->Click = [this] { EstimateAreaMeanSunLightMenu_Click(); };
  StopLineDrawMenu->Click = [this] { StopLineDrawMenu_Click(); };
  // Copies of the pointers this time, so BuildMenus must already have filled the members. Entry k
  // reports k to LineDrawMenuEntry_Click; an order different from the one in BuildMenus would make
  // a caption start another tool.
  MenuEntry* toolEntries[7] = {SelectTopAreaMenu, ZoomUpDownMenu, RectangleBillMenu, DrawTopLineMenu,
                               MovePointMenu,     AddTopPointMenu, RemoveTopPointMenu};
  for (int k = 0; k < 7; ++k) toolEntries[k]->Click = [this, k] { LineDrawMenuEntry_Click(k); };
}

}  // namespace umbrane
