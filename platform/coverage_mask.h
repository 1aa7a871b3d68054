// The set of device pixels one drawing primitive covers, each at most once.
//
// XOR drawing must erase exactly: drawing a primitive a second time has to restore every
// pixel. So a primitive is first rasterised into this mask (no antialiasing, end points
// put in a fixed order so a line covers the same pixels from either end, joins and
// corners counted once) and only then applied to the image, one change per pixel.
//
// The mask spans only the part of the target image the primitive can touch, so primitives
// far outside the image cost nothing and small ones stay cheap.
#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <vector>

namespace umbrane {

class CoverageMask {
 public:
  // clip: the target image's rectangle. Pixels outside it are never covered.
  explicit CoverageMask(const QRect& clip);

  // The pen: a square of width pixels for widths up to 3, a disc above (round ends and
  // joins, as a wide pen draws them). Width 1 is the single pixel.
  void CoverPen(int x, int y, int penWidth);
  void CoverLine(QPoint a, QPoint b, int penWidth);
  void CoverBoxOutline(QPoint a, QPoint b, int penWidth);
  // Every pixel between the corners, both included; the pen width does not apply.
  void CoverFilledBox(QPoint a, QPoint b);
  void CoverCircle(QPoint centre, int radius, int penWidth);

  bool IsCovered(int x, int y) const;
  int CoveredCount() const;

  // Calls visit(x, y) once for every covered pixel, row by row.
  template <class Visit>
  void ForEachCovered(Visit visit) const {
    for (int row = 0; row < area_.height(); ++row) {
      const std::uint8_t* bits = &covered_[static_cast<std::size_t>(row) * area_.width()];
      for (int column = 0; column < area_.width(); ++column) {
        if (bits[column] != 0) visit(area_.left() + column, area_.top() + row);
      }
    }
  }

 private:
  void Cover(int x, int y);
  // Grows the mask's area to take in rect (clipped); existing coverage is kept.
  void Reserve(const QRect& rect);

  QRect clip_;
  QRect area_;
  std::vector<std::uint8_t> covered_;
};

}  // namespace umbrane
