/*
 * Draws simplified pictures of the application's windows and results into a rectangle the caller
 * gives. The public Paint functions share small helpers for text, buttons and callouts, which
 * leave their font, pen and brush set on the painter, so code that draws afterwards sets its own.
 * The fixed buildings in PlanBuildings feed the plan views, the shadow tests and the flat view,
 * which keeps those pictures in agreement. PlanSketch turns plan metres into pixels, and its
 * layers must go background, cells, prediction frame, buildings, because later paint covers
 * earlier. The sun paths are plain sine and linear formulas, not an astronomical calculation.
 */
#include "assets/generator/manual_figures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <array>
#include <vector>

#include "assets/generator/generated_pictures.h"
#include "assets/generator/japanese_fonts.h"

namespace umbrane::generator {
namespace {

// The windows' own colours.
const QColor kPanelColour(208, 208, 255);    // 0x00FFD0D0, header and side panel
const QColor kBuildingColour(255, 0, 200);   // plan outlines
const QColor kObstacleFrame(100, 200, 100);
const QColor kPredictionFrame(200, 50, 50);
// Shared by the elevation chart and the one-time result, areas and legends alike, so one change
// keeps them matching. The daily mean has its own list of bands.
const QColor kSunlitColour(255, 255, 0);
// Used only by the one-time result. The elevation chart shades with its own 0, 0, 200, so a change
// here does not reach it.
const QColor kShadeColour(0, 0, 192);
const QColor kInk(30, 30, 40);
const QColor kCallout(200, 40, 40);

// Sets the painter's font and pen and does not put the old ones back. The pen becomes a plain one
// in the text colour, so a caller that goes on drawing lines must set its own pen again.
void Text(QPainter& painter, const QRectF& box, const QString& text, int pixelSize,
          const QColor& colour = kInk, bool bold = false,
          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  painter.setFont(ProportionalFont(pixelSize, bold));
  painter.setPen(colour);
  DrawText(painter, box, alignment, text);
}

// The caption is centred in the same box as the frame, and nothing shrinks it to fit, so the box
// must be wide enough for the text at this pixel size.
void Button(QPainter& painter, const QRectF& box, const QString& caption, int pixelSize,
            bool pressed = false) {
  painter.setPen(QPen(QColor(110, 110, 120), 1.5));
  painter.setBrush(pressed ? QColor(190, 195, 210) : QColor(236, 236, 240));
  painter.drawRoundedRect(box, 4, 4);
  Text(painter, box, caption, pixelSize, kInk, false, Qt::AlignCenter);
}

void TextBox(QPainter& painter, const QRectF& box, const QString& text, int pixelSize) {
  painter.setPen(QPen(QColor(120, 120, 130), 1.5));
  painter.setBrush(Qt::white);
  painter.drawRect(box);
  // The left inset of 6 keeps the text off the border; the text is left aligned, so the 4 on the
  // right only limits the box.
  Text(painter, box.adjusted(6, 0, -4, 0), text, pixelSize);
}

// A red note with a line to what it names.
void Callout(QPainter& painter, QPointF from, QPointF to, const QString& text, int pixelSize,
             bool textLeftOfPoint = false) {
  painter.setPen(QPen(kCallout, 2));
  painter.drawLine(from, to);
  painter.setBrush(kCallout);
  painter.drawEllipse(to, 4, 4);
  painter.setFont(ProportionalFont(pixelSize, true));
  // Measured after the bold font is set, because the width places the box when the text goes to
  // the left of the point. The 4 extra pixels leave room for rounding.
  const qreal width = QFontMetricsF(painter.font()).horizontalAdvance(text) + 4;
  // The box is two font sizes high and starts one above `from`, so the text is centred on the
  // line's outer end. With size 22 it runs from 22 above to 22 below, and starts 6 pixels to the
  // right by default.
  const QRectF box(textLeftOfPoint ? from.x() - width - 6 : from.x() + 6,
                   from.y() - pixelSize, width, pixelSize * 2);
  painter.setPen(kCallout);
  DrawText(painter, box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// A plan view: white, the two area frames, buildings; `scale` pixels per plan pixel.
struct PlanBuilding {
  // Corners in order around the building, without repeating the first; both the drawing and the
  // inside test close the shape themselves.
  std::vector<QPointF> outline;  // plan metres, y north
  double height;
};

// Built once and shared by reference. All corners lie within the 90 by 75 metre half sizes of the
// obstacle frame. PaintFlatViewFigure picks its colours by position in this list, so a new
// building needs a new colour there too.
const std::array<PlanBuilding, 4>& PlanBuildings() {
  static const std::array<PlanBuilding, 4> buildings = {{
      {{{-60, 20}, {-25, 20}, {-25, 45}, {-60, 45}}, 30},
      {{{10, 30}, {45, 30}, {45, 60}, {10, 60}}, 20},
      {{{-45, -40}, {-15, -40}, {-15, -10}, {-30, -10}, {-30, -20}, {-45, -20}}, 12},
      {{{25, -45}, {55, -45}, {55, -15}, {25, -15}}, 25},
  }};
  return buildings;
}

// Works in plan metres, not pixels. The polygon is built again on each call, which is cheap enough
// for the few corners here but is repeated for each step of the shadow tests.
bool InsideBuilding(const PlanBuilding& building, QPointF point) {
  QPolygonF polygon;
  for (const QPointF& corner : building.outline) polygon << corner;
  return polygon.containsPoint(point, Qt::OddEvenFill);
}

// Fraction of the sun directions of a day at which a plan point is not shaded, from a coarse
// sweep of the sun from east to west, only for the figures.
double SunlitFraction(QPointF point, int samples) {
  // Counts the samples whose ray towards the sun meets no building. `samples` must be positive,
  // since the count is divided by it at the end; the result is a multiple of 1/samples, so 20
  // samples give steps of 0.05.
  int sunlit = 0;
  for (int sample = 0; sample < samples; ++sample) {
    // Plan angle of the direction towards the sun: east-south-east in the morning, south at
    // noon, west-south-west in the evening.
    const double azimuth = qDegreesToRadians(-20.0 - 140.0 * (sample + 0.5) / samples);
    // Goes from about 8 degrees at the ends of the day to 32 at noon. It never reaches zero, so
    // the tangent below stays positive and the reach finite. The half added to `sample` takes the
    // middle of each slice: of 20 samples, the first has an angle of -23.5 and an elevation near
    // 9.9.
    const double elevation = qDegreesToRadians(8.0 + 24.0 * std::sin(M_PI * (sample + 0.5) / samples));
    // Of length one, so that `distance` below is in metres.
    const QPointF towardSun(std::cos(azimuth), std::sin(azimuth));
    bool shaded = false;
    for (const PlanBuilding& building : PlanBuildings()) {
      // The longest shadow this building can throw at this elevation, measured along the ground. A
      // 30 metre building reaches 48 metres at 32 degrees.
      const double reach = building.height / std::tan(elevation);
      // Walks from the point towards the sun in 2 metre steps and looks for the footprint on the
      // way. Distance 0 is included, so a point inside a building counts as shaded. Once shaded,
      // the loops for the remaining buildings end before their first step.
      for (double distance = 0; distance <= reach && !shaded; distance += 2) {
        shaded = InsideBuilding(building, point + towardSun * distance);
      }
    }
    sunlit += shaded ? 0 : 1;
  }
  return static_cast<double>(sunlit) / samples;
}

// Maps the fixed plan onto a rectangle and paints it in layers. It keeps a reference to the
// painter, so it must not outlive it, and it sets no clip: a scale too large for the area lets the
// frames run over the surroundings.
class PlanSketch {
 public:
  // `area` is filled with a plan view whose site lies at its centre; metres become pixels
  // at `pixelsPerMetre`.
  PlanSketch(QPainter& painter, const QRectF& area, double pixelsPerMetre)
      : painter_(painter), area_(area), scale_(pixelsPerMetre) {}

  // North is up in the plan while painter y grows downwards, hence the minus. At 2 pixels per
  // metre the point (10, 30) lands 20 pixels right of the centre and 60 above it.
  QPointF ToPixels(QPointF metres) const {
    return {area_.center().x() + metres.x() * scale_, area_.center().y() - metres.y() * scale_};
  }

  // Must come first, as the white fill wipes out whatever was in the area.
  void PaintBackground() {
    painter_.fillRect(area_, Qt::white);
    PaintAreaFrame(90, 75, kObstacleFrame, QStringLiteral("障害物エリア"), QColor(0, 170, 0));
  }

  // Kept apart from the background so that the result figures can paint their cells in between and
  // have this frame drawn on top of them.
  void PaintPredictionFrame() {
    PaintAreaFrame(70, 58, kPredictionFrame, QStringLiteral("日照予測エリア"),
                   QColor(192, 112, 112));
  }

  void PaintBuildings() {
    for (const PlanBuilding& building : PlanBuildings()) {
      QPolygonF polygon;
      QPointF middle;
      for (const QPointF& corner : building.outline) {
        polygon << ToPixels(corner);
        // The mean of the corners, not the centre of the area. For the L-shaped building it gives
        // about (-30, -23.3), which still lies inside the outline; a deeper notch could push the
        // label out.
        middle += corner / static_cast<double>(building.outline.size());
      }
      painter_.setBrush(Qt::NoBrush);
      painter_.setPen(QPen(kBuildingColour, 2));
      painter_.drawPolygon(polygon);
      // The box starts 20 pixels left of the middle and is 24 high around it, so a short label
      // such as "30m" sits roughly centred although the text is left aligned.
      Text(painter_, QRectF(ToPixels(middle) - QPointF(20, 12), QSizeF(60, 24)),
           QStringLiteral("%1m").arg(building.height), 17, QColor(128, 128, 128), true);
    }
  }

  // Paints the cells of the prediction area; `colour` gives a cell's colour from its centre.
  template <typename ColourOf>
  void PaintCells(double cellMetres, ColourOf colour) {
    // Set once for all cells, so `colour` must not change the painter's pen.
    painter_.setPen(Qt::NoPen);
    // The grid starts 2 metres inside the 70 by 58 prediction frame. With 4 metre cells it has 34
    // columns and 28 rows and ends exactly at 68 and 56; a size that does not divide 136 and 112
    // would run past those edges.
    for (double y = -56; y < 56; y += cellMetres) {
      for (double x = -68; x < 68; x += cellMetres) {
        const QPointF centre(x + cellMetres / 2, y + cellMetres / 2);
        bool onBuilding = false;
        for (const PlanBuilding& building : PlanBuildings()) {
          onBuilding = onBuilding || InsideBuilding(building, centre);
        }
        // Cells centred on a building keep the white background, and `colour` is never asked about
        // a point inside one.
        if (onBuilding) continue;
        painter_.setBrush(colour(centre));
        // The upper left pixel corner comes from the cell's larger y, because ToPixels turns the
        // axis over; the other way round the rectangle would have a negative height.
        painter_.drawRect(QRectF(ToPixels({x, y + cellMetres}), ToPixels({x + cellMetres, y})));
      }
    }
  }

 private:
  // A frame around the site, half its width and height in metres, captioned inside its
  // top left corner.
  void PaintAreaFrame(double halfWidth, double halfHeight, const QColor& colour,
                      const QString& caption, const QColor& captionColour) {
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(QPen(colour, 2));
    // Upper left is minus half width and plus half height for the same reason as in PaintCells.
    painter_.drawRect(QRectF(ToPixels({-halfWidth, halfHeight}), ToPixels({halfWidth, -halfHeight})));
    // The offset of 2 and 1 is in metres and grows with the scale, but the box is a fixed 200 by
    // 26 pixels.
    Text(painter_, QRectF(ToPixels({-halfWidth + 2, halfHeight - 1}), QSizeF(200, 26)), caption, 18,
         captionColour, true, Qt::AlignLeft | Qt::AlignTop);
  }

  QPainter& painter_;
  QRectF area_;
  double scale_;
};

void PaintCompass(QPainter& painter, QPointF centre, qreal radius) {
  painter.setPen(QPen(kInk, 2));
  // Cleared so that a brush left by an earlier drawing does not fill the dial.
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius, radius);
  QPainterPath needle;
  // The needle is only the northern half: a triangle from its tip at nine tenths of the radius to
  // a base on the centre line. Up is north, as in PlanSketch::ToPixels.
  needle.moveTo(centre + QPointF(0, -radius * 0.9));
  needle.lineTo(centre + QPointF(radius * 0.3, 0));
  needle.lineTo(centre + QPointF(-radius * 0.3, 0));
  needle.closeSubpath();
  painter.setBrush(kInk);
  painter.drawPath(needle);
  // The letter stands above the circle, so leave about 30 pixels more than the radius over the
  // centre.
  Text(painter, QRectF(centre.x() - 15, centre.y() - radius - 30, 30, 26), QStringLiteral("N"), 20,
       kInk, true, Qt::AlignCenter);
}

void PaintPointerIcon(QPainter& painter, const QImage& icon, QPointF topLeft, qreal size) {
  painter.drawImage(QRectF(topLeft, QSizeF(size, size)), icon);
}

// Looks a pointer up by its exact file name, letter case included. An unknown name gives the
// ordinary arrow instead of an error, so a misspelt name shows up only in the finished picture.
// The list of pointers is asked for again on each call.
QImage PointerPicture(const QString& fileName) {
  for (const PointerAsset& pointer : DrawPointerAssets()) {
    if (pointer.fileName == fileName) return pointer.picture;
  }
  return DrawMousePointerPicture();
}

// A list of tool buttons, each with the pointer it shows, and a short note.
struct ToolRow {
  QString caption;
  QString pointerFile;  // empty: the ordinary arrow
  QString note;
};

void PaintToolRows(QPainter& painter, const QRectF& area, const std::vector<ToolRow>& rows) {
  // The rows share the whole height equally. An empty list paints nothing, since the loop below
  // does not run.
  const qreal rowHeight = area.height() / static_cast<qreal>(rows.size());
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const ToolRow& row = rows[index];
    const qreal top = area.top() + rowHeight * static_cast<qreal>(index);
    Button(painter, QRectF(area.left(), top + 6, 230, rowHeight - 12), row.caption, 25);
    const QImage icon =
        row.pointerFile.isEmpty() ? DrawMousePointerPicture() : PointerPicture(row.pointerFile);
    // The icon is never larger than 48 pixels and shrinks in low rows: a 50 pixel row gives 42,
    // with 4 left above and below. In a higher row it stays near the top and is not centred.
    const qreal iconSize = std::min<qreal>(rowHeight - 8, 48);
    painter.fillRect(QRectF(area.left() + 250, top + 4, iconSize, iconSize),
                     QColor(225, 232, 240));
    PaintPointerIcon(painter, icon, QPointF(area.left() + 250, top + 4), iconSize);
    // With a 48 pixel icon the note starts at 318 and ends 12 pixels before the area's right edge.
    // The fixed 330 means that the area must be wider than that for a note to have any room.
    Text(painter, QRectF(area.left() + 250 + iconSize + 20, top, area.width() - 330, rowHeight),
         row.note, 26);
  }
}

}  // namespace

void PaintMainWindowFigure(QPainter& painter, const QRectF& area) {
  // Keeps 260 pixels on the right free for the callout texts, which stand outside the drawn
  // window.
  const QRectF window = area.adjusted(0, 0, -260, 0);
  painter.fillRect(window, QColor(240, 240, 240));
  painter.fillRect(QRectF(window.topLeft(), QSizeF(window.width(), 34)), QColor(50, 90, 170));
  Text(painter, QRectF(window.left() + 12, window.top(), 400, 34), QStringLiteral("日照障害予測/"),
       20, Qt::white, true);
  Text(painter, QRectF(window.left() + 12, window.top() + 34, window.width(), 30),
       QStringLiteral("ファイル(F)　　３D画像取り扱い(A)　　ヘルプ(H)"), 19);
  const qreal panelWidth = 150;
  // Starts at 64, below the 34 pixel title bar and the 30 pixel menu line.
  const QRectF header(window.left(), window.top() + 64, window.width(), 44);
  painter.fillRect(header, kPanelColour);
  Text(painter, header.adjusted(12, 0, 0, 0),
       QStringLiteral("緯度：[35.5]  経度：[139.5]  [年月日設定]  ─○─ 8時0分  [日照障害計算]"), 18);
  const QRectF side(window.right() - panelWidth, header.bottom(), panelWidth,
                    window.bottom() - header.bottom());
  painter.fillRect(side, kPanelColour);
  const QStringList buttons = {"初期化", "計算停止", "クリア", "→ ↓ ↑ ←", "仰角ﾏｽｸ(度)",
                               "画面の保存(S)", "選択", "拡大縮小", "□型ﾋﾞﾙ設置", "屋上ライン"};
  // The height is divided by the number of captions, so adding one only makes the buttons lower.
  // Of each share, 6 pixels are the gap to the next button.
  const qreal buttonHeight = (side.height() - 12) / buttons.size();
  for (int index = 0; index < buttons.size(); ++index) {
    Button(painter,
           QRectF(side.left() + 10, side.top() + 6 + index * buttonHeight, panelWidth - 20,
                  buttonHeight - 6),
           buttons.at(index), 16);
  }
  const QRectF plan(window.left(), header.bottom(), window.width() - panelWidth,
                    window.bottom() - header.bottom());
  // At 2 pixels per metre the obstacle frame takes 360 by 300 pixels, which the plan area has to
  // offer.
  PlanSketch sketch(painter, plan, 2.0);
  sketch.PaintBackground();
  sketch.PaintPredictionFrame();
  sketch.PaintBuildings();
  PaintCompass(painter, QPointF(plan.right() - 50, plan.bottom() - 50), 24);

  const qreal noteX = window.right() + 30;
  // The callouts are drawn last so that their lines lie over the window's parts. They share
  // `noteX`, which lines the three notes up in a column.
  Callout(painter, QPointF(noteX, header.center().y()), QPointF(window.right() - 40, header.center().y()),
          QStringLiteral("ヘッダー"), 22);
  Callout(painter, QPointF(noteX, plan.center().y()), QPointF(side.center().x(), plan.center().y()),
          QStringLiteral("サイドパネル"), 22);
  Callout(painter, QPointF(noteX, plan.bottom() - 30),
          QPointF(plan.center().x() + 60, plan.bottom() - 30), QStringLiteral("平面図"), 22);
}

void PaintHeaderFigure(QPainter& painter, const QRectF& area) {
  // Two equal rows with 20 pixels between them.
  const qreal rowHeight = (area.height() - 20) / 2;
  for (int row = 0; row < 2; ++row) {
    painter.fillRect(QRectF(area.left(), area.top() + row * (rowHeight + 20), area.width(),
                            rowHeight),
                     kPanelColour);
  }
  // The middle of the upper row. The controls are placed around it at fixed distances from the
  // left edge, and those of the lower row around `y2`; the last button there ends at 1220, so the
  // area must be at least that wide.
  const qreal y1 = area.top() + rowHeight / 2;
  Text(painter, QRectF(area.left() + 10, y1 - 20, 80, 40), QStringLiteral("緯度："), 24);
  TextBox(painter, QRectF(area.left() + 90, y1 - 20, 110, 40), QStringLiteral("35.5"), 24);
  Text(painter, QRectF(area.left() + 220, y1 - 20, 80, 40), QStringLiteral("経度："), 24);
  TextBox(painter, QRectF(area.left() + 300, y1 - 20, 110, 40), QStringLiteral("139.5"), 24);
  Button(painter, QRectF(area.left() + 430, y1 - 22, 110, 44), QStringLiteral("再設定"), 22);
  Button(painter, QRectF(area.left() + 600, y1 - 22, 160, 44), QStringLiteral("年月日設定"), 22);
  Text(painter, QRectF(area.left() + 780, y1 - 20, 200, 40), QStringLiteral("2026/12/22"), 24);

  const qreal y2 = area.top() + rowHeight + 20 + rowHeight / 2;
  painter.setPen(QPen(QColor(120, 120, 130), 1.5));
  painter.setBrush(QColor(245, 245, 245));
  painter.drawRect(QRectF(area.left() + 10, y2 - 12, 250, 24));
  painter.setBrush(QColor(180, 185, 200));
  // The slider's thumb has a fixed place and is not worked out from the time beside it, so
  // changing one does not move the other.
  painter.drawRect(QRectF(area.left() + 70, y2 - 12, 24, 24));
  Text(painter, QRectF(area.left() + 272, y2 - 20, 110, 40), QStringLiteral("8時0分"), 24);
  Text(painter, QRectF(area.left() + 370, y2 - 20, 100, 40), QStringLiteral("に於ける"), 24);
  Button(painter, QRectF(area.left() + 470, y2 - 22, 170, 44), QStringLiteral("日照障害計算"), 22);
  Text(painter, QRectF(area.left() + 670, y2 - 20, 210, 40), QStringLiteral("計算メッシュサイズ"), 22);
  Text(painter, QRectF(area.left() + 880, y2 - 20, 160, 40), QStringLiteral("○小 ○中 ●大"), 22);
  Button(painter, QRectF(area.left() + 1050, y2 - 22, 170, 44), QStringLiteral("１日平均計算"), 22);
}

void PaintSkyPlotFigure(QPainter& painter, const QRectF& area) {
  // The radius is limited both by the height and by the left half of the area. At the widest, the
  // east label ends 14 pixels past the area's middle, and the chart's elevation labels begin 16
  // past it, so these numbers depend on one another.
  const qreal plotRadius = std::min(area.height() / 2 - 40, area.width() / 4 - 30);
  const QPointF centre(area.left() + plotRadius + 40, area.center().y() + 10);
  // Turns a sky direction into a point: the zenith is the centre and the horizon the rim, so
  // elevation 30 lies at two thirds of the radius. Direction 0 is east and grows counterclockwise,
  // which makes 90 north, 180 west and 270 south.
  const auto plot = [&](double direction, double elevation) {
    const double r = (90 - elevation) / 90 * plotRadius;
    const double a = qDegreesToRadians(direction);
    return QPointF(centre.x() + r * std::cos(a), centre.y() - r * std::sin(a));
  };
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0, 0, 255), 1.5));
  // These are distances from the zenith, so the rings stand for elevations 0, 30 and 60.
  for (double ring : {90.0, 60.0, 30.0}) {
    painter.drawEllipse(centre, ring / 90 * plotRadius, ring / 90 * plotRadius);
  }
  painter.drawLine(plot(0, 0), plot(180, 0));
  painter.drawLine(plot(90, 0), plot(270, 0));
  Text(painter, QRectF(centre.x() - 15, centre.y() - plotRadius - 34, 30, 30), QStringLiteral("北"),
       22, QColor(0, 0, 255), false, Qt::AlignCenter);
  Text(painter, QRectF(centre.x() - 15, centre.y() + plotRadius + 2, 30, 30), QStringLiteral("南"),
       22, QColor(0, 0, 255), false, Qt::AlignCenter);
  Text(painter, QRectF(centre.x() + plotRadius + 4, centre.y() - 15, 30, 30), QStringLiteral("東"),
       22, QColor(0, 0, 255), false, Qt::AlignCenter);
  Text(painter, QRectF(centre.x() - plotRadius - 34, centre.y() - 15, 30, 30), QStringLiteral("西"),
       22, QColor(0, 0, 255), false, Qt::AlignCenter);
  Text(painter, QRectF(area.left(), area.top(), 300, 30), QStringLiteral("太陽光跡"), 24,
       QColor(0, 0, 255), true);

  // A winter day: the sun rises in the south-east and sets in the south-west.
  const auto sunElevation = [](double hour) { return 32 * std::sin(M_PI * (hour - 7) / 10); };
  // Falls from 300 at 7:00 through 270, due south, at 12:00 to 240 at 17:00. The elevation above
  // is zero at both ends and 32 at noon, and negative for the other hours of the chart.
  const auto sunDirection = [](double hour) { return 300 - (hour - 7) * 6; };
  painter.setPen(QPen(QColor(255, 150, 150), 2));
  for (double hour = 7; hour <= 17; hour += 1.0 / 6) {
    if (sunElevation(hour) > 0) painter.drawEllipse(plot(sunDirection(hour), sunElevation(hour)), 3, 3);
  }
  // The buildings' horizon: high towards the south-east, low elsewhere.
  QPolygonF horizon;
  for (int d = 0; d <= 360; d += 4) {
    // Two bell-shaped hills, 30 degrees high at direction 300 and 14 at 220. Both peaks are
    // multiples of the step of 4 and are therefore hit exactly. Near 0 and 360 the sum is
    // practically zero, so the open line meets itself at the rim.
    const double bump = std::exp(-std::pow((d - 300) / 18.0, 2)) * 30 +
                        std::exp(-std::pow((d - 220) / 10.0, 2)) * 14;
    horizon << plot(d, bump);
  }
  painter.setPen(QPen(QColor(200, 0, 0), 2));
  painter.drawPolyline(horizon);
  Text(painter, QRectF(plot(300, 30) + QPointF(8, -30), QSizeF(100, 30)), QStringLiteral("障害物"),
       22, QColor(176, 96, 96), true);
  painter.setPen(QPen(QColor(150, 150, 0), 2));
  // The circle of elevation 10, the same limit that the grey band marks in the chart.
  painter.drawEllipse(centre, 80.0 / 90 * plotRadius, 80.0 / 90 * plotRadius);

  // The chart: elevation against time, 4:00 to 20:00.
  const QRectF chart(area.center().x() + 60, area.top() + 50, area.width() / 2 - 80,
                     area.height() - 110);
  // Sixteen hours cover the width and 90 degrees the height: 12:00 falls in the middle, and
  // elevation 30 a third of the way up.
  const auto chartPoint = [&](double hour, double elevation) {
    return QPointF(chart.left() + (hour - 4) / 16 * chart.width(),
                   chart.bottom() - elevation / 90 * chart.height());
  };
  painter.setPen(Qt::NoPen);
  for (double hour = 4; hour < 20; hour += 1.0 / 12) {
    const double elevation = sunElevation(hour);
    // Leaves out the hours before sunrise and after sunset, where the sine goes negative and the
    // bar would hang below the axis.
    if (elevation <= 0) continue;
    const double direction = sunDirection(hour);
    // The same hill as in the horizon curve, so change both together. The lower one at 220 is left
    // out, as it adds less than 0.3 degrees over the sun's range of 240 to 300.
    const double obstacle = std::exp(-std::pow((direction - 300) / 18.0, 2)) * 30;
    // At 9:00 the sun stands at 18.8 against an obstacle of 19.2 and the bar is blue; at 9:05 it
    // is 19.5 against 18.5, and the yellow begins.
    painter.setBrush(elevation > obstacle ? kSunlitColour : QColor(0, 0, 200));
    painter.drawRect(QRectF(chartPoint(hour, elevation), chartPoint(hour + 1.0 / 12, 0)));
  }
  // Painted after the bars to hide their lowest 10 degrees, and before the grid lines so that
  // these stay visible.
  painter.setBrush(QColor(200, 200, 200));
  painter.drawRect(QRectF(chartPoint(4, 10), chartPoint(20, 0)));
  painter.setPen(QPen(QColor(0, 0, 255), 1.5));
  painter.setBrush(Qt::NoBrush);
  for (double elevation : {0.0, 30.0, 60.0, 90.0}) {
    painter.drawLine(chartPoint(4, elevation), chartPoint(20, elevation));
  }
  for (double hour : {4.0, 6.0, 12.0, 18.0, 20.0}) {
    // Set again for each hour, because Text replaced it with a thinner pen for the label.
    painter.setPen(QPen(QColor(0, 0, 255), 1.5));
    painter.drawLine(chartPoint(hour, 0), chartPoint(hour, 90));
    Text(painter, QRectF(chartPoint(hour, 0) + QPointF(-20, 4), QSizeF(40, 26)),
         QString::number(hour), 18, QColor(0, 0, 255), false, Qt::AlignCenter);
  }
  for (double elevation : {0.0, 30.0, 60.0, 90.0}) {
    Text(painter, QRectF(chartPoint(4, elevation) + QPointF(-44, -13), QSizeF(38, 26)),
         QString::number(elevation), 18, QColor(0, 0, 255), false,
         Qt::AlignRight | Qt::AlignVCenter);
  }
  Text(painter, QRectF(chart.left(), area.top(), chart.width(), 30), QStringLiteral("日照の時間変化"),
       24, QColor(0, 0, 240), true, Qt::AlignCenter);
  const auto legend = [&](qreal x, const QColor& colour, const QString& text) {
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(colour);
    painter.drawRect(QRectF(x, chart.top() + 10, 24, 16));
    Text(painter, QRectF(x + 30, chart.top() + 4, 200, 28), text, 20, QColor(0, 0, 200), true);
  };
  legend(chart.left() + 12, kSunlitColour, QStringLiteral("日照常態"));
  legend(chart.left() + 180, QColor(0, 0, 200), QStringLiteral("日陰常態"));
  Text(painter, QRectF(chart.center().x() - 40, chart.bottom() + 30, 80, 26), QStringLiteral("時刻"),
       18, QColor(0, 0, 255), false, Qt::AlignCenter);
}

