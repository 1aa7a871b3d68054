// The editor window's controls and menus with their captions, colours and places, and the
// connection of each control's events to the handler of the same name.
#include <QMenuBar>
#include <QPalette>

#include "assets/builtin_pictures.h"
#include "lineeditor/input_line_frm.h"
#include "platform/command_button.h"
#include "platform/container_units.h"
#include "platform/image_control.h"
#include "platform/label.h"
#include "platform/menus.h"
#include "platform/picture_box.h"
#include "platform/ss_frame.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"
#include "platform/units.h"

namespace umbrane {
namespace {

constexpr OleColor kWindowColour = 0xFFD0D0;
constexpr OleColor kCaptionColour = 0xC00000;
constexpr OleColor kDialHeadColour = 0x800000;

// The client area below the menu bar holds every control with a small margin.
constexpr int kClientWidth = 1012;
constexpr int kClientHeight = 668;

Label* MakeLabel(QWidget* parent, const QString& caption, double left, double top, OleColor colour = kCaptionColour,
                 OleColor back = kWindowColour) {
  auto* label = new Label(parent, caption);
  label->SetForeColor(colour);
  label->SetBackColor(back);
  label->move(TwipsToPixels(left), TwipsToPixels(top));
  label->adjustSize();
  return label;
}

SSFrame* MakeFrame(QWidget* parent, const QString& caption, double left, double top, double width, double height) {
  auto* frame = new SSFrame(parent, caption);
  frame->SetBackColor(kWindowColour);
  MoveInTwips(frame, left, top, width, height);
  return frame;
}

SSRibbon* MakeRibbon(QWidget* parent, const QString& caption, double left, double top, double width, double height) {
  auto* ribbon = new SSRibbon(parent, caption);
  MoveInTwips(ribbon, left, top, width, height);
  return ribbon;
}

CommandButton* MakeButton(QWidget* parent, const QString& caption, double left, double top, double width,
                          double height) {
  auto* button = new CommandButton(parent, caption);
  MoveInTwips(button, left, top, width, height);
  return button;
}

TextBox* MakeTextBox(QWidget* parent, double left, double top, double width, double height) {
  auto* box = new TextBox(parent);
  MoveInTwips(box, left, top, width, height);
  return box;
}

}  // namespace

void InputLineFrm::BuildControls() {
  MenuBar = new QMenuBar(this);
  auto* client = new QWidget(this);

  BasePic = new PictureBox(client, BoxBorder::kFixedSingle3D);
  MoveInTwips(BasePic, 60, 60, 11775, 9855);
  BasePic->canvas().SetBackColor(kWhite);
  BasePic->canvas().Cls();
  PhotoPic = new PictureBox(BasePic, BoxBorder::kNone);
  PhotoPic->canvas().SetBackColor(kWhite);

  BuildDial();
  BuildInputFrames();

  HeightLbl = MakeLabel(client, QStringLiteral("ﾋﾞﾙの高さ（ｍ）"), 12000, 7260);
  HeightTxt = MakeTextBox(client, 12060, 7620, 975, 375);
  ClearPhotoCmd = MakeButton(client, QStringLiteral("画像消去"), 13620, 7260, 1275, 435);
  ResetDataCmd = MakeButton(client, QStringLiteral("全て消去"), 13620, 7740, 1275, 435);

  SlopeOrFlatFlm = MakeFrame(client, QStringLiteral("表示設定"), 11940, 8220, 3195, 855);
  SlopeOrFlatRbn.Add(MakeRibbon(SlopeOrFlatFlm, QStringLiteral("傾斜図表示"), 120, 300, 1215, 435));
  SlopeOrFlatRbn.Add(MakeRibbon(SlopeOrFlatFlm, QStringLiteral("平面図表示"), 1680, 300, 1215, 435));

  CloseCmd = MakeButton(client, QStringLiteral("閉じる(&C)"), 11940, 9180, 1335, 435);

  BuildMenus();
  // The controls sit below the menu bar, whose height is known once it holds its menus.
  const int menuHeight = MenuBar->sizeHint().height();
  MenuBar->setGeometry(0, 0, kClientWidth, menuHeight);
  client->setGeometry(0, menuHeight, kClientWidth, kClientHeight);
  SetClientSizePixels(kClientWidth, kClientHeight + menuHeight);
}

void InputLineFrm::BuildDial() {
  AzimusPic = new PictureBox(BasePic->parentWidget(), BoxBorder::kFixedSingle3D);
  MoveInTwips(AzimusPic, 12120, 60, 2775, 2415);
  AzimusPic->canvas().SetBackColor(kWhite);
  // The children keep their designed pixel places whatever scale the dial is given later.
  AzimusHeadLbl = MakeLabel(AzimusPic, QStringLiteral("方向角"), 960, 1020, kDialHeadColour, kWhite);
  AzimusTxt = MakeTextBox(AzimusPic, 1020, 1320, 555, 270);
  AzimusTxt->SetFontSpec(FontSpec{.sizePoints = 12.0, .bold = true});
  QPalette textColours = AzimusTxt->palette();
  textColours.setColor(QPalette::Text, ToQColor(kCaptionColour));
  AzimusTxt->setPalette(textColours);
  AzimusUnitLbl = MakeLabel(AzimusPic, QStringLiteral("度"), 1620, 1335, kCaptionColour, kWhite);
  PointImg = new ImageControl(AzimusPic);
  PointImg->SetStretch(true);
  PointImg->SetPicture(QImage(QString::fromLatin1(builtin_pictures::kNorthDialMarker)));
  MoveInTwips(PointImg, 1260, 0, 210, 210);
}

void InputLineFrm::BuildInputFrames() {
  QWidget* client = BasePic->parentWidget();
  InputFlm = MakeFrame(client, QStringLiteral("ライン編集"), 12000, 2520, 3075, 2895);
  struct RibbonPlace {
    const char* caption;
    const char* tip;
    double left, top, width, height;
  };
  static const RibbonPlace kModeRibbons[] = {
      {"選択", "ラインの選択", 60, 240, 1455, 495},
      {"拡大縮小", "拡大縮小", 1560, 240, 1395, 495},
      {"屋上ライン", "屋上ラインの描画", 60, 960, 1455, 495},
      {"側壁ライン", "側壁ラインの描画", 1560, 960, 1395, 495},
      {"ポイント移動", "ポイントの移動", 120, 1680, 1455, 435},
      {"ポイント追加", "ポイントの追加", 1560, 1680, 1395, 435},
      {"ポイント削除", "ポイントの削除", 60, 2340, 1455, 435},
      {"ビル屋上", "ビル屋上の自動抽出", 1560, 2340, 1395, 435},
  };
  for (const RibbonPlace& place : kModeRibbons) {
    SSRibbon* ribbon =
        MakeRibbon(InputFlm, QString::fromUtf8(place.caption), place.left, place.top, place.width, place.height);
    ribbon->setToolTip(QString::fromUtf8(place.tip));
    InputModeRbn.Add(ribbon);
  }

  InputDataFlm = MakeFrame(client, QStringLiteral("画像高度入力データ"), 12000, 5400, 3075, 1695);
  MakeLabel(InputDataFlm, QStringLiteral("平面視高度(ft)"), 180, 240);
  MakeLabel(InputDataFlm, QStringLiteral("傾斜視高度(ft)"), 1740, 240);
  VerHeightmTxt = MakeTextBox(InputDataFlm, 180, 480, 735, 330);
  MakeLabel(InputDataFlm, QStringLiteral("m"), 1020, 480);
  IncliHeightmTxt = MakeTextBox(InputDataFlm, 1620, 480, 735, 330);
  MakeLabel(InputDataFlm, QStringLiteral("m"), 2400, 480);
  MakeLabel(InputDataFlm, QStringLiteral("Or"), 1140, 900);
  VerHeightTxt = MakeTextBox(InputDataFlm, 180, 1200, 735, 315);
  MakeLabel(InputDataFlm, QStringLiteral("フィート"), 960, 1260);
  IncliHeightTxt = MakeTextBox(InputDataFlm, 1620, 1200, 735, 315);
  MakeLabel(InputDataFlm, QStringLiteral("フィート"), 2400, 1260);
}

void InputLineFrm::BuildMenus() {
  // Every menu begins and ends with a separator and has one between neighbours, except
  // between the input-mode entries.
  OpenFileMenu = AddMenuToBar(MenuBar, QStringLiteral("ファイル(&F)"));
  OpenFileMenu->AddSeparator();
  OPenPhotoMenu = OpenFileMenu->AddEntry(QStringLiteral("画像ファイル読込み(&P)"));
  OpenFileMenu->AddSeparator();
  SamplePhotoMenu = OpenFileMenu->AddSubmenu(QStringLiteral("サンプル画像"));
  SamplePhotoMenu->AddSeparator();
  LoadSamplePhotoMenu = SamplePhotoMenu->AddEntry(QStringLiteral("サンプル画像1読込み"));
  SamplePhotoMenu->AddSeparator();
  LoadSample2PhotoMenu = SamplePhotoMenu->AddEntry(QStringLiteral("サンプル画像2読込み"));
  SamplePhotoMenu->AddSeparator();
  OpenFileMenu->AddSeparator();
  OpenDataMenu = OpenFileMenu->AddEntry(QStringLiteral("データ読込み(&D)"));
  OpenFileMenu->AddSeparator();
  SampleDataMenu = OpenFileMenu->AddSubmenu(QStringLiteral("サンプルデータ"));
  SampleDataMenu->AddSeparator();
  LoadSampleDataMenu = SampleDataMenu->AddEntry(QStringLiteral("サンプルデータ1読込み"));
  SampleDataMenu->AddSeparator();
  LoadSample2DataMenu = SampleDataMenu->AddEntry(QStringLiteral("サンプルデータ2読込み"));
  SampleDataMenu->AddSeparator();
  OpenFileMenu->AddSeparator();
  SaveDataMenu = OpenFileMenu->AddEntry(QStringLiteral("データ保存(&S)"));
  OpenFileMenu->AddSeparator();

  EditPhotoLineMenu = AddMenuToBar(MenuBar, QStringLiteral("編集(&E)"));
  EditPhotoLineMenu->AddSeparator();
  DispSlopeMapMenu = EditPhotoLineMenu->AddEntry(QStringLiteral("傾斜図表示"));
  EditPhotoLineMenu->AddSeparator();
  DispFlatMapMenu = EditPhotoLineMenu->AddEntry(QStringLiteral("平面図表示"));
  EditPhotoLineMenu->AddSeparator();
  StopDrawLineMenu = EditPhotoLineMenu->AddEntry(QStringLiteral("中止"));
  EditPhotoLineMenu->AddSeparator();
  for (const char* caption : {"選択(&S)", "拡大縮小(&Z)", "屋上ライン(&T)", "側壁ライン(&W)", "移動(&M)", "追加(&A)",
                              "削除(&D)"}) {
    InputModeMenu.Add(EditPhotoLineMenu->AddEntry(QString::fromUtf8(caption)));
  }
  EditPhotoLineMenu->AddSeparator();
  ChangeBillHeightMenu = EditPhotoLineMenu->AddEntry(QStringLiteral("建物高さ変更"));
  EditPhotoLineMenu->AddSeparator();
  Remove1TopAreaMenu = EditPhotoLineMenu->AddEntry(QStringLiteral("1屋根削除(&R)"));
  EditPhotoLineMenu->AddSeparator();

  HelpMenu = AddEntryToBar(MenuBar, QStringLiteral("ヘルプ(&H)"));
}

void InputLineFrm::ConnectHandlers() {
  ConnectPhotoMouse();
  OPenPhotoMenu->Click = [this] { OPenPhotoMenu_Click(); };
  LoadSamplePhotoMenu->Click = [this] { LoadSamplePhotoMenu_Click(); };
  LoadSample2PhotoMenu->Click = [this] { LoadSample2PhotoMenu_Click(); };
  OpenDataMenu->Click = [this] { OpenDataMenu_Click(); };
  SaveDataMenu->Click = [this] { SaveDataMenu_Click(); };
  LoadSampleDataMenu->Click = [this] { LoadSampleDataMenu_Click(); };
  LoadSample2DataMenu->Click = [this] { LoadSample2DataMenu_Click(); };
  DispSlopeMapMenu->Click = [this] { DispSlopeMapMenu_Click(); };
  DispFlatMapMenu->Click = [this] { DispFlatMapMenu_Click(); };
  StopDrawLineMenu->Click = [this] { StopDrawLineMenu_Click(); };
  InputModeMenu.Connect(&MenuEntry::Click, [this](int index) { InputModeMenu_Click(index); });
  ChangeBillHeightMenu->Click = [this] { ChangeBillHeightMenu_Click(); };
  Remove1TopAreaMenu->Click = [this] { Remove1TopAreaMenu_Click(); };
  HelpMenu->Click = [this] { HelpMenu_Click(); };

  SlopeOrFlatRbn.Connect(&SSRibbon::Click, [this](int index, int value) { SlopeOrFlatRbn_Click(index, value); });
  InputModeRbn.Connect(&SSRibbon::Click, [this](int index, int value) { InputModeRbn_Click(index, value); });
  CloseCmd->Click = [this] { CloseCmd_Click(); };
  ClearPhotoCmd->Click = [this] { ClearPhotoCmd_Click(); };
  ResetDataCmd->Click = [this] { ResetDataCmd_Click(); };

  VerHeightmTxt->Change = [this] { VerHeightmTxt_Change(); };
  IncliHeightmTxt->Change = [this] { IncliHeightmTxt_Change(); };
  VerHeightTxt->Change = [this] { VerHeightTxt_Change(); };
  IncliHeightTxt->Change = [this] { IncliHeightTxt_Change(); };
  VerHeightmTxt->GotFocus = [this] { state_.mHeightFocus = kMetreBoxes; };
  IncliHeightmTxt->GotFocus = [this] { state_.mHeightFocus = kMetreBoxes; };
  VerHeightTxt->GotFocus = [this] { state_.mHeightFocus = kFeetBoxes; };
  IncliHeightTxt->GotFocus = [this] { state_.mHeightFocus = kFeetBoxes; };

  PointImg->MouseMove = [this](int button, int shift, float x, float y) { PointImg_MouseMove(button, shift, x, y); };
  PointImg->MouseUp = [this](int button, int shift, float x, float y) { PointImg_MouseUp(button, shift, x, y); };
  AzimusTxt->KeyDown = [this](int keyCode, int shift) { AzimusTxt_KeyDown(keyCode, shift); };
}

}  // namespace umbrane
