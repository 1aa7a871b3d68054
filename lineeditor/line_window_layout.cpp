// The controls the building-line editor and the demo window share, with their captions,
// colours and designed places.
#include "lineeditor/line_window_layout.h"

#include <QImage>
#include <QMenuBar>
#include <QPalette>

#include "assets/builtin_pictures.h"
#include "platform/command_button.h"
#include "platform/container_units.h"
#include "platform/form.h"
#include "platform/image_control.h"
#include "platform/label.h"
#include "platform/picture_box.h"
#include "platform/ss_frame.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"
#include "platform/units.h"

namespace umbrane {
namespace {

constexpr OleColor kWindowColour = kLineWindowBackColour;
// OleColor holds blue in the high byte, as 0x00BBGGRR, so 0xC00000 is a blue of 192, not a red.
constexpr OleColor kCaptionColour = 0xC00000;
constexpr OleColor kDialHeadColour = 0x800000;

// The client area below the menu bar holds every control with a small margin.
constexpr int kClientWidth = 1012;
// The lowest edge is the photograph frame's, 60 + 9855 = 9915 twips, or 661 pixels at 15 twips to
// the pixel, and the rightmost is the view frame's, 11940 + 3195 = 15135, or 1009 pixels. A
// control placed beyond these sizes is cut off by the client area.
constexpr int kClientHeight = 668;

// Only the top-left corner is designed; the size comes from the caption. The default back colour
// suits a label lying on the window or a frame, so labels on the white dial must pass kWhite or
// they show as coloured patches.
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


void BuildDial(LineWindowControls& c) {
  // The dial is a sibling of the photograph's frame, not its child, and finds the client area
  // through BasePic, which must therefore exist already.
  c.AzimusPic = new PictureBox(c.BasePic->parentWidget(), BoxBorder::kFixedSingle3D);
  MoveInTwips(c.AzimusPic, 12120, 60, 2775, 2415);
  c.AzimusPic->canvas().SetBackColor(kWhite);
  // The children keep their designed pixel places whatever scale the dial is given later.
  c.AzimusHeadLbl = MakeLabel(c.AzimusPic, QStringLiteral("方向角"), 960, 1020, kDialHeadColour, kWhite);
  c.AzimusTxt = MakeTextBox(c.AzimusPic, 1020, 1320, 555, 270);
  c.AzimusTxt->SetFontSpec(FontSpec{.sizePoints = 12.0, .bold = true});
  // The palette is copied, changed in its text role alone and set back, so the box keeps its other
  // colours.
  QPalette textColours = c.AzimusTxt->palette();
  textColours.setColor(QPalette::Text, ToQColor(kCaptionColour));
  c.AzimusTxt->setPalette(textColours);
  c.AzimusUnitLbl = MakeLabel(c.AzimusPic, QStringLiteral("度"), 1620, 1335, kCaptionColour, kWhite);
  c.PointImg = new ImageControl(c.AzimusPic);
  // With stretch on, the marker picture is drawn to the control's size, 210 twips square, whatever
  // its own pixel size.
  c.PointImg->SetStretch(true);
  c.PointImg->SetPicture(QImage(QString::fromLatin1(builtin_pictures::kNorthDialMarker)));
  MoveInTwips(c.PointImg, 1260, 0, 210, 210);
}

void BuildInputFrames(LineWindowControls& c) {
  QWidget* client = c.BasePic->parentWidget();
  c.InputFlm = MakeFrame(client, QStringLiteral("ライン編集"), 12000, 2520, 3075, 2895);
  struct RibbonPlace {
    const char* caption;
    const char* tip;
    double left, top, width, height;
  };
  // The order of the rows fixes each ribbon's index in InputModeRbn, which serves as the mode
  // number: row 2 draws roof lines, row 3 wall lines and row 4 moves points. Reordering or
  // inserting rows changes what those numbers select.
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
        MakeRibbon(c.InputFlm, QString::fromUtf8(place.caption), place.left, place.top, place.width, place.height);
    ribbon->setToolTip(QString::fromUtf8(place.tip));
    c.InputModeRbn.Add(ribbon);
  }

