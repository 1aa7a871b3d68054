#pragma once
// The map-of-Japan position picker "日本の緯度経度": zoom with the slider, drag the map,
// double-click a place to pick it (a red crosshair marks it and the boxes show it), correct
// the numbers by typing if needed, and confirm with OK, which stores the position in the
// site settings and writes it into the main window's header boxes. Until OK the pick stays
// in the picker, so Cancel leaves the site as it was.

#include <QString>
#include <functional>
#include <optional>

#include "platform/form.h"
#include "results/lonlatpicker/lonlat_picker_model.h"

namespace umbrane {

struct ComputeSettings;
class Label;
class TextBox;
class HScrollBar;
class PictureBox;
class CommandButton;

class LonLatJapanFrm : public Form {
  Q_OBJECT

 public:
  // The main window's latitude and longitude boxes; setting a text runs their own checks.
  struct HeaderBoxes {
    std::function<void(const QString&)> SetLatDataText;
    std::function<void(const QString&)> SetLonDataText;
  };

  LonLatJapanFrm(ComputeSettings& settings, HeaderBoxes header, QWidget* parent = nullptr);
  ~LonLatJapanFrm() override;

  // Clears the drawing and draws the crosshair at the pending position; the two boxes
  // take that position.
  void DrawLonLatCross();

  // Events.
  void JapanLonLatPic_MouseDown(int button, int shift, float x, float y);
  void JapanLonLatPic_MouseUp(int button, int shift, float x, float y);
  void JapanLonLatPic_DblClick();
  void MapScaleScl_Change();
  void ClearLineCmd_Click();
  void OKCmd_Click();
  void CancelCmd_Click();

  // Controls.
  Label* LatHdLbl = nullptr;
  TextBox* LatTxt = nullptr;
  Label* LonHdLbl = nullptr;
  TextBox* LonTxt = nullptr;
  Label* Label1 = nullptr;
  HScrollBar* MapScaleScl = nullptr;
  PictureBox* LonLatBackPic = nullptr;
  PictureBox* JapanLonLatPic = nullptr;
  CommandButton* ClearLineCmd = nullptr;
  CommandButton* OKCmd = nullptr;
  CommandButton* CancelCmd = nullptr;

  // The picker's state: zoom, map box and the pending pick (for tests and the look).
  const lonlat::LonLatPickerModel& Picker() const { return *picker_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void CreateControls();
  void Apply(const lonlat::PickerUpdate& update);
  void PlaceMapBox();
  void RedrawMap();
  void WritePendingPositionToBoxes();

  ComputeSettings& settings_;
  HeaderBoxes header_;
  std::optional<lonlat::LonLatPickerModel> picker_;
  bool firstActivate_ = true;
};

}  // namespace umbrane
