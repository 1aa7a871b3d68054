// A file name as it is written into a one-line message for a log or a command line. A name
// is whatever bytes the file system holds: a newline in it would break the message into
// lines, a bidirectional control would reorder what follows it on screen, and bytes that
// are not UTF-8 would each be decoded to the same replacement mark, so that two mentions of
// one name could read as two different files. Here a name keeps its printable characters;
// a backslash, every control character, the line and paragraph separators, the
// bidirectional embeddings, overrides and isolates, and every byte that is not part of
// valid UTF-8 are written as C escapes ("\\", "\n", "\t", "\r", "\xE9", "\xE2\x80\xA8"), so
// the text is one line, reads in the order of its bytes and names exactly one sequence of
// bytes, the same at every mention.
#pragma once

#include <QByteArray>
#include <QString>

namespace messagetext {

QString NameInMessage(const QByteArray& name);
// A name the program already holds as text, encoded as the file system spells it.
QString NameInMessage(const QString& name);

}  // namespace messagetext