void PaintOneTimeResultFigure(QPainter& painter, const QRectF& area) {
  const QRectF plan(area.left(), area.top(), area.width() - 300, area.height());
  // 160 metres fill the height, which leaves 5 metres above and below the 150 metre high obstacle
  // frame. The frame is 180 metres wide, so the plan must be at least 1.125 times as wide as it is
  // high.
  PlanSketch sketch(painter, plan, plan.height() / 160);
  sketch.PaintBackground();
  // The sun at 10:00 in winter stands in the south-south-east: shadows point north-west.
  const QPointF towardSun(0.45, -0.9);
  sketch.PaintCells(4, [&](QPointF centre) {
    for (const PlanBuilding& building : PlanBuildings()) {
      // Walks towards the sun as SunlitFraction does, but for one fixed sun. The shadow is 1.6
      // times the height, as under a sun about 32 degrees up, so the 20 metre building shades 32
      // metres. `towardSun` is only roughly of length one, which is close enough for the drawing.
      for (double distance = 0; distance <= building.height * 1.6; distance += 2) {
        if (InsideBuilding(building, centre + towardSun * distance)) return kShadeColour;
      }
    }
    return kSunlitColour;
  });
  sketch.PaintPredictionFrame();
  sketch.PaintBuildings();
  painter.setPen(QPen(QColor(240, 0, 6), 4, Qt::SolidLine, Qt::RoundCap));
  // The line runs 30 metres east and 60 south, parallel to `towardSun`; if that vector changes,
  // these points have to follow.
  const QPointF arrowTip = sketch.ToPixels({50, -70});
  painter.drawLine(sketch.ToPixels({20, -10}), arrowTip);
  Text(painter, QRectF(plan.left() + 10, plan.top() + 4, 400, 34), QStringLiteral("10:00の日照エリア"),
       24, kInk, true);

  const qreal x = plan.right() + 24;
  const QStringList lines = {"緯度：35.5", "経度：139.5", "年月日：2026/12/22", "時間：10:00",
                             "仰角ﾏｽｸ：10"};
  for (int index = 0; index < lines.size(); ++index) {
    Text(painter, QRectF(x, area.top() + 20 + index * 40, 280, 36), lines.at(index), 22);
  }
  const qreal legendTop = area.top() + 250;
  painter.setPen(QPen(kInk, 1));
  painter.setBrush(kSunlitColour);
  painter.drawRect(QRectF(x, legendTop, 40, 30));
  Text(painter, QRectF(x + 52, legendTop - 3, 200, 36), QStringLiteral("日照エリア"), 22);
  painter.setBrush(kShadeColour);
  painter.drawRect(QRectF(x, legendTop + 50, 40, 30));
  Text(painter, QRectF(x + 52, legendTop + 47, 200, 36), QStringLiteral("日陰エリア"), 22);
}

