#include "safefile/save_file_atomically.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "core/testing/child_process.h"
#include "core/testing/file_kind.h"
#include "core/testing/ordinary_user.h"
#include "core/testing/scratch_node.h"
#include "core/testing/unwritten_pipe.h"
#include "safefile/temporary_name.h"
#include "safefile/testing/scratch_files.h"
#include "safefile/tests/file_age.h"

namespace safefile {
namespace {

namespace testing = umbrane::testing;
using testing::AgeBy;
using testing::ReadFileBytes;
using testing::FolderEntries;
using testing::WriteFileBytes;

// A folder's modification time, to the nanosecond.
std::pair<time_t, long> ModifiedAt(const QString& folder) {
  struct stat status {};
  if (stat(QFile::encodeName(folder).constData(), &status) != 0) return {-1, -1};
  return {status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

// Puts a folder's modification time an hour back, at an odd nanosecond, so that any entry
// made or removed in it from now on shows, however fast the clock ticks.
void BackdateFolder(const QString& folder) {
  const time_t anHourAgo = time(nullptr) - 3600;
  const struct timespec times[2] = {{anHourAgo, 123456789}, {anHourAgo, 123456789}};
  ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
}

// The longest file name the folder takes.
long LongestNameIn(const QString& folder) {
  const long longest = pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
  return longest > 0 ? longest : NAME_MAX;
}

// A name of exactly `length` bytes ending in ".dat".
QByteArray NameOfLength(qsizetype length, char filler) { return QByteArray(length - 4, filler) + ".dat"; }

// The working folder of the test process for one scope, given back however the scope ends.
class WorkingFolder {
 public:
  explicit WorkingFolder(const QString& folder) : previous_(QDir::currentPath()) {
    entered_ = QDir::setCurrent(folder);
  }
  ~WorkingFolder() { QDir::setCurrent(previous_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  bool Entered() const { return entered_; }

 private:
  QString previous_;
  bool entered_ = false;
};

// A save killed before its rename left a full-size temporary file; a later save of the same
// target removes it once it is clearly abandoned, and nothing that merely looks alike. A
// temporary file touched within the last minute may be another instance's live save and
// stays.
TEST(SaveFileAtomically, ALaterSaveRemovesAbandonedLeftoversOfItsOwnTargetOnly) {
  QTemporaryDir folder;
  const QString target = folder.filePath("plan.dat");
  WriteFileBytes(target, "old");
  const QStringList abandoned = {"plan.dat.saving-Ab12Cd", "plan.dat.saving-zzzzzz"};
  WriteFileBytes(folder.filePath(abandoned[0]), QByteArray(200000, 'x'));
  WriteFileBytes(folder.filePath(abandoned[1]), "");
  for (const QString& name : abandoned) AgeBy(folder.filePath(name), kAbandonedAfterSeconds + 5);
  QStringList kept = {
      "other.dat.saving-Ab12Cd", "plan.dat.backup", "plan.dat.saving-Ab12C", "plan.dat.saving-Ab12Cde",
      "plan.dat.saving-Ab_2Cd", "xplan.dat.saving-Ab12Cd",
  };
  for (const QString& name : kept) {
    WriteFileBytes(folder.filePath(name), "someone's");
    AgeBy(folder.filePath(name), kAbandonedAfterSeconds + 5);
  }
  // Another save of the same file, still being written.
  const QString live = "plan.dat.saving-Live01";
  WriteFileBytes(folder.filePath(live), "someone's");
  AgeBy(folder.filePath(live), kAbandonedAfterSeconds - 5);
  kept << live;
  ASSERT_TRUE(QDir(folder.path()).mkdir("plan.dat.saving-Folder"));

  ASSERT_TRUE(SaveFileAtomically(target, "new"));
  EXPECT_EQ(ReadFileBytes(target), "new");
  QStringList expected = kept;
  expected << "plan.dat" << "plan.dat.saving-Folder";
  expected.sort();
  EXPECT_EQ(FolderEntries(folder.path()), expected);
  for (const QString& name : kept) EXPECT_EQ(ReadFileBytes(folder.filePath(name)), "someone's") << name.toStdString();
}

// The same for a name too long for "<name>.saving-XXXXXX", whose leftovers carry a hash of
// the whole name: another long name with the same first bytes has its own, which stay.
TEST(SaveFileAtomically, ALaterSaveRemovesAbandonedLeftoversOfALongName) {
  QTemporaryDir folder;
  const long longest = LongestNameIn(folder.path());
  // Two names as long as the folder takes that differ only in their last 15 bytes, past the
  // part of a name its temporary file keeps.
  const QByteArray name = QByteArray(longest - 15, 'p') + NameOfLength(15, 'a');
  const QByteArray sibling = QByteArray(longest - 15, 'p') + NameOfLength(15, 'b');
  const QString target = folder.filePath(QString::fromUtf8(name));
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(target, "old"));
  const QString abandoned = QString::fromUtf8(TemporaryNameStem(name, longest) + "Ab12Cd");
  const QString siblings = QString::fromUtf8(TemporaryNameStem(sibling, longest) + "Ab12Cd");
  const QString live = QString::fromUtf8(TemporaryNameStem(name, longest) + "Live01");
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(folder.filePath(abandoned), QByteArray(200000, 'x')));
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(folder.filePath(siblings), "someone's"));
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(folder.filePath(live), "someone's"));
  AgeBy(folder.filePath(abandoned), kAbandonedAfterSeconds + 5);
  AgeBy(folder.filePath(siblings), kAbandonedAfterSeconds + 5);
  AgeBy(folder.filePath(live), kAbandonedAfterSeconds - 5);

  ASSERT_TRUE(SaveFileAtomically(target, "new"));
  EXPECT_EQ(ReadFileBytes(target), "new");
  QStringList expected = {QString::fromUtf8(name), siblings, live};
  expected.sort();
  EXPECT_EQ(FolderEntries(folder.path()), expected);
}

// A long name is cut for its temporary file between characters, never inside one, so the
// temporary file of a name that is text is text too; whatever bytes the cut falls on.
TEST(SaveFileAtomically, ALongNameIsCutForItsTemporaryFileBetweenCharacters) {
  const QByteArray kanji = QByteArray("日影図").repeated(27);
  for (const QByteArray& lead : {QByteArray(), QByteArray("a"), QByteArray("ab")}) {
    SCOPED_TRACE(lead.constData());
    const QByteArray stem = TemporaryNameStem(lead + kanji + ".dat", 255);
    EXPECT_LE(stem.size() + 6, 255);
    EXPECT_TRUE(stem.isValidUtf8()) << stem.constData();
  }
}

// Two instances saving one file at the same moment both succeed, and the file is the
// whole of one of the two; nothing is left behind.
TEST(SaveFileAtomically, TwoSavesOfOneFileAtOnceBothSucceed) {
  QTemporaryDir folder;
  const QString target = folder.filePath("plan.dat");
  const QByteArray first(300000, 'a');
  const QByteArray second(200000, 'b');
  for (int pair = 0; pair < 150; ++pair) {
    bool firstSaved = false;
    bool secondSaved = false;
    std::thread other([&] { secondSaved = SaveFileAtomically(target, second); });
    firstSaved = SaveFileAtomically(target, first);
    other.join();
    ASSERT_TRUE(firstSaved) << "pair " << pair;
    ASSERT_TRUE(secondSaved) << "pair " << pair;
    const QByteArray saved = ReadFileBytes(target);
    ASSERT_TRUE(saved == first || saved == second) << "pair " << pair;
  }
  EXPECT_EQ(FolderEntries(folder.path()), QStringList{"plan.dat"});
}

// Any name the folder takes can be saved, also one too long to add ".saving-XXXXXX" to: a
// new file or over an old one, the same bytes as any save, nothing left beside it. A name
// longer than the folder's file system takes is no name to save under; that case alone is
// left out, and says so.
struct LongNameCase {
  const char* label;  // the case's name in test listings
  QByteArray name;
  bool existing;
};

void PrintTo(const LongNameCase& c, std::ostream* out) { *out << c.label; }

class SaveUnderALongName : public ::testing::TestWithParam<LongNameCase> {};

TEST_P(SaveUnderALongName, SavesEveryNameTheFolderTakes) {
  const LongNameCase& c = GetParam();
  QTemporaryDir folder;
  const long longest = LongestNameIn(folder.path());
  if (longest < c.name.size()) {
    GTEST_SKIP() << "names in " << folder.path().toStdString() << " are at most " << longest << " bytes, this one has "
                 << c.name.size();
  }
  const QString target = folder.filePath(QString::fromUtf8(c.name));
  if (c.existing) {
    ASSERT_NO_FATAL_FAILURE(WriteFileBytes(target, "old"));
  }
  const QByteArray content = QByteArray("saved as ") + c.label;
  QString failure;
  EXPECT_TRUE(SaveFileAtomically(target, content, &failure)) << failure.toStdString();
  EXPECT_EQ(ReadFileBytes(target), content);
  EXPECT_EQ(FolderEntries(folder.path()), QStringList{QString::fromUtf8(c.name)});
}

INSTANTIATE_TEST_SUITE_P(
    SaveFileAtomically, SaveUnderALongName,
    ::testing::Values(LongNameCase{"NameOf250BytesNew", NameOfLength(250, 'n'), false},
                      LongNameCase{"NameOf250BytesOverAnOldFile", NameOfLength(250, 'o'), true},
                      LongNameCase{"NameOf255BytesNew", NameOfLength(255, 'n'), false},
                      LongNameCase{"NameOf255BytesOverAnOldFile", NameOfLength(255, 'o'), true},
                      LongNameCase{"NameOf81KanjiNew", QByteArray("日影図").repeated(27) + ".dat", false},
                      LongNameCase{"NameOf81KanjiOverAnOldFile", QByteArray("日影図").repeated(27) + ".dat", true}),
    ::testing::PrintToStringParamName());

TEST(SaveFileAtomically, AFailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
  QTemporaryDir folder;
  EXPECT_FALSE(SaveFileAtomically(folder.filePath("missing/plan.dat"), "new"));
  ASSERT_TRUE(QDir(folder.path()).mkdir("plan.dat"));
  EXPECT_FALSE(SaveFileAtomically(folder.filePath("plan.dat"), "new"));
  EXPECT_FALSE(SaveFileAtomically(QString(), "new"));
  EXPECT_EQ(FolderEntries(folder.path()), QStringList{"plan.dat"});
}

// A target given as bytes that are no text is written under exactly those bytes.
TEST(SaveFileAtomically, APathIsTheFileSystemsBytes) {
  QTemporaryDir folder;
  const QByteArray latin1Name = QFile::encodeName(folder.path()) + "/caf\xE9.dat";
  ASSERT_TRUE(SaveFileAtomicallyAtPathBytes(latin1Name, "new"));
  struct stat status {};
  ASSERT_EQ(stat(latin1Name.constData(), &status), 0);
  EXPECT_EQ(status.st_size, 3);
  // Nothing else, such as a file under the name decoded to text and back.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path().toStdString()),
                          std::filesystem::directory_iterator()),
            1);
  unlink(latin1Name.constData());  // a name the folder's own cleanup cannot spell
}

