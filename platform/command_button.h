// Command button: a caption with an "&" mnemonic (Alt+letter presses it), or a picture
// in place of the caption; tooltip and Enabled are Qt's own. Click on a press.
#pragma once

#include <QImage>
#include <QPushButton>
#include <functional>

#include "platform/colors.h"
#include "platform/fonts.h"

namespace umbrane {

class CommandButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CommandButton(QWidget* parent = nullptr, const QString& caption = {});

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
  // The picture is shown at its own size, centred; an empty image shows the caption again.
  void SetPicture(const QImage& picture);
  // A picture that fills the button's face behind its caption (cut to the face's shape,
  // never stretched); the caption stays readable on a light band along the bottom. An empty
  // image gives the plain face back.
  void SetFacePicture(const QImage& picture);
  void SetFontSpec(const FontSpec& font) { setFont(MakeFont(font)); }
  void SetBackColor(OleColor color);
  // The caption's colour; a disabled button keeps the style's grey.
  void SetForeColor(OleColor color);

  std::function<void()> Click;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage facePicture_;
};

}  // namespace umbrane
