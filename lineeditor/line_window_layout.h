#pragma once
// The layout the building-line editor and the demo window share: the photograph in its
// frame, the north dial, the mode ribbons, the image-altitude frame, the height box, the two
// clear buttons, the view ribbons and the close button, with their captions, colours and
// designed places. Each window builds these once and adds its own menus and panels.

#include "platform/colors.h"
#include "platform/control_array.h"

class QMenuBar;
class QWidget;

namespace umbrane {

class CommandButton;
class Form;
class ImageControl;
class Label;
class PictureBox;
class SSFrame;
class SSRibbon;
class TextBox;

inline constexpr OleColor kLineWindowBackColour = 0xFFD0D0;

// The photograph box's designed place in its frame, twips: where it sits, at this size,
// before a photograph is shown.
inline constexpr double kDesignedPhotoLeftTwips = 240;
inline constexpr double kDesignedPhotoTopTwips = 540;
inline constexpr double kDesignedPhotoWidthTwips = 11655;
inline constexpr double kDesignedPhotoHeightTwips = 9735;

// Both windows derive from this, so the controls keep their names in each.
struct LineWindowControls {
  PictureBox* BasePic = nullptr;
  PictureBox* PhotoPic = nullptr;
  PictureBox* AzimusPic = nullptr;
  TextBox* AzimusTxt = nullptr;
  Label* AzimusUnitLbl = nullptr;  // "度"
  Label* AzimusHeadLbl = nullptr;  // "方向角"
  ImageControl* PointImg = nullptr;
  SSFrame* InputFlm = nullptr;
  ControlArray<SSRibbon> InputModeRbn;  // 0..7
  SSFrame* InputDataFlm = nullptr;
  TextBox* VerHeightmTxt = nullptr;
  TextBox* IncliHeightmTxt = nullptr;
  TextBox* VerHeightTxt = nullptr;
  TextBox* IncliHeightTxt = nullptr;
  Label* HeightLbl = nullptr;  // "ﾋﾞﾙの高さ（ｍ）"
  TextBox* HeightTxt = nullptr;
  CommandButton* ClearPhotoCmd = nullptr;
  CommandButton* ResetDataCmd = nullptr;
  SSFrame* SlopeOrFlatFlm = nullptr;
  ControlArray<SSRibbon> SlopeOrFlatRbn;  // 0 slope view, 1 flat view
  CommandButton* CloseCmd = nullptr;
};

// Builds the shared controls in the client area below the menu bar.
void BuildLineWindowControls(LineWindowControls& controls, QWidget* client);

// Puts the client area below the menu bar, which holds its menus by now, and gives the form
// the size of both.
void PlaceLineWindowClient(Form& form, QMenuBar* menuBar, QWidget* client);

}  // namespace umbrane
