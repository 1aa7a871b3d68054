#pragma once
// One double-click on a roof of the oblique photograph: the roof's outline and one wall
// line below it, found from the grey levels of the unmarked picture. The steps keep the
// program's names and run in the editor's order:
//
//   GetPeakGrayLevel, GetPixelGrayLevel      the entry test (a peak, and the click grey
//                                            within 9 of it)
//   EstimateRoofGrayLevel, GrowRoofRegion    the roof region in the class grid
//   ExtractRegionBoundary, TraceRoofContour  its boundary as one ordered contour
//   SimplifyRoofContour, AutoRoofOutline     the corners and the closed outline
//   FindWallSeedBelowRoof, TraceWallRegionEdges, TraceWallEdgesFromRoofVertices,
//   LongestWallLine                          the wall line from a corner down to its foot
//
// The extractor only computes: committing the roof, appending the wall line and showing the
// height are the editor's (one_click_pick.h). Everything a step leaves is public state, so
// a test can read it or set up a step on its own.

#include <cstdint>
#include <optional>
#include <vector>

#include "autotrace/analysis_window.h"
#include "autotrace/grey_picture.h"
#include "autotrace/ring_neighbourhood.h"

namespace umbrane {

// A row of the corner table: the corner's cell, the rounded length of the edge from the last
// kept corner (0 in the first row) and whether that edge is short (under 5 px).
struct RoofCorner {
  WindowPoint p;
  int edgeLength = 0;
  bool shortEdge = false;
  bool operator==(const RoofCorner&) const = default;
};

// A row of the wall-edge list: a followed pixel, marked 'A' on an edge's first row (the
// corner), 'B' on its foot; separators hold (-999, -999).
struct WallEdgeRow {
  WindowPoint p;
  char mark = ' ';
};

// A wall line candidate: from a roof corner down to the last border pixel followed.
struct WallCandidate {
  WindowPoint top;
  WindowPoint foot;
  int length = 0;  // straight distance, rounded half to even
};

struct WallLine {
  PhotoPoint top;
  PhotoPoint foot;
};

// What the steps leave, under the names the editor window gave them.
struct ExtractionState {
  AnalysisWindow window;
  GrayHistogram mGrayHistogram;
  std::int16_t mRoofGray = 0;
  int mRegionMinU = 1000;
  int mRegionMaxU = -1;
  std::int16_t mRegionMinV = 1000;
  std::int16_t mRegionMaxV = -1;
  std::int16_t mWallGray = 0;
  PixelClassMap classes;                      // gPixelClassMap and gGrownRegionMap
  std::vector<WindowPoint> boundary;          // class-3 cells, u-major, v-minor
  std::vector<WindowPoint> contour;           // the traced contour, start pixel not listed
  std::vector<WindowPoint> reverseTrace;      // the reverse walk, in the order found
  std::vector<RoofCorner> corners;            // the corner table, contour order
  std::vector<WindowPoint> wallBorder;        // wall region borders, right before left per row
  std::vector<WallEdgeRow> wallEdges;         // edges followed down from the corners
  std::vector<WallCandidate> wallCandidates;  // one per edge with a foot
};

// Everything one click gives.
struct OneClickResult {
  AnalysisWindow window;
  int peak = 0;
  int clickGrey = 0;
  bool entered = false;                  // a peak, and |peak - click grey| < 10
  std::optional<int> roofGrey;           // when the chain ran
  std::vector<PhotoPoint> outline;       // closing copy last; empty when unusable
  int wallGrey = 0;                      // 0 without a seed
  std::optional<WindowPoint> wallSeed;
  std::optional<WallLine> wall;
};

// The image half of a pick as the editor's sequence calls it: the roof first, then, once
// the roof is committed, its wall line. The extractor below is the photograph's; tests of
// the editor script their own.
class OneClickImageSteps {
 public:
  virtual ~OneClickImageSteps() = default;
  virtual OneClickResult ExtractRoof(double cx, double cy) = 0;
  virtual void ExtractWall(OneClickResult& result) = 0;
};

class OneClickExtractor : public OneClickImageSteps {
 public:
  // Fewest stored points (closing copy included) of an outline worth committing: a
  // triangle. Smaller outlines would break the building table's rule of at least four.
  static constexpr int kMinimumOutlinePoints = 4;

  explicit OneClickExtractor(const RingTables& tables) : tables_(tables) {}

  // The picture must outlive every call that reads it.
  void SetPicture(const GreyPicture* picture) { picture_ = picture; }
  const GreyPicture* picture() const { return picture_; }

  // Sets mSampleOffsetX and mSampleOffsetY for a click at photo (cx, cy).
  void SetClickPoint(double cx, double cy);

  // The whole chain for one click. Stops after the entry test when it fails, and after the
  // outline when that is unusable (fewer than 2 contour points or 4 stored points).
  OneClickResult Run(double cx, double cy);
  // The same in the two halves the editor needs, to commit the roof before the wall steps.
  OneClickResult ExtractRoof(double cx, double cy) override;
  void ExtractWall(OneClickResult& result) override;

  // --- the steps -------------------------------------------------------------------------
  // Grey level of the picture at window position (u, v); 0 outside the picture.
  int GetPixelGrayLevel(double u, double v) const;
  // The most frequent grey level in 190..230 of 500 x 35 samples around the picture's centre;
  // kNoPeakGrey when no sample has such a level.
  static constexpr int kNoPeakGrey = 0;
  int GetPeakGrayLevel();
  void EstimateRoofGrayLevel(double cx, double cy);
  void GrowRoofRegion(double cx, double cy);
  // Marks and lists the boundary; returns the number of listed cells plus one.
  int ExtractRegionBoundary();
  void TraceRoofContour(int rowCount);
  void SimplifyRoofContour();
  // The outline StoreAutoRoofPolygon commits: the corners without a short edge, closed.
  std::vector<PhotoPoint> AutoRoofOutline() const;
  // Wall grey level and seed cell below the lowest unflagged corner. 0 when there is none:
  // the seed becomes (0, 0) without such a corner and is left alone when no run qualifies.
  int FindWallSeedBelowRoof(int& seedU, int& seedV);
  int TraceWallRegionEdges(int seedU, int seedV);
  void TraceWallEdgesFromRoofVertices(int borderCount);
  // The candidate SetLongestWallLine adds: the first of the greatest length above 0.
  std::optional<WallLine> LongestWallLine() const;

  ExtractionState& state() { return state_; }
  const ExtractionState& state() const { return state_; }
  const RingTables& tables() const { return tables_; }

 private:
  WindowPoint ClickCell(double cy) const { return state_.window.ClickCell(cy); }

  const RingTables& tables_;
  const GreyPicture* picture_ = nullptr;
  ExtractionState state_;
  // Whether the last seed search found a seed; its grey alone cannot tell.
  bool lastSeedFound_ = false;
};

}  // namespace umbrane
