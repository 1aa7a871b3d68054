// Placing a control in its container's units. Inside a picture box a control's Left,
// Top, Width and Height are in the box's current user scale (with a y-up scale, Top is
// the y of the upper edge); inside any other container they are pixels. Controls are
// placed exactly as given: no layout ever moves them.
#pragma once

#include <QRectF>

class QWidget;

namespace umbrane {

void MoveInContainerUnits(QWidget* control, double left, double top, double width,
                          double height);
void MoveInContainerUnits(QWidget* control, double left, double top);
QRectF GeometryInContainerUnits(const QWidget* control);

// Places and sizes a control in twips (15 per pixel), as design places are written. A
// picture box's canvas follows at once.
void MoveInTwips(QWidget* control, double left, double top, double width, double height);

}  // namespace umbrane
