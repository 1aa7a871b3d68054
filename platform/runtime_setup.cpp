/*
 * Installs the application-wide services in one call and sets the message box title. A failed
 * translation install does not stop the remaining steps.
 */
#include "platform/runtime_setup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/message_pump.h"

namespace umbrane {

void SetUpRuntime(const QString& applicationTitle) {
  InstallJapaneseFonts();
  InstallJapaneseQtTranslations();
  InstallQtMessagePump();
  SetMessageBoxTitle(applicationTitle);
}

bool InstallJapaneseQtTranslations() {
  // QPointer turns null when the translator is destroyed with its parent application, so a later
  // application in the same process gets a new one.
  static QPointer<QTranslator> installed;
  if (installed) return true;
  auto* translator = new QTranslator(QCoreApplication::instance());
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // Nothing is remembered on failure, so another call tries again.
    delete translator;
    return false;
  }
  installed = translator;
  return true;
}

}  // namespace umbrane