void PaintDailyMeanResultFigure(QPainter& painter, const QRectF& area) {
  static const std::array<QColor, 11> kBands = {
      QColor(255, 255, 160), QColor(255, 255, 0),   QColor(232, 238, 0),  QColor(204, 221, 128),
      QColor(176, 192, 224), QColor(160, 160, 255), QColor(128, 128, 255), QColor(96, 96, 255),
      QColor(0, 0, 255),     QColor(0, 0, 192),     QColor(0, 0, 128)};
  // Runs parallel to `kBands`: the same index gives a band's colour and its text, from the
  // sunniest to none at all.
  static const std::array<const char*, 11> kLabels = {
      "100%≧R ＞90%", "90%≧R ＞80%", "80%≧R ＞70%", "70%≧R ＞60%", "60%≧R ＞50%", "50%≧R ＞40%",
      "40%≧R ＞30%",  "30%≧R ＞20%", "20%≧R ＞10%", "10%≧R ＞0%",  "0%"};
  const QRectF plan(area.left(), area.top(), area.width() - 300, area.height());
  PlanSketch sketch(painter, plan, plan.height() / 160);
  sketch.PaintBackground();
  sketch.PaintCells(4, [&](QPointF centre) {
    // Rounding up puts an exact limit into the lower band, as the labels say. A share of 0.95
    // gives 10 and band 0, 0.9 gives 9 and band 1, 0.05 gives 1 and band 9, and only a share of 0
    // reaches band 10.
    const int tenths = static_cast<int>(std::ceil(SunlitFraction(centre, 20) * 10));
    return kBands[static_cast<std::size_t>(std::max(0, 10 - tenths))];
  });
  sketch.PaintPredictionFrame();
  sketch.PaintBuildings();

  const qreal x = plan.right() + 24;
  // The 11 is the number of bands and must follow the length of `kBands`, or the legend no longer
  // fits the height.
  const qreal step = (area.height() - 20) / 11;
  for (std::size_t band = 0; band < kBands.size(); ++band) {
    const qreal top = area.top() + 10 + step * static_cast<qreal>(band);
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(kBands[band]);
    painter.drawRect(QRectF(x, top + 4, 36, step - 10));
    Text(painter, QRectF(x + 46, top, 230, step), QString::fromUtf8(kLabels[band]), 20);
  }
}

