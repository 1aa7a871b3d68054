// The asset generator saves each picture whole or not at all. A build step that cannot
// finish its writes (a full disk, a file-size limit) must fail and leave the pictures of the
// last good build as they were: a cut picture with a fresh time stamp would be taken for
// done by the next build and embedded in the program. What it says is one line, with any
// folder spelled as every message spells a file name, and the folder it writes in is the one
// the user named, byte for byte.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/tests/generator_run.h"
#include "commandline/testing/usual_manners_checks.h"
#include "core/testing/child_process.h"
#include "core/testing/program_run.h"
#include "core/testing/scratch_folder.h"
#include "safefile/tests/another_user.h"

namespace {

namespace fs = std::filesystem;
namespace testing = umbrane::testing;

// Smaller than any picture the generator draws, so its first write already goes past it.
constexpr rlim_t kLimit = 256;

bool NoSetUp() { return true; }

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

// A file where a test needs a name that is no folder.
bool PutAFileAt(const std::string& path) {
  std::ofstream plain(path);
  plain << "a file, not a folder";
  return static_cast<bool>(plain.flush());
}

using AssetGenerator = testing::AssetGeneratorTest;

// Run again over a good earlier output where no file may grow past a size smaller than its
// pictures, the generator fails on its first picture and says so; every earlier picture is
// still there byte for byte and no temporary file is left beside them.
TEST_F(AssetGenerator, AWriteCutShortLeavesTheEarlierPicturesWhole) {
  const std::optional<testing::ChildOutcome> good = Generate(NoSetUp, "pictures", output_);
  ASSERT_TRUE(good.has_value()) << "the generator could not be started";
  ASSERT_EQ(good->exitCode, 0) << good->output;
  const std::map<std::string, std::string> earlier = FilesIn(output_);
  ASSERT_FALSE(earlier.empty());
  for (const auto& [name, bytes] : earlier) {
    ASSERT_GT(bytes.size(), kLimit) << name << " fits under the limit, which then holds back none of its writes";
  }

  const std::optional<testing::ChildOutcome> limited = Generate(testing::FileSizeLimit(kLimit), "pictures", output_);
  ASSERT_TRUE(limited.has_value()) << "the generator could not be started under a file-size limit";
  EXPECT_EQ(limited->exitCode, 1) << limited->output;
  EXPECT_NE(limited->output.find("umbrane_asset_generator: cannot write "), std::string::npos) << limited->output;

  const std::map<std::string, std::string> after = FilesIn(output_);
  EXPECT_EQ(NamesOf(after), NamesOf(earlier));
  for (const auto& [name, bytes] : earlier) {
    const auto now = after.find(name);
    EXPECT_TRUE(now != after.end() && now->second == bytes) << name << " is no longer the earlier picture";
  }
}

// Under the limit as the shell leaves it, each command ends with exit 1 and one line naming
// the file and the system's reason, and leaves no file at all: no cut picture, no temporary
// one. The generator is not ended by the signal, a failed save is never taken for done, and
// the manual's pages after the first are not tried one by one, each with a line of its own.
// A folder named with a line break and a message marker is spelled as every message spells
// a file name: one line, naming exactly the bytes given.
TEST_F(AssetGenerator, UnderTheShellsFileSizeLimitACommandFailsWithOneLineAndNoFile) {
  const struct {
    const char* command;
    std::string folderName;
    std::string folderInTheLine;
    const char* firstFile;
  } cases[] = {
      {"pointers", "pointers", "pointers", "Magnify.cur"},
      {"pictures", "pictures", "pictures", "splash.png"},
      {"manual-main", "manual-main", "manual-main", "Manual20.jpg"},
      {"pictures", "new\nline %1", "new\\nline %1", "splash.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + std::string(" in ") + c.folderName);
    const std::string folder = output_ + "/" + c.folderName;
    const std::optional<testing::ChildOutcome> limited = Generate(testing::ShellFileSizeLimit(kLimit), c.command, folder);
    ASSERT_TRUE(limited.has_value()) << "the generator could not be started under a file-size limit";
    EXPECT_EQ(limited->exitCode, 1) << "ended by the limit's signal, or took the failed save for done: "
                                    << limited->output;
    EXPECT_EQ(limited->output, "umbrane_asset_generator: cannot write " + output_ + "/" + c.folderInTheLine + "/" +
                                   c.firstFile + " (" + std::strerror(EFBIG) + ")\n");
    EXPECT_EQ(testing::EntriesOf(folder), std::vector<std::string>{});
  }
}

// An output folder whose name is not UTF-8 is refused before anything is made, instead of
// a folder named with replacement marks; one that cannot be made is named with its newline
// and escape sequence spelled out, so the message stays one line and prints nothing to the
// terminal, and says why. Both messages name exactly the bytes given.
TEST_F(AssetGenerator, AnOutputFolderIsTheOneNamedOrRefusedInOneLine) {
  ASSERT_TRUE(PutAFileAt(output_ + "/plain"));
  const struct {
    const char* what;
    std::string folder;
    int exitCode;
    std::string line;
  } cases[] = {
      {"not UTF-8", output_ + "/caf\xE9", 2,
       "umbrane_asset_generator: the output folder " + output_ + "/caf\\xE9 is not UTF-8 text; give a folder whose name is\n"},
      {"a newline and an escape under a file", output_ + "/plain/new\nline\x1B[2J", 1,
       "umbrane_asset_generator: cannot create " + output_ + "/plain/new\\nline\\x1B[2J (" + std::strerror(ENOTDIR) + ")\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<testing::ChildOutcome> run = Generate(NoSetUp, "pointers", c.folder);
    ASSERT_TRUE(run.has_value()) << "the generator could not be started";
    EXPECT_EQ(run->exitCode, c.exitCode) << run->output;
    EXPECT_EQ(run->output, c.line);
    EXPECT_EQ(testing::EntriesOf(output_), std::vector<std::string>{"plain"}) << "a folder the user never named was made";
  }
}

// Where the user's session gave no runtime folder (sudo, cron, a build machine), Qt's start
// asks for one: the generator says nothing before its own line, or nothing at all when it
// succeeds, and leaves no runtime folder in the temporary folder (here the home). A
// temporary folder that can take no folder (a file in its place, as one full or not
// writable) keeps none from being drawn: drawing needs no runtime folder, and Qt's
// complaint that it has none is not said.
TEST_F(AssetGenerator, WithoutARuntimeFolderOnlyItsOwnLineIsSaidAndNoFolderIsLeft) {
  ASSERT_TRUE(PutAFileAt(output_ + "/plain"));
  ASSERT_TRUE(PutAFileAt(home_ + "/not-a-folder"));
  const struct {
    const char* what;
    std::string folder;
    std::string temporaryFolder;
    int exitCode;
    std::string output;
  } cases[] = {
      {"a folder that cannot be made", output_ + "/plain/pointers", {}, 1,
       "umbrane_asset_generator: cannot create " + output_ + "/plain/pointers (" + std::strerror(ENOTDIR) + ")\n"},
      {"a run that succeeds", output_ + "/pointers", {}, 0, ""},
      {"a temporary folder that takes no folder", output_ + "/pointers-without", home_ + "/not-a-folder", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<testing::ChildOutcome> run = Generate(NoSetUp, "pointers", c.folder, false, c.temporaryFolder);
    ASSERT_TRUE(run.has_value()) << "the generator could not be started";
    EXPECT_EQ(run->exitCode, c.exitCode) << run->output;
    EXPECT_EQ(run->output, c.output);
    if (c.exitCode == 0) {
      EXPECT_FALSE(testing::EntriesOf(c.folder).empty()) << "nothing was drawn";
    }
    for (const std::string& entry : testing::EntriesOf(home_)) {
      EXPECT_EQ(entry.find("runtime"), std::string::npos) << entry << " was left in the temporary folder";
    }
  }
}

// `--help` and `-h` give the usage and make nothing; an unknown option or a number of
// arguments the usage does not allow is refused with it, and so is an unknown command, with
// exit 2 as a missing one, its folder not made.
TEST_F(AssetGenerator, AnswersHelpAndRefusesWhatItsUsageDoesNotAllow) {
  const std::string usage = "usage: umbrane_asset_generator pictures|pointers|manual-main|manual-editor FOLDER\n";
  testing::ExpectTheUsualManners(
      UMBRANE_ASSET_GENERATOR, "umbrane_asset_generator", usage, {{}, {"pictures"}, {"pictures", "a", "b"}},
      {{"an unknown command", {"no-such-command", "named"}, 2, "",
        "umbrane_asset_generator: unknown command no-such-command\n" + usage}},
      folder_ + "/manners");
}

// Root's output folder with a link on the way: another user's link is refused before
// anything is made, so no folder appears where it leads, with one line and exit 1; root's
// own link is followed, as the save follows it.
TEST_F(AssetGenerator, AnotherUsersLinkOnTheWayToTheOutputFolderIsRefusedBeforeAnythingIsMade) {
  if (geteuid() != 0) GTEST_SKIP() << "only root makes a link another user's, and only root's walk refuses it";
  const std::string rootOnly = folder_ + "/root-only";
  ASSERT_EQ(mkdir(rootOnly.c_str(), 0700), 0) << std::strerror(errno);
  const std::string users = folder_ + "/user";
  ASSERT_EQ(mkdir(users.c_str(), 0755), 0) << std::strerror(errno);
  const struct {
    const char* what;
    uid_t linksOwner;
    int exitCode;
    std::string output;
    std::vector<std::string> madeWhereItLeads;
  } cases[] = {
      {"another user's link", testing::kStranger, 1,
       "umbrane_asset_generator: cannot create " + users + "/build-0/gen/ico (the symbolic link " + users +
           "/build-0 is another user's and is not followed)\n",
       {}},
      {"root's own link", 0, 0, "", {"gen"}},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string link = users + "/build-" + std::to_string(row++);
    ASSERT_EQ(symlink(rootOnly.c_str(), link.c_str()), 0) << std::strerror(errno);
    ASSERT_EQ(lchown(link.c_str(), c.linksOwner, static_cast<gid_t>(-1)), 0) << std::strerror(errno);
    const std::optional<testing::ChildOutcome> run = Generate(NoSetUp, "pointers", link + "/gen/ico");
    ASSERT_TRUE(run.has_value()) << "the generator could not be started";
    EXPECT_EQ(run->exitCode, c.exitCode) << run->output;
    EXPECT_EQ(run->output, c.output);
    EXPECT_EQ(testing::EntriesOf(rootOnly), c.madeWhereItLeads);
  }
}

}  // namespace
