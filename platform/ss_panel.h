// Panel: a raised rectangle with a centred caption and an optional background picture
// (stretched over it). Inside a picture box it is placed in the box's user scale with
// MoveInContainerUnits, so Left 0, Top 0 puts its corner on the scale's origin.
#pragma once

#include <QFrame>
#include <QImage>

#include "platform/colors.h"
#include "platform/fonts.h"

namespace umbrane {

class SSPanel : public QFrame {
  Q_OBJECT

 public:
  explicit SSPanel(QWidget* parent = nullptr, const QString& caption = {});

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  void SetPicture(const QImage& picture);
  void SetFontSpec(const FontSpec& font);
  void SetForeColor(OleColor color);
  void SetBackColor(OleColor color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  QImage picture_;
  OleColor foreColor_ = kBlack;
  OleColor backColor_ = Rgb(0xC0, 0xC0, 0xC0);
};

}  // namespace umbrane
