#include "mainwindow/startup_frm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "mainwindow/program_state.h"
#include "platform/fonts.h"
#include "platform/units.h"

namespace umbrane {

namespace {

constexpr int kWidthTwips = 6960;
constexpr int kHeightTwips = 4770;

}  // namespace

StartUpFrm::StartUpFrm(const QImage& titlePicture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint),
      Image1_(new QLabel(this)),
      VersionLbl_(new QLabel(QStringLiteral("Ver 1.0"), this)) {
  const int width = TwipsToPixels(kWidthTwips);
  const int height = TwipsToPixels(kHeightTwips);
  setFixedSize(width, height);
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);

  Image1_->setGeometry(0, 0, width, height);
  Image1_->setScaledContents(true);
  Image1_->setPixmap(QPixmap::fromImage(titlePicture));

  VersionLbl_->setFont(MakeFont({kDefaultFontName, 12, true}));
  VersionLbl_->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));
  VersionLbl_->adjustSize();
  VersionLbl_->move(width - VersionLbl_->width() - 12, 8);

  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.center() - QPoint(width / 2, height / 2));
  }
  Timer1.setTimerType(Qt::PreciseTimer);
  QObject::connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void StartUpFrm::Form_Activate() {
  // A repeated activation restarts the interval and keeps the count.
  if (gStartUpState == 0) Timer1.start(kSplashTickMilliseconds);
}

void StartUpFrm::Timer1_Timer() {
  ++mTickCount;
  if (mTickCount < kSplashTicks) return;
  Timer1.stop();
  close();
  if (ShowMainWindow) ShowMainWindow();
}

bool StartUpFrm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QWidget::event(event);
}

void StartUpFrm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Without a window manager no activation may ever arrive: the first show counts as one.
  if (!Timer1.isActive()) Form_Activate();
}

}  // namespace umbrane