// A failure names each file as NameInMessage spells its bytes: a newline in a name does not
// break the line, and a name that is not UTF-8 reads as exactly its bytes. Its code tells a
// window why: the system's for a failed step, the save's own for a refusal of its own.
TEST(SaveFileAtomically, AFailureNamesItsFilesInOneLine) {
  QTemporaryDir folder;
  const QByteArray base = QFile::encodeName(folder.path()) + '/';
  testing::UnwrittenPipe newlinePipe((base + "a\nb.dat").toStdString());
  testing::UnwrittenPipe latin1Pipe((base + "caf\xE9.dat").toStdString());
  ASSERT_TRUE(newlinePipe.Made() && latin1Pipe.Made());
  ASSERT_EQ(symlink("loop\n2", (base + "loop\n1").constData()), 0);
  ASSERT_EQ(symlink("loop\n1", (base + "loop\n2").constData()), 0);
  struct Case {
    QByteArray saved;
    QString failure;
    int code;
  };
  const QString shown = folder.path() + '/';
  const Case cases[] = {
      {"a\nb.dat", shown + "a\\nb.dat is not a regular file", kNotARegularFile},
      {"caf\xE9.dat", shown + "caf\\xE9.dat is not a regular file", kNotARegularFile},
      {"loop\n1", "the symbolic links of " + shown + "loop\\n1 cannot be followed (a loop, or too many)", kLinkLoop},
      {"no\nfolder/plan.dat", "no file can be made in " + shown + "no\\nfolder (No such file or directory)", ENOENT},
      {"", "no file name", kNoFileName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure.toStdString());
    QString failure;
    int code = 0;
    const QByteArray path = c.saved.isEmpty() ? QByteArray() : base + c.saved;
    EXPECT_FALSE(SaveFileAtomicallyAtPathBytes(path, "new", &failure, &code));
    EXPECT_EQ(failure, c.failure);
    EXPECT_EQ(code, c.code);
  }
}

