#pragma once
// Why a save failed, as each of its steps tells it: a short English phrase that names the
// file as NameInMessage spells it, and the code a window turns into a reason in the user's
// language (the system's errno, or the save's own SaveRefusal). Inside the save only.

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstring>

#include "messagetext/name_in_message.h"
#include "safefile/save_refusal.h"

namespace safefile {

struct SaveFailure {
  QString text;
  int code = 0;
};

// The phrase about the path, with the system's word for the last error: "... (Permission
// denied)"; the code is kept for a reason in the user's language.
inline SaveFailure WithSystemReason(const QString& phrase, const QByteArray& path) {
  const int error = errno;
  return {phrase.arg(messagetext::NameInMessage(path)) + QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error))),
          error};
}

// The save's own refusal, which no system call made.
inline SaveFailure Refusal(SaveRefusal why, const QString& text) { return {text, why}; }

}  // namespace safefile
