#include "core/text_splitting.h"

#include <gtest/gtest.h>

#include <vector>

namespace umbrane {
namespace {

struct SplitCase {
  const char* text;
  const char* separator;
  int expectedResult;
  std::vector<std::string> expectedPieces;  // elements 0.. of the array
};

template <typename Pieces>
void ExpectPieces(const Pieces& pieces, const SplitCase& c) {
  for (std::size_t i = 0; i < c.expectedPieces.size(); ++i) {
    EXPECT_EQ(pieces[static_cast<long long>(i)], c.expectedPieces[i]) << "'" << c.text << "' piece " << i;
  }
}

TEST(TextSplitting, SplitText) {
  const SplitCase cases[] = {
      {"C:\\data\\a.dat", "\\", 2, {"C:", "data", "a.dat"}},
      {"a.dat", ".", 1, {"a", "dat"}},
      {"a,,b", ",", 1, {"a", ",b"}},
      {",a", ",", 0, {",a"}},
      {"a,", ",", 0, {"a", ""}},
      {"", ",", -1, {""}},
      {" a , b ", ",", 1, {"a", "b"}},
      {"a,b", "ab", 0, {"a,b"}},                       // a longer separator never matches
      {"東京、大阪", "、", 1, {"東京", "大阪"}},       // one character of several bytes
      {"/home/u/建物.dat", "/", 2, {"/home", "u", "建物.dat"}},  // a leading separator stays
  };
  for (const SplitCase& c : cases) {
    PathPieces pieces;
    EXPECT_EQ(SplitText(c.text, c.separator, pieces), c.expectedResult) << c.text;
    ExpectPieces(pieces, c);
  }
}

TEST(TextSplitting, SplitDataLine) {
  const SplitCase cases[] = {
      {",5, 30.0", ",", 2, {"", "5", "30.0"}},
      {",", ",", 0, {"", ""}},
      {"a, ,b", ",", 2, {"a", "", "b"}},
      {"7,12,30.0", ",", 2, {"7", "12", "30.0"}},
      {"1,,2", ",", 1, {"1", ",2"}},
      {"\xC3\xA9,a", ",", 1, {"\xC3\xA9", "a"}},     // after a whole character of two bytes
      {"\xC3,a,b", ",", 1, {"\xC3,a", "b"}},          // a lead byte takes the comma into its character
      {"5,\xE3,,7,8", ",", 2, {"5", "\xE3,,7", "8"}},  // one of three bytes takes both commas
  };
  for (const SplitCase& c : cases) {
    SplitItems items;
    EXPECT_EQ(SplitDataLine(c.text, c.separator, items), c.expectedResult) << c.text;
    ExpectPieces(items, c);
    // The same fields as views of the line, for the file readers.
    SplitItemViews views;
    EXPECT_EQ(SplitDataLine(c.text, c.separator, views), c.expectedResult) << c.text;
    ExpectPieces(views, c);
  }
}

TEST(TextSplitting, OnlyTheFirstElevenElementsAreCleared) {
  SplitItems items;
  items.Set(10, "old ten");
  items.Set(15, "old fifteen");
  EXPECT_EQ(SplitDataLine("a,b,c", ",", items), 2);
  EXPECT_EQ(items[10], "");
  EXPECT_EQ(items[15], "old fifteen");

  PathPieces pieces;
  pieces.Set(3, "x");
  EXPECT_EQ(SplitText("a", "", pieces), -1);
  EXPECT_EQ(pieces[3], "");
}

TEST(TextSplitting, TooManyPiecesNeverWritePastTheArray) {
  std::string fields;
  for (int i = 0; i < 60; ++i) fields += std::to_string(i) + ",";
  SplitItems items;
  EXPECT_EQ(SplitDataLine(fields, ",", items), kSplitOverflow);
  EXPECT_EQ(items[50], "50");  // pieces stored before the overflow stay

  std::string path;
  for (int i = 0; i < 31; ++i) path += "d" + std::to_string(i) + "\\";
  path += "last";  // 32 pieces
  PathPieces pieces;
  EXPECT_EQ(SplitText(path, "\\", pieces), kSplitOverflow);
  EXPECT_EQ(pieces[30], "d30");

  // Exactly as many pieces as the array holds is fine.
  std::string fitting;
  for (int i = 0; i <= 50; ++i) fitting += (i ? "," : "") + std::to_string(i);
  EXPECT_EQ(SplitDataLine(fitting, ",", items), 50);
}

}  // namespace
}  // namespace umbrane
