// The asset generator draws no picture whose text it cannot draw. Its Japanese faces may be
// installed yet fail to load (memory that runs out in the font library's open of a face's
// file): the font matcher then puts a face without Japanese in their place, and every
// Japanese character would come out as nothing or a box in a picture taken for done. A face
// may also load whole with its outlines damaged: its character map holds every character,
// and each is drawn as nothing. The run must end with exit 1 and one line instead, the
// pictures of the last good run as they were.

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/tests/generator_run.h"
#include "core/testing/child_process.h"
#include "core/testing/preload.h"
#include "core/testing/program_run.h"

namespace {

namespace fs = std::filesystem;
namespace testing = umbrane::testing;

bool NoSetUp() { return true; }

// The files of the family's faces, as the font configuration lists them (its fc-list comes
// with the fonts' package).
std::vector<std::string> FilesOfTheFamily(const char* family) {
  std::vector<std::string> files;
  const std::string command = std::string("fc-list -f '%{file}\\n' ") + family;
  std::FILE* const listed = popen(command.c_str(), "r");
  if (listed == nullptr) return files;
  char line[4096];
  while (std::fgets(line, sizeof line, listed) != nullptr) {
    std::string file(line);
    if (!file.empty() && file.back() == '\n') file.pop_back();
    if (!file.empty()) files.push_back(file);
  }
  pclose(listed);
  return files;
}

// The files of every face of the generator's families, parted by ':'.
std::string FilesOfTheJapaneseFaces() {
  std::string files;
  for (const char* family : {"IPAPGothic", "IPAGothic"}) {
    for (const std::string& file : FilesOfTheFamily(family)) {
      if (!files.empty()) files += ':';
      files += file;
    }
  }
  return files;
}

std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int byte = 0; byte < size; ++byte) value = value << 8 | static_cast<unsigned char>(bytes.at(at + byte));
  return value;
}

// The face's file with its outlines (its 'glyf' table) zeroed, the rest as it was: its
// character map, names and metrics whole. Empty when the file holds no such table.
std::string WithItsOutlinesZeroed(std::string face) {
  const std::uint32_t tables = BigEndianAt(face, 4, 2);
  for (std::uint32_t table = 0; table < tables; ++table) {
    const std::size_t record = 12 + 16 * static_cast<std::size_t>(table);
    if (face.compare(record, 4, "glyf") != 0) continue;
    const std::size_t offset = BigEndianAt(face, record + 8, 4);
    const std::size_t length = BigEndianAt(face, record + 12, 4);
    if (offset + length > face.size()) return {};
    std::fill_n(face.begin() + static_cast<std::ptrdiff_t>(offset), length, '\0');
    return face;
  }
  return {};
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  return static_cast<bool>(file.flush());
}

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = testing::ReadFile(entry.path());
  }
  return files;
}

using AssetGeneratorFonts = testing::AssetGeneratorTest;

// For the pictures and the main window's manual, each over the output of a good run: with
// the faces' files failing to open, the run ends with exit 1 and one line naming the face,
// and every earlier file is there byte for byte.
TEST_F(AssetGeneratorFonts, AFaceThatCannotBeLoadedEndsTheRunBeforeAPictureWithoutItsText) {
  const std::string fontFiles = FilesOfTheJapaneseFaces();
  ASSERT_FALSE(fontFiles.empty()) << "the font configuration lists no IPA Gothic face";
  const std::string preload = testing::PreloadWith(FAILING_FONT_OPEN_PRELOAD_PATH);
  const auto withTheFacesFailing = [&] {
    return setenv("LD_PRELOAD", preload.c_str(), 1) == 0 && setenv("UMBRANE_FAILING_FONT_FILES", fontFiles.c_str(), 1) == 0;
  };
  for (const char* command : {"pictures", "manual-main"}) {
    SCOPED_TRACE(command);
    const std::string folder = output_ + "/" + command;
    const std::optional<testing::ChildOutcome> good = Generate(NoSetUp, command, folder);
    ASSERT_TRUE(good.has_value()) << "the generator could not be started";
    ASSERT_EQ(good->exitCode, 0) << good->output;
    const std::map<std::string, std::string> earlier = FilesIn(folder);
    ASSERT_FALSE(earlier.empty());

    const std::optional<testing::ChildOutcome> failing = Generate(withTheFacesFailing, command, folder);
    ASSERT_TRUE(failing.has_value()) << "the generator could not be started with the preload";
    EXPECT_EQ(failing->exitCode, 1) << "pictures drawn without their Japanese were taken for done:\n" << failing->output;
    EXPECT_EQ(failing->output.rfind("umbrane_asset_generator: ", 0), 0u) << failing->output;
    EXPECT_EQ(failing->output.find('\n'), failing->output.size() - 1) << "not one line:\n" << failing->output;
    EXPECT_NE(failing->output.find("the font IPAPGothic cannot be loaded"), std::string::npos) << failing->output;
    const std::map<std::string, std::string> after = FilesIn(folder);
    EXPECT_EQ(after.size(), earlier.size()) << "a file was added or taken away";
    for (const auto& [name, bytes] : earlier) {
      const auto now = after.find(name);
      EXPECT_TRUE(now != after.end() && now->second == bytes) << name << " is no longer the earlier picture";
    }
  }
}

