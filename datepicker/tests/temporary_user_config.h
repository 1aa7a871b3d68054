// Points the per-user configuration folder, and with it the control registry, at a fresh
// temporary folder for the life of the object, so tests never touch the user's own.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

namespace dayplate {

class TemporaryUserConfig {
 public:
  TemporaryUserConfig() : saved_(qgetenv("XDG_CONFIG_HOME")), hadValue_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", folder_.path().toLocal8Bit());
  }
  ~TemporaryUserConfig() {
    if (hadValue_) {
      qputenv("XDG_CONFIG_HOME", saved_);
    } else {
      qunsetenv("XDG_CONFIG_HOME");
    }
  }
  TemporaryUserConfig(const TemporaryUserConfig&) = delete;
  TemporaryUserConfig& operator=(const TemporaryUserConfig&) = delete;

  QString Path() const { return folder_.path(); }

 private:
  QTemporaryDir folder_;
  QByteArray saved_;
  bool hadValue_;
};

}  // namespace dayplate
