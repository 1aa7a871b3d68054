#include "platform/coverage_mask.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace umbrane {
namespace {

// Pen offsets from the pen's reference pixel: for even widths the extra pixel lies to the
// right and below, so width 2 covers the reference pixel and its right, lower and
// lower-right neighbours.
int PenLowOffset(int penWidth) { return -((penWidth - 1) / 2); }

QRect PenBoundsAround(const QRect& rect, int penWidth) {
  const int low = PenLowOffset(penWidth);
  return QRect(QPoint(rect.left() + low, rect.top() + low),
               QPoint(rect.right() + low + penWidth - 1, rect.bottom() + low + penWidth - 1));
}

QRect Spanning(QPoint a, QPoint b) {
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

}  // namespace

CoverageMask::CoverageMask(const QRect& clip) : clip_(clip.normalized()) {}

void CoverageMask::Reserve(const QRect& wanted) {
  const QRect clipped = wanted.intersected(clip_);
  if (clipped.isEmpty()) return;
  const QRect grown = area_.isEmpty() ? clipped : area_.united(clipped);
  if (grown == area_) return;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(grown.width()) * grown.height(), 0);
  for (int row = 0; row < area_.height(); ++row) {
    const auto from = covered_.begin() + static_cast<std::ptrdiff_t>(row) * area_.width();
    const auto to = bits.begin() +
                    static_cast<std::ptrdiff_t>(area_.top() - grown.top() + row) * grown.width() +
                    (area_.left() - grown.left());
    std::copy(from, from + area_.width(), to);
  }
  covered_ = std::move(bits);
  area_ = grown;
}

void CoverageMask::Cover(int x, int y) {
  if (!area_.contains(x, y)) return;
  covered_[static_cast<std::size_t>(y - area_.top()) * area_.width() + (x - area_.left())] = 1;
}

bool CoverageMask::IsCovered(int x, int y) const {
  if (!area_.contains(x, y)) return false;
  return covered_[static_cast<std::size_t>(y - area_.top()) * area_.width() +
                  (x - area_.left())] != 0;
}

int CoverageMask::CoveredCount() const {
  return static_cast<int>(std::count(covered_.begin(), covered_.end(), std::uint8_t{1}));
}

void CoverageMask::CoverPen(int x, int y, int penWidth) {
  penWidth = std::max(1, penWidth);
  const int low = PenLowOffset(penWidth);
  Reserve(QRect(x + low, y + low, penWidth, penWidth));
  if (penWidth <= 3) {
    for (int dy = 0; dy < penWidth; ++dy)
      for (int dx = 0; dx < penWidth; ++dx) Cover(x + low + dx, y + low + dy);
    return;
  }
  // Pixel centres within the pen's circle, measured from the centre of the pen square.
  const double centre = (penWidth - 1) / 2.0;
  const double radiusSquared = penWidth * penWidth / 4.0;
  for (int dy = 0; dy < penWidth; ++dy) {
    for (int dx = 0; dx < penWidth; ++dx) {
      const double fx = dx - centre;
      const double fy = dy - centre;
      if (fx * fx + fy * fy <= radiusSquared) Cover(x + low + dx, y + low + dy);
    }
  }
}

