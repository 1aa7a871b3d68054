// Runs autotrace-scenario as a user would and checks what it writes.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QString>
#include <nlohmann/json.hpp>

#include "commandline/standard_output.h"
#include "commandline/testing/usual_manners_checks.h"
#include "core/testing/child_process.h"
#include "core/testing/hang_guard.h"
#include "core/testing/preload.h"
#include "core/testing/program_run.h"
#include "core/testing/sanitized_build.h"
#include "core/testing/scratch_folder.h"
#include "core/testing/scratch_node.h"
#include "core/testing/skipped_case.h"
#include "core/testing/smallest_address_space.h"
#include "core/testing/unwritten_pipe.h"

namespace {

using nlohmann::json;

using Outcome = umbrane::testing::ProgramOutcome;

std::filesystem::path ScratchDir() { return umbrane::testing::ScratchDirectory("autotrace_scenario"); }

// The pictures a test process wrote go with it: runs leave nothing in the temporary folder.
class ScratchDirRemoval : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchDir(), ignored);
  }
};
[[maybe_unused]] const ::testing::Environment* const kScratchDirRemoval =
    ::testing::AddGlobalTestEnvironment(new ScratchDirRemoval);

// The runner's run on `arguments`, with the environment's further `assignments` (shell words).
Outcome RunRunner(const std::string& arguments, const std::string& assignments = "") {
  if (assignments.empty()) return umbrane::testing::RunProgram(AUTOTRACE_SCENARIO_PROGRAM, arguments);
  return umbrane::testing::RunProgram(
      "env", assignments + " " + umbrane::testing::ShellWord(AUTOTRACE_SCENARIO_PROGRAM) + " " + arguments);
}

// The box scene of box_scene.png as grey levels.
int SceneGrey(int column, int row) {
  if (column >= 90 && column <= 210 && row >= 60 && row <= 120) return 210;
  if (column >= 93 && column <= 207 && row >= 121 && row <= 150) return 165;
  return 80;
}

// A picture of grey(column, row) as a PGM file; its path as one shell word.
std::string WriteGreyPgm(const std::string& name, int width, int height, const std::function<int(int, int)>& grey,
                         bool plain = false) {
  const std::filesystem::path path = ScratchDir() / name;
  std::ofstream file(path, std::ios::binary);
  file << (plain ? "P2\n" : "P5\n") << "# the scene\n" << width << ' ' << height << "\n# grey levels\n255\n";
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      if (plain) file << grey(column, row) << (column == width - 1 ? '\n' : ' ');
      else file.put(static_cast<char>(grey(column, row)));
    }
  }
  return umbrane::testing::ShellWord(path.string());
}

std::string WritePgm(const std::string& name, bool plain) { return WriteGreyPgm(name, 300, 240, SceneGrey, plain); }

std::string WriteFile(const std::string& name, const std::string& content) {
  const std::filesystem::path path = ScratchDir() / name;
  std::ofstream(path, std::ios::binary) << content;
  return umbrane::testing::ShellWord(path.string());
}

// A test picture's path as one shell word.
std::string Picture(const std::string& name) {
  return umbrane::testing::ShellWord(std::string(AUTOTRACE_SCENARIO_PICTURES) + "/" + name);
}

const std::string kPng = Picture("box_scene.png");

TEST(AutotraceScenario, ExtractsTheBoxFromAPgmAndReportsEveryField) {
  const Outcome outcome = RunRunner(WritePgm("box.pgm", false) + " 0 30");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const json document = json::parse(outcome.out);
  EXPECT_EQ(document.at("image"), (json{{"width", 300}, {"height", 240}}));
  EXPECT_EQ(document.at("peak_grey"), 210);
  ASSERT_EQ(document.at("picks").size(), 1u);
  const json& pick = document.at("picks")[0];
  EXPECT_EQ(pick.at("click"), json::array({0, 30}));
  EXPECT_EQ(pick.at("window_offset"), json::array({250, 165}));
  EXPECT_EQ(pick.at("click_grey"), 210);
  EXPECT_EQ(pick.at("result"), "extracted");
  EXPECT_EQ(pick.at("roof_grey"), 210);
  const json& roof = pick.at("roof");
  ASSERT_GE(roof.size(), 5u);
  EXPECT_EQ(roof.front(), roof.back());
  EXPECT_FALSE(pick.at("corners").empty());
  EXPECT_EQ(pick.at("wall_grey"), 165);
  EXPECT_TRUE(pick.at("wall_seed").is_array());
  ASSERT_TRUE(pick.at("wall").is_object());
  EXPECT_NEAR(pick.at("wall").at("foot")[1].get<double>(), -30, 2.0);
  EXPECT_TRUE(pick.at("height").is_null());
  EXPECT_EQ(pick.at("height_text"), "");
}

