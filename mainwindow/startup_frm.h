#pragma once
// The start-up splash: a borderless black window centred on the screen with the title
// picture stretched over it and the version at the top right. It ticks seven times at
// 400 ms after its first activation, then closes and shows the main window.

#include <QImage>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "platform/form.h"

class QLabel;

namespace umbrane {

class StartUpFrm : public Form {
 public:
  explicit StartUpFrm(const QImage& titlePicture);

  std::int16_t mTickCount = 0;
  QTimer Timer1;
  // Shows the main window; run once, by the tick that closes the splash.
  std::function<void()> ShowMainWindow;

  void Form_Activate() override;
  void Timer1_Timer();

 private:
  QLabel* Image1_;
  QLabel* VersionLbl_;
};

inline constexpr int kSplashTicks = 7;
inline constexpr int kSplashTickMilliseconds = 400;

}  // namespace umbrane
