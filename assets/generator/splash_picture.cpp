// The start-up splash: a morning sun over a town block whose buildings cast their shadows,
// with the program's title. The splash window shows it stretched to 464 x 318 and lays its
// yellow version label over the top right corner, which is therefore kept plain and dark.

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

#include "assets/generator/generated_pictures.h"
#include "assets/generator/japanese_fonts.h"
#include "assets/generator/new_picture.h"

namespace umbrane::generator {
namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 455;

void PaintSky(QPainter& painter) {
  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0.0, QColor(8, 16, 48));
  sky.setColorAt(0.55, QColor(28, 58, 120));
  sky.setColorAt(1.0, QColor(70, 100, 150));
  painter.fillRect(QRect(0, 0, kWidth, kHeight), sky);
}

void PaintSun(QPainter& painter, QPointF centre) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QRadialGradient glow(centre, 90);
  glow.setColorAt(0.0, QColor(255, 220, 120, 170));
  glow.setColorAt(1.0, QColor(255, 220, 120, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(centre, 90, 90);
  painter.setPen(QPen(QColor(255, 210, 80), 3, Qt::SolidLine, Qt::RoundCap));
  for (int ray = 0; ray < 12; ++ray) {
    const qreal angle = qDegreesToRadians(ray * 30.0 + 15);
    painter.drawLine(centre + QPointF(std::cos(angle), std::sin(angle)) * 34,
                     centre + QPointF(std::cos(angle), std::sin(angle)) * 48);
  }
  painter.setBrush(QColor(255, 200, 50));
  painter.setPen(QPen(QColor(255, 236, 160), 2));
  painter.drawEllipse(centre, 26, 26);
  painter.restore();
}

// The title lettering, shared by the splash and the transparent overlay.
void PaintTitle(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRect titleBox(0, 96, kWidth, 80);
  painter.setFont(ProportionalFont(60, true));
  painter.setPen(QColor(0, 0, 0, 140));
  DrawText(painter, titleBox.translated(3, 3), Qt::AlignHCenter | Qt::AlignVCenter,
           QStringLiteral("日照障害予測"));
  painter.setPen(Qt::white);
  DrawText(painter, titleBox, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("日照障害予測"));

  painter.setFont(ProportionalFont(26, true));
  painter.setPen(QColor(255, 214, 90));
  DrawText(painter, QRect(0, 176, kWidth, 36), Qt::AlignHCenter | Qt::AlignVCenter,
           QStringLiteral("Umbrane"));
  painter.setFont(ProportionalFont(17));
  painter.setPen(QColor(225, 232, 245));
  DrawText(painter, QRect(0, 214, kWidth, 28), Qt::AlignHCenter | Qt::AlignVCenter,
           QStringLiteral("周囲の建物による日照の障害をシミュレーションします"));
  painter.restore();
}

}  // namespace

QImage DrawSplashPicture() {
  QImage image = NewPicture(QSize(kWidth, kHeight), QImage::Format_RGB32);
  QPainter painter(&image);
  PaintSky(painter);
  PaintSun(painter, QPointF(66, 60));
  PaintObliqueScene(painter, QRectF(60, 236, 480, 219));
  PaintTitle(painter);
  return image;
}

QImage DrawTitleOverlay() {
  QImage image = NewPicture(QSize(kWidth, kHeight), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  PaintTitle(painter);
  return image;
}

}  // namespace umbrane::generator
