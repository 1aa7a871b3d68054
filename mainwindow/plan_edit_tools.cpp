// The plan view's editing tools: choosing a tool (the seven ribbons and the tool entries of
// the LineDrawMenu popup), the tool pointers, and what each mouse event does under each
// tool: rubber bands in XOR, the pen point of each tool, the outline being clicked, vertex
// drags, the double-click edits, the zoom clicks, the popups and the pointer readout.
#include <QString>
#include <array>
#include <cmath>

#include "core/computation_busy.h"
#include "core/number_text.h"
#include "core/numeric_rules.h"
#include "core/site_model.h"
#include "platform/app_folder.h"
#include "mainwindow/main_working_frm.h"
#include "mainwindow/plan_edit_messages.h"
#include "buildings/outline_edits.h"
#include "buildings/vertex_drag.h"

#include "platform/canvas.h"
#include "mainwindow/main_window_controls.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/pointer_cursor.h"

namespace umbrane {
namespace {

enum PlanTool : int {
  kNoTool = -1,
  kSelectTool = 0,
  kZoomTool = 1,
  kRectangleTool = 2,
  kRoofOutlineTool = 3,
  kMovePointTool = 4,
  kAddPointTool = 5,
  kDeletePointTool = 6,
};
constexpr int kToolCount = 7;

// Pointer files of the tools, under the application folder; the select tool keeps the arrow.
constexpr std::array<const char*, kToolCount> kToolPointerFiles = {
    nullptr, "\\ico\\Magnify.cur", "\\ico\\CROSS01.CUR", "\\ico\\RedPen.ICO",
    "\\ico\\MovePen.ICO", "\\ico\\AddPen.ICO", "\\ico\\Remove.ICO"};

// Each pen picture draws its tip away from the pointer's hot spot; a tool acts at the tip.
constexpr float kRoofPenOffset = 14.0f;
constexpr float kMovePenOffset = 13.0f;
constexpr float kEditPenOffset = 1.0f;

constexpr OleColor kRubberBoxColor = Rgb(200, 200, 200);
constexpr OleColor kOutlineDotColor = Rgb(0, 200, 60);
constexpr OleColor kRubberLineColor = Rgb(0, 150, 60);
constexpr OleColor kSelectionColor = Rgb(0, 255, 200);
constexpr int kEditLineWidth = 2;
constexpr float kOutlineDotRadius = 2.0f;
// A rectangle smaller than this on either side, in pixels, is taken as a slip of the mouse.
constexpr int kSmallestRectangleSide = 40;

// The plan view shows and edits the site-frame vertex pair.
constexpr VertexPair kPlanPair = VertexPair::Site;

bool ResultShown(const MainWorkingFrm& frm) { return frm.OneTimeShown() || frm.MeanShown(); }

// The drag feedback goes straight to the plan view in the selection's XOR colour.
class PlanDragPainter : public VertexDragPainter {
 public:
  explicit PlanDragPainter(MainWorkingFrm& frm) : frm_(frm) {}
  void BeginXorDrawing() override { frm_.Plan().SetDrawMode(DrawMode::kXorPen); }
  void EraseSelectionCorners() override { frm_.EraseSelectionCorners(); }
  void Line(float x1, float y1, float x2, float y2) override { frm_.Plan().Line(x1, y1, x2, y2, kSelectionColor); }
  void Circle(float x, float y, float radius) override { frm_.Plan().Circle(x, y, radius, kSelectionColor); }
  void MarkSelectionCorners(float maxX, float minX, float maxY, float minY) override {
    frm_.MarkSelectionCorners(maxX, minX, maxY, minY);
  }
  void EndXorDrawing() override { frm_.Plan().SetDrawMode(DrawMode::kCopyPen); }

