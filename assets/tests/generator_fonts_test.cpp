// The asset generator draws no picture whose text it cannot draw. Its Japanese faces may be
// installed yet fail to load (memory that runs out in the font library's open of a face's
// file): the font matcher then puts a face without Japanese in their place, and every
// Japanese character would come out as nothing or a box in a picture taken for done. The run
// must end with exit 1 and one line instead, the pictures of the last good run as they were.

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <cstdio>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "assets/tests/generator_run.h"
#include "core/testing/child_process.h"
#include "core/testing/preload.h"
#include "core/testing/program_run.h"

namespace {

namespace fs = std::filesystem;
namespace testing = umbrane::testing;

bool NoSetUp() { return true; }

// The files of every face of the generator's families, as the font configuration lists
// them (its fc-list comes with the fonts' package), parted by ':'.
std::string FilesOfTheJapaneseFaces() {
  std::string files;
  for (const char* family : {"IPAPGothic", "IPAGothic"}) {
    const std::string command = std::string("fc-list -f '%{file}\\n' ") + family;
    std::FILE* const listed = popen(command.c_str(), "r");
    if (listed == nullptr) continue;
    char line[4096];
    while (std::fgets(line, sizeof line, listed) != nullptr) {
      std::string file(line);
      if (!file.empty() && file.back() == '\n') file.pop_back();
      if (file.empty()) continue;
      if (!files.empty()) files += ':';
      files += file;
    }
    pclose(listed);
  }
  return files;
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

}  // namespace
