// Points the per-user configuration folder, and with it the control registry, at a fresh
// temporary folder for the life of the object, so tests never touch the user's own; and
// any other variable of the environment changed for a while.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

#include <map>
#include <optional>

namespace dayplate {

// Variables of this process's environment set to the bytes given, or unset (nothing), for
// the life of the object; each has its old value, or none, again afterwards.
class ChangedEnvironment {
 public:
  explicit ChangedEnvironment(const std::map<QByteArray, std::optional<QByteArray>>& changes) {
    for (const auto& [name, value] : changes) {
      saved_[name] = qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData())) : std::nullopt;
      Set(name, value);
    }
  }
  ~ChangedEnvironment() {
    for (const auto& [name, value] : saved_) Set(name, value);
  }
  ChangedEnvironment(const ChangedEnvironment&) = delete;
  ChangedEnvironment& operator=(const ChangedEnvironment&) = delete;

 private:
  static void Set(const QByteArray& name, const std::optional<QByteArray>& value) {
    if (value) {
      qputenv(name.constData(), *value);
    } else {
      qunsetenv(name.constData());
    }
  }

  std::map<QByteArray, std::optional<QByteArray>> saved_;
};

class TemporaryUserConfig {
 public:
  TemporaryUserConfig() : changed_({{"XDG_CONFIG_HOME", folder_.path().toLocal8Bit()}}) {}

  QString Path() const { return folder_.path(); }

 private:
  QTemporaryDir folder_;
  ChangedEnvironment changed_;
};

}  // namespace dayplate
