/*
 * Passes the bytes on with their explicit length, so an embedded NUL does not cut the name short.
 */
#include "messagetext/name_in_message_bytes.h"

#include <QByteArray>
#include <QString>

#include "messagetext/name_in_message.h"

namespace messagetext {

std::string NameInMessageBytes(std::string_view name) {
  return NameInMessage(QByteArray(name.data(), static_cast<qsizetype>(name.size()))).toStdString();
}

}  // namespace messagetext
