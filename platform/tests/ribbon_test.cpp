/*
 * Drives groups of ribbons with mouse clicks and code sets, and checks the Click events raised and
 * the values left behind. RibbonGroup puts seven ribbons in one frame and logs an event before
 * running the test's own reaction, so the log stays in order even when that reaction sets a value
 * and raises a nested event. The expected logs show down as -1 and up as 0.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/control_array.h"
#include "platform/ss_frame.h"
#include "platform/ss_ribbon.h"

namespace umbrane {
namespace {

using ClickLog = std::vector<std::pair<int, int>>;  // (index, value)

struct RibbonGroup {
  SSFrame frame;
  ControlArray<SSRibbon> ribbons;
  ClickLog log;
  std::function<void(int, int)> extra;  // a handler's own reaction, per test

  RibbonGroup() {
    for (int i = 0; i < 7; ++i) {
      auto* ribbon = new SSRibbon(&frame, QString::number(i));
      ribbon->setGeometry(0, 20 * i, 60, 20);
      ribbons.Add(ribbon);
    }
    // The handler captures this group's address, so a group must stay where it was built.
    ribbons.Connect(&SSRibbon::Click, [this](int index, int value) {
      log.push_back({index, value});
      if (extra) extra(index, value);
    });
  }
  std::vector<int> Values() const {
    std::vector<int> values;
    for (SSRibbon* ribbon : ribbons) values.push_back(ribbon->Value());
    return values;
  }
};

// In the first case, setting 1 down logs (1, -1); the click on 3 then logs the release (1, 0)
// before the press (3, -1). Setting a ribbon to the value it already has logs nothing.
TEST(SSRibbon, ClicksAndCodeSetsRaiseTheSameEventsInOrder) {
  const struct {
    const char* name;
    std::vector<std::pair<char, int>> steps;  // ('c' click | 'd' set down | 'u' set up, index)
    ClickLog expected;
    std::vector<int> valuesAfter;
  } cases[] = {
      {"press 3 while 1 is down", {{'d', 1}, {'c', 3}}, {{1, -1}, {1, 0}, {3, -1}},
       {0, 0, 0, -1, 0, 0, 0}},
      {"click the down one again", {{'c', 3}, {'c', 3}}, {{3, -1}, {3, 0}},
       {0, 0, 0, 0, 0, 0, 0}},
      {"code set of 2 while 3 is down", {{'c', 3}, {'d', 2}}, {{3, -1}, {3, 0}, {2, -1}},
       {0, 0, -1, 0, 0, 0, 0}},
      {"code set of the current value", {{'d', 4}, {'d', 4}, {'u', 5}}, {{4, -1}},
       {0, 0, 0, 0, -1, 0, 0}},
      {"release all in order", {{'d', 6}, {'u', 0}, {'u', 6}, {'u', 1}}, {{6, -1}, {6, 0}},
       {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // A fresh group per case, so no ribbon starts down from the case before.
    RibbonGroup group;
    for (const auto& [kind, index] : c.steps) {
      if (kind == 'c') QTest::mouseClick(group.ribbons[index], Qt::LeftButton);
      if (kind == 'd') group.ribbons[index]->SetValue(kRibbonDown);
      if (kind == 'u') group.ribbons[index]->SetValue(kRibbonUp);
    }
    EXPECT_EQ(group.log, c.expected) << c.name;
    EXPECT_EQ(group.Values(), c.valuesAfter) << c.name;
  }
}

TEST(SSRibbon, AReleaseHandlerPuttingItsOwnRibbonUpRaisesNothingMore) {
  RibbonGroup group;
  // A ribbon used as a push button releases itself from inside its pressed click.
  group.extra = [&](int index, int value) {
    // The nested event arrives with the up value, which fails this test and ends the recursion.
    if (value == kRibbonDown) group.ribbons[index]->SetValue(kRibbonUp);
  };
  QTest::mouseClick(group.ribbons[2], Qt::LeftButton);
  EXPECT_EQ(group.log, (ClickLog{{2, -1}, {2, 0}}));
  EXPECT_EQ(group.ribbons[2]->Value(), kRibbonUp);
  EXPECT_FALSE(group.ribbons[2]->isChecked());
}

TEST(SSRibbon, TheReleasedHandlerRunsToCompletionFirstAndLooksFollowValues) {
  RibbonGroup group;
  std::vector<int> valueOfPressedDuringRelease;
  group.extra = [&](int index, int value) {
    // Ribbon 5 must still read up here: its value may change only after ribbon 1's release handler
    // has returned.
    if (index == 1 && value == kRibbonUp) valueOfPressedDuringRelease.push_back(group.ribbons[5]->Value());
  };
  group.ribbons[1]->SetValue(kRibbonDown);
  EXPECT_TRUE(group.ribbons[1]->isChecked());
  group.ribbons[5]->SetValue(kRibbonDown);
  // One element also proves that the release was raised just once.
  EXPECT_EQ(valueOfPressedDuringRelease, std::vector<int>{kRibbonUp});
  EXPECT_FALSE(group.ribbons[1]->isChecked());
  EXPECT_TRUE(group.ribbons[5]->isChecked());
}

// Both stay down because the ribbons have different parents.
TEST(SSRibbon, GroupsAreBoundedByTheirContainer) {
  SSFrame left;
  SSFrame right;
  SSRibbon a(&left);
  SSRibbon b(&right);
  a.SetValue(kRibbonDown);
  b.SetValue(kRibbonDown);
  EXPECT_EQ(a.Value(), kRibbonDown);
  EXPECT_EQ(b.Value(), kRibbonDown);
}

}  // namespace
}  // namespace umbrane
