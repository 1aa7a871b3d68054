/*
 * Paints a map of coastlines over a grid of meridians and parallels into an image of the requested
 * size. Every position goes through one conversion from degrees to pixels, so lines, labels and
 * coast stay aligned at whatever size is drawn. The layers go from paper to grid to coast to
 * labels, each over the one before, and the built-in coastline is loaded apart from the drawing,
 * which takes its data as an argument.
 */
#include "results/lonlatpicker/japan_map_picture.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "assets/builtin_pictures.h"
#include "assets/coastline_data.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "results/lonlatpicker/lonlat_picker_model.h"

namespace umbrane::lonlat {
namespace {

constexpr OleColor kPaper = Rgb(250, 248, 238);
constexpr OleColor kCoast = Rgb(30, 70, 140);
constexpr OleColor kGraticule = Rgb(180, 180, 170);
constexpr OleColor kGraticuleText = Rgb(110, 110, 100);
constexpr int kGraticuleStepDegrees = 2;

QPointF ToPixel(double lon, double lat, int width, int height) {
  double x = 0.0;
  double y = 0.0;
  GeoToBoxPoint({lon, lat}, width, height, x, y);
  return {x, y};
}

// Each line needs one converted coordinate, taken at the map's edge and drawn straight across the
// picture. That holds only while x depends on longitude alone and y on latitude alone. Both end
// degrees are included.
void DrawGraticule(QPainter& painter, int width, int height) {
  painter.setPen(QPen(ToQColor(kGraticule), 1.0, Qt::DotLine));
  for (int lon = static_cast<int>(kMapWest); lon <= static_cast<int>(kMapEast); lon += kGraticuleStepDegrees) {
    const double x = ToPixel(lon, kMapNorth, width, height).x();
    painter.drawLine(QPointF(x, 0.0), QPointF(x, height));
  }
  for (int lat = static_cast<int>(kMapSouth); lat <= static_cast<int>(kMapNorth); lat += kGraticuleStepDegrees) {
    const double y = ToPixel(kMapWest, lat, width, height).y();
    painter.drawLine(QPointF(0.0, y), QPointF(width, y));
  }
}

// Labels repeat every 8 degrees, so some stay in view when the map is zoomed and dragged;
// the two kinds sit a degree off each other's lines so they never print over each other.
void DrawGraticuleLabels(QPainter& painter, int width, int height) {
  constexpr int kLabelRepeatDegrees = 8;
  painter.setFont(MakeFont(FontSpec{.sizePoints = 9.0}));
  painter.setPen(ToQColor(kGraticuleText));
  const int west = static_cast<int>(kMapWest);
  const int east = static_cast<int>(kMapEast);
  const int south = static_cast<int>(kMapSouth);
  const int north = static_cast<int>(kMapNorth);
  // Starting one degree in and repeating by 8, a multiple of the 2-degree grid step, keeps every
  // label row midway between two parallels: south + 1, + 9, + 17. The strict bounds leave the
  // border lines without labels.
  for (int row = south + 1; row < north; row += kLabelRepeatDegrees) {
    for (int lon = west + kGraticuleStepDegrees; lon < east; lon += kGraticuleStepDegrees) {
      // The offset is in pixels, not degrees: right of the meridian and slightly up, since y grows
      // downward here and drawText places the baseline at the point.
      painter.drawText(ToPixel(lon, row, width, height) + QPointF(3.0, -4.0), QStringLiteral("%1°E").arg(lon));
    }
  }
  for (int column = west + 1; column < east; column += kLabelRepeatDegrees) {
    for (int lat = south + kGraticuleStepDegrees; lat < north; lat += kGraticuleStepDegrees) {
      painter.drawText(ToPixel(column, lat, width, height) + QPointF(3.0, -3.0), QStringLiteral("%1°N").arg(lat));
    }
  }
}

void DrawCoastlines(QPainter& painter, const CoastlineData& coast, int width, int height) {
  painter.setPen(QPen(ToQColor(kCoast), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // drawPath fills as well as strokes, and a brush would fill open coastlines as if they were
  // closed.
  painter.setBrush(Qt::NoBrush);
  for (const CoastlinePolyline& line : coast.polylines) {
    QPainterPath path;
    bool first = true;
    for (const GeoPoint& point : line.points) {
      const QPointF at = ToPixel(point.longitude, point.latitude, width, height);
      // A fresh path starts at (0, 0), so without this move each coastline would begin with a
      // stroke from the picture's corner. A polyline without points draws nothing.
      if (first) {
        path.moveTo(at);
        first = false;
      } else {
        path.lineTo(at);
      }
    }
    painter.drawPath(path);
  }
}

}  // namespace

const CoastlineData& BuiltinCoastline() {
  // Loaded on the first call and kept for the life of the process. A failed open or parse is kept
  // too, as an empty coastline: later calls do not retry, and the map then shows its grid alone.
  static const CoastlineData coast = [] {
    builtin_pictures::InitBuiltinPictures();
    QFile file(QString::fromLatin1(builtin_pictures::kJapanCoastline));
    if (!file.open(QIODevice::ReadOnly)) return CoastlineData{};
    const QByteArray text = file.readAll();
    CoastlineParseResult parsed = ParseCoastline(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    return parsed.data ? std::move(*parsed.data) : CoastlineData{};
  }();
  return coast;
}

QImage RenderJapanMap(const CoastlineData& coast, int pixelWidth, int pixelHeight) {
  // A zero or negative size would give a null image that no painter can draw on, so each side is
  // at least 1. The drawing calls below use the picture's own size, not the arguments, to follow
  // this clamp.
  QImage picture(std::max(1, pixelWidth), std::max(1, pixelHeight), QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, so the fill has to come before any drawing.
  picture.fill(ToQColor(kPaper));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing, true);
  DrawGraticule(painter, picture.width(), picture.height());
  DrawCoastlines(painter, coast, picture.width(), picture.height());
  DrawGraticuleLabels(painter, picture.width(), picture.height());
  return picture;
}

}  // namespace umbrane::lonlat