// With the proportional face's outlines damaged, and its map, names and metrics whole, the
// font configuration (one of the test's own, listing the damaged copy and a whole copy of
// the monospaced face) offers it as ever: the run ends with exit 1 and one line naming the
// face and a character it draws as nothing, and the pictures of the good run before are
// there byte for byte.
TEST_F(AssetGeneratorFonts, AFaceThatDrawsNoInkEndsTheRunBeforeAPictureWithoutItsText) {
  const std::vector<std::string> proportional = FilesOfTheFamily("IPAPGothic");
  const std::vector<std::string> monospaced = FilesOfTheFamily("IPAGothic");
  ASSERT_FALSE(proportional.empty() || monospaced.empty()) << "the font configuration lists no IPA Gothic face";
  const std::string fonts = folder_ + "/fonts";
  ASSERT_TRUE(fs::create_directory(fonts));
  const std::string damaged = WithItsOutlinesZeroed(testing::ReadFile(proportional.front()));
  ASSERT_FALSE(damaged.empty()) << proportional.front() << " holds no outlines to damage";
  ASSERT_TRUE(WriteFile(fonts + "/damaged-proportional.ttf", damaged));
  ASSERT_TRUE(WriteFile(fonts + "/monospaced.ttf", testing::ReadFile(monospaced.front())));
  const std::string configuration = folder_ + "/fonts.conf";
  ASSERT_TRUE(WriteFile(configuration, "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" + fonts +
                                           "</dir>\n  <cachedir>" + folder_ + "/font-cache</cachedir>\n</fontconfig>\n"));

  const std::string folder = output_ + "/pictures";
  const std::optional<testing::ChildOutcome> good = Generate(NoSetUp, "pictures", folder);
  ASSERT_TRUE(good.has_value()) << "the generator could not be started";
  ASSERT_EQ(good->exitCode, 0) << good->output;
  const std::map<std::string, std::string> earlier = FilesIn(folder);
  ASSERT_FALSE(earlier.empty());

  const auto withTheDamagedFace = [&] { return setenv("FONTCONFIG_FILE", configuration.c_str(), 1) == 0; };
  const std::optional<testing::ChildOutcome> damagedRun = Generate(withTheDamagedFace, "pictures", folder);
  ASSERT_TRUE(damagedRun.has_value()) << "the generator could not be started with the damaged face";
  EXPECT_EQ(damagedRun->exitCode, 1) << "pictures drawn without their text were taken for done:\n" << damagedRun->output;
  EXPECT_EQ(damagedRun->output,
            "umbrane_asset_generator: the font IPAPGothic draws nothing for 日 (U+65E5); its file may be damaged\n");
  const std::map<std::string, std::string> after = FilesIn(folder);
  EXPECT_EQ(after.size(), earlier.size()) << "a file was added or taken away";
  for (const auto& [name, bytes] : earlier) {
    const auto now = after.find(name);
    EXPECT_TRUE(now != after.end() && now->second == bytes) << name << " is no longer the earlier picture";
  }
}

}  // namespace