void PaintPlanToolsFigure(QPainter& painter, const QRectF& area) {
  // The file names have to match those of the pointer assets exactly, or PointerPicture shows the
  // arrow instead.
  PaintToolRows(painter, area,
                {{"選択", "", "クリックで地点を、ダブルクリックで建物を選ぶ"},
                 {"拡大縮小", "Magnify.cur", "左クリックで拡大、右クリックで縮小"},
                 {"□型ﾋﾞﾙ設置", "CROSS01.CUR", "ドラッグして四角い建物を置く"},
                 {"屋上ライン", "RedPen.ICO", "ペン先で屋上の角をクリックしていく"},
                 {"ポイント移動", "MovePen.ICO", "選んだ建物の角をドラッグする"},
                 {"ポイント追加", "AddPen.ICO", "辺の上をダブルクリックして角を加える"},
                 {"ポイント削除", "Remove.ICO", "角をダブルクリックして取り除く"}});
}

void PaintTwoViewsFigure(QPainter& painter, const QRectF& area) {
  const qreal ground = area.bottom() - 50;
  // The point on the ground that both cameras look at; the buildings are placed by their offset
  // from it.
  const QPointF target(area.center().x(), ground);
  painter.setPen(QPen(QColor(90, 110, 90), 3));
  painter.drawLine(QPointF(area.left() + 20, ground), QPointF(area.right() - 20, ground));
  painter.setPen(QPen(kInk, 1.5));
  painter.setBrush(QColor(190, 190, 185));
  for (const auto& [offset, width, height] :
       std::array<std::tuple<qreal, qreal, qreal>, 5>{
           {{-260, 70, 90}, {-150, 60, 150}, {-40, 80, 70}, {80, 60, 120}, {190, 90, 60}}}) {
    painter.drawRect(QRectF(target.x() + offset, ground - height, width, height));
  }
  // Draws a camera with its line of sight, its height line and two labels. `angle` is given by the
  // caller and not worked out from `target`, so a camera that is moved needs a new angle to keep
  // its lens on the dashed line.
  const auto camera = [&](QPointF at, qreal angle, const QString& label, const QString& altitude) {
    painter.setPen(QPen(QColor(0, 90, 200), 2, Qt::DashLine));
    painter.drawLine(at, target);
    // The shift and turn are for the camera body alone. Without the restore, the height line and
    // labels, which use absolute positions, would be moved and tilted too.
    painter.save();
    painter.translate(at);
    painter.rotate(angle);
    painter.setPen(QPen(kInk, 2));
    painter.setBrush(QColor(60, 70, 90));
    painter.drawRoundedRect(QRectF(-26, -18, 52, 36), 6, 6);
    painter.setBrush(QColor(150, 200, 255));
    painter.drawEllipse(QPointF(0, 18), 10, 10);
    painter.restore();
    painter.setPen(QPen(QColor(0, 150, 0), 2, Qt::DotLine));
    painter.drawLine(QPointF(at.x(), at.y() + 40), QPointF(at.x(), ground));
    Text(painter, QRectF(at.x() + 40, at.y() - 50, 460, 38), label, 28, kInk, true);
    Text(painter, QRectF(at.x() + 40, at.y() - 10, 460, 38), altitude, 26, QColor(0, 130, 0));
  };
  camera(QPointF(target.x(), area.top() + 60), 0, QStringLiteral("平面視（真上から）"),
         QStringLiteral("視点の高度 H1"));
  // The lens is drawn below the body, and a negative angle turns it counterclockwise, towards the
  // target on the lower right.
  camera(QPointF(area.left() + 170, area.top() + 200), -32, QStringLiteral("傾斜視（斜めから）"),
         QStringLiteral("視点の高度 H2 ≦ 0.9 × H1"));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kCallout);
  painter.drawEllipse(target, 7, 7);
  Text(painter, QRectF(target.x() + 12, ground + 4, 300, 38), QStringLiteral("画面の中心"), 26,
       kCallout, true);
}

