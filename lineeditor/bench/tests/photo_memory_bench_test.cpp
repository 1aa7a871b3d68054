// The photo memory bench run as a developer runs it (on the display-less platform): a
// picture the editor opens is measured; one it does not open ends the bench with exit 1 and
// one line naming the file and why, never a measure of nothing.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <filesystem>
#include <fstream>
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

namespace testing = umbrane::testing;

constexpr char kBench[] = "umbrane_photo_memory_bench";

class PhotoMemoryBench : public testing::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    home_ = folder_ + "/home";
    ASSERT_EQ(mkdir(home_.c_str(), 0700), 0);
  }

  struct Run {
    int exitCode = -1;
    std::string out;
    std::vector<std::string> linesOfItsOwn;  // what it said on standard error under its own name
  };

  // The bench on `picture`, from the scratch folder, with the user's folders in its home.
  Run Measure(const std::string& picture) {
    const std::string out = folder_ + "/out.txt";
    const std::optional<testing::ChildOutcome> child = testing::RunInChild([] { return true; }, [&] {
      for (const char* variable : {"HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                   "TMPDIR"}) {
        setenv(variable, home_.c_str(), 1);
      }
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (outFile < 0 || chdir(folder_.c_str()) != 0 || dup2(STDOUT_FILENO, STDERR_FILENO) < 0 ||
          dup2(outFile, STDOUT_FILENO) < 0) {
        return 125;
      }
      testing::EndAfterTheHangGuard();
      execl(PHOTO_MEMORY_BENCH, PHOTO_MEMORY_BENCH, picture.c_str(), static_cast<char*>(nullptr));
      return 127;
    });
    Run run;
    if (!child) return run;
    run.exitCode = child->exitCode;
    run.out = testing::ReadFile(out);
    std::istringstream said(child->output);
    for (std::string line; std::getline(said, line);) {
      if (line.rfind(std::string(kBench) + ":", 0) == 0) run.linesOfItsOwn.push_back(line);
    }
    return run;
  }

  std::string home_;
};

TEST_F(PhotoMemoryBench, APictureTheEditorDoesNotOpenEndsItInOneLineNamingTheFile) {
  const std::string png = folder_ + "/photo.png";
  ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(QString::fromStdString(png), "PNG"));
  const std::string lineData = folder_ + "/lines.dat";
  std::ofstream(lineData) << "0\r\n657,785,-13,1\r\n";
  std::filesystem::create_directory(folder_ + "/folder");
  std::filesystem::create_directory(folder_ + "/folder.jpg");
  const std::string notOpened = " it opens only files named *.jpg or *.bmp";
  const std::string notRead = " ファイルを読み込めませんでした。";
  const struct {
    const char* what;
    std::string picture;
    std::string reason;
  } cases[] = {
      {"a folder", folder_ + "/folder", notOpened},
      {"a PNG", png, notOpened},
      {"a line-data file", lineData, notOpened},
      {"a folder named as a JPEG", folder_ + "/folder.jpg", notRead},
      {"a missing JPEG", folder_ + "/missing.jpg", notRead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Run run = Measure(c.picture);
    EXPECT_EQ(run.exitCode, 1);
    const std::string line = std::string(kBench) + ": the editor did not open " + c.picture + ":" + c.reason;
    EXPECT_EQ(run.linesOfItsOwn, std::vector<std::string>{line});
    EXPECT_EQ(run.out, "") << "a measure of nothing was reported";
  }
}

TEST_F(PhotoMemoryBench, APictureTheEditorOpensIsMeasured) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(QColor(150, 170, 200));
  const std::string jpeg = folder_ + "/photo.jpg";
  ASSERT_TRUE(picture.save(QString::fromStdString(jpeg), "JPEG"));
  const Run run = Measure(jpeg);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.linesOfItsOwn, std::vector<std::string>{});
  EXPECT_EQ(run.out.rfind("picture 40 x 30 ", 0), 0u) << run.out;
}

// `--help` and `-h` give the usage and make nothing, with no display; an unknown option or
// more than one picture is refused with it.
TEST_F(PhotoMemoryBench, AnswersHelpAndRefusesWhatItsUsageDoesNotAllow) {
  testing::ExpectTheUsualManners(PHOTO_MEMORY_BENCH, kBench, "usage: umbrane_photo_memory_bench [PICTURE]\n",
                                 {{"a.jpg", "b.jpg"}}, {}, folder_ + "/manners");
}

}  // namespace
