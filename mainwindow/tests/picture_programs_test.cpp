// The developer programs that save pictures save each one whole or not at all, and the first
// that cannot be saved ends the program with exit 1 and one line naming the file with the
// system's reason: under the shell's file-size limit, the picture of an earlier run stays
// byte for byte with nothing beside it, where a cut picture over it, a "saved" for it, or
// libpng's own lines would say otherwise; an output folder that cannot be made (a file
// stands in its path) is said in the same one line, with the system's reason for the folder.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "commandline/testing/usual_manners_checks.h"
#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/program_run.h"
#include "core/testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
namespace testing = umbrane::testing;

// Far below any screenshot's size, far above what the programs print.
constexpr rlim_t kLimit = 8192;

struct PictureProgram {
  const char* name;
  const char* path;
  const char* firstPicture;
  bool takesPictureNames;  // given the pictures' own paths, not a folder
};

const PictureProgram kPrograms[] = {
    {"umbrane_desktop_screenshots", DESKTOP_SCREENSHOTS, "01-height-dialog-after-plan-click.png", false},
    {"umbrane_demo_sequence_screenshots", DEMO_SEQUENCE_SCREENSHOTS, "01-main-window.png", false},
    {"umbrane_plan_editing_screenshots", PLAN_EDITING_SCREENSHOTS, "1-rectangle-dragging.png", false},
    {"umbrane_window_screenshots", WINDOW_SCREENSHOTS, "before.png", true},
    {"umbrane_line_editor_screenshots", LINE_EDITOR_SCREENSHOTS, "editor_empty.png", false},
    {"umbrane_demo_window_screenshots", DEMO_WINDOW_SCREENSHOTS, "demo1_00_start_panel.png", false},
};

// The lines the program began with its own name: its own failures, as against what Qt or
// the window layer said on the way (a platform without a window system, no date picker).
std::vector<std::string> LinesOfItsOwn(const std::string& said, const std::string& program) {
  std::vector<std::string> lines;
  std::istringstream text(said);
  for (std::string line; std::getline(text, line);) {
    if (line.rfind(program + ":", 0) == 0) lines.push_back(line);
  }
  return lines;
}

class PicturePrograms : public testing::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    home_ = folder_ + "/home";
    ASSERT_EQ(mkdir(home_.c_str(), 0700), 0);
  }

  // Runs the program on the display-less platform with its pictures in `folder`, in a child
  // set up by `setUp`, from the scratch folder and with the user's folders there, or all
  // but the runtime folder, which is then unset, as under sudo or cron; the outcome's
  // output is what it said on standard error. Its standard output goes to a file.
  std::optional<testing::ChildOutcome> Run(const PictureProgram& program, const std::string& folder,
                                           const std::function<bool()>& setUp, bool withARuntimeFolder = true) {
    const std::string said = folder_ + "/printed.txt";
    return testing::RunInChild(setUp, [&] {
      for (const char* variable : {"HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
        setenv(variable, home_.c_str(), 1);
      }
      if (!withARuntimeFolder) unsetenv("XDG_RUNTIME_DIR");
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      unsetenv("LANGUAGE");
      const int printed = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (chdir(folder_.c_str()) != 0 || printed < 0 || dup2(STDOUT_FILENO, STDERR_FILENO) < 0 ||
          dup2(printed, STDOUT_FILENO) < 0) {
        return 125;
      }
      testing::EndAfterTheHangGuard();
      const std::string before = folder + "/before.png";
      const std::string after = folder + "/after.png";
      if (program.takesPictureNames) {
        execl(program.path, program.path, before.c_str(), after.c_str(), static_cast<char*>(nullptr));
      } else {
        execl(program.path, program.path, folder.c_str(), static_cast<char*>(nullptr));
      }
      return 127;
    });
  }

  std::string home_;
};

TEST_F(PicturePrograms, UnderTheShellsFileSizeLimitTheEarlierPictureStaysAndOneLineSaysWhy) {
  for (const PictureProgram& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const std::string folder = folder_ + "/" + program.name;
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::string earlier(20000, 'e');
    const std::string picture = folder + "/" + program.firstPicture;
    {
      std::ofstream file(picture, std::ios::binary);
      file << earlier;
      ASSERT_TRUE(file.flush());
    }
    const std::optional<testing::ChildOutcome> run = Run(program, folder, testing::ShellFileSizeLimit(kLimit));
    ASSERT_TRUE(run.has_value()) << "the program could not be started";
    EXPECT_EQ(run->exitCode, 1) << "-1: ended by the limit's signal or the hang guard's alarm\n" << run->output;
    EXPECT_EQ(LinesOfItsOwn(run->output, program.name),
              std::vector<std::string>{std::string(program.name) + ": cannot write " + picture + " (" +
                                       std::strerror(EFBIG) + ")"})
        << run->output;
    EXPECT_EQ(run->output.find("libpng"), std::string::npos) << run->output;
    EXPECT_TRUE(testing::ReadFile(picture) == earlier) << "the earlier picture was replaced";
    EXPECT_EQ(testing::EntriesOf(folder), std::vector<std::string>{program.firstPicture}) << "a file was left beside it";
  }
}