 private:
  MainWorkingFrm& frm_;
};


void ShowTableFullMessage() { plan_edit_messages::Tell(plan_edit_messages::kTableFull); }

void CheckLineDrawMenuEntry(MainWorkingFrm& frm, MenuEntry* checked) {
  for (MenuEntry* entry : {frm.StopLineDrawMenu, frm.SelectTopAreaMenu, frm.ZoomUpDownMenu, frm.RectangleBillMenu, frm.DrawTopLineMenu,
                         frm.MovePointMenu, frm.AddTopPointMenu, frm.RemoveTopPointMenu}) {
    entry->SetChecked(entry == checked);
  }
}

void SetClickPoint(MainWorkingFrm& frm, PlanEditSession& session, float x, float y) {
  frm.mClickX = x / session.Scale();
  frm.mClickY = y / session.Scale();
}

void StretchRubberBox(MainWorkingFrm& frm, PlanEditSession& session, float x, float y) {
  Canvas& plan = session.Plan();
  const float scale = session.Scale();
  plan.SetDrawMode(DrawMode::kXorPen);
  plan.SetDrawWidth(1);
  // Whole pixels, so that the next step draws exactly the box this one drew.
  const int startX = RoundHalfEvenToInt(session.mRectStartX * scale);
  const int startY = RoundHalfEvenToInt(session.mRectStartY * scale);
  plan.Box(startX, startY, RoundHalfEvenToInt(frm.mClickX * scale), RoundHalfEvenToInt(frm.mClickY * scale), kRubberBoxColor);
  plan.Box(startX, startY, RoundHalfEvenToInt(x), RoundHalfEvenToInt(y), kRubberBoxColor);
  SetClickPoint(frm, session, x, y);
  plan.SetDrawMode(DrawMode::kCopyPen);
}

void FinishRectangle(MainWorkingFrm& frm, PlanEditSession& session) {
  Canvas& plan = session.Plan();
  const float scale = session.Scale();
  const int ax = RoundHalfEvenToInt(session.mRectStartX * scale);
  const int ay = RoundHalfEvenToInt(session.mRectStartY * scale);
  const int bx = RoundHalfEvenToInt(frm.mClickX * scale);
  const int by = RoundHalfEvenToInt(frm.mClickY * scale);
  plan.SetDrawMode(DrawMode::kXorPen);
  plan.Box(ax, ay, bx, by, kRubberBoxColor);  // takes the rubber box away
  plan.SetDrawMode(DrawMode::kCopyPen);
  if (std::abs(bx - ax) > kSmallestRectangleSide && std::abs(by - ay) > kSmallestRectangleSide &&
      !IsComputationBusy()) {
    if (AddRectangleBuilding(session.Buildings(), kPlanPair, session.mRectStartX, session.mRectStartY, frm.mClickX, frm.mClickY) == TableChange::Done) {
      frm.pActiveBuildingNum = static_cast<std::int16_t>(session.Buildings().gEachTopAreaNumber - 1);
      // A new building is work the close question must protect.
      frm.CountPlanEdit();
      frm.ShowInputBillTopArea(frm.pActiveBuildingNum);
    } else {
      ShowTableFullMessage();
    }
  }
  // After every rectangle the select tool is in force, with no ribbon down.
  frm.ClickPicRbn[kRectangleTool]->SetValue(0);
  frm.mEditMode = kSelectTool;
}

void PressRoofOutline(MainWorkingFrm& frm, PlanEditSession& session, float x, float y) {
  const float scale = session.Scale();
  const float penX = x - kRoofPenOffset;
  const float penY = y + kRoofPenOffset;
  const bool closing = IsNearBuildingPolylineStart(session.mOutline, penX / scale, penY / scale, scale) == 1;
  // A full outline takes no more points; only its closing click.
  if (!closing && session.mOutline.mLineCount >= kMaxDrawnOutlinePoints) return;

  Canvas& plan = session.Plan();
  plan.SetDrawWidth(kEditLineWidth);
  plan.SetDrawMode(DrawMode::kXorPen);
  plan.Circle(penX, penY, kOutlineDotRadius, kOutlineDotColor);
  SetClickPoint(frm, session, penX, penY);
  session.mRubberX = frm.mClickX;
  session.mRubberY = frm.mClickY;

  if (!closing) {
    // The drawing mode stays XOR until the next rubber-line step or plan redraw.
    session.mOutline.mLineX.Set(session.mOutline.mLineCount, frm.mClickX);
    session.mOutline.mLineY.Set(session.mOutline.mLineCount, frm.mClickY);
    ++session.mOutline.mLineCount;
    return;
  }
  // The outline ends on a copy of its first point; the closing click itself is not added.
  session.mOutline.mLineX.Set(session.mOutline.mLineCount, session.mOutline.mLineX[0]);
  session.mOutline.mLineY.Set(session.mOutline.mLineCount, session.mOutline.mLineY[0]);
  ++session.mOutline.mLineCount;
  const TableChange change = CommitBuildingPolyline(session.Buildings(), kPlanPair, session.mOutline, kNewOutlineHeight);
  session.mOutline.mLineCount = 0;
  if (change == TableChange::Done) {
    frm.CountPlanEdit();
  } else {
    ShowTableFullMessage();
  }
  frm.ShowInputBillTopArea(-1);
}

void StretchRubberLine(MainWorkingFrm& frm, PlanEditSession& session, float x, float y) {
  Canvas& plan = session.Plan();
  const float scale = session.Scale();
  const float penX = x - kRoofPenOffset;
  const float penY = y + kRoofPenOffset;
  const float anchorX = frm.mClickX * scale;
  const float anchorY = frm.mClickY * scale;
  plan.SetDrawMode(DrawMode::kXorPen);
  plan.Line(anchorX, anchorY, session.mRubberX * scale, session.mRubberY * scale, kRubberLineColor);
  plan.Line(anchorX, anchorY, penX, penY, kRubberLineColor);
  session.mRubberX = penX / scale;
  session.mRubberY = penY / scale;
  plan.SetDrawMode(DrawMode::kCopyPen);
}

void PickVertexToMove(MainWorkingFrm& frm, PlanEditSession& session, float x, float y) {
  frm.Plan().SetDrawWidth(kEditLineWidth);
  const float penX = x - kMovePenOffset;
  const float penY = y + kMovePenOffset;
  std::int16_t vertex = -1;
  if (FindActiveBuildingVertex(session.Buildings(), kPlanPair, frm.pActiveBuildingNum, penX, penY, session.Scale(), vertex) == 1) {
    session.mDragVertex = vertex;
    session.mDragState = 1;
  } else {
    session.mDragVertex = -1;
    session.mDragState = 0;
  }
  SetClickPoint(frm, session, penX, penY);
}

void SelectBuildingAtClickPoint(MainWorkingFrm& frm, PlanEditSession& session) {
  const std::int16_t found = FindBuildingAt(session.Buildings(), kPlanPair, frm.mClickX, frm.mClickY, session.Scale());
  if (found > -1) {
    frm.ShowInputBillTopArea(found);
    frm.pActiveBuildingNum = found;
    return;
  }
  if (frm.pActiveBuildingNum >= 0) {
    frm.EraseSelectionCorners();
    frm.ShowInputBillTopArea(-1);
    frm.pActiveBuildingNum = -1;
  }
}

void AddVertexAtClickPoint(MainWorkingFrm& frm, PlanEditSession& session) {
  const float scale = session.Scale();
  float newX = 0, newY = 0;
  const std::int16_t edge = FindBuildingEdgeForNewPoint(session.Buildings(), kPlanPair, frm.pActiveBuildingNum, frm.mClickX * scale,
                                                        frm.mClickY * scale, scale, newX, newY);
  if (edge <= -1) return;
  if (InsertBuildingVertex(session.Buildings(), kPlanPair, frm.pActiveBuildingNum, edge, newX, newY, scale) == TableChange::TableFull) {
    ShowTableFullMessage();
    return;
  }
  frm.ShowInputBillTopArea(frm.pActiveBuildingNum);
  frm.CountPlanEdit();
}

void DeleteVertexAtClickPoint(MainWorkingFrm& frm, PlanEditSession& session) {
  const float scale = session.Scale();
  std::int16_t vertex = -1;
  if (FindActiveBuildingVertex(session.Buildings(), kPlanPair, frm.pActiveBuildingNum, frm.mClickX * scale, frm.mClickY * scale, scale,
                               vertex) != 1) {
    return;
  }
  if (DeleteBuildingVertex(session.Buildings(), kPlanPair, frm.pActiveBuildingNum, vertex) == 0) {
    frm.ShowInputBillTopArea(-1);
    frm.pActiveBuildingNum = -1;
  } else {
    frm.ShowInputBillTopArea(frm.pActiveBuildingNum);
  }
  frm.CountPlanEdit();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Choosing a tool

void MainWorkingFrm::ClickPicRbn_Click(int index, int value) {
  if (value == 0) {
    Pointer.SetKind(MousePointer::kDefault);
    ClickPicRbn[index]->SetValue(0);
    mEditMode = kNoTool;
    return;
  }
  if (index == kSelectTool) {
    Pointer.SetKind(MousePointer::kDefault);
  } else if (index > kSelectTool && index < kToolCount) {
    // A missing pointer file keeps the picture of the last tool whose file loaded.
    const QString path = ResolveFixedDataPath(gAppPath, QString::fromUtf8(kToolPointerFiles[index]));
    if (auto pointer = LoadPointerCursor(path)) Pointer.SetIcon(*pointer);
    Pointer.SetKind(MousePointer::kCustom);
  }
  mEditMode = static_cast<std::int16_t>(index);
}

void MainWorkingFrm::LineDrawMenuEntry_Click(int tool) {
  const std::array<MenuEntry*, kToolCount> entries = {SelectTopAreaMenu, ZoomUpDownMenu, RectangleBillMenu,
                                                    DrawTopLineMenu,   MovePointMenu,  AddTopPointMenu,
                                                    RemoveTopPointMenu};
  if (tool < 0 || tool >= kToolCount) return;
  CheckLineDrawMenuEntry(*this, entries[tool]);
  // The ribbon's own click sets the tool and its pointer and releases the one down before.
  ClickPicRbn[tool]->SetValue(-1);
}

void MainWorkingFrm::StopLineDrawMenu_Click() {
  for (SSRibbon* ribbon : ClickPicRbn) ribbon->SetValue(0);
  CheckLineDrawMenuEntry(*this, StopLineDrawMenu);
  mEditMode = kNoTool;
  Pointer.SetKind(MousePointer::kDefault);
  // The dots and rubber line of a dropped outline stay until the next full redraw.
  PlanEdit().mOutline.mLineCount = 0;
}

// ---------------------------------------------------------------------------------------
// Mouse on the plan view

void MainWorkingFrm::PhotoPic_MouseDown(int button, int /*shift*/, float x, float y) {
  PlanEditSession& session = PlanEdit();
  if (button == kLeftButton) {
    switch (mEditMode) {
      case kSelectTool:
        SetClickPoint(*this, session, x, y);
        break;
      case kZoomTool:
        ZoomPlanView(+1);
        SetClickPoint(*this, session, x, y);
        break;
      case kRectangleTool:
        SetClickPoint(*this, session, x, y);
        session.mRectStartX = mClickX;
        session.mRectStartY = mClickY;
        break;
      case kRoofOutlineTool:
        if (!ResultShown(*this) && !IsComputationBusy()) PressRoofOutline(*this, session, x, y);
        break;
      case kMovePointTool:
        if (!ResultShown(*this) && !IsComputationBusy()) PickVertexToMove(*this, session, x, y);
        break;
      case kAddPointTool:
      case kDeletePointTool:
        SetClickPoint(*this, session, x - kEditPenOffset, y);
        break;
      default:
        break;  // no tool: the click point stays
    }
  } else if (button == kRightButton) {
    // Every tool keeps the right press as the click point, the point of the point
    // computation; the zoom tool zooms out first.
    if (mEditMode == kZoomTool) ZoomPlanView(-1);
    SetClickPoint(*this, session, x, y);
    if (mEditMode == kRectangleTool) {
      session.mRectStartX = mClickX;
      session.mRectStartY = mClickY;
    }
  }
}

void MainWorkingFrm::PhotoPic_MouseMove(int button, int /*shift*/, float x, float y) {
  PlanEditSession& session = PlanEdit();
  if (button == kLeftButton) {
    if (mEditMode == kRectangleTool) {
      StretchRubberBox(*this, session, x, y);
    } else if (mEditMode == kMovePointTool && session.mDragState == 1 && !IsComputationBusy()) {
      PlanDragPainter painter(*this);
      DragBuildingVertex(session.Buildings(), kPlanPair, pActiveBuildingNum, session.mDragVertex, x - kMovePenOffset,
                         y + kMovePenOffset, session.Scale(), painter);
      CountPlanEdit();
    }
    return;
  }
  if (button != 0) return;
  if (mEditMode == kRoofOutlineTool && session.mOutline.mLineCount > 0) StretchRubberLine(*this, session, x, y);
  // The readout is the hot spot's position, whatever the tool's pen point.
  DispValue_X->SetCaption(QString::fromStdString(FormatWithPattern(x / session.Scale(), "####0.0")));
  DispValue_Y->SetCaption(QString::fromStdString(FormatWithPattern(y / session.Scale(), "####0.0")));
}

void MainWorkingFrm::PhotoPic_MouseUp(int button, int /*shift*/, float /*x*/, float /*y*/) {
  PlanEditSession& session = PlanEdit();
  if (button == kLeftButton) {
    if (mEditMode == kRectangleTool) {
      FinishRectangle(*this, session);
    } else if (mEditMode == kMovePointTool && session.mDragState == 1) {
      session.mDragState = -1;
    }
  } else if (button == kRightButton) {
    if (mEditMode == kNoTool || mEditMode == kSelectTool) {
      umbrane::PopupMenu(EditingDataMenu);
    } else if (mEditMode != kZoomTool) {
      umbrane::PopupMenu(LineDrawMenu);
    }
  }
}

void MainWorkingFrm::PhotoPic_DblClick() {
  PlanEditSession& session = PlanEdit();
  if (ResultShown(*this) || IsComputationBusy()) return;
  if (mEditMode == kSelectTool || mEditMode == kMovePointTool) {
    SelectBuildingAtClickPoint(*this, session);
  } else if (mEditMode == kAddPointTool || mEditMode == kDeletePointTool) {
    // Without a building to edit, the first double-click selects one.
    if (!IsActiveBuilding(session.Buildings(), pActiveBuildingNum)) {
      SelectBuildingAtClickPoint(*this, session);
    } else if (mEditMode == kAddPointTool) {
      AddVertexAtClickPoint(*this, session);
    } else {
      DeleteVertexAtClickPoint(*this, session);
    }
  }
}

}  // namespace umbrane