void PaintObliquePhotoFigure(QPainter& painter, const QRectF& area) {
  painter.fillRect(area, QColor(118, 124, 118));
  PaintObliqueScene(painter, area);
}

void PaintEditorWindowFigure(QPainter& painter, const QRectF& area) {
  painter.fillRect(area, kPanelColour);
  // The photo takes 64 percent of the width, and the controls share what is left to its right in
  // two columns with 8 pixels between them.
  const QRectF photo(area.left() + 8, area.top() + 8, area.width() * 0.64, area.height() - 16);
  painter.fillRect(photo, QColor(118, 124, 118));
  PaintObliqueScene(painter, photo, 4);
  const qreal left = photo.right() + 16;
  const qreal width = area.right() - 8 - left;
  const qreal halfWidth = (width - 8) / 2;
  const int fontSize = 21;
  const QColor labelColour(192, 0, 0);
  // North dial with its marker at the top.
  const QPointF dial(left + width / 2, area.top() + 60);
  painter.setPen(QPen(QColor(120, 140, 190), 2));
  painter.setBrush(QColor(236, 242, 255));
  painter.drawEllipse(dial, 52, 52);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(220, 30, 30));
  painter.drawEllipse(dial + QPointF(0, -47), 7, 7);
  Text(painter, QRectF(left, dial.y() - 15, width, 30), QStringLiteral("方向角 0 度"), fontSize,
       labelColour, true, Qt::AlignCenter);

  // From here `top` is the upper edge of the next group, and each group moves it on. The last
  // button ends 542 pixels below the area's top, so a lower area would cut it off.
  qreal top = area.top() + 124;
  Text(painter, QRectF(left, top, width, 28), QStringLiteral("ライン編集"), fontSize, labelColour);
  top += 28;
  const QStringList modes = {"選択", "拡大縮小", "屋上ライン", "側壁ライン",
                             "ポイント移動", "ポイント追加", "ポイント削除", "ビル屋上"};
  for (int index = 0; index < modes.size(); ++index) {
    // Filled row by row: the remainder chooses the column and the quotient the row, so index 5
    // goes to the right of the third row. Index 2, the roof line, is drawn pressed.
    Button(painter,
           QRectF(left + (index % 2) * (halfWidth + 8), top + (index / 2) * 44, halfWidth, 38),
           modes.at(index), fontSize, index == 2);
  }
  // Four rows of 44 for the eight modes, plus a gap of 8. A ninth mode needs a fifth row here.
  top += 4 * 44 + 8;
  Text(painter, QRectF(left, top, width, 28), QStringLiteral("画像高度入力データ"), fontSize,
       labelColour);
  top += 30;
  TextBox(painter, QRectF(left, top, halfWidth, 36), QStringLiteral("1500"), fontSize);
  TextBox(painter, QRectF(left + halfWidth + 8, top, halfWidth, 36), QStringLiteral("1100"),
          fontSize);
  top += 46;
  Button(painter, QRectF(left, top, halfWidth, 38), QStringLiteral("画像消去"), fontSize);
  Button(painter, QRectF(left + halfWidth + 8, top, halfWidth, 38), QStringLiteral("全て消去"),
         fontSize);
  top += 46;
  Button(painter, QRectF(left, top, halfWidth, 38), QStringLiteral("傾斜図表示"), fontSize, true);
  Button(painter, QRectF(left + halfWidth + 8, top, halfWidth, 38), QStringLiteral("平面図表示"),
         fontSize);
  top += 46;
  Button(painter, QRectF(left, top, halfWidth, 38), QStringLiteral("閉じる(C)"), fontSize);
}

