// Captioned frame: a container drawn as a thin etched border with an optional caption on
// its top edge. Children are placed in its pixels exactly as given; it is the group
// boundary for ribbons and option buttons. It may start at a negative top.
#pragma once

#include <QFrame>

#include "platform/colors.h"
#include "platform/fonts.h"

namespace umbrane {

class SSFrame : public QFrame {
  Q_OBJECT

 public:
  explicit SSFrame(QWidget* parent = nullptr, const QString& caption = {});

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  void SetFontSpec(const FontSpec& font);
  void SetBackColor(OleColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

}  // namespace umbrane
