#pragma once
// The building-line editor "InputLine": the oblique photograph with the traced roof and
// wall lines (slope view) or the plan footprints (flat view), the north dial, the input
// modes, the image altitudes and the view switch. Opened by the main window, owned by it,
// and handing its roofs over to it through LineEditorHost when the close button is pressed.
//
// Members and handlers keep the window's given names; the editing state lives in
// LineEditorState, which outlives the window's controls. The photograph's hidden twin and
// the sample photographs are pictures held as data, not widgets.

#include <QImage>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "datafiles/line_data_file.h"
#include "lineeditor/line_editor_host.h"
#include "lineeditor/line_editor_state.h"
#include "lineeditor/line_window_layout.h"
#include "lineeditor/north_dial_math.h"
#include "lineeditor/photo_grey_levels.h"
#include "obliqueedit/geometry/altitude_refresh.h"
#include "platform/canvas.h"
#include "platform/control_array.h"
#include "platform/form.h"
#include "platform/timer.h"

class QMenuBar;

namespace umbrane {

class CommandButton;
class ImageControl;
class Label;
class Menu;
class MenuEntry;
class PictureBox;
class SSFrame;
class SSRibbon;
class TextBox;
class ChangeHeightFrm;
class Manual4Frm;
class OneClickImageSteps;
enum class AltitudeUnit : std::int16_t;

class InputLineFrm : public Form, public LineWindowControls {
  Q_OBJECT

 public:
  InputLineFrm(LineEditorHost& host, LineEditorState& state);
  ~InputLineFrm() override;

  LineEditorState& State() { return state_; }

  // ---- controls beside the shared layout
  Canvas PhotoPic2;  // the unmarked photograph, pixel source of the one-click extraction
  QImage SamplePic1;  // the two built-in sample photographs
  QImage SamplePic2;

  // ---- menus
  QMenuBar* MenuBar = nullptr;
  Menu* OpenFileMenu = nullptr;
  MenuEntry* OPenPhotoMenu = nullptr;
  Menu* SamplePhotoMenu = nullptr;
  MenuEntry* LoadSamplePhotoMenu = nullptr;
  MenuEntry* LoadSample2PhotoMenu = nullptr;
  MenuEntry* OpenDataMenu = nullptr;
  Menu* SampleDataMenu = nullptr;
  MenuEntry* LoadSampleDataMenu = nullptr;
  MenuEntry* LoadSample2DataMenu = nullptr;
  MenuEntry* SaveDataMenu = nullptr;
  Menu* EditPhotoLineMenu = nullptr;
  MenuEntry* DispSlopeMapMenu = nullptr;
  MenuEntry* DispFlatMapMenu = nullptr;
  MenuEntry* StopDrawLineMenu = nullptr;
  ControlArray<MenuEntry> InputModeMenu;  // 0..6
  MenuEntry* ChangeBillHeightMenu = nullptr;
  MenuEntry* Remove1TopAreaMenu = nullptr;
  MenuEntry* HelpMenu = nullptr;

  // ---- life cycle, close and hand-over
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(bool& cancel, UnloadMode mode) override;
  void Form_Unload(bool& cancel) override;
  void CloseCmd_Click();
  // The main window is closing: with unsaved editor work the editor asks first. True when
  // the user chose to save, so the program stays open.
  bool KeepProgramForUnsavedLines();

  // ---- menus of the edit menu and help
  void DispSlopeMapMenu_Click();
  void DispFlatMapMenu_Click();
  void StopDrawLineMenu_Click();
  void InputModeMenu_Click(int index);
  void Remove1TopAreaMenu_Click();
  void ChangeBillHeightMenu_Click();
  void HelpMenu_Click();

  // ---- views
  void SlopeOrFlatRbn_Click(int index, int value);
  // Presses view ribbon 0 or 1 from code; the view switch runs also when it is already down.
  void PressViewRibbon(int index);
  void ReleaseViewRibbon(int index);
  // The view ribbons and entries show the view in force.
  void ShowViewInForce();
  void ResetAllDataBuildingData();
  void ComputeAndShowFlatMap();
  void ShowSlopeLineMap(int roof, int wallFlag);
  void ShowFlatLineMap(int index);
  void DrawRotatedFlatMap();
  void DrawFlatScaleBar(int step);
  void DrawNorthArrow();
  void RemoveOneTopArea();
  void DrawEditorEdgeCells();
  void InputModeRbn_Click(int index, int value);
  void DrawFlatMap(int index);
  void DrawSlopeLinesPlain();
  void MarkEditorSelectionCorners(float maxX, float minX, float maxY, float minY);
  void EraseEditorSelectionCorners();
  // The selection changes to roof (-1 none); a wall line started on another roof is dropped.
  void SelectRoof(int roof);
  // CheckImageHeights on the feet boxes; shows its message and gives false when it fails.
  bool ImageHeightsUsable();
  // The flat view's entry: a geometry from the altitude boxes when none is set yet; false,
  // after a message where one is due, when the plan cannot be placed.
  bool EnsureFlatGeometry();

