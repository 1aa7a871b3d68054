/*
 * Drives forms through loading, showing, activating and unloading and compares the order of their
 * events with an expected log. RecordingForm writes each event into a log that several forms can
 * share, so the order between windows is visible as well. Other tests check what the window system
 * sees: ownership, window type, borders, sizes and the pointer. The activation and process end
 * states reach beyond a single form, so the tests avoid leaving them changed for the next one.
 */
#include <QCloseEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/label.h"
#include "platform/process_end.h"

namespace umbrane {
namespace {

// Holds a reference to the log, so the log has to be declared before the forms and outlive them.
class RecordingForm : public Form {
 public:
  explicit RecordingForm(std::vector<std::string>& log, std::string name)
      : log_(log), name_(std::move(name)) {}
  // Tests switch these two flags between attempts; their values at the time of the event decide
  // whether the unload is refused.
  bool cancelQueryUnload = false;
  bool cancelUnload = false;

 protected:
  void Form_Load() override { log_.push_back(name_ + " load"); }
  void Form_Activate() override { log_.push_back(name_ + " activate"); }
  void Form_QueryUnload(bool& cancel, UnloadMode mode) override {
    // The mode is logged as a number: in the tests below, close() gives 0 and Unload() gives 1.
    log_.push_back(name_ + " queryunload " + std::to_string(static_cast<int>(mode)));
    cancel = cancelQueryUnload;
  }
  void Form_Unload(bool& cancel) override {
    log_.push_back(name_ + " unload");
    cancel = cancelUnload;
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

using Log = std::vector<std::string>;

TEST(Form, LoadsOnceBeforeTheFirstShowAndActivatesOnShow) {
  Log log;
  RecordingForm form(log, "main");
  form.Show();
  form.Show();  // already shown and active: nothing more
  EXPECT_EQ(log, (Log{"main load", "main activate"}));
  EXPECT_TRUE(form.IsLoaded());
  EXPECT_TRUE(form.isVisible());
}

TEST(Form, ActivatesAgainWhenAnotherFormWasActiveInBetween) {
  Log log;
  RecordingForm first(log, "first");
  RecordingForm second(log, "second");
  first.Show();
  second.Show(&first);
  EXPECT_EQ(second.parentWidget(), &first);
  EXPECT_TRUE(second.isWindow());
  first.Show();
  // Showing the first form again adds an activation but no second load, as it stayed loaded in
  // between.
  EXPECT_EQ(log, (Log{"first load", "first activate", "second load", "second activate",
                      "first activate"}));
  // A window activation event for the form already active (the user coming back from
  // another program) raises nothing.
  QEvent activate(QEvent::WindowActivate);
  // The first form is already the active one, so the log stays at 5 entries; the same event sent
  // to the second form makes it 6.
  QApplication::sendEvent(&first, &activate);
  ASSERT_EQ(log.size(), 5u);
  QApplication::sendEvent(&second, &activate);
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log.back(), "second activate");
}

// An owned window must be a transient of its owner for the window system (only a dialog
// type carries the link on X11), keep its own border, and stay a window of its own.
TEST(Form, OwnedFormsAreTransientDialogsOfTheirOwnerWithTheirBorderKept) {
  Form owner;
  owner.Show();
  struct Case { const char* how; FormBorder border; bool ownedFromTheStart; };
  const Case cases[] = {
      {"owner given to Show", FormBorder::kFixedDialog, false},
      {"owner given at construction", FormBorder::kFixedDialog, true},
      {"sizable, owner given to Show", FormBorder::kSizable, false},
  };
  for (const Case& c : cases) {
    // A null parent here means that ownership comes from Show alone; both ways have to end in the
    // same state.
    Form owned(c.ownedFromTheStart ? &owner : nullptr);
    owned.SetClientSizePixels(200, 40);
    owned.SetBorderStyle(c.border);
    owned.Show(&owner);
    EXPECT_EQ(owned.parentWidget(), &owner) << c.how;
    EXPECT_TRUE(owned.isWindow()) << c.how;
    EXPECT_EQ(owned.windowType(), Qt::Dialog) << c.how;
    // The native window exists once the form has been shown, and the transient link checked next
    // is kept there.
    ASSERT_NE(owned.windowHandle(), nullptr) << c.how;
    EXPECT_EQ(owned.windowHandle()->transientParent(), owner.windowHandle()) << c.how;
    if (c.border == FormBorder::kFixedDialog) {
      // A fixed border is enforced by equal minimum and maximum sizes. The sizable case skips
      // this, as its limits are left open.
      EXPECT_EQ(owned.minimumSize(), QSize(200, 40)) << c.how;
      EXPECT_EQ(owned.maximumSize(), QSize(200, 40)) << c.how;
      EXPECT_FALSE(owned.windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) << c.how;
    }
    owned.Unload();
  }
  // Without an owner a form stays an ordinary window; a tool window keeps its type.
  Form free;
  free.Show();
  EXPECT_EQ(free.windowType(), Qt::Window);
  Form tool;
  // The second argument turns this border into a tool window, and giving an owner to Show must not
  // make it a dialog.
  tool.SetBorderStyle(FormBorder::kFixedSingle, false);
  tool.Show(&owner);
  EXPECT_EQ(tool.windowType(), Qt::Tool);
}

TEST(Form, QueryUnloadCanCancelAClose) {
  Log log;
  RecordingForm form(log, "main");
  form.Show();
  form.cancelQueryUnload = true;
  // Refused at the first question, so Form_Unload is not reached and the log gains a single entry.
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  form.cancelQueryUnload = false;
  form.cancelUnload = true;
  // Now the first question passes and Form_Unload refuses. The form has to stay loaded even though
  // both handlers ran.
  EXPECT_FALSE(form.Unload());
  EXPECT_TRUE(form.IsLoaded());
  form.cancelUnload = false;
  EXPECT_TRUE(form.Unload());
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.IsLoaded());
  // Two entries from showing, one from the refused close, two from the refused unload and two from
  // the one that succeeds: seven in all.
  EXPECT_EQ(log, (Log{"main load", "main activate", "main queryunload 0", "main queryunload 1",
                      "main unload", "main queryunload 1", "main unload"}));
}

TEST(Form, AnUnloadedFormLoadsAgainOnItsNextShow) {
  Log log;
  RecordingForm form(log, "editor");
  form.Show();
  form.Unload();
  // Drops the events of the first round, so the comparison below proves that the load is raised a
  // second time.
  log.clear();
  form.Show();
  EXPECT_EQ(log, (Log{"editor load", "editor activate"}));
}

TEST(Form, EndProcessClosesWithoutAnyHandler) {
  Log log;
  RecordingForm main(log, "main");
  RecordingForm other(log, "other");
  main.Show();
  other.Show();
  log.clear();
  // Returns to the caller: it closes the windows and sets a flag, and the test goes on running.
  EndProcess(0);
  EXPECT_TRUE(IsProcessEnding());
  EXPECT_FALSE(main.isVisible());
  EXPECT_FALSE(other.isVisible());
  EXPECT_TRUE(log.empty());
  // The flag belongs to the whole process, so later tests would otherwise find it still set.
  ClearProcessEndingForTests();
}

TEST(Form, PlacementSizeCaptionAndBorders) {
  Form form;
  form.SetCaption(QStringLiteral("日照障害予測/"));
  EXPECT_EQ(form.Caption(), QStringLiteral("日照障害予測/"));
  form.MoveTwips(4000, 2000);
  // At 15 twips per pixel, 4000 / 15 = 266.67 rounds to 267 and 2000 / 15 = 133.33 to 133.
  EXPECT_EQ(form.pos(), QPoint(267, 133));
  form.SetClientSizeTwips(6960, 4770);
  // 6960 / 15 = 464 and 4770 / 15 = 318, both without a remainder.
  EXPECT_EQ(form.size(), QSize(464, 318));
  form.SetBorderStyle(FormBorder::kNone);
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(form.windowType(), Qt::SplashScreen);
  // Changing the border changes the window flags, and the client size has to survive that.
  EXPECT_EQ(form.size(), QSize(464, 318));
  form.SetBorderStyle(FormBorder::kFixedDialog);
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  form.SetBorderStyle(FormBorder::kFixedSingle, false);
  EXPECT_EQ(form.windowType(), Qt::Tool);
}

TEST(Form, WindowPointerAppliesOverChildrenUnlessTheyHaveTheirOwn) {
  Form form;
  Label child(&form);
  PointerSetting childPointer(&child);
  EXPECT_EQ(form.Pointer.Kind(), MousePointer::kDefault);
  form.Pointer.SetKind(MousePointer::kCustom);  // no picture loaded yet: the arrow
  EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
  QPixmap picture(32, 32);
  picture.fill(Qt::red);
  // The custom kind was chosen before there was a picture; setting the picture is enough to make
  // it take effect.
  form.Pointer.SetIcon(QCursor(picture, 16, 16));
  EXPECT_EQ(form.cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(child.cursor().shape(), Qt::BitmapCursor);  // inherited
  childPointer.SetKind(MousePointer::kHourglass);
  EXPECT_EQ(child.cursor().shape(), Qt::WaitCursor);
  // Going back to the default removes the child's own cursor instead of setting an arrow, so the
  // form's picture shows through again.
  childPointer.SetKind(MousePointer::kDefault);
  EXPECT_EQ(child.cursor().shape(), Qt::BitmapCursor);
  form.Pointer.SetKind(MousePointer::kDefault);
  EXPECT_EQ(form.Pointer.Kind(), MousePointer::kDefault);
  // With neither widget setting a cursor any more, Qt's arrow is what remains.
  EXPECT_EQ(child.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace umbrane
