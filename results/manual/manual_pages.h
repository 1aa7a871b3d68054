#pragma once
// The two operation manuals: which topics they list, where each topic's caption sits, which
// page picture belongs to it and how tall that page is, and the page-area arithmetic the
// viewers share (page units: 850 wide by 900 high visible, origin top-left, y down).

#include <string>
#include <vector>

namespace umbrane::manual {

// Twips in the viewer window.
struct LabelPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct ManualTopic {
  std::string caption;  // UTF-8; runs of U+3000 push the rest onto the label's second line
  LabelPlace place;
  std::string pageFile;
  float pageHeight = 0.0F;  // page units
};

struct ManualBook {
  std::string pageFolder;  // relative to the application folder, as "\Pic00\"
  std::vector<ManualTopic> topics;
};

// The main window's manual (pages under Pic00) and the 3D-image editor's (under Pic01).
ManualBook SetUpManual3Pages();
ManualBook SetUpManual4Pages();

inline constexpr double kPageWidthUnits = 850.0;
inline constexpr double kPageAreaHeightUnits = 900.0;

// The page picture is stretched to the full width and 1.2 times its page height.
double PageImageHeight(float pageHeight);

// The scroll bar's maximum for a page: (height - 400) * 0.02, nearest, halves to even.
int ScrollMaximum(float pageHeight);

// Where the page's top edge goes for a scroll value: 50 page units per step.
double PageTopForScroll(int scrollValue);

// The page's path relative to the application folder, "\Pic00\Manual20.jpg" style; empty
// for a topic the book does not have.
std::string PageRelativePath(const ManualBook& book, int topic);

}  // namespace umbrane::manual