// A symbolic link stays a link, whatever it points to: an existing file, a file not made
// yet, a link to a link, a file in another folder. A loop of links is not replaced.
TEST(SaveFileAtomically, ALinkStaysALinkAndItsTargetIsWritten) {
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir("elsewhere"));
  const auto makeLink = [&](const char* pointed, const QString& name) {
    ASSERT_EQ(symlink(pointed, QFile::encodeName(folder.filePath(name)).constData()), 0);
  };
  struct Case {
    const char* what;
    QString link;
    QString written;
  };
  makeLink("new.dat", "dangling.dat");
  makeLink("dangling.dat", "chain.dat");
  makeLink("elsewhere/far.dat", "far-link.dat");
  makeLink("../chain.dat", "elsewhere/back.dat");
  const Case cases[] = {
      {"a link to a file not made yet", "dangling.dat", "new.dat"},
      {"a link to a link", "chain.dat", "new.dat"},
      {"a link into another folder", "far-link.dat", "elsewhere/far.dat"},
      {"a link out of another folder to a link", "elsewhere/back.dat", "new.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray content = QByteArray("saved through ") + c.what;
    ASSERT_TRUE(SaveFileAtomically(folder.filePath(c.link), content));
    EXPECT_EQ(ReadFileBytes(folder.filePath(c.written)), content);
    EXPECT_TRUE(QFileInfo(folder.filePath(c.link)).isSymLink());
  }
  makeLink("loop-b.dat", "loop-a.dat");
  makeLink("loop-a.dat", "loop-b.dat");
  QString failure;
  EXPECT_FALSE(SaveFileAtomically(folder.filePath("loop-a.dat"), "new", &failure));
  EXPECT_EQ(failure, "the symbolic links of " + folder.filePath("loop-a.dat") + " cannot be followed (a loop, or too many)");
  EXPECT_TRUE(QFileInfo(folder.filePath("loop-a.dat")).isSymLink());
  EXPECT_TRUE(QFileInfo(folder.filePath("loop-b.dat")).isSymLink());
  // A link to a file in a folder that is not there cannot be written, and stays.
  makeLink("missing/x.dat", "nowhere.dat");
  EXPECT_FALSE(SaveFileAtomically(folder.filePath("nowhere.dat"), "new"));
  EXPECT_TRUE(QFileInfo(folder.filePath("nowhere.dat")).isSymLink());
}