TEST(AutotraceScenario, PlainPgmPngAndPixelClicksGiveTheSameDocument) {
  const Outcome binary = RunRunner(WritePgm("box.pgm", false) + " 0 30");
  const Outcome plain = RunRunner(WritePgm("box_plain.pgm", true) + " 0 30");
  const Outcome png = RunRunner(kPng + " 0 30");
  const Outcome pixel = RunRunner("--pixel " + kPng + " 150 90");
  ASSERT_EQ(binary.exitCode, 0) << binary.err;
  EXPECT_EQ(plain.out, binary.out) << plain.err;
  EXPECT_EQ(png.out, binary.out) << png.err;
  EXPECT_EQ(pixel.out, binary.out) << pixel.err;
  // Alpha is ignored: a roof marked fully transparent, by its grey level's transparency
  // entry or by an alpha channel, reads as its own grey.
  for (const char* name : {"box_scene_grey_clear_roof.png", "box_scene_rgba_clear_roof.png"}) {
    const Outcome clear = RunRunner(Picture(name) + " 0 30");
    EXPECT_EQ(clear.out, binary.out) << name << clear.err;
  }
}

TEST(AutotraceScenario, LaterClicksSeeTheRoofsOfEarlierOnes) {
  // Inside the first roof, then on the ground, then off the picture.
  const Outcome outcome = RunRunner(kPng + " 0 30 10.5 20 0 -100 -149 119");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const json document = json::parse(outcome.out);
  const json& picks = document.at("picks");
  ASSERT_EQ(picks.size(), 4u);
  EXPECT_EQ(picks[0].at("result"), "extracted");
  EXPECT_EQ(picks[1].at("result"), "inside_stored_roof");
  EXPECT_EQ(picks[1].at("window_offset"), json::array({239.5, 175}));
  EXPECT_EQ(picks[1].at("click_grey"), 210);
  EXPECT_TRUE(picks[1].at("roof_grey").is_null());
  EXPECT_EQ(picks[1].at("roof"), json::array());
  EXPECT_TRUE(picks[1].at("wall").is_null());
  EXPECT_EQ(picks[2].at("result"), "grey_mismatch");
  EXPECT_EQ(picks[2].at("click_grey"), 80);
  EXPECT_EQ(picks[3].at("result"), "grey_mismatch");
}

TEST(AutotraceScenario, StoredPointsAreWrittenInTheShortestDecimalOfTheirFloat) {
  // A click at x = 10.3 moves the window by a fraction: the stored corners are floats such
  // as -59.7f, written as "-59.7" rather than as their 17-digit double.
  const Outcome outcome = RunRunner(kPng + " 10.3 30");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("\"roof\":[[-59.7,1],[-59.7,57],[60.3,60],[60.3,2],[-59.7,1]]"), std::string::npos)
      << outcome.out;
}

