/*
 * Drives the splash by calling its timer handler directly, so no test waits for real 400 ms ticks.
 * Both tests set the global gStartUpState before Show, since the timer's start depends on it.
 */
#include "mainwindow/startup_frm.h"

#include <gtest/gtest.h>

#include "mainwindow/program_state.h"

namespace umbrane {
namespace {

TEST(StartUpFrm, SeventhTickClosesTheSplashAndShowsTheMainWindow) {
  gStartUpState = 0;
  StartUpFrm splash{QImage(600, 455, QImage::Format_RGB32)};
  int shown = 0;
  splash.ShowMainWindow = [&shown] { ++shown; };
  splash.Show();
  EXPECT_EQ(splash.size(), QSize(464, 318));
  EXPECT_TRUE(splash.Timer1.isActive());
  EXPECT_EQ(splash.Timer1.interval(), 400);
  // Six ticks stop one short of the limit.
  for (int tick = 1; tick <= 6; ++tick) splash.Timer1_Timer();
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(splash.isVisible());
  splash.Form_Activate();  // a repeated activation keeps the count
  splash.Timer1_Timer();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(splash.isVisible());
  EXPECT_FALSE(splash.Timer1.isActive());
}

TEST(StartUpFrm, NoTicksOnceTheMainWindowHasLoaded) {
  gStartUpState = -1;
  StartUpFrm splash{QImage()};
  splash.Show();
  EXPECT_FALSE(splash.Timer1.isActive());
  // The global outlives this test, so -1 must not leak into later ones.
  gStartUpState = 0;
}

}  // namespace
}  // namespace umbrane