void PaintEditorModesFigure(QPainter& painter, const QRectF& area) {
  // The two columns leave 20 pixels between them. Read across, they give the modes in the order of
  // the editor window's buttons, and their equal number of rows keeps them level.
  const QRectF leftColumn(area.left(), area.top(), area.width() / 2 - 10, area.height());
  const QRectF rightColumn(area.center().x() + 10, area.top(), area.width() / 2 - 10,
                           area.height());
  PaintToolRows(painter, leftColumn,
                {{"選択", "", ""},
                 {"屋上ライン", "RedPen.ICO", ""},
                 {"ポイント移動", "MovePen.ICO", ""},
                 {"ポイント削除", "Remove.ICO", ""}});
  PaintToolRows(painter, rightColumn,
                {{"拡大縮小", "Magnify.cur", ""},
                 {"側壁ライン", "BluePen.ICO", ""},
                 {"ポイント追加", "AddPen.ICO", ""},
                 {"ビル屋上", "ARW10NW2.ICO", ""}});
}

void PaintTracedPhotoFigure(QPainter& painter, const QRectF& area) {
  painter.fillRect(area, QColor(118, 124, 118));
  // Closer than the whole block, so the traced lines read clearly.
  painter.save();
  // Intersecting keeps a clip the caller has already set; replacing it would let the enlarged
  // scene spill over the caller's border.
  painter.setClipRect(area, Qt::IntersectClip);
  // 1.3 times the area, centred from left to right but starting at the area's top, so the cut
  // falls on both sides and on the lowest part of the scene.
  const QRectF closer(area.center() - QPointF(area.width() * 0.65, area.height() * 0.5),
                      QSizeF(area.width() * 1.3, area.height() * 1.3));
  PaintObliqueScene(painter, closer, 4);
  painter.restore();
}

