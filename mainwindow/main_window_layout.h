#pragma once
// Places and sizes of the main window's controls, in twips (15 per pixel) where the
// window's design gives them, and in pixels for the places inside the frames that it left
// open. The plan view sits right below the header and left of the side panel at an even
// inner size, so the site lands on a pixel corner and nothing overlaps.

namespace umbrane::main_window_layout {

struct Rect {
  int left;
  int top;
  int width;
  int height;
};

// ---- the window
inline constexpr int kHeaderHeightTwips = 540;     // 36 px
inline constexpr int kSidePanelWidthTwips = 2040;  // 136 px
inline constexpr int kPlanWidth = 884;             // pixels, inner
inline constexpr int kPlanHeight = 678;
inline constexpr int kHeaderHeight = kHeaderHeightTwips / 15;
inline constexpr int kSidePanelWidth = kSidePanelWidthTwips / 15;
inline constexpr int kClientWidth = kPlanWidth + kSidePanelWidth;    // 1020
inline constexpr int kClientHeight = kHeaderHeight + kPlanHeight;    // 714
inline constexpr unsigned kPanelBackColour = 0xFFD0D0;

// ---- header frames (twips, given)
inline constexpr Rect kLonLatDataFlm{0, 0, 3735, 510};
inline constexpr Rect kAlmanacFlm2{3720, 0, 2625, 510};
inline constexpr Rect kComputeOneTimeFlm4{6240, 0, 6045, 510};
inline constexpr Rect kComputeMeanTimeFlm{12240, 0, 3015, 510};

// Controls inside the header frames (pixels, frame-relative). The frames overlap their
// left neighbour by a few pixels; nothing is placed in those strips.
inline constexpr Rect kLatHdLbl{6, 10, 34, 16};
inline constexpr Rect kLatDataTxt{40, 6, 46, 22};
inline constexpr Rect kLonHdLbl{92, 10, 34, 16};
inline constexpr Rect kLonDataTxt{126, 6, 54, 22};
inline constexpr Rect kDispLonLatRbn{186, 5, 56, 24};
inline constexpr Rect kSetDataCmd{6, 5, 78, 24};
inline constexpr Rect kDateLbl{86, 10, 80, 16};
inline constexpr Rect kTimeScl{12, 9, 150, 17};
inline constexpr Rect kCurrentTimtLbl{166, 10, 62, 16};
inline constexpr Rect kLabel1{228, 10, 56, 16};
inline constexpr Rect kComputeAreaOneTimeSunLightCmd{288, 5, 106, 24};
// The mesh options each get their whole width (indicator, spacing, caption), so a caption
// stands clear of the next indicator, and a height that keeps the indicator off the frame.
inline constexpr Rect kLabel4{6, 2, 100, 13};
inline constexpr Rect kSmallMeshOpt{4, 16, 37, 16};
inline constexpr Rect kMiddleMeshOpt{42, 16, 37, 16};
inline constexpr Rect kLargeMeshOpt{80, 16, 37, 16};
inline constexpr Rect kComputeAreaMeanSunLightCmd{121, 5, 77, 24};

// ---- side panel frames (pixels, panel-relative; tops given in twips: -60, 1260, 1680,
// 2520, 3360, 4380, 4800, 5220)
inline constexpr Rect kSSFrame1{0, -4, 136, 88};
inline constexpr Rect kInitializeDataCmd{8, 10, 120, 23};
inline constexpr Rect kStopComputeCmd{8, 35, 120, 23};
inline constexpr Rect kInitialDisPlayCmd{8, 60, 120, 23};
inline constexpr Rect kSSFrame7{0, 84, 136, 28};
inline constexpr Rect kMoveImgCmd[4] = {{8, 2, 28, 24}, {38, 2, 28, 24}, {68, 2, 28, 24}, {98, 2, 28, 24}};
inline constexpr Rect kDispXYFlm2{0, 112, 136, 56};
inline constexpr Rect kLabel2{8, 10, 36, 16};
inline constexpr Rect kDispValue_X{46, 10, 82, 16};
inline constexpr Rect kLabel3{8, 32, 36, 16};
inline constexpr Rect kDispValue_Y{46, 32, 82, 16};
inline constexpr Rect kAlmanacFlm1{0, 168, 136, 56};
inline constexpr Rect kElevationMaskCmd{8, 4, 120, 23};
inline constexpr Rect kElevationCmb{34, 30, 68, 22};
inline constexpr Rect kThreeDExsampleFlm{8, 224, 129, 65};  // 120, 3360, 1935 x 975 twips
inline constexpr Rect kThreeDExsampleCmd{4, 16, 61, 41};     // 60, 240, 915 x 615 twips
inline constexpr Rect kThreeDExsample2Cmd{64, 16, 61, 41};   // 960, 240
inline constexpr Rect kSaveDisplayPicCmd{8, 292, 120, 26};
inline constexpr Rect kPrintDisplayCmd{8, 320, 120, 26};
inline constexpr Rect kClickOnPicBoxFlm{0, 348, 136, 232};
inline constexpr int kClickPicRbnLeft = 8;
inline constexpr int kClickPicRbnTop = 12;
inline constexpr int kClickPicRbnWidth = 120;
inline constexpr int kClickPicRbnHeight = 26;
inline constexpr int kClickPicRbnPitch = 30;

// ---- the plan view and the date picker
inline constexpr Rect kPhotoPic{0, kHeaderHeight, kPlanWidth, kPlanHeight};
inline constexpr Rect kCalencerOCX1Twips{6500, 300, 3375, 2715};  // left, top, width, height

// ---- demo panels inside the plan view (pixels)
inline constexpr Rect kPopupMenuPnl[3] = {{0, 0, 281, 146}, {0, 0, 282, 145}, {0, 0, 281, 161}};
inline constexpr Rect kMessagePnl{224, 556, 509, 89};
inline constexpr Rect kOnDemoPnl{736, 612, 133, 37};

}  // namespace umbrane::main_window_layout
