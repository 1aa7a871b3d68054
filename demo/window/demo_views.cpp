#include "demo/window/demo_views.h"

#include <QString>
#include <algorithm>

#include "core/number_text.h"
#include "demo/model/scripted_steps.h"
#include "platform/canvas.h"

namespace umbrane {
namespace {

constexpr OleColor kCaptionGrey = 0x808080;
constexpr OleColor kScaleBarColour = 0xC80000;  // RGB(0, 0, 200)
constexpr OleColor kScaleTextColour = 0xC00000;
constexpr OleColor kNorthColour = 0x00B000;
constexpr double kCaptionX = 250;
constexpr double kCaptionY = 320;

void SetBoldText(Canvas& canvas, double points, OleColor colour) {
  FontSpec font = canvas.Font();
  font.sizePoints = points;
  font.bold = true;
  canvas.SetFont(font);
  canvas.SetForeColor(colour);
}

// Writes in the font and colour in force, its top-left corner at (x, y).
void PrintAt(Canvas& canvas, double x, double y, const QString& text) {
  canvas.CurrentX = x;
  canvas.CurrentY = y;
  canvas.PrintContinued(text);
}

void WriteAt(Canvas& canvas, double x, double y, const QString& text, double points, OleColor colour) {
  SetBoldText(canvas, points, colour);
  PrintAt(canvas, x, y, text);
}

void StartView(Canvas& canvas, const QString& caption) {
  canvas.Cls();
  canvas.SetDrawMode(DrawMode::kCopyPen);
  WriteAt(canvas, kCaptionX, kCaptionY, caption, 16, kCaptionGrey);
}

int CountedRoofs(const DemoLineModel& model) {
  return std::clamp<int>(model.pEachTopAreaNumber, 0, DemoLineModel::kRoofs);
}

// Each roof walks its own slots; no edge joins one roof to the next. The point of slot j is
// (xs[j], ys[j]) times the rate; slots outside the model are not drawn. Calls visit(x, y) in
// metres for every point drawn.
template <class Visit>
void DrawRoof(Canvas& canvas, const DemoLineModel& model, int roof, const BoundedArray<float, DemoLineModel::kVertexSlots>& xs,
              const BoundedArray<float, DemoLineModel::kVertexSlots>& ys, double rate, Visit visit) {
  const int first = model.pEachTopAreaStartNum[roof];
  const int last = first + model.pEachTopAreaPointNum[roof] - 1;
  for (int j = std::max(first, 0); j <= std::min(last, DemoLineModel::kVertexSlots - 1); ++j) {
    visit(xs[j], ys[j]);
    if (j > first && j - 1 >= 0) {
      canvas.Line(xs[j - 1] * rate, ys[j - 1] * rate, xs[j] * rate, ys[j] * rate, kDemoRoofLineColour);
    }
  }
}

void DrawSlopeLines(Canvas& canvas, const DemoLineModel& model, bool onlyWallsOfCountedRoofs) {
  StartView(canvas, QStringLiteral("傾斜図表示"));
  const int roofs = CountedRoofs(model);
  for (int k = 0; k < roofs; ++k) DrawRoof(canvas, model, k, model.pTopAreaX, model.pTopAreaY, 1.0, [](float, float) {});
  const int walls = std::clamp<int>(model.pWallEdgeNumber, 0, DemoLineModel::kWallLines);
  for (int i = 0; i < walls; ++i) {
    if (onlyWallsOfCountedRoofs && model.pWallEdgefotEachTopArea[i] >= model.pEachTopAreaNumber) continue;
    canvas.Line(model.pFirstWallEdgeX[i], model.pFirstWallEdgeY[i], model.pSecondWallEdgeX[i],
                model.pSecondWallEdgeY[i], kDemoWallLineColour);
  }
}

}  // namespace

void DrawDemoSlopeHeading(Canvas& canvas) { StartView(canvas, QStringLiteral("傾斜図表示")); }

void DrawDemoSlopeLinesPlain(Canvas& canvas, const DemoLineModel& model) { DrawSlopeLines(canvas, model, false); }

void DrawDemoSlopeLinesSoFar(Canvas& canvas, const DemoLineModel& model) { DrawSlopeLines(canvas, model, true); }

void RemoveDemoPhoto(Canvas& canvas) {
  canvas.SetPicture(QImage());
  canvas.Cls();
}

void ClearDemoPhotoAndShowLines(Canvas& canvas, const DemoLineModel& model) {
  RemoveDemoPhoto(canvas);
  DrawDemoSlopeLinesPlain(canvas, model);
}

void DrawDemoFlatMap(Canvas& canvas, const DemoLineModel& model) {
  StartView(canvas, QStringLiteral("平面図表示"));
  // The labels' font is set before any roof, so the scale bar's text that follows takes it
  // also when there is no roof to label.
  SetBoldText(canvas, 14, kCaptionGrey);
  const double rate = model.pFlatMapRate;
  const int roofs = CountedRoofs(model);
  for (int k = 0; k < roofs; ++k) {
    double sumX = 0.0;
    double sumY = 0.0;
    int points = 0;
    DrawRoof(canvas, model, k, model.pFlatTopAreaX, model.pFlatTopAreaY, rate, [&](float x, float y) {
      sumX += x;
      sumY += y;
      ++points;
    });
    if (points == 0) continue;
    // The label sits at the mean of the stored points, the closing copy counted as one of
    // them: for a square that is off its centre, towards the first corner.
    PrintAt(canvas, sumX / points * rate, sumY / points * rate,
            QString::fromStdString(DemoHeightLabel(model.pFlatTopHeight[k])));
  }
}

std::string DemoHeightLabel(float height) { return FormatWithPattern(height, "###0") + "m"; }

void DrawDemoFlatScaleBar(Canvas& canvas) {
  canvas.SetDrawMode(DrawMode::kCopyPen);
  canvas.Line(-340, -310, -140, -310, kScaleBarColour);
  for (int i = 0; i <= 5; ++i) {
    const double x = -340 + 40 * i;
    canvas.Line(x, -310, x, -300, kScaleBarColour);
  }
  // The text keeps the font in force, the plan map's labels' after a map.
  canvas.SetForeColor(kScaleTextColour);
  PrintAt(canvas, -270, -280, QStringLiteral("50m"));
}

void DrawDemoNorthArrow(Canvas& canvas) {
  canvas.SetDrawMode(DrawMode::kCopyPen);
  canvas.Line(-330, 280, -330, 180, kNorthColour);
  canvas.Line(-330, 280, -340, 260, kNorthColour);
  canvas.Line(-330, 280, -320, 260, kNorthColour);
  canvas.Line(-360, 230, -300, 230, kNorthColour);
  WriteAt(canvas, -335, 300, QStringLiteral("N"), 14, kNorthColour);
}

void ShowDemoFlatLineMap(Canvas& canvas, const DemoLineModel& model) {
  DrawDemoFlatMap(canvas, model);
  DrawDemoFlatScaleBar(canvas);
  DrawDemoNorthArrow(canvas);
}

}  // namespace umbrane