// An output folder that cannot be made is said with the system's reason for the folder; a
// program given its pictures' own paths says it of the first picture. Run as under sudo or
// cron, with no runtime folder: nothing of Qt's about it comes before the line, and no
// runtime folder is left in the temporary folder (here the home).
TEST_F(PicturePrograms, AnOutputFolderThatCannotBeMadeIsSaidInOneLineWithoutARuntimeFolder) {
  {
    std::ofstream plain(folder_ + "/plain");
    plain << "a file, not a folder";
    ASSERT_TRUE(plain.flush());
  }
  const std::string folder = folder_ + "/plain/pictures";
  for (const PictureProgram& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const std::optional<testing::ChildOutcome> run = Run(program, folder, [] { return true; }, false);
    ASSERT_TRUE(run.has_value()) << "the program could not be started";
    EXPECT_EQ(run->exitCode, 1) << run->output;
    const std::string line = program.takesPictureNames
                                 ? "cannot write " + folder + "/" + program.firstPicture + " (" + std::strerror(ENOTDIR) + ")"
                                 : "cannot create " + folder + " (" + std::strerror(ENOTDIR) + ")";
    EXPECT_EQ(LinesOfItsOwn(run->output, program.name), std::vector<std::string>{std::string(program.name) + ": " + line})
        << run->output;
    EXPECT_EQ(run->output.find("QStandardPaths"), std::string::npos) << run->output;
    for (const std::string& entry : testing::EntriesOf(home_)) {
      EXPECT_EQ(entry.find("runtime"), std::string::npos) << entry << " was left in the temporary folder";
    }
  }
}

// `--help` and `-h` give the usage and make nothing, with no display to start on (asked for
// before the window system, they never meet it); an unknown option is refused with the usage,
// never taken for the folder's name, and so is a number of arguments the usage does not allow.
TEST_F(PicturePrograms, AnswerHelpAndRefuseWhatTheirUsageDoesNotAllow) {
  using Cases = std::vector<std::vector<std::string>>;
  const struct {
    const char* name;
    const char* path;
    const char* usage;
    Cases wrongNumbers;
  } programs[] = {
      {"umbrane_desktop_screenshots", DESKTOP_SCREENSHOTS, "umbrane_desktop_screenshots FOLDER", {{}, {"a", "b"}}},
      {"umbrane_demo_sequence_screenshots", DEMO_SEQUENCE_SCREENSHOTS, "umbrane_demo_sequence_screenshots FOLDER [1|2]",
       {{}, {"a", "1", "b"}}},
      {"umbrane_plan_editing_screenshots", PLAN_EDITING_SCREENSHOTS, "umbrane_plan_editing_screenshots [FOLDER]",
       {{"a", "b"}}},
      {"umbrane_window_screenshots", WINDOW_SCREENSHOTS, "umbrane_window_screenshots BEFORE.png AFTER.png [SPLASH.png]",
       {{}, {"a.png"}, {"a.png", "b.png", "c.png", "d.png"}}},
      {"umbrane_line_editor_screenshots", LINE_EDITOR_SCREENSHOTS, "umbrane_line_editor_screenshots FOLDER",
       {{}, {"a", "b"}}},
      {"umbrane_demo_window_screenshots", DEMO_WINDOW_SCREENSHOTS, "umbrane_demo_window_screenshots FOLDER",
       {{}, {"a", "b"}}},
  };
  for (const auto& program : programs) {
    SCOPED_TRACE(program.name);
    const std::string usage = std::string("usage: ") + program.usage + "\n";
    std::vector<testing::CommandLineCase> more;
    // The demo is the first or the second; any other would be played as the first.
    if (std::string(program.name) == "umbrane_demo_sequence_screenshots") {
      for (const char* demo : {"3", "0", "two", "11"}) more.push_back({demo, {"a", demo}, 2, "", usage});
    }
    testing::ExpectTheUsualManners(program.path, program.name, usage, program.wrongNumbers, more,
                                   folder_ + "/" + program.name);
  }
}

}  // namespace
