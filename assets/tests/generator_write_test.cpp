// The asset generator saves each picture whole or not at all. A build step that cannot
// finish its writes (a full disk, a file-size limit) must fail and leave the pictures of the
// last good build as they were: a cut picture with a fresh time stamp would be taken for
// done by the next build and embedded in the program.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/testing/child_process.h"
#include "core/testing/program_run.h"
#include "core/testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
namespace testing = umbrane::testing;

// Smaller than any picture the generator draws, so its first write already goes past it.
constexpr rlim_t kLimit = 256;

// "umbrane_asset_generator pictures FOLDER" run in a child set up by `setUp` (the cheapest
// of its commands, well under a second); the outcome's output holds both of its streams.
std::optional<testing::ChildOutcome> DrawPictures(const std::function<bool()>& setUp, const std::string& folder) {
  return testing::RunInChild(setUp, [&folder] {
    dup2(STDOUT_FILENO, STDERR_FILENO);
    execl(UMBRANE_ASSET_GENERATOR, UMBRANE_ASSET_GENERATOR, "pictures", folder.c_str(), static_cast<char*>(nullptr));
    return 127;
  });
}

// Each file's bytes by its name.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = testing::ReadFile(entry.path());
  }
  return files;
}

std::vector<std::string> NamesOf(const std::map<std::string, std::string>& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  return names;
}

using AssetGenerator = testing::ScratchFolderTest;

// Run again over a good earlier output where no file may grow past a size smaller than its
// pictures, the generator fails on its first picture and says so; every earlier picture is
// still there byte for byte and no temporary file is left beside them.
TEST_F(AssetGenerator, AWriteCutShortLeavesTheEarlierPicturesWhole) {
  const std::string pictures = folder_ + "/pictures";
  const std::optional<testing::ChildOutcome> good = DrawPictures([] { return true; }, pictures);
  ASSERT_TRUE(good.has_value()) << "the generator could not be started";
  ASSERT_EQ(good->exitCode, 0) << good->output;
  const std::map<std::string, std::string> earlier = FilesIn(pictures);
  ASSERT_FALSE(earlier.empty());
  for (const auto& [name, bytes] : earlier) {
    ASSERT_GT(bytes.size(), kLimit) << name << " fits under the limit, which then holds back none of its writes";
  }

  const std::optional<testing::ChildOutcome> limited = DrawPictures(testing::FileSizeLimit(kLimit), pictures);
  ASSERT_TRUE(limited.has_value()) << "the generator could not be started under a file-size limit";
  EXPECT_EQ(limited->exitCode, 1) << limited->output;
  EXPECT_NE(limited->output.find("umbrane_asset_generator: cannot write "), std::string::npos) << limited->output;

  const std::map<std::string, std::string> after = FilesIn(pictures);
  EXPECT_EQ(NamesOf(after), NamesOf(earlier));
  for (const auto& [name, bytes] : earlier) {
    const auto now = after.find(name);
    EXPECT_TRUE(now != after.end() && now->second == bytes) << name << " is no longer the earlier picture";
  }
}

}  // namespace
