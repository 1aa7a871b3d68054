#pragma once
// What a save's temporary file is called, and when one left behind counts as abandoned.
// Inside the save only.

#include <QByteArray>

namespace safefile {

// How long a temporary file stays untouched before a save of the same target takes it for
// abandoned; a live save writes its whole file at once and renames it within moments.
inline constexpr int kAbandonedAfterSeconds = 60;

// The longest file name the folder open as `folder` (any descriptor of it, O_PATH too) takes:
// the file system's, else NAME_MAX.
long LongestNameIn(int folder);

// What the temporary file of every save of `targetName` is called before the six letters or
// digits of one save, in a folder whose names may be `longestName` bytes long:
// "<name>.saving-" when that fits, else the name cut (not inside a UTF-8 character) to make
// room for ".saving-" and 16 hex digits of the SHA-256 of the whole name. The two forms are
// never taken for each other: the eight characters before the six letters are ".saving-"
// in the first and hex digits in the second.
QByteArray TemporaryNameStem(const QByteArray& targetName, long longestName);

// A name for one save's temporary file: the stem and six random letters or digits.
QByteArray TemporaryName(const QByteArray& temporaryStem);

// True for the name of a temporary file of a save of the target, made or left behind: its
// stem followed by six letters or digits.
bool IsTemporaryName(const QByteArray& entryName, const QByteArray& temporaryStem);

}  // namespace safefile
