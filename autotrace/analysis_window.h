#pragma once
// The frame every step of a one-click pick works in: a window of columns u 0..500 and rows
// v 0..400 around the double-clicked point, with u growing with photo x and v with photo y
// (so higher rows lie higher in the picture). The clicked pixel sits at column 250 and,
// for a whole-numbered click, at row 195. Reads of the picture stay within rows 0..390;
// rows 391..400 exist for the one search that may look at them.

#include <array>
#include <cstdint>
#include <vector>

namespace umbrane {

constexpr int kWindowLastU = 500;
constexpr int kWindowLastV = 400;
constexpr int kWindowColumns = kWindowLastU + 1;
constexpr int kWindowRows = kWindowLastV + 1;
constexpr int kWindowLastReadV = 390;  // highest row any read of the picture or ring search uses
constexpr int kClickU = 250;
constexpr int kClickV = 195;

// A cell of the analysis window.
struct WindowPoint {
  int u = 0;
  int v = 0;
  bool operator==(const WindowPoint&) const = default;
};

// A point in photo coordinates, stored as the building table stores it.
struct PhotoPoint {
  float x = 0.0f;
  float y = 0.0f;
  bool operator==(const PhotoPoint&) const = default;
};

// The offsets between photo and window coordinates. These two conversions are the only
// ones: a fractional click keeps its fraction in x, while y is whole.
struct AnalysisWindow {
  double mSampleOffsetX = 0.0;       // 250 - cx, not rounded
  std::int16_t mSampleOffsetY = 0;   // 195 - cy rounded half to even

  static AnalysisWindow AroundClick(double cx, double cy);

  double U(double photoX) const { return photoX + mSampleOffsetX; }
  double V(double photoY) const { return photoY + mSampleOffsetY; }
  double PhotoX(double u) const { return u - mSampleOffsetX; }
  double PhotoY(double v) const { return v - mSampleOffsetY; }
  // A window cell as the 32-bit point the editor stores.
  PhotoPoint ToPhoto(WindowPoint cell) const;
  // The clicked point's cell: column 250 and its row rounded half to even.
  WindowPoint ClickCell(double cy) const;
};

// Codes of the class grid. 2 is never used.
enum PixelClass : std::uint8_t {
  kUnmarked = 0,
  kRoofRegion = 1,  // marked by the region growing
  kBoundary = 3,    // roof boundary not yet traced
  kTraced = 4,      // roof stage: traced contour; wall stage: wall border point
  kUsed = 5,        // roof stage: backward contour; wall stage: pixel used by a wall edge
};

// The two byte grids over the window, cell (u, v) at u + 501 v. Cells outside read 0 and
// take no writes, so an edge case at the window's border cannot reach other memory.
class PixelClassMap {
 public:
  PixelClassMap();

  static bool Contains(int u, int v) { return u >= 0 && u <= kWindowLastU && v >= 0 && v <= kWindowLastV; }

  std::uint8_t Class(int u, int v) const { return Contains(u, v) ? gPixelClassMap[Index(u, v)] : 0; }
  void SetClass(int u, int v, std::uint8_t code) {
    if (Contains(u, v)) gPixelClassMap[Index(u, v)] = code;
  }
  std::uint8_t Grown(int u, int v) const { return Contains(u, v) ? gGrownRegionMap[Index(u, v)] : 0; }
  void SetGrown(int u, int v) {
    if (Contains(u, v)) gGrownRegionMap[Index(u, v)] = 1;
  }
  void ClearClasses();
  void ClearBoth();

  const std::vector<std::uint8_t>& classes() const { return gPixelClassMap; }
  const std::vector<std::uint8_t>& grown() const { return gGrownRegionMap; }

 private:
  static std::size_t Index(int u, int v) { return static_cast<std::size_t>(u) + static_cast<std::size_t>(kWindowColumns) * v; }

  std::vector<std::uint8_t> gPixelClassMap;
  std::vector<std::uint8_t> gGrownRegionMap;
};

// Counts per grey level, bins 0..300, 16-bit and saturating at 32767. Only bins 0..255 are
// ever counted; the others stay 0 so that a search window reaching past 255 finds nothing.
class GrayHistogram {
 public:
  static constexpr int kLastBin = 300;
  static constexpr std::int16_t kMaxCount = 32767;

  void ClearGreyLevels();
  void Add(int level) {
    if (level < 0 || level > kLastBin) return;
    std::int16_t& bin = bins_[static_cast<std::size_t>(level)];
    if (bin < kMaxCount) ++bin;
  }
  std::int16_t Count(int level) const {
    return level < 0 || level > kLastBin ? 0 : bins_[static_cast<std::size_t>(level)];
  }
  // The first level of lo..hi whose count beats every earlier one, starting from 0: ties go
  // to the lowest level, and nothing counted gives `none`.
  int FirstStrictMaximum(int lo, int hi, int none) const;

 private:
  std::array<std::int16_t, kLastBin + 1> bins_{};
};

}  // namespace umbrane