TEST(AutotraceScenario, BadArgumentsAndPicturesExitWithTwoAndOneLine) {
  const std::string pgm = WritePgm("box.pgm", false);
  std::ifstream pngFile(std::string(AUTOTRACE_SCENARIO_PICTURES) + "/box_scene.png", std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(pngFile)), std::istreambuf_iterator<char>());
  const std::string cases[] = {
      "",                                                // nothing at all
      pgm,                                               // no click
      pgm + " 1",                                        // half a click
      pgm + " 1 nan",                                    // not finite
      pgm + " 1 2x",                                     // not a number
      "--view-width 0 " + pgm + " 1 2",                  // width not above 0
      "--altitudes 500 " + pgm,                          // altitudes eat the picture
      "'/nonexistent/picture.pgm' 1 2",                  // unreadable
      WriteFile("text.txt", "hello") + " 1 2",           // other format
      WriteFile("p5.pgm", "P5\n3 2\n65535\n") + " 1 2",  // maxval not 255
      WriteFile("short.pgm", "P5\n3 2\n255\nabc") + " 1 2",
      WriteFile("noheight.pgm", "P5\n3\n") + " 1 2",
      WriteFile("zero.pgm", "P5 0 2 255\n") + " 1 2",
      WriteFile("huge.pgm", "P5 20001 1 255\n") + " 1 2",
      WriteFile("wide.pgm", "P5 10001 1 255\n") + " 1 2",   // beyond the stated 10000 px
      WriteFile("p2.pgm", "P2 2 1 255 7 256\n") + " 1 2",
      WriteFile("cut.png", png.substr(0, 100)) + " 1 2",  // the decoder's own complaint is not shown
      pgm + " 0 1e9",                                    // row offset beyond 16 bits
      pgm + " 0 -32573",                                 // 195 + 32573 = 32768
      pgm + " 1e300 0",                                  // column offset beyond 16 bits
      "--pixel " + pgm + " 150 40000",                   // y = 120 - 40000 is too far below
  };
  for (const std::string& arguments : cases) {
    const Outcome outcome = RunRunner(arguments);
    EXPECT_EQ(outcome.exitCode, 2) << arguments;
    EXPECT_TRUE(outcome.out.empty()) << arguments;
    ASSERT_FALSE(outcome.err.empty()) << arguments;
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << arguments;
  }
}

// The image decoder's own allocation limit refuses colour pictures above about 33.5
// million pixels; the runner reads every picture up to its stated 10000 px a side. The box
// scene in the middle of a 6000 x 6000 colour picture gives the roof and wall it gives alone.
TEST(AutotraceScenario, LargeColourPicturesAreRead) {
  QImage large(6000, 6000, QImage::Format_RGB32);
  large.fill(QColor(80, 80, 80));
  for (int row = 0; row < 240; ++row) {
    for (int column = 0; column < 300; ++column) {
      const int grey = SceneGrey(column, row);
      large.setPixel(2850 + column, 2880 + row, qRgb(grey, grey, grey));
    }
  }
  const std::string path = (ScratchDir() / "large.png").string();
  ASSERT_TRUE(large.save(QString::fromStdString(path), "PNG"));
  const Outcome alone = RunRunner(kPng + " 0 30");
  const Outcome outcome = RunRunner(umbrane::testing::ShellWord(path) + " 0 30");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const json document = json::parse(outcome.out);
  EXPECT_EQ(document.at("image"), (json{{"width", 6000}, {"height", 6000}}));
  const json& pick = document.at("picks").at(0);
  const json aloneDocument = json::parse(alone.out);
  const json& alonePick = aloneDocument.at("picks").at(0);
  EXPECT_EQ(pick.at("result"), "extracted");
  for (const char* field : {"roof", "corners", "roof_grey", "wall_grey", "wall"}) {
    EXPECT_EQ(pick.at(field), alonePick.at(field)) << field;
  }
}