// A save follows as many links in a row as the system does, 40, and refuses one more as the
// system does, as a loop; a link that leads to itself is refused at once rather than followed
// for ever. Each save runs in a child that an alarm ends long after any honest save of a few
// links has ended, so a save that never ends fails the case instead of hanging the test.
TEST(SaveFileAtomically, FollowsAsManyLinksInARowAsTheSystemDoes) {
  constexpr unsigned kSecondsAnySaveOfAFewLinksTakes = 20;
  constexpr int kLinks = 41;
  QTemporaryDir folder;
  const auto pathOf = [&](const QString& name) { return QFile::encodeName(folder.filePath(name)); };
  const auto linkName = [](int link) { return QStringLiteral("link-%1").arg(link, 2, 10, QLatin1Char('0')); };
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(folder.filePath("plan.dat"), "old"));
  // link-00 -> link-01 -> ... -> link-40 -> plan.dat
  for (int link = 0; link < kLinks; ++link) {
    const QByteArray pointed = link + 1 < kLinks ? QFile::encodeName(linkName(link + 1)) : QByteArray("plan.dat");
    ASSERT_EQ(symlink(pointed.constData(), pathOf(linkName(link)).constData()), 0) << std::strerror(errno);
  }
  ASSERT_EQ(symlink("loop", pathOf("loop").constData()), 0);
  // The system's own bound, which the cases below stand on.
  const int fortyLinks = open(pathOf(linkName(1)).constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fortyLinks, 0) << std::strerror(errno);
  close(fortyLinks);
  ASSERT_EQ(open(pathOf(linkName(0)).constData(), O_RDONLY | O_CLOEXEC), -1);
  ASSERT_EQ(errno, ELOOP);

  const struct {
    const char* what;
    QString saved;
    bool followed;
  } cases[] = {
      {"40 links in a row", linkName(1), true},
      {"41 links in a row", linkName(0), false},
      {"a link to itself", "loop", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString saved = folder.filePath(c.saved);
    const QByteArray content = QByteArray("saved through ") + c.what;
    const std::optional<testing::ChildOutcome> outcome = testing::RunInChild(
        [&] {
          alarm(kSecondsAnySaveOfAFewLinksTakes);
          return true;
        },
        [&] {
          QString failure;
          const bool done = SaveFileAtomically(saved, content, &failure);
          std::fputs(failure.toUtf8().constData(), stdout);
          return done ? 0 : 1;
        });
    ASSERT_TRUE(outcome.has_value()) << "no child process to save in";
    if (c.followed) {
      EXPECT_EQ(outcome->exitCode, 0) << outcome->output;
      EXPECT_EQ(ReadFileBytes(folder.filePath("plan.dat")), content);
    } else {
      EXPECT_EQ(outcome->exitCode, 1) << "-1: the save did not end within " << kSecondsAnySaveOfAFewLinksTakes
                                      << " s";
      EXPECT_EQ(QString::fromStdString(outcome->output),
                "the symbolic links of " + saved + " cannot be followed (a loop, or too many)");
    }
    EXPECT_TRUE(QFileInfo(saved).isSymLink());
  }
  EXPECT_EQ(FolderEntries(folder.path()).size(), kLinks + 2) << "something was left beside the links";
}

