#include <QAction>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/menus.h"

namespace umbrane {
namespace {

// "S" for a separator, the caption otherwise; hidden entries in brackets.
std::vector<std::string> Shape(const QMenu& menu) {
  std::vector<std::string> shape;
  for (QAction* action : menu.actions()) {
    std::string text = action->isSeparator() ? "S" : action->text().toStdString();
    if (!action->isVisible()) text = "[" + text + "]";
    shape.push_back(text);
  }
  return shape;
}

TEST(Menus, SeparatorsStayExactlyAsAddedAndHiddenEntriesStayHidden) {
  QMenuBar bar;
  Menu* file = AddMenuToBar(&bar, QStringLiteral("ファイル(&F)"));
  file->AddEntry(QStringLiteral("新規(&N)"));
  file->AddSeparator();
  MenuEntry* open = file->AddEntry(QStringLiteral("開く(&O)"), QKeySequence(Qt::CTRL | Qt::Key_O));
  file->AddSeparator();
  file->AddSeparator();
  file->AddSeparator();
  Menu* hidden = file->AddSubmenu(QStringLiteral("障害物設定"));
  hidden->Self()->SetVisible(false);
  EXPECT_EQ(Shape(*file), (std::vector<std::string>{"新規(&N)", "S", "開く(&O)", "S", "S", "S",
                                                    "[障害物設定]"}));
  EXPECT_FALSE(file->separatorsCollapsible());
  EXPECT_EQ(open->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  file->show();  // laid out as shown: every separator keeps its own place
  int separatorsShown = 0;
  for (QAction* action : file->actions())
    if (action->isSeparator() && !file->actionGeometry(action).isEmpty()) ++separatorsShown;
  EXPECT_EQ(separatorsShown, 4);
}

// As a popup shows it: a leading and a trailing separator draw a line of their own inside
// the frame, and two in a row draw two lines, not one melted into the frame or the other.
TEST(Menus, EverySeparatorDrawsItsOwnLineClearOfTheFrame) {
  Menu menu(QStringLiteral("編集(&E)"));
  menu.AddSeparator();
  menu.AddEntry(QStringLiteral("高さ(&H)"));
  menu.AddSeparator();
  menu.AddSeparator();
  menu.AddEntry(QStringLiteral("ポイントでの日照予測"));
  menu.AddSeparator();
  menu.AddEntry(QStringLiteral("階層"))->SetVisible(false);
  menu.show();
  const QImage picture = menu.grab().toImage();
  const QRgb background = picture.pixel(picture.width() / 2, menu.actionGeometry(menu.actions()[1]).top() + 1);
  std::vector<int> lineRows;
  for (QAction* action : menu.actions()) {
    if (!action->isSeparator()) continue;
    const QRect row = menu.actionGeometry(action);
    EXPECT_GE(row.height(), kMenuSeparatorHeight);
    int darkRows = 0;
    for (int y = row.top() + 1; y < row.bottom(); ++y) {
      if (qGray(picture.pixel(picture.width() / 2, y)) < qGray(background) - 16) {
        ++darkRows;
        lineRows.push_back(y);
      }
    }
    EXPECT_GE(darkRows, 1) << "separator at " << row.top() << " draws no line";
  }
  ASSERT_GE(lineRows.size(), 4u);
  EXPECT_GT(lineRows.front(), 2);                        // below the top of the frame
  EXPECT_LT(lineRows.back(), picture.height() - 3);      // above the bottom of the frame
}

TEST(Menus, ChoosingAnEntryRunsItsClickAndLeavesTheCheckMarkToCode) {
  Menu menu(QStringLiteral("障害物設定"));
  MenuEntry* select = menu.AddEntry(QStringLiteral("選択"));
  int clicks = 0;
  select->Click = [&] { ++clicks; };
  select->Action()->trigger();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(select->Checked());
  EXPECT_FALSE(select->Action()->isChecked());
  select->SetChecked(true);
  select->Action()->trigger();
  EXPECT_TRUE(select->Checked());
  EXPECT_TRUE(select->Action()->isChecked());
  select->SetChecked(false);
  EXPECT_FALSE(select->Action()->isChecked());
  select->SetEnabled(false);
  select->Action()->trigger();  // a disabled entry does nothing
  EXPECT_EQ(clicks, 2);
}

TEST(Menus, TopLevelEntryActsItselfAndHiddenMenusServeAsPopups) {
  QMenuBar bar;
  MenuEntry* help = AddEntryToBar(&bar, QStringLiteral("ヘルプ(&H)"));
  int helpClicks = 0;
  help->Click = [&] { ++helpClicks; };
  help->Action()->trigger();
  EXPECT_EQ(helpClicks, 1);
  EXPECT_EQ(help->Action()->menu(), nullptr);

  Menu* editing = AddMenuToBar(&bar, QStringLiteral("編集(&E)"));
  editing->Self()->SetVisible(false);  // never shown in the bar
  MenuEntry* height = editing->AddEntry(QStringLiteral("高さ(&H)"));
  std::string chosen;
  height->Click = [&] { chosen = "height"; };
  std::vector<std::string> shownMenus;
  SetPopupPresenter([&](QMenu& menu) {
    shownMenus.push_back(menu.title().toStdString());
    menu.actions().front()->trigger();  // the test stand-in picks the first entry
  });
  PopupMenu(editing);
  SetPopupPresenter({});
  EXPECT_EQ(shownMenus, std::vector<std::string>{"編集(&E)"});
  EXPECT_EQ(chosen, "height");
}

}  // namespace
}  // namespace umbrane