// A picture file is read only up to its bound and never waited on: a device that never
// ends and a named pipe that nobody writes to are refused at once with one line.
TEST(AutotraceScenario, EndlessDevicesAndPipesAreRefusedWithoutWaiting) {
  umbrane::testing::UnwrittenPipe pipe((ScratchDir() / "pipe.png").string());
  ASSERT_TRUE(pipe.Made());
  umbrane::testing::ScratchDevice zero((ScratchDir() / "zero.png").string(), umbrane::testing::ScratchDevice::kZero);
  struct Case {
    std::string picture;
    std::string err;
  };
  std::vector<Case> cases = {{pipe.Path(), "cannot read " + pipe.Path() + ": a named pipe that nothing writes to"}};
  if (umbrane::testing::DeviceCaseRuns(zero, "a device that never ends")) {
    cases.push_back({zero.Path(), "cannot read " + zero.Path() + ": larger than 268435456 bytes"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    umbrane::testing::PipeWaitGuard guard(pipe.Path());
    const Outcome outcome = RunRunner(umbrane::testing::ShellWord(c.picture) + " 1 2");
    EXPECT_FALSE(guard.Waited());
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_TRUE(outcome.out.empty());
    EXPECT_EQ(outcome.err, "autotrace-scenario: " + c.err + "\n");
  }
}

TEST(AutotraceScenario, ClicksFarOffThePictureRunWhileTheirWindowOffsetsFit16Bits) {
  // Offsets 250 + 32517 = 32767 and 195 + 32572 = 32767: the last clicks with a window.
  const Outcome outcome = RunRunner(kPng + " -32517 0 0 -32572 32000 32000");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const json picks = json::parse(outcome.out).at("picks");
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[0].at("window_offset"), json::array({32767, 195}));
  EXPECT_EQ(picks[1].at("window_offset"), json::array({250, 32767}));
  for (const json& pick : picks) {
    EXPECT_EQ(pick.at("click_grey"), 0);
    EXPECT_EQ(pick.at("result"), "grey_mismatch");
  }
}

TEST(AutotraceScenario, AltitudesGiveTheWallsHeightAsTheEditorShowsIt) {
  const Outcome outcome = RunRunner("--altitudes 589 134 --view-width 785 " + kPng + " 0 30");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const json document = json::parse(outcome.out);
  const json& pick = document.at("picks")[0];
  ASSERT_TRUE(pick.at("height").is_number());
  const double height = pick.at("height").get<double>();
  EXPECT_GT(height, 1.0);
  EXPECT_LT(height, 30.0);
  EXPECT_NEAR(std::stod(pick.at("height_text").get<std::string>()), height, 0.05);
  // A wider view means fewer metres per pixel, so a lower wall.
  const Outcome wider = RunRunner("--altitudes 589 134 --view-width 1570 " + kPng + " 0 30");
  EXPECT_NEAR(json::parse(wider.out).at("picks")[0].at("height").get<double>(), height / 2, height * 0.05);
  // Altitudes whose ratio the calibration does not cover leave the geometry of a fresh
  // start, where no height can be computed.
  const Outcome refused = RunRunner("--altitudes 1000 100 " + kPng + " 0 30");
  EXPECT_TRUE(json::parse(refused.out).at("picks")[0].at("height").is_null());
}

TEST(AutotraceScenario, OddSizedPicturesAreReadPixelForPixelAndDarkOnesGiveNoRoof) {
  // 301 x 241 pixels: the box scene with one row of ground (row 91, photo y 29) across its
  // roof. Every row is read, so a click above the row finds the upper part alone.
  const std::string split = WriteGreyPgm("split.pgm", 301, 241, [](int column, int row) {
    return row == 91 ? 80 : SceneGrey(column, row);
  });
  const Outcome outcome = RunRunner(split + " 0 45");
  ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  const json splitDocument = json::parse(outcome.out);
  const json& pick = splitDocument.at("picks")[0];
  ASSERT_EQ(pick.at("result"), "extracted");
  EXPECT_EQ(pick.at("click_grey"), 210);
  for (const json& point : pick.at("roof")) EXPECT_GE(point[1].get<double>(), 29.0) << point;

  // Nothing in the picture has a roof's grey: no click is taken for a roof.
  const Outcome dark = RunRunner(WriteGreyPgm("dark.pgm", 301, 241, [](int column, int row) {
    return (column + 3 * row) % 10;
  }) + " 0 0 -100 50");
  ASSERT_EQ(dark.exitCode, 0) << dark.err;
  const json document = json::parse(dark.out);
  EXPECT_EQ(document.at("peak_grey"), 0);
  for (const json& darkPick : document.at("picks")) {
    EXPECT_EQ(darkPick.at("result"), "grey_mismatch");
    EXPECT_EQ(darkPick.at("roof"), json::array());
  }
}

// A document that cannot be written (standard output past a file-size limit of nothing) is a
// failure with one line that gives the system's reason, not a success with the document lost.
TEST(AutotraceScenario, AnUnwritableResultExitsWithOneAndOneLine) {
  const Outcome outcome = umbrane::testing::RunProgramWithFullOutput(AUTOTRACE_SCENARIO_PROGRAM, kPng + " 0 45");
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.err, std::string("autotrace-scenario: ") + umbrane::commandline::kCannotWriteStandardOutput + ": " +
                             std::strerror(EFBIG) + "\n");
  EXPECT_EQ(outcome.out, "");
}

