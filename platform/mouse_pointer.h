// The pointer kind of a window or control: default, hourglass or a custom picture.
//
// Default shows whatever the container shows, so a window's pointer applies over every
// child whose own pointer is the default (the plan view included); a child's own
// non-default pointer wins over it. Custom shows the last picture loaded; with none ever
// loaded it shows the arrow. The kind can be read back.
#pragma once

#include <QCursor>
#include <optional>

class QWidget;

namespace umbrane {

enum class MousePointer : int {
  kDefault = 0,
  kArrow = 1,
  kCrosshair = 2,
  kHourglass = 11,
  kCustom = 99,
};

class PointerSetting {
 public:
  explicit PointerSetting(QWidget* widget) : widget_(widget) {}

  void SetKind(MousePointer kind);
  MousePointer Kind() const { return kind_; }
  // The custom picture; shown now if the kind is custom.
  void SetIcon(const QCursor& icon);
  bool HasIcon() const { return icon_.has_value(); }

 private:
  void Apply();

  QWidget* widget_;
  MousePointer kind_ = MousePointer::kDefault;
  std::optional<QCursor> icon_;
};

// The hourglass on the screen for as long as it lives, put back however the work ends. For
// work that does not return to the event loop (no timer or other handler may run in its
// middle), where a pointer set on a window would only show once the work is over.
class HourglassWhileBusy {
 public:
  HourglassWhileBusy();
  ~HourglassWhileBusy();
  HourglassWhileBusy(const HourglassWhileBusy&) = delete;
  HourglassWhileBusy& operator=(const HourglassWhileBusy&) = delete;
};

}  // namespace umbrane
