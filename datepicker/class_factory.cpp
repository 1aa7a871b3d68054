/*
 * Lets a host reach CalencerOCX through tables of plain C functions. CreateInstance wraps a
 * control in a reference-counted object and hands out a pointer to its first member; the table's
 * functions cast that pointer back to find the control. Property, method and creation calls run
 * their bodies through GuardedEntry, so an exception becomes a result code. Texts go out as heap
 * copies, which the host returns through ClearValue. Two shared counters, changed as objects and
 * locks come and go, answer whether the library is in use.
 */
#include "datepicker/class_factory.h"

#include "datepicker/calencer_ocx.h"
#include "datepicker/entry_guard.h"
#include "datepicker/interface/calencer_ocx_interface.h"

#include <QApplication>
#include <QDate>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace dayplate {

namespace {

// Counts live controls and factory references together, so either kind alone keeps the library in
// use.
std::atomic<int> gLiveObjects{0};
std::atomic<int> gServerLocks{0};

void CountObjectCreated() { ++gLiveObjects; }
void CountObjectDestroyed() { --gLiveObjects; }

// Null means only that malloc failed: an empty text still gets one byte for its terminator. A text
// of 10 UTF-8 bytes, such as "2024/03/05", takes 11. It must be malloc, because ControlClearValue
// gives the memory back with free.
char* CopyText(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  char* copy = static_cast<char*>(std::malloc(static_cast<std::size_t>(utf8.size()) + 1));
  if (copy != nullptr) std::memcpy(copy, utf8.constData(), static_cast<std::size_t>(utf8.size()) + 1);
  return copy;
}

// The result stays empty unless the copy is whole.
InprocResult PutText(InprocValue* result, const QString& text) {
  char* const copy = CopyText(text);
  if (copy == nullptr) return INPROC_E_OUTOFMEMORY;
  *result = InprocValue{INPROC_VALUE_TEXT, 0, copy};
  return INPROC_S_OK;
}

void PutBool(InprocValue* result, bool value) {
  result->type = INPROC_VALUE_BOOL;
  // True goes out as -1, all bits set; on the way in, PutPropertyOf takes any non-zero number as
  // true.
  result->boolean = value ? -1 : 0;
  result->text = nullptr;
}

std::optional<QString> TextOf(const InprocValue* value) {
  if (value == nullptr || value->type != INPROC_VALUE_TEXT || value->text == nullptr) {
    return std::nullopt;
  }
  return QString::fromUtf8(value->text);
}

// One control as the host sees it: the function table first, so the C pointer and this
// object share their address.
struct ControlObject {
  InprocControl base;
  // Starts at 1, the reference the creator receives, so a single Release without an AddRef
  // destroys the control.
  std::atomic<uint32_t> references{1};
  InprocControlSite site{};
  std::unique_ptr<CalencerOCX> control;
};

ControlObject* Self(InprocControl* control) { return reinterpret_cast<ControlObject*>(control); }

uint32_t ControlAddRef(InprocControl* self) { return ++Self(self)->references; }

uint32_t ControlRelease(InprocControl* self) {
  // The new count is kept in a local because the object may be gone by the return. The decrement
  // is atomic, so just one caller sees 0 and deletes.
  const uint32_t left = --Self(self)->references;
  if (left == 0) {
    delete Self(self);
    // Counted down after the delete, so the library still reads as in use while the control's
    // destructor runs.
    CountObjectDestroyed();
  }
  return left;
}

InprocResult GetPropertyOf(InprocControl* self, int32_t propertyId, InprocValue* result) {
  const CalencerOCX& control = *Self(self)->control;
  switch (propertyId) {
    case CALENCER_OCX_DISPID_VALUE: return PutText(result, control.Value());
    case CALENCER_OCX_DISPID_PDATE1: return PutText(result, control.pDate1);
    case CALENCER_OCX_DISPID_VISIBLE: PutBool(result, control.Visible()); return INPROC_S_OK;
    default: return INPROC_DISP_E_MEMBERNOTFOUND;
  }
}

// The result is empty on every failure, however it failed.
InprocResult ControlGetProperty(InprocControl* self, int32_t propertyId, InprocValue* result) {
  // Checked before the result is emptied, which writes through the pointer. Emptying frees
  // nothing: a text still held from an earlier call has to go through ClearValue first.
  if (result == nullptr) return INPROC_E_POINTER;
  *result = InprocValue{INPROC_VALUE_EMPTY, 0, nullptr};
  return GuardedEntry("GetProperty", INPROC_E_UNEXPECTED, nullptr,
                      [=] { return GetPropertyOf(self, propertyId, result); });
}

InprocResult PutPropertyOf(InprocControl* self, int32_t propertyId, const InprocValue* value) {
  if (value == nullptr) return INPROC_E_POINTER;
  CalencerOCX& control = *Self(self)->control;
  switch (propertyId) {
    case CALENCER_OCX_DISPID_VALUE:
    case CALENCER_OCX_DISPID_PDATE1: {
      const std::optional<QString> text = TextOf(value);
      if (!text) return INPROC_DISP_E_TYPEMISMATCH;
      // Both ids read the same text but differ when set: pDate1 is only stored, while Value also
      // draws the month and can be refused with INPROC_E_INVALIDARG.
      if (propertyId == CALENCER_OCX_DISPID_PDATE1) {
        control.pDate1 = *text;
        return INPROC_S_OK;
      }
      return control.SetValue(*text) ? INPROC_S_OK : INPROC_E_INVALIDARG;
    }
    case CALENCER_OCX_DISPID_VISIBLE:
      if (value->type != INPROC_VALUE_BOOL) return INPROC_DISP_E_TYPEMISMATCH;
      return control.SetVisible(value->boolean != 0) ? INPROC_S_OK : INPROC_E_INVALIDARG;
    default: return INPROC_DISP_E_MEMBERNOTFOUND;
  }
}

InprocResult ControlPutProperty(InprocControl* self, int32_t propertyId, const InprocValue* value) {
  return GuardedEntry("PutProperty", INPROC_E_UNEXPECTED, nullptr,
                      [=] { return PutPropertyOf(self, propertyId, value); });
}

InprocResult CallMethodOf(InprocControl* self, int32_t methodId, InprocValue* arguments, int32_t argumentCount) {
  if (methodId != CALENCER_OCX_DISPID_SETUPCALENDER) return INPROC_DISP_E_MEMBERNOTFOUND;
  if (argumentCount != 1 || arguments == nullptr) return INPROC_DISP_E_BADPARAMCOUNT;
  // A named local, since SetUpCalender takes its text by non-const reference.
  std::optional<QString> date = TextOf(&arguments[0]);
  if (!date) return INPROC_DISP_E_TYPEMISMATCH;
  // Date1 is passed by reference but the method leaves it as it was: nothing to write back.
  Self(self)->control->SetUpCalender(*date);
  return INPROC_S_OK;
}

InprocResult ControlCallMethod(InprocControl* self, int32_t methodId, InprocValue* arguments,
                               int32_t argumentCount) {
  return GuardedEntry("CallMethod", INPROC_E_UNEXPECTED, nullptr,
                      [=] { return CallMethodOf(self, methodId, arguments, argumentCount); });
}

void ControlClearValue(InprocControl*, InprocValue* value) {
  if (value == nullptr) return;
  // Only a text owns memory. The value is emptied afterwards, so clearing it a second time frees
  // nothing.
  if (value->type == INPROC_VALUE_TEXT) std::free(value->text);
  *value = InprocValue{INPROC_VALUE_EMPTY, 0, nullptr};
}

// Filled by position: the order must match the fields of InprocControlVtbl.
const InprocControlVtbl kControlTable = {
    ControlAddRef,      ControlRelease,    ControlGetProperty,
    ControlPutProperty, ControlCallMethod, ControlClearValue,
};

// Any name other than "Visible" is reported to the host as a change of Value.
int32_t PropertyIdOf(const char* property) {
  return std::strcmp(property, "Visible") == 0 ? CALENCER_OCX_DISPID_VISIBLE
                                               : CALENCER_OCX_DISPID_VALUE;
}

// The factory is one static object; its references only count towards the library
// being in use.
struct FactoryObject {
  InprocClassFactory base;
};

// The factory is never destroyed, so the 2 here and the 1 in FactoryRelease are fixed answers, not
// a count; what really moves is gLiveObjects.
uint32_t FactoryAddRef(InprocClassFactory*) {
  CountObjectCreated();
  return 2;
}

uint32_t FactoryRelease(InprocClassFactory*) {
  CountObjectDestroyed();
  return 1;
}

InprocResult CreateInstanceIn(void* container, const InprocControlSite* site, InprocControl** control) {
  if (container == nullptr) return INPROC_E_INVALIDARG;
  // Widgets need the host's application object; without it there is nothing to show.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    return INPROC_E_UNEXPECTED;
  }
  std::unique_ptr<ControlObject> object(new (std::nothrow) ControlObject);
  if (object == nullptr) return INPROC_E_OUTOFMEMORY;
  object->base.vtbl = &kControlTable;
  if (site != nullptr) object->site = *site;
  // The callbacks capture this copy by value, so they depend neither on the host's struct
  // outliving the call nor on the ControlObject's address.
  const InprocControlSite hostSite = object->site;
  CalencerOCX::HostCallbacks callbacks;
  if (hostSite.FireEvent != nullptr) {
    callbacks.click = [hostSite] { hostSite.FireEvent(hostSite.context, CALENCER_OCX_DISPID_CLICK); };
  }
  if (hostSite.PropertyChanged != nullptr) {
    callbacks.propertyChanged = [hostSite](const char* property) {
      hostSite.PropertyChanged(hostSite.context, PropertyIdOf(property));
    };
  }
  object->control = std::make_unique<CalencerOCX>(static_cast<QWidget*>(container),
                                                  QDate::currentDate(), std::move(callbacks));
  // Counted only once the control is fully built. If its constructor throws, the unique_ptr frees
  // the object, the count is untouched and the caller's pointer stays null.
  CountObjectCreated();
  *control = &object.release()->base;
  return INPROC_S_OK;
}