// Runs the runner through the shell in a child process set up by `setUp`, standard output
// as `output` redirects it; what the runner says on standard error comes back as the
// outcome's output, through a pipe that no limit holds.
std::optional<umbrane::testing::ChildOutcome> RunSetUp(const std::function<bool()>& setUp,
                                                       const std::string& arguments, const std::string& output) {
  const std::string command = umbrane::testing::ShellWord(AUTOTRACE_SCENARIO_PROGRAM) + " " + arguments + " " + output;
  return umbrane::testing::RunInChild(setUp, [&command] {
    dup2(STDOUT_FILENO, STDERR_FILENO);
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
  });
}

// Standard output that takes no document, however the user's machine refuses it: a file
// past the size limit with the signal at its default (the document is about 500 bytes), a
// stream closed by the caller, a descriptor open only for reading. The runner neither dies
// of the signal nor reports success: exit 1 and one line.
TEST(AutotraceScenario, AnOutputThatRefusesTheDocumentExitsWithOneAndOneLine) {
  const std::string readOnly = WriteFile("read_only.json", "");
  const std::function<bool()> noSetUp = [] { return true; };
  struct Case {
    const char* label;
    std::function<bool()> setUp;
    std::string output;
    std::string reason;
  };
  const Case cases[] = {
      {"a file past the size limit", umbrane::testing::ShellFileSizeLimit(100),
       "> " + umbrane::testing::ShellWord((ScratchDir() / "limited.json").string()), std::strerror(EFBIG)},
      {"closed", noSetUp, ">&-", "it is closed"},
      {"open only for reading", noSetUp, "1< " + readOnly, std::strerror(EBADF)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<umbrane::testing::ChildOutcome> outcome = RunSetUp(c.setUp, kPng + " 0 30", c.output);
    ASSERT_TRUE(outcome.has_value()) << "the runner could not be started in a child process";
    EXPECT_EQ(outcome->exitCode, 1);
    EXPECT_EQ(outcome->output, std::string("autotrace-scenario: ") + umbrane::commandline::kCannotWriteStandardOutput +
                                   ": " + c.reason + "\n");
  }
  EXPECT_EQ(umbrane::testing::ReadFile(ScratchDir() / "read_only.json"), "");
}

// A name with a newline or an escape sequence, in a file or an argument, is spelt in C
// escapes: the message stays one line and nothing reaches the terminal as a control. A folder
// given as the picture is a picture that cannot be read; a picture that cannot be read is
// refused with the system's reason, also when it opens and only its read fails (a disk's
// read error, made by a preload).
TEST(AutotraceScenario, NamesFilesAndArgumentsInOneLineAsTheirBytes) {
  const std::filesystem::path dir = ScratchDir();
  std::filesystem::create_directory(dir / "\x1B[31mred.png");
  WriteFile("not\na picture.pgm", "hello");
  // Sparse: its size is refused before a byte is read.
  WriteFile("big\x1B.pgm", "P5 1 1 255\n");
  std::filesystem::resize_file(dir / "big\x1B.pgm", (std::uintmax_t{256} << 20) + 1);
  const std::string folder = dir.string() + "/";
  const std::string unreadable = WritePgm("unreadable.pgm", false);
  const std::string readsFail = "LD_PRELOAD=" +
                                umbrane::testing::ShellWord(umbrane::testing::PreloadWith(FAILING_READ_PRELOAD_PATH)) +
                                " FAILING_READ_FILE=" + unreadable;
  struct Case {
    std::string arguments;
    std::string err;
    std::string assignments;
  };
  const Case cases[] = {
      {"'" + folder + "no\nsuch.png' 1 2", "cannot read " + folder + "no\\nsuch.png: " + std::strerror(ENOENT), ""},
      {"'" + folder + "\x1B[31mred.png' 1 2", "cannot read " + folder + "\\x1B[31mred.png: " + std::strerror(EISDIR), ""},
      {"'" + folder + "not\na picture.pgm' 1 2", "not a PGM (P5, P2) or PNG picture: " + folder + "not\\na picture.pgm", ""},
      {"'" + folder + "big\x1B.pgm' 1 2", "cannot read " + folder + "big\\x1B.pgm: larger than 268435456 bytes", ""},
      {kPng + " '1\n2' 3", "X is not a number: 1\\n2", ""},
      {unreadable + " 1 2", "cannot read " + folder + "unreadable.pgm: " + std::strerror(EIO), readsFail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const Outcome outcome = RunRunner(c.arguments, c.assignments);
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_EQ(outcome.err, "autotrace-scenario: " + c.err + "\n");
    EXPECT_EQ(outcome.out, "");
  }
}

// A machine without the memory for a picture ends the run with one line and exit 1, never
// with the runtime's abort. A 10000 x 10000 PGM, the largest picture the runner takes, needs
// 100 MB for its bytes and as much for its grey levels; the runner is held to less than
// both together, far above what it takes on its own (some tens of MB with Qt). The file is
// sparse, so it takes no room on the disk.
TEST(AutotraceScenario, APictureBeyondTheMemoryLeftExitsWithOneAndOneLine) {
  if (umbrane::testing::kSanitizedBuild) GTEST_SKIP() << umbrane::testing::kAddressSpaceNeedsNoSanitizer;
  const std::filesystem::path path = ScratchDir() / "largest.pgm";
  { std::ofstream(path, std::ios::binary) << "P5 10000 10000 255\n"; }
  std::filesystem::resize_file(path, std::filesystem::file_size(path) + 100000000);
  const std::string result = umbrane::testing::ShellWord((ScratchDir() / "largest.json").string());
  const std::optional<umbrane::testing::ChildOutcome> outcome = RunSetUp(
      umbrane::testing::AddressSpaceLimit(rlim_t{160} << 20), umbrane::testing::ShellWord(path.string()) + " 0 0",
      "> " + result);
  ASSERT_TRUE(outcome.has_value()) << "the runner could not be started in a child process";
  EXPECT_EQ(outcome->exitCode, 1);
  EXPECT_EQ(outcome->output, "autotrace-scenario: not enough memory for the picture and its clicks\n");
}

// The runner's run on `arguments` with its address space held to `kibibytes`, its document
// in the scratch folder: its exit code and what it said.
Outcome RunInAddressSpace(rlim_t kibibytes, const std::string& arguments) {
  return umbrane::testing::RunCommandInChild(
      [] { return true; },
      umbrane::testing::WithinAddressSpace(kibibytes, umbrane::testing::ShellWord(AUTOTRACE_SCENARIO_PROGRAM) + " " +
                                                          arguments + " > " +
                                                          umbrane::testing::ShellWord((ScratchDir() / "bounded.json").string())));
}

// A plain PGM spends a byte at least on each grey value, so a short file never reserves the
// memory its header claims: a file of a few bytes whose header claims 10000 x 10000 pixels
// (100 MB of grey levels) is refused as short within 32 MiB more than the smallest address
// space a plain PGM of the box scene is read and run in. Not under a sanitizer, which says so.
TEST(AutotraceScenario, AShortPlainPgmReservesNoMoreThanItHolds) {
  if (umbrane::testing::kSanitizedBuild) GTEST_SKIP() << umbrane::testing::kAddressSpaceNeedsNoSanitizer;
  const std::string plain = WritePgm("box_plain.pgm", true) + " 0 30";
  const rlim_t smallest = umbrane::testing::SmallestAddressSpace(
      [&plain](rlim_t kibibytes) { return RunInAddressSpace(kibibytes, plain).exitCode == 0; });
  ASSERT_NE(smallest, 0u) << "the runner does not run in 1 GiB";
  const Outcome outcome =
      RunInAddressSpace(smallest + 32 * 1024, WriteFile("claims_10000.pgm", "P2 10000 10000 255\n1 2 3\n") + " 0 0");
  EXPECT_EQ(outcome.exitCode, 2);
  EXPECT_EQ(outcome.err, "autotrace-scenario: PGM header: no grey value\n");
}

// The decoder's complaints about a picture are held while it decodes, in a place that must
// take whatever they come to: a pipe that waited when full would stop the runner for ever.
// The box scene with 40,000 damaged text chunks after its header gives some 2 MB of
// complaints, far more than a pipe holds; it reads as the box scene, and nothing reaches
// standard error. A runner that waits ends by the alarm it starts with, within a minute, and
// fails.
TEST(AutotraceScenario, ADecodersFloodOfComplaintsNeitherStopsTheRunnerNorShows) {
  std::ifstream boxFile(std::string(AUTOTRACE_SCENARIO_PICTURES) + "/box_scene.png", std::ios::binary);
  std::string noisy((std::istreambuf_iterator<char>(boxFile)), std::istreambuf_iterator<char>());
  constexpr std::size_t kAfterHeader = 8 + 25;  // the signature and the header chunk
  // An empty text chunk whose checksum is wrong.
  const std::string damagedText("\0\0\0\0tEXt\0\0\0\0", 12);
  std::string damaged;
  for (int i = 0; i < 40000; ++i) damaged += damagedText;
  noisy.insert(kAfterHeader, damaged);
  const std::string picture = (ScratchDir() / "noisy.png").string();
  WriteFile("noisy.png", noisy);
  const std::string document = (ScratchDir() / "noisy.json").string();

  const std::optional<umbrane::testing::ChildOutcome> outcome = umbrane::testing::RunInChild(
      [] { return true; },
      [&picture, &document] {
        const int file = open(document.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (file < 0 || dup2(STDOUT_FILENO, STDERR_FILENO) < 0 || dup2(file, STDOUT_FILENO) < 0) return 126;
        // Kept by the runner the child becomes. An honest run takes well under a second even
        // on a loaded machine, so a runner stopped on its pipe fails within a minute.
        alarm(60);
        execl(AUTOTRACE_SCENARIO_PROGRAM, AUTOTRACE_SCENARIO_PROGRAM, picture.c_str(), "0", "30",
              static_cast<char*>(nullptr));
        return 127;
      });
  ASSERT_TRUE(outcome.has_value()) << "the runner could not be started in a child process";
  EXPECT_EQ(outcome->exitCode, 0) << "-1: the runner was ended by its alarm, waiting on its own pipe";
  EXPECT_EQ(outcome->output, "");
  const Outcome plain = RunRunner(kPng + " 0 30");
  EXPECT_EQ(umbrane::testing::ReadFile(document), plain.out);
}

class AutotraceScenarioCommandLine : public umbrane::testing::ScratchFolderTest {};

// `--help` and `-h` give the usage and make nothing; an unknown option, wherever it stands,
// and a command line without even an image are refused with it. A click left of or below the
// centre is a number, no option: the runs above take "-100 50".
TEST_F(AutotraceScenarioCommandLine, AnswersHelpAndRefusesWhatItsUsageDoesNotAllow) {
  const std::string usage =
      "usage: autotrace-scenario [--altitudes FLAT_M OBLIQUE_M] [--view-width W] [--pixel] IMAGE X Y [X Y ...]\n";
  umbrane::testing::ExpectTheUsualManners(
      AUTOTRACE_SCENARIO_PROGRAM, "autotrace-scenario", usage, {{}, {"--pixel"}},
      {{"an unknown option after the clicks", {"picture.png", "-1", "-2.5", "--colour"}, 2, "",
        "autotrace-scenario: unknown option --colour\n" + usage}},
      folder_);
}

}  // namespace
