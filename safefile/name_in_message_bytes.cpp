/*
 * Lets callers holding std strings get NameInMessage's spelling, as UTF-8.
 */
#include "safefile/name_in_message_bytes.h"

#include <QByteArray>
#include <QString>

#include "safefile/name_in_message.h"

namespace safefile {

std::string NameInMessageBytes(std::string_view name) {
  // The size is passed because a string_view need not end in a zero byte.
  return NameInMessage(QByteArray(name.data(), static_cast<qsizetype>(name.size()))).toStdString();
}

}  // namespace safefile