// What a user's machine may hold in a file's place that is not a file: a named pipe, a
// device node, a folder, each also at the end of a link. Renaming over one would put a
// regular file in its place for every process on the machine; the save is refused instead,
// names why, and is refused before it makes anything: the folder is not touched at all.
struct NodeCase {
  const char* label;  // the case's name in test listings
  const char* saved;
  const char* node;
  const char* kind;
};

void PrintTo(const NodeCase& c, std::ostream* out) { *out << c.label; }

class SaveOverANode : public ::testing::TestWithParam<NodeCase> {};

TEST_P(SaveOverANode, NeverReplacesWhatIsNotARegularFile) {
  const NodeCase& c = GetParam();
  QTemporaryDir folder;
  const auto pathOf = [&](const char* name) { return folder.filePath(name).toStdString(); };
  testing::UnwrittenPipe pipe(pathOf("pipe.dat"));
  ASSERT_TRUE(pipe.Made());
  testing::ScratchDevice device(pathOf("null.dat"), testing::ScratchDevice::kNull);
  if (std::string(c.kind) == "character device" && !device.Made()) {
    ASSERT_EQ(device.MakeError(), EPERM) << device.Path() << " could not be made";
    GTEST_SKIP() << testing::kDeviceNodeNeedsRoot;
  }
  ASSERT_TRUE(QDir(folder.path()).mkdir("folder.dat"));
  ASSERT_EQ(symlink("pipe.dat", pathOf("to-pipe.dat").c_str()), 0);
  ASSERT_EQ(symlink("null.dat", pathOf("to-null.dat").c_str()), 0);
  ASSERT_EQ(symlink("folder.dat", pathOf("to-folder.dat").c_str()), 0);
  QStringList expected = FolderEntries(folder.path());
  ASSERT_NO_FATAL_FAILURE(BackdateFolder(folder.path()));
  const std::pair<time_t, long> before = ModifiedAt(folder.path());

  QString failure;
  EXPECT_FALSE(SaveFileAtomically(folder.filePath(c.saved), "new", &failure));
  EXPECT_EQ(failure, folder.filePath(c.node) + " is not a regular file");
  EXPECT_EQ(testing::KindOf(pathOf(c.node)), c.kind);
  EXPECT_EQ(ModifiedAt(folder.path()), before) << "a file was made and removed in the folder";
  for (const char* link : {"to-pipe.dat", "to-null.dat", "to-folder.dat"}) {
    EXPECT_TRUE(QFileInfo(folder.filePath(link)).isSymLink()) << link;
  }
  EXPECT_EQ(FolderEntries(folder.path()), expected);
  EXPECT_TRUE(QDir(folder.filePath("folder.dat")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    SaveFileAtomically, SaveOverANode,
    ::testing::Values(NodeCase{"APipe", "pipe.dat", "pipe.dat", "named pipe"},
                      NodeCase{"ALinkToAPipe", "to-pipe.dat", "pipe.dat", "named pipe"},
                      NodeCase{"AFolder", "folder.dat", "folder.dat", "folder"},
                      NodeCase{"ALinkToAFolder", "to-folder.dat", "folder.dat", "folder"},
                      NodeCase{"ADevice", "null.dat", "null.dat", "character device"},
                      NodeCase{"ALinkToADevice", "to-null.dat", "null.dat", "character device"}),
    ::testing::PrintToStringParamName());

// A link given as a bare name is read from the working folder, and a failure names the file
// as the link spells it: "pipe.dat", not "./pipe.dat".
TEST(SaveFileAtomically, ALinkGivenAsABareNameIsFollowedFromTheWorkingFolder) {
  QTemporaryDir folder;
  testing::UnwrittenPipe pipe(folder.filePath("pipe.dat").toStdString());
  ASSERT_TRUE(pipe.Made());
  for (const auto& [link, pointed] : {std::pair{"to-pipe.dat", "pipe.dat"}, std::pair{"to-to-pipe.dat", "to-pipe.dat"},
                                      std::pair{"to-plan.dat", "plan.dat"}}) {
    ASSERT_EQ(symlink(pointed, QFile::encodeName(folder.filePath(link)).constData()), 0);
  }
  const WorkingFolder working(folder.path());
  ASSERT_TRUE(working.Entered());
  for (const char* link : {"to-pipe.dat", "to-to-pipe.dat"}) {
    SCOPED_TRACE(link);
    QString failure;
    EXPECT_FALSE(SaveFileAtomicallyAtPathBytes(link, "new", &failure));
    EXPECT_EQ(failure, "pipe.dat is not a regular file");
  }
  ASSERT_TRUE(SaveFileAtomicallyAtPathBytes("to-plan.dat", "new"));
  EXPECT_EQ(ReadFileBytes(folder.filePath("plan.dat")), "new");
  EXPECT_EQ(testing::KindOf(folder.filePath("to-plan.dat").toStdString()), "symbolic link");
}

// A file its owner made read-only is not replaced by a save of that owner, though the
// folder would allow the rename; a writable file beside it is. Run as an ordinary user:
// root may write any file.
TEST(SaveFileAtomically, NeverReplacesAFileTheUserMayNotWrite) {
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to run the save as";
  QTemporaryDir folder;
  const QString readOnly = folder.filePath("kept.dat");
  const QString writable = folder.filePath("plan.dat");
  WriteFileBytes(readOnly, "old");
  WriteFileBytes(writable, "old");
  ASSERT_EQ(chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
  for (const QString& path : {folder.path(), readOnly, writable}) ASSERT_TRUE(testing::GiveTo(*user, path.toStdString()));

  const auto saveAsUser = [&](const QString& path) {
    return testing::RunAs(*user, [&] {
      QString failure;
      const bool saved = SaveFileAtomically(path, "new", &failure);
      std::fputs(failure.toLocal8Bit().constData(), stdout);
      return saved ? 0 : 1;
    });
  };
  const std::optional<testing::ChildOutcome> refused = saveAsUser(readOnly);
  ASSERT_TRUE(refused.has_value()) << "the save could not be run as an ordinary user";
  EXPECT_EQ(refused->exitCode, 1);
  EXPECT_EQ(refused->output, readOnly.toStdString() + " may not be written (Permission denied)");
  EXPECT_EQ(ReadFileBytes(readOnly), "old");
  struct stat status {};
  ASSERT_EQ(stat(QFile::encodeName(readOnly).constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0444u);

  const std::optional<testing::ChildOutcome> saved = saveAsUser(writable);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->exitCode, 0) << saved->output;
  EXPECT_EQ(ReadFileBytes(writable), "new");
  EXPECT_EQ(FolderEntries(folder.path()), (QStringList{"kept.dat", "plan.dat"}));
}

// A file the user may write, in a folder the user may not write, is refused too: the save
// puts a new file in its place, which the folder forbids. The code says it is the folder, so
// that a window does not tell the user they may not write a file they may.
TEST(SaveFileAtomically, AWritableFileInAFolderTheUserMayNotWriteIsRefusedForTheFolder) {
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  if (!user) GTEST_SKIP() << "no ordinary user to run the save as";
  QTemporaryDir folder;
  const QString writable = folder.filePath("plan.dat");
  WriteFileBytes(writable, "old");
  for (const QString& path : {folder.path(), writable}) ASSERT_TRUE(testing::GiveTo(*user, path.toStdString()));
  const QByteArray folderPath = QFile::encodeName(folder.path());
  ASSERT_EQ(chmod(folderPath.constData(), 0555), 0);

  const std::optional<testing::ChildOutcome> refused = testing::RunAs(*user, [&] {
    QString failure;
    int code = 0;
    const bool saved = SaveFileAtomically(writable, "new", &failure, &code);
    std::fputs((QString::number(code) + ' ' + failure).toLocal8Bit().constData(), stdout);
    return saved ? 0 : 1;
  });
  ASSERT_EQ(chmod(folderPath.constData(), 0755), 0);
  ASSERT_TRUE(refused.has_value()) << "the save could not be run as an ordinary user";
  EXPECT_EQ(refused->exitCode, 1);
  EXPECT_EQ(refused->output, std::to_string(kFolderMayNotBeWritten) + " no file can be made in " +
                                 folder.path().toStdString() + " (Permission denied)");
  EXPECT_EQ(ReadFileBytes(writable), "old");
}

TEST(SaveFileAtomically, KeepsTheOldFilesPermissionsAndWritesThroughALink) {
  QTemporaryDir folder;
  const QString target = folder.filePath("plan.dat");
  WriteFileBytes(target, "old");
  ASSERT_EQ(chmod(QFile::encodeName(target).constData(), 0640), 0);
  const QString link = folder.filePath("link.dat");
  ASSERT_EQ(symlink("plan.dat", QFile::encodeName(link).constData()), 0);

  ASSERT_TRUE(SaveFileAtomically(link, "new"));
  EXPECT_EQ(ReadFileBytes(target), "new");
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  struct stat status {};
  ASSERT_EQ(stat(QFile::encodeName(target).constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(FolderEntries(folder.path()), (QStringList{"link.dat", "plan.dat"}));
}

// The new file takes the old one's permissions to read, write and run, and no more: a save
// by root of a user's set-user-ID file would otherwise leave a set-user-ID program of
// root's. Also as the owner saving a file of their own (a test not run as root).
struct ModeCase {
  const char* label;  // the case's name in test listings
  mode_t old;
  mode_t saved;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.label; }

class SaveOverAFileWithMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SaveOverAFileWithMode, TheNewFileTakesOnlyTheOldFilesPermissionBits) {
  const ModeCase& c = GetParam();
  const std::optional<testing::OrdinaryUser> user = testing::TakeOrdinaryUser();
  QTemporaryDir folder;
  const QByteArray target = QFile::encodeName(folder.filePath("tool"));
  ASSERT_NO_FATAL_FAILURE(WriteFileBytes(QFile::decodeName(target), "old"));
  // The file goes to the user, group too, before its mode is set: a change of owner drops
  // the set-id bits, and an ordinary user may set the set-group-ID bit only on a file of a
  // group of their own, which a file made in a set-group-ID folder need not be (it takes the
  // folder's group).
  if (user) {
    ASSERT_EQ(chown(target.constData(), user->uid, user->gid), 0) << std::strerror(errno);
  }
  ASSERT_EQ(chmod(target.constData(), c.old), 0);
  struct stat status {};
  ASSERT_EQ(stat(target.constData(), &status), 0);
  if ((status.st_mode & 07777) != c.old) {
    GTEST_SKIP() << "the file system gives the old file mode " << std::oct << std::showbase << (status.st_mode & 07777)
                 << " when asked for " << c.old;
  }

  ASSERT_TRUE(SaveFileAtomicallyAtPathBytes(target, "new"));
  ASSERT_EQ(stat(target.constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, c.saved);
  EXPECT_EQ(ReadFileBytes(QFile::decodeName(target)), "new");
}

INSTANTIATE_TEST_SUITE_P(
    SaveFileAtomically, SaveOverAFileWithMode,
    ::testing::Values(ModeCase{"Mode0640", 0640, 0640}, ModeCase{"Mode6755", 06755, 0755},
                      ModeCase{"Mode4711", 04711, 0711}, ModeCase{"Mode2750", 02750, 0750},
                      ModeCase{"Mode1644", 01644, 0644}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace safefile
