// Toggle button of the control pack. The ribbons in one container form a group:
//   - at most one is down (Value -1), and all may be up (Value 0);
//   - pressing an up ribbon while another is down first puts that one up and raises its
//     Click(0), which runs to completion, then puts the pressed one down and raises
//     Click(-1), so the pressed one's handler has the last word;
//   - clicking the ribbon that is down puts it up and raises Click(0);
//   - SetValue from code makes the same transitions and raises the same events, in the
//     same order, before it returns; setting the value a ribbon already has raises nothing
//     (a release handler can put its own ribbon up without a second event).
// Qt's exclusive button groups forbid "all up" and signal in another order, so the
// ribbon keeps the state and the order itself.
#pragma once

#include <QToolButton>
#include <functional>

#include "platform/fonts.h"

namespace umbrane {

inline constexpr int kRibbonDown = -1;
inline constexpr int kRibbonUp = 0;

class SSRibbon : public QToolButton {
  Q_OBJECT

 public:
  explicit SSRibbon(QWidget* parent = nullptr, const QString& caption = {});

  int Value() const { return value_; }
  void SetValue(int value);  // any non-zero value means down
  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
  void SetFontSpec(const FontSpec& font) { setFont(MakeFont(font)); }

  std::function<void(int value)> Click;

 protected:
  // The ribbon decides its own state; Qt's automatic toggle on a click is switched off.
  void nextCheckState() override {}

 private:
  void Show(int value);
  SSRibbon* DownSiblingOtherThanThis() const;

  int value_ = kRibbonUp;
};

}  // namespace umbrane
