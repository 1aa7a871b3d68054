/*
 * Creates a control through a chain that ends at the first failure: registry path, trust check,
 * class lookup, library, factory, instance. The finished object holds the control until its
 * destructor releases it, and passes property and method calls to the control's function table. In
 * the other direction the control calls two static functions with the object's address as context,
 * and these forward to whichever handlers are set. That address must therefore stay the same for
 * the control's whole life.
 */
#include "platform/control_hosting/hosted_control.h"

#include "datepicker/registry/control_registry.h"
#include "datepicker/registry/registry_location.h"
#include "messagetext/name_in_message.h"
#include "platform/control_hosting/inproc_library.h"
#include "platform/control_hosting/trusted_for_loading.h"

#include <QByteArray>
#include <QFile>
#include <QWidget>
#include <optional>
#include <vector>

namespace umbrane {

namespace {

// A value handed in to the control, as a QVariant's text or Boolean. The text buffer is
// this object's; Value() points into it, so take it after the object has settled.
class OutgoingValue {
 public:
  // Anything but a Boolean goes out as text if it can, so the integer 7 becomes "7"; a value that
  // cannot is passed as INPROC_VALUE_EMPTY.
  explicit OutgoingValue(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) {
      type_ = INPROC_VALUE_BOOL;
      // True goes out as -1, but ToVariant takes any non-zero value as true.
      boolean_ = value.toBool() ? -1 : 0;
    } else if (value.canConvert<QString>()) {
      type_ = INPROC_VALUE_TEXT;
      text_ = value.toString().toUtf8();
    }
  }
  InprocValue Value() {
    return {type_, boolean_, type_ == INPROC_VALUE_TEXT ? text_.data() : nullptr};
  }

 private:
  int32_t type_ = INPROC_VALUE_EMPTY;
  int16_t boolean_ = 0;
  QByteArray text_;
};

// A result code as eight hex digits, as the failures name it.
QString ResultCode(InprocResult result) {
  // The unsigned cast keeps a minus sign out of the digits: -1 gives ffffffff, and 5 is padded to
  // 00000005.
  return QString::number(static_cast<uint32_t>(result), 16).rightJustified(8, QLatin1Char('0'));
}

QVariant ToVariant(const InprocValue& value) {
  switch (value.type) {
    // A null text pointer reads as empty text, not as the invalid QVariant that marks a type not
    // handled here.
    case INPROC_VALUE_TEXT: return QString::fromUtf8(value.text != nullptr ? value.text : "");
    case INPROC_VALUE_BOOL: return QVariant(value.boolean != 0);
    default: return QVariant();
  }
}

}  // namespace

