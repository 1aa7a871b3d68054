/*
 * Builds the splash and times its end. The first activation starts the timer while gStartUpState
 * is still 0, each tick raises the count, and the last one closes the window and runs
 * ShowMainWindow, which must be set before then for anything to follow.
 */
#include "mainwindow/startup_frm.h"

#include <QLabel>

#include "mainwindow/program_state.h"
#include "platform/fonts.h"
#include "platform/units.h"

namespace umbrane {

namespace {

constexpr int kWidthTwips = 6960;
constexpr int kHeightTwips = 4770;

}  // namespace

StartUpFrm::StartUpFrm(const QImage& titlePicture)
    : Image1_(new QLabel(this)), VersionLbl_(new QLabel(QStringLiteral("Ver 1.0"), this)) {
  SetBorderStyle(FormBorder::kNone);
  SetClientSizeTwips(kWidthTwips, kHeightTwips);
  SetBackColor(kBlack);
  const int width = TwipsToPixels(kWidthTwips);
  const int height = TwipsToPixels(kHeightTwips);

  Image1_->setGeometry(0, 0, width, height);
  Image1_->setScaledContents(true);
  Image1_->setPixmap(QPixmap::fromImage(titlePicture));

  VersionLbl_->setFont(MakeFont({kDefaultFontName, 12, true}));
  VersionLbl_->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));
  // Sized after the font and style are set, because the move below uses the label's width to leave
  // 12 pixels at the right edge.
  VersionLbl_->adjustSize();
  VersionLbl_->move(width - VersionLbl_->width() - 12, 8);

  CenterOnScreen();
  Timer1.setTimerType(Qt::PreciseTimer);
  QObject::connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void StartUpFrm::Form_Activate() {
  // A repeated activation restarts the interval and keeps the count.
  if (gStartUpState == 0) Timer1.start(kSplashTickMilliseconds);
}

void StartUpFrm::Timer1_Timer() {
  ++mTickCount;
  // Ticks one to six return here; the seventh goes on, about 7 x 400 = 2800 ms after the start.
  if (mTickCount < kSplashTicks) return;
  Timer1.stop();
  close();
  if (ShowMainWindow) ShowMainWindow();
}

}  // namespace umbrane
