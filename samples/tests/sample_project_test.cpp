/*
 * Pins the sample project's file text in both directions: formatting must give the expected text,
 * and parsing that text must give the sample back. The expected lines are literals, so a changed
 * sample value must be changed here too.
 */
#include "samples/sample_project.h"

#include <gtest/gtest.h>

#include <string>

#include "datafiles/project_file.h"
#include "project_expectations.h"

namespace umbrane {
namespace {

using testing::ExpectSameProject;
using testing::MainZoom;

// The sample project as the writer must put it on disk, line for line.
std::string SampleFileText() {
  // Nine settings, the building count, its six rows, the vertex count, then its 37 rows. Single
  // values are padded with spaces; row decimals keep a trailing zero, as in 38.0.
  const char* const lines[] = {
      " 24 ", " 4 ", " 0 ", " 0 ", " 35.5 ", " 139.5 ", " 0 ", " 10 ", " 0 ", " 6 ",
      "0,7,26.4", "7,5,27.3", "12,6,23.3", "18,7,27.2", "25,5,26.9", "30,7,27.0", " 37 ",
      "15.6,-18.9", "14.6,-29.7", "34.3,-31.4", "34.7,-26.8", "37.4,-26.6", "38.0,-21.0",
      "15.6,-18.9", "16.5,-7.1", "15.8,-18.1", "36.5,-20.1", "37.7,-8.5", "16.5,-7.1",
      "12.7,28.2", "18.2,20.7", "35.3,19.9", "39.9,55.0", "15.6,57.3", "12.7,28.2",
      "-31.6,43.3", "-31.8,39.6", "-27.1,39.3", "-28.4,23.4", "-22.1,23.1", "-21.2,43.3",
      "-31.6,43.3", "-38.9,38.0", "-39.6,24.0", "-29.6,23.4", "-28.8,37.3", "-38.9,38.0",
      "-45.1,-22.2", "-26.7,-23.5", "-25.7,-11.3", "-15.6,-12.1", "-17.5,-36.9",
      "-46.2,-34.8", "-45.1,-22.2"};
  std::string text;
  // The last line gets its CR LF too.
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

TEST(SampleProject, IsWrittenByteForByte) {
  EXPECT_EQ(FormatProjectText(SampleProjectData()), SampleFileText());
}

TEST(SampleProject, ReadsBackToTheSameTables) {
  const auto read = ParseProjectText(SampleFileText(), MainZoom());
  // Stops the test here if parsing failed, before the empty result is dereferenced.
  ASSERT_TRUE(read.has_value());
  ExpectSameProject(*read, SampleProjectData());
  EXPECT_EQ(FormatProjectText(*read), SampleFileText());
}

}  // namespace
}  // namespace umbrane
