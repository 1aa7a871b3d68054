#include "platform/scroll_bar.h"

namespace umbrane {

HScrollBar::HScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
  // Without tracking, valueChanged waits for the thumb's release; sliderMoved reports the
  // drag itself.
  setTracking(false);
  connect(this, &QScrollBar::valueChanged, this, [this] {
    if (Change) Change();
  }, Qt::DirectConnection);
  connect(this, &QScrollBar::sliderMoved, this, [this] {
    if (Scroll) Scroll();
  }, Qt::DirectConnection);
}

}  // namespace umbrane
