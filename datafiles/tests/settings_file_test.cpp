/*
 * Checks the settings text and its reader, which treats each line as a value of its own: one that
 * is missing, unreadable or out of range stays empty while the others are still read. Most tests
 * parse text directly; two go through the file reader, for a missing file and for one that is too
 * large. Unlike a damaged project, damaged settings text is not refused as a whole.
 */
#include "datafiles/settings_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "datafiles/number_lines.h"

namespace umbrane {
namespace {

TEST(SettingsFile, WritesFiveNumberLinesWithCrLfThatReadBack) {
  // Only latitude, longitude and mask are passed in; the height offset and the threshold are
  // written as 0.
  const std::string text = FormatSettingsText({35.5f, 139.5f, 12});
  EXPECT_EQ(text, " 35.5 \r\n 139.5 \r\n 0 \r\n 12 \r\n 0 \r\n");
  const SettingsFileContents read = ParseSettingsText(text);
  EXPECT_EQ(read.latitude, 35.5f);
  EXPECT_EQ(read.longitude, 139.5f);
  EXPECT_EQ(read.heightOffset, 0.0f);
  EXPECT_EQ(read.elevationMask, 12.0f);
  EXPECT_EQ(read.thresholdGDOP, 0.0);
}

TEST(SettingsFile, MissingFileReadsNothing) {
  const SettingsFileContents read = ReadSettingsFile(::testing::TempDir() + "no_such_folder/Setting.dat");
  // These are optionals, so the test is whether a value was read, not whether it is zero. A height
  // offset of 0 would count as read and fail here.
  EXPECT_FALSE(read.latitude || read.longitude || read.heightOffset || read.elevationMask ||
               read.thresholdGDOP);
}

TEST(SettingsFile, ShortFileReadsOnlyItsLines) {
  const SettingsFileContents read = ParseSettingsText(" 35.5 \r\n 139.5 \r\n");
  EXPECT_EQ(read.latitude, 35.5f);
  EXPECT_EQ(read.longitude, 139.5f);
  EXPECT_FALSE(read.heightOffset || read.elevationMask || read.thresholdGDOP);
}

TEST(SettingsFile, LineEndingsFromOtherSystemsAreRead) {
  // The second text has carriage returns alone, so a reader that split only at line feeds would
  // see it as one line.
  for (const char* text : {" 35.5 \n 139.5 \n 0 \n 12 \n 0 \n", " 35.5 \r 139.5 \r 0 \r 12 \r 0 \r"}) {
    SCOPED_TRACE(text);
    const SettingsFileContents read = ParseSettingsText(text);
    EXPECT_EQ(read.latitude, 35.5f);
    EXPECT_EQ(read.elevationMask, 12.0f);
    EXPECT_EQ(read.thresholdGDOP, 0.0);
  }
}

TEST(SettingsFile, OutOfRangeOrUnreadableSiteCountsAsNotRead) {
  struct Case {
    const char* text;
    bool latitudeRead;
    bool longitudeRead;
  };
  // Both ends of each range are accepted, 0 to 90 for latitude and 0 to 180 for longitude. The
  // mixed rows show that a bad latitude does not take a good longitude with it.
  const Case cases[] = {
      {" 90 \r\n 180 \r\n", true, true},
      {" 0 \r\n 0 \r\n", true, true},
      {" 90.5 \r\n 180.5 \r\n", false, false},
      {"-1 \r\n-0.5 \r\n", false, false},
      {" 200 \r\n 139.5 \r\n", false, true},
      {" 1e999 \r\n nan \r\n", false, false},
      {" north \r\n 139.5 \r\n", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SettingsFileContents read = ParseSettingsText(c.text);
    EXPECT_EQ(read.latitude.has_value(), c.latitudeRead);
    EXPECT_EQ(read.longitude.has_value(), c.longitudeRead);
  }
}

// The threshold is carried into every project saved, so it is bounded like the project's
// own fields; a file larger than any the program writes is not read at all.
TEST(SettingsFile, AThresholdBeyondAFloatOrAnOversizedFileIsNotRead) {
  EXPECT_FALSE(ParseSettingsText(" 35.5 \r\n 139.5 \r\n 0 \r\n 10 \r\n 1.7976931348623157E+308 \r\n").thresholdGDOP);
  // 3.4E+38 lies just under the largest float, about 3.4028E+38. The value is kept as a double, so
  // it equals the double literal exactly.
  EXPECT_EQ(ParseSettingsText(" 35.5 \r\n 139.5 \r\n 0 \r\n 10 \r\n 3.4E+38 \r\n").thresholdGDOP, 3.4e38);

  const std::string path = ::testing::TempDir() + "datafiles_oversized_settings.dat";
  {
    std::ofstream out(path, std::ios::binary);
    // The file begins with valid settings followed by blanks, so a latitude would be found if the
    // size were not checked.
    out << FormatSettingsText({35.5f, 139.5f, 12}) << std::string(kLargestDataFile, ' ');
  }
  EXPECT_FALSE(ReadSettingsFile(path).latitude);
  std::remove(path.c_str());
}

TEST(SettingsFile, ALineThatIsNotANumberLeavesOnlyThatValueUnread) {
  // The unreadable third line keeps its place, so 25 is still taken as the mask and 0 as the
  // threshold.
  const SettingsFileContents read = ParseSettingsText(" 35.5 \r\n 139.5 \r\n abc \r\n 25 \r\n 0 \r\n");
  EXPECT_FALSE(read.heightOffset);
  EXPECT_EQ(read.elevationMask, 25.0f);
  EXPECT_EQ(read.thresholdGDOP, 0.0);
}

}  // namespace
}  // namespace umbrane
