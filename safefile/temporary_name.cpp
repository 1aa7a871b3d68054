/*
 * Makes and recognises the names of temporary files. The folder's limit goes into the stem, and
 * the stem into both making a name and testing one. The stem has no random part, so a later save
 * of the same target in that folder computes the same one and can match leftovers.
 */
#include "safefile/temporary_name.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>
#include <climits>
#include <unistd.h>

#include "messagetext/utf8.h"

namespace safefile {

namespace {

constexpr char kTemporaryMark[] = ".saving-";
constexpr qsizetype kTemporaryMarkLength = sizeof kTemporaryMark - 1;
constexpr int kRandomLetters = 6;
// Enough of the name's hash that two long names sharing their first bytes never share a
// temporary name in practice.
constexpr int kNameHashDigits = 16;

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

long LongestNameIn(int folder) {
  // Gives -1 both on an error and when the system states no limit; either way NAME_MAX serves.
  const long longest = fpathconf(folder, _PC_NAME_MAX);
  return longest > 0 ? longest : NAME_MAX;
}

QByteArray TemporaryNameStem(const QByteArray& targetName, long longestName) {
  const QByteArray whole = targetName + kTemporaryMark;
  // With a limit of 255, a name of up to 241 bytes stays whole: 241 + 8 + 6 = 255.
  if (whole.size() + kRandomLetters <= longestName) return whole;
  const QByteArray hash =
      QCryptographicHash::hash(targetName, QCryptographicHash::Sha256).toHex().left(kNameHashDigits);
  // With a limit of 255 this leaves 255 - 8 - 16 - 6 = 225 bytes of the name.
  const qsizetype room = longestName - kTemporaryMarkLength - kNameHashDigits - kRandomLetters;
  return messagetext::CutAtCharacter(targetName, room) + kTemporaryMark + hash;
}

QByteArray TemporaryName(const QByteArray& temporaryStem) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray name = temporaryStem;
  for (int i = 0; i < kRandomLetters; ++i) {
    // The bound is exclusive and leaves out the terminating zero, so the index runs from 0 to 61.
    name += kLetters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof kLetters - 1))];
  }
  return name;
}

bool IsTemporaryName(const QByteArray& entryName, const QByteArray& temporaryStem) {
  // The exact length leaves six characters after the stem for the check below.
  if (entryName.size() != temporaryStem.size() + kRandomLetters || !entryName.startsWith(temporaryStem)) return false;
  return std::all_of(entryName.cbegin() + temporaryStem.size(), entryName.cend(), IsLetterOrDigit);
}

}  // namespace safefile
