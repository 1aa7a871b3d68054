// libdayplate.so as a host reaches it: loaded with dlopen, through its four exports only.
#include "datepicker/interface/calencer_ocx_interface.h"
#include "datepicker/registry/control_registry.h"
#include "datepicker/tests/temporary_user_config.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableWidget>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

namespace dayplate {
namespace {

const InprocGuid kCalencerOCX = CALENCER_OCX_CLSID_INIT;
const InprocGuid kClassFactory = INPROC_IID_CLASS_FACTORY_INIT;

// A pointer stays null when the library did not load or dlsym found no such name, so a test
// asserts the one it needs before calling through it.
struct Exports {
  InprocRegisterServerFn registerServer = nullptr;
  InprocUnregisterServerFn unregisterServer = nullptr;
  InprocGetClassObjectFn getClassObject = nullptr;
  InprocCanUnloadNowFn canUnloadNow = nullptr;
};

// Returns a value, so it cannot use ASSERT: a failed load is recorded and the table comes back all
// null. The handle is never closed, so tests run in one process share one loaded library and its
// state. Each test must therefore give back every factory, control and lock it took, or a later
// check of DllCanUnloadNow fails.
Exports LoadLibrary() {
  // RTLD_NOW makes an unresolved symbol fail here, not at some later call. RTLD_LOCAL keeps the
  // library's symbols out of the program's own lookups.
  void* library = dlopen(DAYPLATE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(library, nullptr) << dlerror();
  Exports exports;
  if (library == nullptr) return exports;
  exports.registerServer = reinterpret_cast<InprocRegisterServerFn>(dlsym(library, "DllRegisterServer"));
  exports.unregisterServer = reinterpret_cast<InprocUnregisterServerFn>(dlsym(library, "DllUnregisterServer"));
  exports.getClassObject = reinterpret_cast<InprocGetClassObjectFn>(dlsym(library, "DllGetClassObject"));
  exports.canUnloadNow = reinterpret_cast<InprocCanUnloadNowFn>(dlsym(library, "DllCanUnloadNow"));
  return exports;
}

// What the control tells its host.
struct RecordingSite {
  std::vector<int32_t> events;
  std::vector<int32_t> changes;
  // Gains one entry for each event, whatever its id, so it runs parallel to events.
  std::vector<std::string> valuesAtClick;
  // Borrowed, and set by the test once CreateInstance has returned; the event handler goes through
  // it, so no event may be raised before that.
  InprocControl* control = nullptr;

  // The callbacks capture nothing, so they convert to plain C function pointers, and the recorder
  // travels as the context. That context is this object's address: it must stay in place until the
  // control is released.
  InprocControlSite Site() {
    return {this,
            [](void* context, int32_t eventId) {
              auto* self = static_cast<RecordingSite*>(context);
              self->events.push_back(eventId);
              InprocValue value{};
              self->control->vtbl->GetProperty(self->control, CALENCER_OCX_DISPID_VALUE, &value);
              self->valuesAtClick.emplace_back(value.text);
              // The text belongs to the host and is freed here, after the line above has copied
              // it.
              self->control->vtbl->ClearValue(self->control, &value);
            },
            [](void* context, int32_t propertyId) {
              static_cast<RecordingSite*>(context)->changes.push_back(propertyId);
            }};
  }
};

// Copies the text out before ClearValue frees it, and checks that ClearValue also resets the
// pointer. A null text reads as "", so the caller's comparison fails instead of std::string being
// built from null.
std::string TextProperty(InprocControl* control, int32_t id) {
  InprocValue value{};
  EXPECT_EQ(control->vtbl->GetProperty(control, id, &value), INPROC_S_OK);
  EXPECT_EQ(value.type, INPROC_VALUE_TEXT);
  std::string text = value.text != nullptr ? value.text : "";
  control->vtbl->ClearValue(control, &value);
  EXPECT_EQ(value.text, nullptr);
  return text;
}

// The interface's text field is not const, hence the cast; the literal is only lent for the call.
// The result goes back unchecked, because some tests expect a refusal.
InprocResult PutText(InprocControl* control, int32_t id, const char* text) {
  InprocValue value{INPROC_VALUE_TEXT, 0, const_cast<char*>(text)};
  return control->vtbl->PutProperty(control, id, &value);
}

class LibraryExportsTest : public testing::Test {
 protected:
  // The class factory, one reference the caller releases; null when it is refused.
  InprocClassFactory* Factory() {
    void* object = nullptr;
    if (exports_.getClassObject == nullptr ||
        exports_.getClassObject(&kCalencerOCX, &kClassFactory, &object) != INPROC_S_OK) {
      return nullptr;
    }
    return static_cast<InprocClassFactory*>(object);
  }

  // Members are initialised in this order, which matters: the temporary configuration must be in
  // place before the library is loaded and before DefaultPath works out where the registry lies.
  TemporaryUserConfig config_;
  Exports exports_ = LoadLibrary();
  ControlRegistryFile registry_{ControlRegistryFile::DefaultPath()};
};

TEST_F(LibraryExportsTest, RegistrationRoundTripInTheUsersRegistry) {
  ASSERT_NE(exports_.registerServer, nullptr);
  // Checked before the first registration: the records must land in the temporary folder, not in
  // the real user's registry.
  EXPECT_TRUE(registry_.Path().startsWith(config_.Path()));

  EXPECT_EQ(exports_.registerServer(), INPROC_S_OK);
  const auto found = FindRegisteredClass(registry_, CALENCER_OCX_PROGID);
  ASSERT_TRUE(found.has_value());
  EXPECT_TRUE(SameGuid(found->classId, kCalencerOCX));
  // The recorded path is absolute, so a host can load the library from whatever folder it runs in.
  EXPECT_EQ(found->libraryPath, QFile::encodeName(QFileInfo(DAYPLATE_LIBRARY_PATH).absoluteFilePath()));
  EXPECT_EQ(registry_.Value("CLSID\\" + GuidToText(kCalencerOCX).toLatin1() + "\\ProgID"),
            CALENCER_OCX_PROGID);

  EXPECT_EQ(exports_.unregisterServer(), INPROC_S_OK);
  EXPECT_FALSE(FindRegisteredClass(registry_, CALENCER_OCX_PROGID).has_value());
  // Removing a registration that is already gone still counts as success.
  EXPECT_EQ(exports_.unregisterServer(), INPROC_S_OK);
}

// The library's own registration never replaces a registry it cannot read (here a pipe
// nobody writes to) with its records alone.
TEST_F(LibraryExportsTest, RegistrationRefusesARegistryItCannotRead) {
  ASSERT_NE(exports_.registerServer, nullptr);
  const QByteArray registryPath = QFile::encodeName(registry_.Path());
  ASSERT_TRUE(QDir().mkpath(QFileInfo(registry_.Path()).absolutePath()));
  // A plain blocking open of this pipe for reading would wait for a writer forever, so the calls
  // below must also return at all.
  ASSERT_EQ(mkfifo(registryPath.constData(), 0600), 0);
  EXPECT_NE(exports_.registerServer(), INPROC_S_OK);
  EXPECT_NE(exports_.unregisterServer(), INPROC_S_OK);
  struct stat status {};
  ASSERT_EQ(lstat(registryPath.constData(), &status), 0);
  // Had a new file been renamed over the registry, this would now be a regular file.
  EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A configuration folder whose name is not UTF-8 cannot be spelt as the registry's path:
// the library's registration refuses it and writes nothing, neither there, nor in a
// folder its decoded name would give, nor in the home's.
TEST_F(LibraryExportsTest, RegistrationRefusesAConfigurationFolderThatIsNotText) {
  ASSERT_NE(exports_.registerServer, nullptr);
  const QByteArray home = QFile::encodeName(config_.Path()) + "/home";
  ASSERT_EQ(mkdir(home.constData(), 0700), 0);
  // The byte E9 opens a three-byte sequence in UTF-8 and nothing follows it, so the name cannot be
  // decoded. The fixture took its own path earlier; the library has to look at the environment
  // when it is called.
  const ChangedEnvironment environment(
      {{"XDG_CONFIG_HOME", QFile::encodeName(config_.Path()) + "/caf\xE9"}, {"HOME", home}});
  EXPECT_EQ(exports_.registerServer(), INPROC_SELFREG_E_CLASS);
  EXPECT_EQ(exports_.unregisterServer(), INPROC_SELFREG_E_CLASS);
  // Hidden and System widen the listing to dot files and special files, so a stray entry of either
  // kind would show beside "home".
  EXPECT_EQ(QDir(config_.Path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .join(' ')
                .toStdString(),
            "home");
  EXPECT_TRUE(QDir(QFile::decodeName(home)).isEmpty());
}

TEST_F(LibraryExportsTest, HandsOutItsFactoryOnlyForItsClassAndInterface) {
  ASSERT_NE(exports_.getClassObject, nullptr);
  // Starts as a non-null marker, so the null check below proves that the refusal itself cleared
  // it.
  void* object = reinterpret_cast<void*>(1);
  const InprocGuid otherClass = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(exports_.getClassObject(&otherClass, &kClassFactory, &object),
            INPROC_CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(exports_.getClassObject(&kCalencerOCX, &otherClass, &object), INPROC_E_NOINTERFACE);
  EXPECT_EQ(exports_.getClassObject(&kCalencerOCX, &kClassFactory, nullptr), INPROC_E_POINTER);
  // None of the refused requests may leave a reference counted.
  EXPECT_EQ(exports_.canUnloadNow(), INPROC_S_OK);
}

TEST_F(LibraryExportsTest, CreatesTheControlInTheContainerAndReportsItsEvents) {
  InprocClassFactory* factory = Factory();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(exports_.canUnloadNow(), INPROC_S_FALSE);

  QWidget container;
  container.resize(225, 181);
  RecordingSite recorder;
  const InprocControlSite site = recorder.Site();
  InprocControl* control = nullptr;
  EXPECT_EQ(factory->vtbl->CreateInstance(factory, nullptr, &site, &control), INPROC_E_INVALIDARG);
  ASSERT_EQ(factory->vtbl->CreateInstance(factory, &container, &site, &control), INPROC_S_OK);
  // Needed before the click below, whose handler reads Value through this pointer.
  recorder.control = control;
  factory->vtbl->Release(factory);
  // The factory is gone, so the control alone now keeps the library in use.
  EXPECT_EQ(exports_.canUnloadNow(), INPROC_S_FALSE);

  const std::string today = QDate::currentDate().toString("yyyy/MM/dd").toStdString();
  EXPECT_EQ(TextProperty(control, CALENCER_OCX_DISPID_VALUE), today);
  EXPECT_EQ(TextProperty(control, CALENCER_OCX_DISPID_PDATE1), today);
  InprocValue visible{};
  EXPECT_EQ(control->vtbl->GetProperty(control, CALENCER_OCX_DISPID_VISIBLE, &visible), INPROC_S_OK);
  EXPECT_EQ(visible.type, INPROC_VALUE_BOOL);
  EXPECT_EQ(visible.boolean, 0);

  EXPECT_EQ(PutText(control, CALENCER_OCX_DISPID_VALUE, "2005/03/15"), INPROC_S_OK);
  EXPECT_EQ(recorder.changes, std::vector<int32_t>{CALENCER_OCX_DISPID_VALUE});
  // There is no month 13: the text has the right shape but names no date.
  EXPECT_EQ(PutText(control, CALENCER_OCX_DISPID_VALUE, "2005/13/15"), INPROC_E_INVALIDARG);
  EXPECT_EQ(PutText(control, CALENCER_OCX_DISPID_VALUE, "2005/03/15"), INPROC_S_OK);
  EXPECT_EQ(PutText(control, CALENCER_OCX_DISPID_VISIBLE, "yes"), INPROC_DISP_E_TYPEMISMATCH);
  EXPECT_EQ(PutText(control, 42, "x"), INPROC_DISP_E_MEMBERNOTFOUND);
  // -1, all bits set, is how COM spells true.
  const InprocValue shown{INPROC_VALUE_BOOL, -1, nullptr};
  EXPECT_EQ(control->vtbl->PutProperty(control, CALENCER_OCX_DISPID_VISIBLE, &shown), INPROC_S_OK);

  InprocValue argument{INPROC_VALUE_TEXT, 0, const_cast<char*>("2005/03/15")};
  EXPECT_EQ(control->vtbl->CallMethod(control, CALENCER_OCX_DISPID_SETUPCALENDER, &argument, 1), INPROC_S_OK);
  EXPECT_STREQ(argument.text, "2005/03/15");
  EXPECT_EQ(control->vtbl->CallMethod(control, CALENCER_OCX_DISPID_SETUPCALENDER, &argument, 0),
            INPROC_DISP_E_BADPARAMCOUNT);

  // The user clicks the grey 27 of February in row 1: the host hears Click and reads the
  // new Value inside its handler.
  auto* grid = container.findChild<QTableWidget*>("CalenderGrid");
  ASSERT_NE(grid, nullptr);
  // 1 March 2005 is a Tuesday, so with Sunday in column 0 its week starts two days earlier, on 27
  // February. Emitting the signal stands in for the mouse, and the handlers have run by the time
  // it returns.
  emit grid->cellClicked(1, 0);
  EXPECT_EQ(recorder.events, std::vector<int32_t>{CALENCER_OCX_DISPID_CLICK});
  EXPECT_EQ(recorder.valuesAtClick, std::vector<std::string>{"2005/02/27"});

  EXPECT_EQ(control->vtbl->Release(control), 0u);
  // The grid must go with the last reference, while the container, which belongs to the host,
  // lives on.
  EXPECT_EQ(container.findChild<QTableWidget*>(), nullptr);
  EXPECT_EQ(exports_.canUnloadNow(), INPROC_S_OK);
}

TEST_F(LibraryExportsTest, AServerLockKeepsTheLibraryInUse) {
  InprocClassFactory* factory = Factory();
  ASSERT_NE(factory, nullptr);
  factory->vtbl->LockServer(factory, 1);
  // With the factory released, the lock is all that can keep the library in use.
  factory->vtbl->Release(factory);
  EXPECT_EQ(exports_.canUnloadNow(), INPROC_S_FALSE);
  factory = Factory();
  ASSERT_NE(factory, nullptr);
  // The lock belongs to the library and not to one factory reference, so one obtained later can
  // undo it.
  factory->vtbl->LockServer(factory, 0);
  factory->vtbl->Release(factory);
  EXPECT_EQ(exports_.canUnloadNow(), INPROC_S_OK);
}

}  // namespace
}  // namespace dayplate
