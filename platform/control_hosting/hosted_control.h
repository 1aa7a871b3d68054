// A control from an in-process control library, created in a container widget of one of
// our windows: the class is resolved by its ProgID through the per-user control registry,
// its library loaded, and the control made a child of the container. Properties and
// methods are reached by their dispatch identifiers; the control's events arrive at the
// handler the window sets.
#pragma once

#include "datepicker/interface/inproc_server_abi.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

class QWidget;

namespace umbrane {

class HostedControl {
 public:
  // Nothing, with the reason in failure, when the registry cannot be read, the class is not
  // registered, its library cannot be loaded or it refuses to create the control; also when
  // another user may change the registry or the library (trusted_for_loading.h), which is
  // then neither read nor loaded. registryPath empty: the user's own registry.
  static std::unique_ptr<HostedControl> Create(const QString& progId, QWidget* container,
                                               QString* failure,
                                               const QString& registryPath = QString());
  ~HostedControl();
  HostedControl(const HostedControl&) = delete;
  HostedControl& operator=(const HostedControl&) = delete;

  // A text property as a QString, a Boolean one as a bool; an invalid QVariant when the
  // control refuses.
  QVariant Property(int32_t propertyId) const;
  bool SetProperty(int32_t propertyId, const QVariant& value);
  // The methods of the controls we host leave their by-reference arguments as they
  // were, so nothing is read back.
  bool CallMethod(int32_t methodId, const QVariantList& arguments);

  // Called with the event's identifier, synchronously, while the control handles the
  // user's action.
  void SetEventHandler(std::function<void(int32_t eventId)> handler);
  void SetPropertyChangedHandler(std::function<void(int32_t propertyId)> handler);

 private:
  HostedControl() = default;
  static void FireEvent(void* context, int32_t eventId);
  static void PropertyChanged(void* context, int32_t propertyId);

  InprocControl* control_ = nullptr;
  std::function<void(int32_t)> eventHandler_;
  std::function<void(int32_t)> propertyChangedHandler_;
};

}  // namespace umbrane
