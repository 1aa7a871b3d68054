/*
 * Translates between a control's widget geometry and the units of its parent. In a PictureBox,
 * positions go through the box's scale and are shifted by its canvas origin, while sizes need only
 * the pixels per unit. The scale is read anew at each call, so the same pixels read back as other
 * numbers once it has changed.
 */
#include "platform/container_units.h"

#include <QWidget>
#include <cmath>

#include "platform/picture_box.h"
#include "platform/units.h"

namespace umbrane {
namespace {

// Null for a control without a parent too, which the callers treat as plain pixels.
const PictureBox* ScaledContainerOf(const QWidget* control) {
  return qobject_cast<const PictureBox*>(control->parentWidget());
}

}  // namespace

void MoveInContainerUnits(QWidget* control, double left, double top, double width,
                          double height) {
  const PictureBox* box = ScaledContainerOf(control);
  if (box == nullptr) {
    control->setGeometry(RoundToDevicePixel(left), RoundToDevicePixel(top),
                         RoundToDevicePixel(width), RoundToDevicePixel(height));
    return;
  }
  const UserScale& scale = box->canvas().Scaling();
  const QPoint origin = box->CanvasOrigin();
  // Only the size loses its sign: a width of -40 is placed as 40 units, while left and top may be
  // negative.
  control->setGeometry(origin.x() + scale.ToDeviceX(left), origin.y() + scale.ToDeviceY(top),
                       RoundToDevicePixel(std::fabs(width) * scale.PixelsPerUnitX()),
                       RoundToDevicePixel(std::fabs(height) * scale.PixelsPerUnitY()));
}

void MoveInContainerUnits(QWidget* control, double left, double top) {
  const QRectF now = GeometryInContainerUnits(control);
  MoveInContainerUnits(control, left, top, now.width(), now.height());
}

QRectF GeometryInContainerUnits(const QWidget* control) {
  const PictureBox* box = ScaledContainerOf(control);
  const QRect geometry = control->geometry();
  if (box == nullptr) return QRectF(geometry);
  const UserScale& scale = box->canvas().Scaling();
  const QPoint origin = box->CanvasOrigin();
  // The reverse of the placing: 90 pixels at 1.5 pixels per unit read as 60.
  return QRectF(scale.ToUserX(geometry.x() - origin.x()), scale.ToUserY(geometry.y() - origin.y()),
                geometry.width() / scale.PixelsPerUnitX(), geometry.height() / scale.PixelsPerUnitY());
}

void MoveInTwips(QWidget* control, double left, double top, double width, double height) {
  // The container's user scale plays no part here: 1500 twips are 100 pixels in a picture box as
  // well.
  control->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                       TwipsToPixels(height));
  // A hidden box gets its resize event only when shown; its canvas takes the new size at
  // once, so that a user scale set while the window loads spans the final inner area.
  if (auto* box = qobject_cast<PictureBox*>(control)) {
    // The border is taken off both sides: a box 200 pixels wide with a border of 2 gets a canvas
    // 196 wide.
    box->SetInnerSize(box->width() - 2 * box->BorderWidth(), box->height() - 2 * box->BorderWidth());
  }
}

}  // namespace umbrane