InprocResult FactoryCreateInstance(InprocClassFactory*, void* container, const InprocControlSite* site,
                                   InprocControl** control) {
  if (control == nullptr) return INPROC_E_POINTER;
  *control = nullptr;
  return GuardedEntry("CreateInstance", INPROC_E_UNEXPECTED, nullptr,
                      [=] { return CreateInstanceIn(container, site, control); });
}

InprocResult FactoryLockServer(InprocClassFactory*, int32_t lock) {
  if (lock != 0) {
    ++gServerLocks;
  } else if (gServerLocks > 0) {
    --gServerLocks;
  }
  return INPROC_S_OK;
}

const InprocClassFactoryVtbl kFactoryTable = {
    FactoryAddRef, FactoryRelease, FactoryCreateInstance, FactoryLockServer,
};

FactoryObject gFactory{{&kFactoryTable}};

}  // namespace

InprocClassFactory* AcquireCalencerOCXFactory() {
  // The caller owes a FactoryRelease for this reference; until then ServerInUse stays true.
  FactoryAddRef(&gFactory.base);
  return &gFactory.base;
}

// Calls still running are not part of this answer; entry_guard counts those separately.
bool ServerInUse() { return gLiveObjects > 0 || gServerLocks > 0; }

}  // namespace dayplate