  // The frame above ends at 2520 + 2895 = 5415, so the two frames overlap by 15 twips. Places
  // inside a frame count from that frame's corner, not the client's.
  c.InputDataFlm = MakeFrame(client, QStringLiteral("画像高度入力データ"), 12000, 5400, 3075, 1695);
  MakeLabel(c.InputDataFlm, QStringLiteral("平面視高度(ft)"), 180, 240);
  MakeLabel(c.InputDataFlm, QStringLiteral("傾斜視高度(ft)"), 1740, 240);
  // The left column belongs to the flat view and the right to the slope view, with metres in this
  // row and feet in the lower one. CheckAltitudeBox pairs the units: 589 metres goes with 1932
  // feet.
  c.VerHeightmTxt = MakeTextBox(c.InputDataFlm, 180, 480, 735, 330);
  MakeLabel(c.InputDataFlm, QStringLiteral("m"), 1020, 480);
  c.IncliHeightmTxt = MakeTextBox(c.InputDataFlm, 1620, 480, 735, 330);
  MakeLabel(c.InputDataFlm, QStringLiteral("m"), 2400, 480);
  MakeLabel(c.InputDataFlm, QStringLiteral("Or"), 1140, 900);
  c.VerHeightTxt = MakeTextBox(c.InputDataFlm, 180, 1200, 735, 315);
  MakeLabel(c.InputDataFlm, QStringLiteral("フィート"), 960, 1260);
  c.IncliHeightTxt = MakeTextBox(c.InputDataFlm, 1620, 1200, 735, 315);
  MakeLabel(c.InputDataFlm, QStringLiteral("フィート"), 2400, 1260);
}

}  // namespace

// Qt parents own the controls, so the pointers in c are only borrowed and dangle once the client
// is destroyed. A second call would build a second set and append more ribbons to the arrays.
void BuildLineWindowControls(LineWindowControls& c, QWidget* client) {
  c.BasePic = new PictureBox(client, BoxBorder::kFixedSingle3D);
  MoveInTwips(c.BasePic, 60, 60, 11775, 9855);
  c.BasePic->canvas().SetBackColor(kWhite);
  c.BasePic->canvas().Cls();
  // The photograph box is a child of the frame, so it moves with the frame and is clipped by it.
  // It gets no place here.
  c.PhotoPic = new PictureBox(c.BasePic, BoxBorder::kNone);
  c.PhotoPic->canvas().SetBackColor(kWhite);

  BuildDial(c);
  BuildInputFrames(c);

  c.HeightLbl = MakeLabel(client, QStringLiteral("ﾋﾞﾙの高さ（ｍ）"), 12000, 7260);
  c.HeightTxt = MakeTextBox(client, 12060, 7620, 975, 375);
  c.ClearPhotoCmd = MakeButton(client, QStringLiteral("画像消去"), 13620, 7260, 1275, 435);
  c.ResetDataCmd = MakeButton(client, QStringLiteral("全て消去"), 13620, 7740, 1275, 435);

  c.SlopeOrFlatFlm = MakeFrame(client, QStringLiteral("表示設定"), 11940, 8220, 3195, 855);
  // The order of adding sets the index: 0 is the slope view and 1 the flat view.
  c.SlopeOrFlatRbn.Add(MakeRibbon(c.SlopeOrFlatFlm, QStringLiteral("傾斜図表示"), 120, 300, 1215, 435));
  c.SlopeOrFlatRbn.Add(MakeRibbon(c.SlopeOrFlatFlm, QStringLiteral("平面図表示"), 1680, 300, 1215, 435));

  c.CloseCmd = MakeButton(client, QStringLiteral("閉じる(&C)"), 11940, 9180, 1335, 435);
}

void PlaceLineWindowClient(Form& form, QMenuBar* menuBar, QWidget* client) {
  // The height hint depends on the menus already in the bar, so adding them afterwards could leave
  // the client area at the wrong height. With a hint of 22, the client starts at y = 22 and the
  // form's client height is 668 + 22 = 690.
  const int menuHeight = menuBar->sizeHint().height();
  menuBar->setGeometry(0, 0, kClientWidth, menuHeight);
  client->setGeometry(0, menuHeight, kClientWidth, kClientHeight);
  form.SetClientSizePixels(kClientWidth, kClientHeight + menuHeight);
}

}  // namespace umbrane