std::unique_ptr<HostedControl> HostedControl::Create(const QString& progId, QWidget* container,
                                                     QString* failure,
                                                     const QString& registryPath) {
  QString ignored;
  // Lets the steps below write their reason without checking the pointer each time.
  if (failure == nullptr) failure = &ignored;
  const std::optional<QString> path = registryPath.isEmpty() ? dayplate::UserRegistryPath(failure) : registryPath;
  if (!path) return nullptr;
  // The registry chooses the code loaded: one another user may change is not read. One that
  // cannot be reached is left to the reading, which says why (not there: nothing registered);
  // whatever it names is checked as a library before it is loaded.
  const TrustForLoading registryTrust = CheckTrustForLoading(QFile::encodeName(*path));
  if (registryTrust.verdict == TrustForLoading::Verdict::kAnotherUserMayChange) {
    *failure = QStringLiteral("another user may change the registry %1: %2")
                   .arg(messagetext::NameInMessage(*path), registryTrust.why);
    return nullptr;
  }
  const dayplate::ControlRegistryFile registry(*path);
  const auto registration = dayplate::FindRegisteredClass(registry, progId, failure);
  if (!registration) return nullptr;
  QString loadFailure;
  // The result is only a set of function pointers. Its going out of scope unloads nothing, and the
  // control goes on needing the library's code.
  const auto library = LoadInprocLibrary(registration->libraryPath, LibraryTrust::kNoOtherUserMayChange, &loadFailure);
  if (!library) {
    *failure = QStringLiteral("%1 cannot be loaded: %2").arg(progId, loadFailure);
    return nullptr;
  }

  const InprocGuid factoryInterface = INPROC_IID_CLASS_FACTORY_INIT;
  void* object = nullptr;
  const InprocResult got =
      library->DllGetClassObject(&registration->classId, &factoryInterface, &object);
  // A success code with no object counts as a failure too, so the message may show 0x00000000.
  if (!INPROC_SUCCEEDED(got) || object == nullptr) {
    *failure = QStringLiteral("%1: the library has no factory for its class (0x%2)").arg(progId, ResultCode(got));
    return nullptr;
  }
  auto* factory = static_cast<InprocClassFactory*>(object);

  // Made before the control because the site needs its address. An event fired during creation
  // finds no handler set and is dropped.
  std::unique_ptr<HostedControl> hosted(new HostedControl);
  const InprocControlSite site = {hosted.get(), &HostedControl::FireEvent,
                                  &HostedControl::PropertyChanged};
  const InprocResult created =
      factory->vtbl->CreateInstance(factory, container, &site, &hosted->control_);
  // Released before the result is checked, so that both ways out have given the factory back.
  factory->vtbl->Release(factory);
  if (!INPROC_SUCCEEDED(created) || hosted->control_ == nullptr) {
    *failure = QStringLiteral("%1 could not be created (0x%2)").arg(progId, ResultCode(created));
    // After a failed creation the pointer is not ours to release; clearing it keeps the destructor
    // from doing so.
    hosted->control_ = nullptr;
    return nullptr;
  }
  return hosted;
}

HostedControl::~HostedControl() {
  if (control_ != nullptr) control_->vtbl->Release(control_);
}

QVariant HostedControl::Property(int32_t propertyId) const {
  InprocValue value{INPROC_VALUE_EMPTY, 0, nullptr};
  if (!INPROC_SUCCEEDED(control_->vtbl->GetProperty(control_, propertyId, &value))) {
    return QVariant();
  }
  // The text is copied into the QVariant first, because the control's buffer must not be read
  // after ClearValue.
  const QVariant result = ToVariant(value);
  control_->vtbl->ClearValue(control_, &value);
  return result;
}

bool HostedControl::SetProperty(int32_t propertyId, const QVariant& value) {
  OutgoingValue outgoing(value);
  // The text pointer in passed leads into outgoing, which has to live until PutProperty returns.
  const InprocValue passed = outgoing.Value();
  return INPROC_SUCCEEDED(control_->vtbl->PutProperty(control_, propertyId, &passed));
}

bool HostedControl::CallMethod(int32_t methodId, const QVariantList& arguments) {
  // All values are in place before the first pointer into them is taken, and the vector is not
  // changed again before the call ends. With no arguments the count is 0 and data() may be null.
  std::vector<OutgoingValue> values(arguments.begin(), arguments.end());
  std::vector<InprocValue> passed;
  for (OutgoingValue& value : values) passed.push_back(value.Value());
  return INPROC_SUCCEEDED(control_->vtbl->CallMethod(control_, methodId, passed.data(),
                                                     static_cast<int32_t>(passed.size())));
}

// Replaces the earlier handler; an empty function makes FireEvent drop the events.
void HostedControl::SetEventHandler(std::function<void(int32_t)> handler) {
  eventHandler_ = std::move(handler);
}

void HostedControl::SetPropertyChangedHandler(std::function<void(int32_t)> handler) {
  propertyChangedHandler_ = std::move(handler);
}

void HostedControl::FireEvent(void* context, int32_t eventId) {
  // The context is the address given to the site in Create, so the cast back is to the type it
  // came from.
  auto* self = static_cast<HostedControl*>(context);
  if (self->eventHandler_) self->eventHandler_(eventId);
}

void HostedControl::PropertyChanged(void* context, int32_t propertyId) {
  auto* self = static_cast<HostedControl*>(context);
  if (self->propertyChangedHandler_) self->propertyChangedHandler_(propertyId);
}

}  // namespace umbrane
