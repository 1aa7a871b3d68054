// The date picker CalencerOCX of the Dayplate library as a window holds it: its members
// by name rather than by dispatch identifier, and its Click event.
#pragma once

#include "platform/control_hosting/hosted_control.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace umbrane {

class CalencerOCXHost {
 public:
  // Creates the picker in the container. Nothing, with the reason in failure, when the
  // library is not registered or cannot make the control.
  static std::unique_ptr<CalencerOCXHost> Create(QWidget* container, QString* failure,
                                                 const QString& registryPath = QString());

  QString Value() const;
  bool SetValue(const QString& text);
  bool Visible() const;
  bool SetVisible(bool visible);
  QString pDate1() const;
  bool SetpDate1(const QString& text);
  bool SetUpCalender(const QString& Date1);

  // Raised after the user picks a day; Value already holds the picked date.
  void OnClick(std::function<void()> handler);

 private:
  explicit CalencerOCXHost(std::unique_ptr<HostedControl> control);
  std::unique_ptr<HostedControl> control_;
};

}  // namespace umbrane