  // ---- the mouse on the working picture
  void PhotoPic_MouseDown(int button, int shift, float x, float y);
  void PhotoPic_MouseMove(int button, int shift, float x, float y);
  void PhotoPic_MouseUp(int button, int shift, float x, float y);
  void PhotoPic_DblClick();
  // A press on the picture ended without its release (a popup menu or another window took
  // the mouse): a drag ends as at the release.
  void PhotoPic_LostCapture(int buttons);
  // Refreshes the geometry from the altitude boxes and shows the height of a wall line whose
  // ends lie on these image rows.
  void ShowWallHeightFor(float topY, float footY);
  // The same without showing it: the height, or nothing (after the message of an altitude
  // ratio the calibration does not cover, or when it cannot be computed).
  std::optional<double> WallHeightFor(float topY, float footY);
  // The four altitude boxes read as numbers.
  AltitudeBoxValues AltitudeBoxes() const;

  // ---- input modes and the photo buttons
  // The current mode's pointer again, after something set the default one.
  void ShowModePointer();
  // The mode ribbons show the mode in force: its ribbon down, or none for mode 0.
  void ShowModeOnRibbons();
  // Ribbons and pointer both.
  void ShowModeInForce();
  // Mode 0 with nothing being drawn or dragged, no ribbon down, the default pointer.
  void ReturnToModeZero();
  void ClearPhotoCmd_Click();
  void ResetDataCmd_Click();
  // The photo button's designed caption: a press hides the photograph.
  void ShowPhotoButtonAsDesigned();

  // The one-click roof: outline and one wall line found in the photograph at the last press.
  void RunOneClickExtraction();
  // Tests put scripted image steps in place of the photograph's; nullptr restores these.
  void UseOneClickImageSteps(OneClickImageSteps* steps) { oneClickSteps_ = steps; }
  // The coordinate width of the photograph the lines are traced on, whatever frame the
  // picture shows now: every wall height and plan point derives its metres per pixel from it.
  double PhotoCoordinateWidth() const;

  // ---- line-data files and the hand-over copy
  void OpenDataMenu_Click();
  void SaveDataMenu_Click();
  void LoadSampleDataMenu_Click();
  void LoadSample2DataMenu_Click();
  // Reads the hand-over copy of the last hand-over and shows its flat view.
  void LoadTempLineData();
  // Writes the hand-over copy, making its folder when missing; false when it could not be
  // written, with the system's code of the failed step in `systemError`.
  bool SaveTempLineData(int* systemError);
  // Writes the lines, the photo box, the geometry and the north angle; false on failure,
  // which leaves an existing file as it was, with the system's code of the failed step in
  // `systemError` (the save's own refusal, negative, when it refused by itself), for the
  // window's message.
  bool WriteLineDataFile(const QString& path, int* systemError = nullptr);
  // Puts a read file into the dial, the photo box, the geometry, the altitude boxes and the
  // tables, then shows the lines.
  void ApplyLineData(const LineDataRead& read);
  void LoadSampleLineData(int set);
  LineDataHeader CurrentLineDataHeader() const;

  // ---- images
  void OPenPhotoMenu_Click();
  void LoadSamplePhotoMenu_Click();
  void LoadSample2PhotoMenu_Click();
  // Where PhotoPic lies in BasePic, in BasePic's pixels, as the line-data file keeps it.
  struct PhotoPlace {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
  };
  const PhotoPlace& PhotoPlacement() const { return photoPlace_; }
  // Where the slope view shows the photograph the lines are traced on (the designed box
  // without one): the line-data files keep it, and its width is the photograph's coordinate
  // width. The flat view, which has a place of its own, leaves it alone.
  const PhotoPlace& PhotographBox() const { return photographBox_; }
  // Places and sizes PhotoPic in BasePic as the photograph's box; its user scale keeps the
  // size of one unit.
  void PlacePhoto(const PhotoPlace& place);

