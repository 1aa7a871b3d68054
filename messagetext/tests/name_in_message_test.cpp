#include "messagetext/name_in_message.h"

#include <gtest/gtest.h>

namespace messagetext {
namespace {

// A name in a message is one line of text that spells the name's bytes and nothing else:
// printable characters (kanji included) as they are, everything else escaped.
TEST(NameInMessage, KeepsPrintableTextAndEscapesTheRest) {
  struct Case {
    QByteArray name;
    const char* written;
  };
  const Case cases[] = {
      {"plan.dat", "plan.dat"},
      {"/tmp/日影図 1.dat", "/tmp/日影図 1.dat"},
      {"a\nb.dat", "a\\nb.dat"},
      {"a\tb\rc", "a\\tb\\rc"},
      {QByteArray("nul\0x", 5), "nul\\x00x"},
      {"bell\x07" "del\x7F", "bell\\x07del\\x7F"},
      {"back\\slash", "back\\\\slash"},
      // A C1 control is valid UTF-8 and still a control.
      {"c1\xC2\x85", "c1\\xC2\\x85"},
      // Bytes that are not UTF-8: Latin-1, a stray continuation, a cut sequence, an
      // overlong slash, a surrogate, past U+10FFFF.
      {"caf\xE9.dat", "caf\\xE9.dat"},
      {"\x80x", "\\x80x"},
      {"\xE6\x97", "\\xE6\\x97"},
      {"\xC0\xAF", "\\xC0\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"\xF0\x9F\x8C\x9E", "\xF0\x9F\x8C\x9E"},
      // Printable, yet they end the line (U+2028, U+2029) or reorder it (the embeddings and
      // overrides U+202A-U+202E, the isolates U+2066-U+2069); their neighbours are text.
      {"a\xE2\x80\xA8" "b", "a\\xE2\\x80\\xA8" "b"},
      {"a\xE2\x80\xA9" "b", "a\\xE2\\x80\\xA9" "b"},
      {"a\xE2\x80\xAA" "b", "a\\xE2\\x80\\xAA" "b"},
      {"a\xE2\x80\xAB" "b", "a\\xE2\\x80\\xAB" "b"},
      {"a\xE2\x80\xAC" "b", "a\\xE2\\x80\\xAC" "b"},
      {"a\xE2\x80\xAD" "b", "a\\xE2\\x80\\xAD" "b"},
      {"a\xE2\x80\xAE" "b", "a\\xE2\\x80\\xAE" "b"},
      {"a\xE2\x81\xA6" "b", "a\\xE2\\x81\\xA6" "b"},
      {"a\xE2\x81\xA7" "b", "a\\xE2\\x81\\xA7" "b"},
      {"a\xE2\x81\xA8" "b", "a\\xE2\\x81\\xA8" "b"},
      {"a\xE2\x81\xA9" "b", "a\\xE2\\x81\\xA9" "b"},
      {"\xE2\x80\xA7", "\xE2\x80\xA7"},
      {"\xE2\x80\xAF", "\xE2\x80\xAF"},
      {"\xE2\x81\xA5", "\xE2\x81\xA5"},
      {"\xE2\x81\xAA", "\xE2\x81\xAA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(NameInMessage(c.name), QString::fromUtf8(c.written));
  }
}

// Two names that differ only in bytes that are not text are told apart, and a name that
// holds the escape's own spelling is not taken for the byte it spells.
TEST(NameInMessage, DifferentNamesAreWrittenDifferently) {
  EXPECT_NE(NameInMessage(QByteArray("caf\xE9")), NameInMessage(QByteArray("caf\xE8")));
  EXPECT_NE(NameInMessage(QByteArray("caf\xE9")), NameInMessage(QByteArray("caf\\xE9")));
  EXPECT_EQ(NameInMessage(QString::fromUtf8("日影\n")), QString::fromUtf8("日影\\n"));
}

}  // namespace
}  // namespace messagetext
