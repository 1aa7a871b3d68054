// A persistent drawing surface: the image behind a picture box, with the box's user scale
// and the drawing state that stays as last set between calls (draw mode, pen width, fore
// colour, font, current position). Windows draw on it from their handlers; the picture
// box widget only shows it. It needs no screen, so tests draw and read pixels directly.
//
// Every user coordinate becomes a device pixel through UserScale::ToDeviceX/Y (nearest,
// halves to even). Lines, boxes, circles and points are rasterised into a CoverageMask
// first and then applied: in copy mode (13) the covered pixels take the colour, in XOR
// mode (7) each covered pixel is XORed with the colour once, so the same primitive drawn
// twice restores the image. Text is always drawn in copy mode, whatever the draw mode.
//
// Layers: an optional Picture under the drawing. Cls wipes the drawing back to the
// Picture, or to BackColor where there is none.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/user_scale.h"

namespace umbrane {

class CoverageMask;

enum class DrawMode : int {
  kXorPen = 7,
  kCopyPen = 13,
};

class Canvas {
 public:
  Canvas(int pixelWidth = 0, int pixelHeight = 0, OleColor backColor = kWhite);

  // Size of the image in device pixels. A resize keeps the drawing at its place (new
  // parts get BackColor) and keeps the pixel size of one user unit.
  void Resize(int pixelWidth, int pixelHeight);
  int PixelWidth() const { return image_.width(); }
  int PixelHeight() const { return image_.height(); }

  // ---- user scale
  void Scale(double left, double top, double width, double height);
  void ScalePixels();
  const UserScale& Scaling() const { return scale_; }
  double ScaleLeft() const { return scale_.Left(); }
  double ScaleTop() const { return scale_.Top(); }
  double ScaleWidth() const { return scale_.Width(); }
  double ScaleHeight() const { return scale_.Height(); }

  // ---- sticky drawing state
  void SetDrawMode(DrawMode mode) { drawMode_ = mode; }
  DrawMode GetDrawMode() const { return drawMode_; }
  void SetDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
  int DrawWidth() const { return drawWidth_; }
  void SetForeColor(OleColor color) { foreColor_ = color; }
  OleColor ForeColor() const { return foreColor_; }
  void SetBackColor(OleColor color) { backColor_ = color; }
  OleColor BackColor() const { return backColor_; }
  void SetFont(const FontSpec& font) { font_ = font; }
  const FontSpec& Font() const { return font_; }
  void SetFontName(const QString& name) { font_.name = name; }
  void SetFontSize(double points) { font_.sizePoints = points; }
  void SetFontBold(bool bold) { font_.bold = bold; }
  double CurrentX = 0.0;
  double CurrentY = 0.0;

  // ---- drawing, in user coordinates. Each ends with the current position where the
  // runtime leaves it: a line's end point, a box's second corner, a circle's centre.
  void Cls();
  void PSet(double x, double y, OleColor color);
  void Line(double x1, double y1, double x2, double y2, OleColor color);
  void Box(double x1, double y1, double x2, double y2, OleColor color);        // "B"
  void FilledBox(double x1, double y1, double x2, double y2, OleColor color);  // "BF"
  // radius in user x units; the circle is round in device pixels.
  void Circle(double x, double y, double radius, OleColor color);

  // Text with the top-left corner of its cell at (CurrentX, CurrentY), in ForeColor and
  // the current font, transparent. Print moves to the start of the next line (CurrentX =
  // ScaleLeft); PrintContinued leaves the position just after the text.
  void Print(const QString& text);
  void PrintContinued(const QString& text);
  double TextWidth(const QString& text) const;   // user x units
  double TextHeight(const QString& text) const;  // user y units (absolute)

  // Colour of the pixel at a user point, or -1 outside the image.
  int Point(double x, double y) const;

  // A picture drawn stretched into the user rectangle (copy mode); width or height 0 means
  // the picture's own pixel size.
  void PaintPicture(const QImage& picture, double x, double y, double width = 0.0,
                    double height = 0.0);

  // The picture under the drawing; an empty image removes it. Setting it shows it at the
  // top-left corner at once and resets the drawing over it. A picture handed over with
  // std::move is kept without a copy of its pixels; one the caller keeps holding is copied
  // when it is not yet in the image's form (RGB32 at 96 DPI).
  void SetPicture(QImage picture);
  const QImage& Picture() const { return picture_; }

  // The persistent image, opaque RGB32 at 96 DPI.
  const QImage& Image() const { return image_; }

  // Called after every change of the image, so a widget showing it can repaint.
  std::function<void()> Changed;

 private:
  QPoint ToDevice(double x, double y) const;
  void Apply(const CoverageMask& mask, OleColor color);
  // Rasterises one primitive with cover(mask), applies it in the draw mode and leaves the
  // current position at (endX, endY).
  template <class Cover>
  void DrawPrimitive(Cover cover, OleColor color, double endX, double endY);
  void DrawText(const QString& text);
  void NotifyChanged();

  QImage image_;
  QImage picture_;
  UserScale scale_;
  DrawMode drawMode_ = DrawMode::kCopyPen;
  int drawWidth_ = 1;
  OleColor foreColor_ = kBlack;
  OleColor backColor_;
  FontSpec font_;
};

}  // namespace umbrane
