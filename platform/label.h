// Label: a caption with alignment, colours, font and an optionally transparent background
// (the version text over the splash picture). Its Click serves label control arrays.
#pragma once

#include <QLabel>
#include <functional>

#include "platform/colors.h"
#include "platform/fonts.h"

namespace umbrane {

enum class TextAlignment { kLeft = 0, kRight = 1, kCenter = 2 };

class Label : public QLabel {
  Q_OBJECT

 public:
  explicit Label(QWidget* parent = nullptr, const QString& caption = {});

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
  void SetAlignment(TextAlignment alignment);
  void SetForeColor(OleColor color);
  void SetBackColor(OleColor color);
  // A transparent label shows its container through the gaps between the letters.
  void SetTransparent(bool transparent);
  void SetFontSpec(const FontSpec& font) { setFont(MakeFont(font)); }

  std::function<void()> Click;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ApplyColors();
  OleColor foreColor_ = kBlack;
  OleColor backColor_ = Rgb(0xF0, 0xF0, 0xF0);
  bool transparent_ = false;
  bool hasBackColor_ = false;
};

}  // namespace umbrane