  // ---- image altitudes
  void VerHeightmTxt_Change();
  void IncliHeightmTxt_Change();
  void VerHeightTxt_Change();
  void IncliHeightTxt_Change();

  // ---- north dial
  void PointImg_MouseMove(int button, int shift, float x, float y);
  void PointImg_MouseUp(int button, int shift, float x, float y);
  void AzimusTxt_KeyDown(int keyCode, int shift);
  void RedrawRotatedFlatMap();
  // Marker and angle for a north angle in degrees, as the file reader and the samples set it.
  void SetDialAngle(double angle);
  const MarkerPlace& MarkerPlacement() const { return marker_; }
  void PlaceMarker(const MarkerPlace& place);

  // ---- flat view editing and the view switch's loose ends
  // The mouse on the picture while the flat view shows: zoom clicks, a footprint selected by
  // double-click, a vertex of the selected footprint dragged.
  void FlatViewMouseDown(int button, float x, float y);
  void FlatViewMouseMove(float x, float y);
  void FlatViewDblClick();
  // The flat view drawn again at the zoom step it shows, the selected footprint highlighted.
  void RedrawFlatViewAtCurrentZoom();
  // After a visit to the flat view, gives the picture back the photograph's size and image
  // coordinates, so that new tracing lands on the photograph; otherwise nothing.
  void RestorePhotoFrameAfterFlatView();

 private:
  void BuildControls();
  void ConnectPhotoMouse();
  void SelectRoofAtLastPress();
  void PressOutlinePoint(float px, float py);
  void PressWallPoint(float px, float py);
  void InsertPointAtLastPress();
  void DeleteAtLastPress();
  // The left release of a move-mode press, or its loss: the drag stops where it is.
  void EndDrag();
  void BuildMenus();
  void ConnectHandlers();
  void SetDefaultPointers();
  // The window and the picture wait: the hourglass, until the mode's pointer comes back.
  void ShowHourglass();
  void SetModePointer(const QString& relativePath);
  void ShowPhoto(QImage picture);
  // Moves and sizes PhotoPic in BasePic without touching the photograph's box.
  void MovePhotoPic(const PhotoPlace& place);
  // A picture of this size centred in BasePic's inner area: where a photograph is shown.
  PhotoPlace CentredInFrame(int width, int height) const;
  void LoadSamplePhoto(const QImage& picture, const char* const altitudes[4]);
  void AltitudeBoxChanged(TextBox* box, TextBox* partner, AltitudeUnit unit);
  void EnableModeEntriesForView(bool flatView);
  void ReleaseInputModeRibbons();
  // Gives the main window the roofs that go over; false when none does.
  bool HandOverToMainWindow();
  // After a hand-over: the copy the next opening reloads, and a word when it cannot be kept.
  void KeepHandOverCopy();
  // Edits of the user's own lines (not a sample's) not yet saved.
  bool HasUnsavedEdits() const;
  // Asks whether to save the edits; on yes runs the save command and gives true.
  bool SavedOnRequest();
  // Before a command puts other lines in place of the traced ones: true when nothing
  // unsaved is lost (no edits, or saved on request); false keeps everything as it is.
  bool MayReplaceTracedLines();

  bool restoringDesign_ = false;  // the designed contents are being put back
  bool quietRibbons_ = false;  // the ribbons are set to show the mode or view, not to choose one
  LineEditorHost& host_;
  LineEditorState& state_;
  PhotoPlace photoPlace_;     // where PhotoPic stands now
  PhotoPlace photographBox_;  // where the slope view shows the photograph
  MarkerPlace marker_;
  Timer handOverRetry_;  // a hand-over waits while a computation runs
  QPointer<ChangeHeightFrm> changeHeightFrm_;
  QPointer<Manual4Frm> manual4Frm_;
  // ---- one-click roof, modes and photo buttons
  // The pointer file of a mode's ribbon, under the application folder; empty for mode 0.
  static QString ModePointerFile(int mode);
  // What choosing a mode does in each view, by ribbon or menu entry alike; the flat view's
  // move mode shows movePointer.
  void ChooseSlopeMode(int mode);
  void ChooseFlatMode(int mode, const QString& movePointer);
  PhotoGreyLevels photoGreys_;  // the unmarked photograph's grey levels, once per photograph
  OneClickImageSteps* oneClickSteps_ = nullptr;  // scripted steps of a test, else the photograph's
  // The picture carries the flat view's size and frame since the last flat entry.
  bool flatFrameShown_ = false;
};

}  // namespace umbrane