void CoverageMask::CoverLine(QPoint a, QPoint b, int penWidth) {
  // A line of no length draws nothing: the first step of a rubber band "erases" a line
  // from a point to itself, which must leave no stray pixel.
  if (a == b) return;
  penWidth = std::max(1, penWidth);
  // Fixed end-point order: the same pixels whichever end the caller starts from.
  if (std::make_pair(b.x(), b.y()) < std::make_pair(a.x(), a.y())) std::swap(a, b);
  Reserve(PenBoundsAround(Spanning(a, b), penWidth));
  if (area_.isEmpty()) return;

  const long long dx = b.x() - a.x();
  const long long dy = b.y() - a.y();
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int majorStep = (xMajor ? dx : dy) >= 0 ? 1 : -1;
  const int minorStep = (xMajor ? dy : dx) >= 0 ? 1 : -1;

  // Only the steps whose pen can reach the mask's area are visited, so a line that runs
  // far outside the image costs no more than the visible part. Each step's minor offset
  // is computed in closed form (the minor displacement rounded, halves up), which is the
  // same pixel choice a step-by-step line makes.
  const int margin = penWidth;
  const int majorStart = xMajor ? a.x() : a.y();
  const int areaLow = xMajor ? area_.left() : area_.top();
  const int areaHigh = xMajor ? area_.right() : area_.bottom();
  long long firstStep = 0;
  long long lastStep = major;
  if (majorStep > 0) {
    firstStep = std::max(firstStep, static_cast<long long>(areaLow - margin - majorStart));
    lastStep = std::min(lastStep, static_cast<long long>(areaHigh + margin - majorStart));
  } else {
    firstStep = std::max(firstStep, static_cast<long long>(majorStart - (areaHigh + margin)));
    lastStep = std::min(lastStep, static_cast<long long>(majorStart - (areaLow - margin)));
  }
  for (long long step = firstStep; step <= lastStep; ++step) {
    const long long minorOffset = (2 * minor * step + major) / (2 * major);
    const long long majorCoordinate = majorStart + majorStep * step;
    const long long minorCoordinate =
        (xMajor ? a.y() : a.x()) + minorStep * minorOffset;
    const int x = static_cast<int>(xMajor ? majorCoordinate : minorCoordinate);
    const int y = static_cast<int>(xMajor ? minorCoordinate : majorCoordinate);
    CoverPen(x, y, penWidth);
  }
}

void CoverageMask::CoverBoxOutline(QPoint a, QPoint b, int penWidth) {
  if (a == b) return;  // a box of no size draws nothing, like a line of no length
  const QRect box = Spanning(a, b);
  const QPoint topLeft = box.topLeft();
  const QPoint topRight = box.topRight();
  const QPoint bottomLeft = box.bottomLeft();
  const QPoint bottomRight = box.bottomRight();
  // The four sides go into one mask, so the corners are covered once.
  CoverLine(topLeft, topRight, penWidth);
  CoverLine(topRight, bottomRight, penWidth);
  CoverLine(bottomRight, bottomLeft, penWidth);
  CoverLine(bottomLeft, topLeft, penWidth);
}

void CoverageMask::CoverFilledBox(QPoint a, QPoint b) {
  const QRect box = Spanning(a, b);
  Reserve(box);
  const QRect visible = box.intersected(area_);
  for (int y = visible.top(); y <= visible.bottom(); ++y) {
    std::fill_n(covered_.begin() + static_cast<std::ptrdiff_t>(y - area_.top()) * area_.width() +
                    (visible.left() - area_.left()),
                visible.width(), std::uint8_t{1});
  }
}

void CoverageMask::CoverCircle(QPoint centre, int radius, int penWidth) {
  radius = std::abs(radius);
  if (radius == 0) return;
  penWidth = std::max(1, penWidth);
  Reserve(PenBoundsAround(QRect(centre.x() - radius, centre.y() - radius, 2 * radius + 1,
                                2 * radius + 1),
                          penWidth));
  if (area_.isEmpty()) return;
  // Midpoint circle: one octant computed, the other seven mirrored, so the outline is
  // symmetric about its centre and the same every time.
  int x = radius;
  int y = 0;
  int decision = 1 - radius;
  while (x >= y) {
    const QPoint octants[] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const QPoint& offset : octants) CoverPen(centre.x() + offset.x(), centre.y() + offset.y(), penWidth);
    ++y;
    if (decision < 0) {
      decision += 2 * y + 1;
    } else {
      --x;
      decision += 2 * (y - x) + 1;
    }
  }
}

}  // namespace umbrane