void PaintFlatViewFigure(QPainter& painter, const QRectF& area) {
  painter.fillRect(area, Qt::white);
  // 135 metres fill the height. The buildings reach 60 metres north, which stays inside the 67.5
  // metres above the centre. The sketch serves only for its coordinates here, and its frames are
  // not painted.
  PlanSketch sketch(painter, area, area.height() / 135);
  static const std::array<QColor, 4> kFootprintColours = {
      QColor(230, 60, 60), QColor(40, 130, 220), QColor(20, 160, 80), QColor(200, 120, 0)};
  for (std::size_t index = 0; index < PlanBuildings().size(); ++index) {
    const PlanBuilding& building = PlanBuildings()[index];
    QPolygonF polygon;
    QPointF middle;
    for (const QPointF& corner : building.outline) {
      polygon << sketch.ToPixels(corner);
      middle += corner / static_cast<double>(building.outline.size());
    }
    painter.setPen(QPen(kFootprintColours[index], 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(polygon);
    Text(painter, QRectF(sketch.ToPixels(middle) - QPointF(30, 14), QSizeF(80, 28)),
         QStringLiteral("%1m").arg(building.height), 20, kFootprintColours[index], true);
  }
  PaintCompass(painter, QPointF(area.right() - 60, area.top() + 80), 30);
  painter.setPen(QPen(kInk, 3));
  const QPointF barStart(area.left() + 40, area.bottom() - 40);
  // Uses the same height / 135 as the sketch, since the bar is true only while both agree. An area
  // 540 pixels high has 4 pixels per metre and a bar of 80.
  painter.drawLine(barStart, barStart + QPointF(20 * area.height() / 135, 0));
  Text(painter, QRectF(barStart + QPointF(0, -40), QSizeF(120, 30)), QStringLiteral("20m"), 20);
}

void PaintOneClickFigure(QPainter& painter, const QRectF& area) {
  painter.fillRect(area, QColor(118, 124, 118));
  // The scene reports where the roof is, and the arrow and the note are placed from that point, so
  // they follow when the scene changes.
  const QPointF roof = PaintObliqueScene(painter, area, 1);
  const QImage arrow = DrawYellowArrowIconPicture();
  // The arrow's point is its top left corner.
  painter.drawImage(QRectF(roof - QPointF(2, 2), QSizeF(64, 64)), arrow);
  // The line ends inside the 64 pixel arrow picture, so the note names the arrow rather than the
  // bare roof.
  Callout(painter, roof + QPointF(150, 110), roof + QPointF(34, 34),
          QStringLiteral("ダブルクリック"), 24);
}

}  // namespace umbrane::generator
