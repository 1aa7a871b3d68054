// The editor window's controls and menus: the layout it shares with the demo window, its
// own menus, and the connection of each control's events to the handler of the same name.
#include <QMenuBar>

#include "lineeditor/input_line_frm.h"
#include "lineeditor/line_window_layout.h"
#include "platform/command_button.h"
#include "platform/image_control.h"
#include "platform/menus.h"
#include "platform/mouse_events.h"
#include "platform/picture_box.h"
#include "platform/ss_ribbon.h"
#include "platform/text_box.h"

namespace umbrane {

// Builds the window in a fixed order: the menu bar and client widget first, then the shared
// controls inside the client, then the menus, and last the client's position under the filled bar.
// The menu bar and the client are children of the form, so Qt deletes them with it. BuildMenus
// keeps the entries it makes in members, and ConnectHandlers hangs a lambda on each of them and on
// the controls, so it has to run after this method. Those lambdas capture the form itself and
// forward to its handlers.
void InputLineFrm::BuildControls() {
  MenuBar = new QMenuBar(this);
  auto* client = new QWidget(this);
  BuildLineWindowControls(*this, client);

  BuildMenus();
  // The controls sit below the menu bar, whose height is known once it holds its menus.
  PlaceLineWindowClient(*this, MenuBar, client);
}

// Needs MenuBar to exist already. Entries appear in the order they are added, and the letter after
// & is the access key, so it should stay unique within its menu.
void InputLineFrm::BuildMenus() {
  // Every menu begins and ends with a separator and has one between neighbours, except
  // between the input-mode entries.
  OpenFileMenu = AddMenuToBar(MenuBar, QStringLiteral("ファイル(&F)"));
  OpenFileMenu->AddSeparator();
  OPenPhotoMenu = OpenFileMenu->AddEntry(QStringLiteral("画像ファイル読込み(&P)"));
  OpenFileMenu->AddSeparator();
  // Only opens its submenu, so ConnectHandlers gives it no Click; the two sample entries have
  // their own.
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
  // The order here is the mode number that InputModeMenu_Click receives: 選択 is 0, 拡大縮小 1 and 削除 6.
  // Moving a caption would make its entry choose another mode.
  for (const char* caption : {"選択(&S)", "拡大縮小(&Z)", "屋上ライン(&T)", "側壁ライン(&W)", "移動(&M)", "追加(&A)",
                              "削除(&D)"}) {
    // The captions are plain char strings holding Japanese text, which a Latin-1 conversion would
    // garble.
    InputModeMenu.Add(EditPhotoLineMenu->AddEntry(QString::fromUtf8(caption)));
  }
  EditPhotoLineMenu->AddSeparator();
  // Kept in a member for more than its Click: a double-click in the flat view enables it only when
  // a footprint was hit.
  ChangeBillHeightMenu = EditPhotoLineMenu->AddEntry(QStringLiteral("建物高さ変更"));
  EditPhotoLineMenu->AddSeparator();
  Remove1TopAreaMenu = EditPhotoLineMenu->AddEntry(QStringLiteral("1屋根削除(&R)"));
  EditPhotoLineMenu->AddSeparator();

  // Sits on the bar as an entry without a drop-down, so it takes a Click like any menu entry.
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
  // One handler serves the whole array and gets the index of the entry chosen.
  InputModeMenu.Connect(&MenuEntry::Click, [this](int index) { InputModeMenu_Click(index); });
  ChangeBillHeightMenu->Click = [this] { ChangeBillHeightMenu_Click(); };
  Remove1TopAreaMenu->Click = [this] { Remove1TopAreaMenu_Click(); };
  HelpMenu->Click = [this] { HelpMenu_Click(); };

  SlopeOrFlatRbn.Connect(&SSRibbon::Click, [this](int index, int value) { SlopeOrFlatRbn_Click(index, value); });
  // Setting a ribbon's value from code raises this event too, so InputModeRbn_Click checks
  // quietRibbons_ before it treats the event as a choice.
  InputModeRbn.Connect(&SSRibbon::Click, [this](int index, int value) { InputModeRbn_Click(index, value); });
  CloseCmd->Click = [this] { CloseCmd_Click(); };
  ClearPhotoCmd->Click = [this] { ClearPhotoCmd_Click(); };
  ResetDataCmd->Click = [this] { ResetDataCmd_Click(); };

  // These run for text set by code as well as typed text; LoadSamplePhoto relies on that to have
  // each altitude checked and mirrored.
  VerHeightmTxt->Change = [this] { VerHeightmTxt_Change(); };
  IncliHeightmTxt->Change = [this] { IncliHeightmTxt_Change(); };
  VerHeightTxt->Change = [this] { VerHeightTxt_Change(); };
  IncliHeightTxt->Change = [this] { IncliHeightTxt_Change(); };
  // Both boxes of a pair store the same value: it tells which unit is being entered, not which
  // box.
  VerHeightmTxt->GotFocus = [this] { state_.mHeightFocus = kMetreBoxes; };
  IncliHeightmTxt->GotFocus = [this] { state_.mHeightFocus = kMetreBoxes; };
  VerHeightTxt->GotFocus = [this] { state_.mHeightFocus = kFeetBoxes; };
  IncliHeightTxt->GotFocus = [this] { state_.mHeightFocus = kFeetBoxes; };

  PointImg->MouseMove = [this](int button, int shift, float x, float y) { PointImg_MouseMove(button, shift, x, y); };
  PointImg->MouseUp = [this](int button, int shift, float x, float y) { PointImg_MouseUp(button, shift, x, y); };
  // A marker drag whose release went elsewhere is dropped where the button was last held.
  PointImg->LostCapture = [this](int buttons) {
    // The argument is a mask of held buttons, hence the bit test; losing the capture without the
    // left button ends no drag. The zeros are not a real pointer position.
    if ((buttons & kLeftButton) != 0) PointImg_MouseUp(kLeftButton, 0, 0, 0);
  };
  AzimusTxt->KeyDown = [this](int keyCode, int shift) { AzimusTxt_KeyDown(keyCode, shift); };
}

}  // namespace umbrane
