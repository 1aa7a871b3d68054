#pragma once
// The layout the building-line editor and the demo window share: the photograph in its
// frame, the north dial, the mode ribbons, the image-altitude frame, the height box, the two
// clear buttons, the view ribbons and the close button, with their captions, colours and
// designed places. Each window builds these once and adds its own menus and panels.

#include <array>

#include "platform/colors.h"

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

struct LineWindowControls {
  PictureBox* BasePic = nullptr;
  PictureBox* PhotoPic = nullptr;
  PictureBox* AzimusPic = nullptr;
  TextBox* AzimusTxt = nullptr;
  Label* AzimusUnitLbl = nullptr;
  Label* AzimusHeadLbl = nullptr;
  ImageControl* PointImg = nullptr;
  SSFrame* InputFlm = nullptr;
  std::array<SSRibbon*, 8> InputModeRbn{};
  SSFrame* InputDataFlm = nullptr;
  TextBox* VerHeightmTxt = nullptr;
  TextBox* IncliHeightmTxt = nullptr;
  TextBox* VerHeightTxt = nullptr;
  TextBox* IncliHeightTxt = nullptr;
  Label* HeightLbl = nullptr;
  TextBox* HeightTxt = nullptr;
  CommandButton* ClearPhotoCmd = nullptr;
  CommandButton* ResetDataCmd = nullptr;
  SSFrame* SlopeOrFlatFlm = nullptr;
  std::array<SSRibbon*, 2> SlopeOrFlatRbn{};
  CommandButton* CloseCmd = nullptr;
};

// Builds the shared controls in the client area below the menu bar.
LineWindowControls BuildLineWindowControls(QWidget* client);

// Puts the client area below the menu bar, which holds its menus by now, and gives the form
// the size of both.
void PlaceLineWindowClient(Form& form, QMenuBar* menuBar, QWidget* client);

}  // namespace umbrane
