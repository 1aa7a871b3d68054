#pragma once
// The two demos' scene scripts and the introductions on their start panels. The texts are
// the window's own, kept word for word, slips included.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/bounded_array.h"

namespace umbrane {

inline constexpr int kDemoSceneCount = 7;           // scenes 0..6 are played
inline constexpr int kDemoIntroductionLineCount = 7;

// One scene per entry; Left and Width in photo units (pixels from the photograph's centre).
struct DemoScript {
  static constexpr int kEntries = 11;  // 0..10, of which 0..6 are used

  BoundedArray<std::string, kEntries> mSceneMessage;   // MessagePnl's caption
  BoundedArray<std::int16_t, kEntries> mSceneDuration;  // ticks counted down
  BoundedArray<float, kEntries> mSceneMessageWidth;
  BoundedArray<float, kEntries> mSceneMessageLeft;
  BoundedArray<std::string, kEntries> mSceneFocusText;  // FocusPnl's caption, scenes 1 to 3
  BoundedArray<float, kEntries> mSceneFocusLeft;
  BoundedArray<float, kEntries> mSceneFocusWidth;
};

void SetUpDemo1Script(DemoScript& script);
void SetUpDemo2Script(DemoScript& script);

// The start panel's seven lines for demo 1 or 2; nothing for any other demo.
const std::array<std::string_view, kDemoIntroductionLineCount>* DemoIntroductionLines(int demo);

}  // namespace umbrane
