// What the program loads code from, or learns which code to load from, must be a file only
// its user and root may change, on a way only they may change: each case a small tree in a
// scratch folder of its own.
#include "platform/control_hosting/trusted_for_loading.h"

#include <QByteArray>
#include <QString>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/testing/ordinary_user.h"
#include "core/testing/scratch_folder.h"
#include "core/testing/skipped_case.h"
#include "safefile/tests/access_list_values.h"
#include "safefile/tests/another_user.h"

namespace umbrane {
namespace {

using Verdict = TrustForLoading::Verdict;

constexpr const char* kGivingNeedsRoot = "only root may give a file to another user or make a folder of root's";

bool MakeFolder(const std::string& path, mode_t mode) {
  return mkdir(path.c_str(), 0700) == 0 && chmod(path.c_str(), mode) == 0;
}
bool MakeFile(const std::string& path, mode_t mode) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file < 0) return false;
  close(file);
  return chmod(path.c_str(), mode) == 0;
}
bool Own(const std::string& path, uid_t uid, gid_t gid) { return lchown(path.c_str(), uid, gid) == 0; }

// A group that is neither root's nor anyone's private one on the usual machine: nobody's.
gid_t SharedGroup() {
  const passwd* nobody = getpwnam("nobody");
  return nobody != nullptr ? nobody->pw_gid : 65534;
}
std::string GroupInMessage(gid_t gid) {
  const group* entry = getgrgid(gid);
  return entry != nullptr ? entry->gr_name : std::to_string(gid);
}

// A list that gives the user or group `id` (a named entry of `tag`) the permissions
// `named`, under the mask `mask`; the owner has all, the owning group and others read and
// execute.
QByteArray AccessList(std::uint16_t tag, unsigned id, std::uint16_t named, std::uint16_t mask) {
  std::vector<testing::AccessListEntry> entries = {{testing::kOwnerEntry, 07, testing::kNoId},
                                                   {tag, named, static_cast<std::uint32_t>(id)},
                                                   {testing::kGroupEntry, 05, testing::kNoId},
                                                   {testing::kMaskEntry, mask, testing::kNoId},
                                                   {testing::kOthersEntry, 05, testing::kNoId}};
  // The system takes a list only in the order of its tags.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.tag < b.tag; });
  return testing::AccessListValue(entries);
}

// The folder `path` with a list that lets the stranger do `named` in it, under a mask of all.
bool GiveList(const std::string& path, std::uint16_t named) {
  const QByteArray list = AccessList(testing::kNamedUserEntry, testing::kStranger, named, 07);
  return setxattr(path.c_str(), testing::kAccessListAttribute, list.constData(), static_cast<size_t>(list.size()), 0) ==
         0;
}

std::string VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kTrusted: return "trusted";
    case Verdict::kNotReached: return "not reached";
    case Verdict::kAnotherUserMayChange: return "another user may change it";
  }
  return "?";
}

class TrustedForLoadingTest : public testing::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);  // the ordinary user's child walks through it
  }
};

// Each case builds its tree in a folder of its own (BASE in the reason) and checks one path in
// it. Cases that give a file to another user or need a folder of root's run only as root and
// are named as skipped otherwise.
TEST_F(TrustedForLoadingTest, OnlyWhatNoOtherUserMayChangeIsTrusted) {
  const uid_t stranger = testing::kStranger;
  const gid_t shared = SharedGroup();
  struct Case {
    const char* what;
    bool needsRoot;
    std::function<bool(const std::string& base)> make;
    std::string path;
    Verdict verdict;
    std::string why;
  };
  const auto ownTree = [](const std::string& base) {
    return MakeFolder(base + "/a", 0755) && MakeFile(base + "/a/lib.so", 0644);
  };
  const Case cases[] = {
      {"the user's own file and folders", false, ownTree, "a/lib.so", Verdict::kTrusted, ""},
      {"a folder on the way anyone may write", false,
       [&](const std::string& base) { return ownTree(base) && chmod((base + "/a").c_str(), 0777) == 0; }, "a/lib.so",
       Verdict::kAnotherUserMayChange, "the folder BASE/a may be written by anyone"},
      {"the file anyone may write", false,
       [&](const std::string& base) { return ownTree(base) && chmod((base + "/a/lib.so").c_str(), 0666) == 0; },
       "a/lib.so", Verdict::kAnotherUserMayChange, "it may be written by anyone"},
      {"a sticky folder of root's on the way", true,
       [](const std::string& base) { return MakeFolder(base + "/s", 01777) && MakeFile(base + "/s/lib.so", 0644); },
       "s/lib.so", Verdict::kTrusted, ""},
      {"a sticky folder of another user's on the way", true,
       [&](const std::string& base) {
         return MakeFolder(base + "/s", 01777) && MakeFile(base + "/s/lib.so", 0644) && Own(base + "/s", stranger, 0);
       },
       "s/lib.so", Verdict::kAnotherUserMayChange, "the folder BASE/s is another user's (uid 4242)"},
      {"a folder on the way its shared group may write", true,
       [&](const std::string& base) {
         return ownTree(base) && chmod((base + "/a").c_str(), 0775) == 0 && Own(base + "/a", 0, shared);
       },
       "a/lib.so", Verdict::kAnotherUserMayChange, "the folder BASE/a may be written by the group " + GroupInMessage(shared)},
      {"a folder and file root's group may write", true,
       [&](const std::string& base) {
         return ownTree(base) && chmod((base + "/a").c_str(), 0775) == 0 &&
                chmod((base + "/a/lib.so").c_str(), 0664) == 0 && Own(base + "/a", 0, 0) && Own(base + "/a/lib.so", 0, 0);
       },
       "a/lib.so", Verdict::kTrusted, ""},
      {"the file another user's", true,
       [&](const std::string& base) { return ownTree(base) && Own(base + "/a/lib.so", stranger, 0); }, "a/lib.so",
       Verdict::kAnotherUserMayChange, "it is another user's (uid 4242)"},
      {"a folder on the way another user's", true,
       [&](const std::string& base) { return ownTree(base) && Own(base + "/a", stranger, 0); }, "a/lib.so",
       Verdict::kAnotherUserMayChange, "the folder BASE/a is another user's (uid 4242)"},
      {"another user's link on the way", true,
       [&](const std::string& base) {
         return ownTree(base) && symlink("a", (base + "/l").c_str()) == 0 && Own(base + "/l", stranger, 0);
       },
       "l/lib.so", Verdict::kAnotherUserMayChange, "the symbolic link BASE/l is another user's and is not followed"},
      {"the user's own link to a folder anyone may write", false,
       [](const std::string& base) {
         return MakeFolder(base + "/w", 0777) && MakeFile(base + "/w/lib.so", 0644) &&
                symlink("w", (base + "/l").c_str()) == 0;
       },
       "l/lib.so", Verdict::kAnotherUserMayChange, "the folder BASE/w may be written by anyone"},
      {"the user's own link, absolute, on a sound way", false,
       [&](const std::string& base) { return ownTree(base) && symlink((base + "/a").c_str(), (base + "/l").c_str()) == 0; },
       "l/lib.so", Verdict::kTrusted, ""},
      {"a link up and into a folder anyone may write", false,
       [](const std::string& base) {
         return MakeFolder(base + "/a", 0755) && MakeFolder(base + "/b", 0777) && MakeFile(base + "/b/lib.so", 0644) &&
                symlink("../b/lib.so", (base + "/a/l").c_str()) == 0;
       },
       "a/l", Verdict::kAnotherUserMayChange, "the folder BASE/b may be written by anyone"},
      {"a link to another user's file", true,
       [&](const std::string& base) {
         return ownTree(base) && Own(base + "/a/lib.so", stranger, 0) && symlink("lib.so", (base + "/a/l").c_str()) == 0;
       },
       "a/l", Verdict::kAnotherUserMayChange, "it is another user's (uid 4242)"},
      {"a folder on the way another user may write through its access list", true,
       [&](const std::string& base) { return ownTree(base) && Own(base + "/a", 0, 0) && GiveList(base + "/a", 07); },
       "a/lib.so", Verdict::kAnotherUserMayChange,
       "the folder BASE/a may be written by the user with uid 4242 through its access control list"},
      {"the file a group of others may write through its access list", true,
       [&](const std::string& base) {
         return ownTree(base) && Own(base + "/a/lib.so", 0, 0) &&
                setxattr((base + "/a/lib.so").c_str(), testing::kAccessListAttribute,
                         AccessList(testing::kNamedGroupEntry, shared, 06, 06).constData(),
                         static_cast<size_t>(AccessList(testing::kNamedGroupEntry, shared, 06, 06).size()), 0) == 0;
       },
       "a/lib.so", Verdict::kAnotherUserMayChange,
       "it may be written by the group " + GroupInMessage(shared) + " through its access control list"},
      {"an access list that lets another user read, or write under a mask that takes it away", true,
       [&](const std::string& base) {
         return ownTree(base) && Own(base + "/a", 0, 0) && GiveList(base + "/a", 05) &&
                Own(base + "/a/lib.so", 0, 0) &&
                setxattr((base + "/a/lib.so").c_str(), testing::kAccessListAttribute,
                         AccessList(testing::kNamedUserEntry, stranger, 04, 04).constData(),
                         static_cast<size_t>(AccessList(testing::kNamedUserEntry, stranger, 04, 04).size()), 0) == 0;
       },
       "a/lib.so", Verdict::kTrusted, ""},
      {"a loop of links", false, [](const std::string& base) { return symlink("loop", (base + "/loop").c_str()) == 0; },
       "loop", Verdict::kNotReached, std::strerror(ELOOP)},
      {"a missing file", false, [](const std::string& base) { return MakeFolder(base + "/a", 0755); }, "a/lib.so",
       Verdict::kNotReached, std::strerror(ENOENT)},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && geteuid() != 0) {
      testing::SkipCase(c.what, kGivingNeedsRoot);
      continue;
    }
    const std::string base = folder_ + "/case" + std::to_string(++number);
    ASSERT_TRUE(MakeFolder(base, 0755));
    if (!c.make(base)) {
      if (errno == ENOTSUP || errno == EOPNOTSUPP) {
        testing::SkipCase(c.what, "the scratch folder's file system keeps no access control lists");
        continue;
      }
      FAIL() << std::strerror(errno);
    }
    const TrustForLoading checked = CheckTrustForLoading(QByteArray::fromStdString(base + "/" + c.path));
    EXPECT_EQ(VerdictName(checked.verdict), VerdictName(c.verdict));
    std::string why = c.why;
    if (const auto at = why.find("BASE"); at != std::string::npos) why.replace(at, 4, base);
    EXPECT_EQ(checked.why.toStdString(), why);
  }
}

struct AccountUser {
  uid_t uid;
  gid_t gid;
  std::string name;
};

// A user with a group of their own, as the system gives each user one: the user's primary
// group, named as the user, listing no member, and no other user's primary group. Nothing
// when the machine has none.
std::optional<AccountUser> UserWithAPrivateGroup() {
  std::vector<AccountUser> users;
  setpwent();
  while (const passwd* user = getpwent()) users.push_back({user->pw_uid, user->pw_gid, user->pw_name});
  endpwent();
  for (const AccountUser& user : users) {
    if (user.uid == 0) continue;
    const group* own = getgrgid(user.gid);
    if (own == nullptr || user.name != own->gr_name || own->gr_mem[0] != nullptr) continue;
    bool shared = false;
    for (const AccountUser& other : users) shared = shared || (other.gid == user.gid && other.uid != user.uid);
    if (!shared) return user;
  }
  return std::nullopt;
}

// A user's folders made 0775 under a umask of 002 are the user's alone when their group is
// the user's private one, and are not when the group is one others share. Run as such a
// user, which only root may become.
TEST_F(TrustedForLoadingTest, AFolderOnlyTheUsersPrivateGroupMayWriteIsTrusted) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may run a check as another user";
  const std::optional<AccountUser> user = UserWithAPrivateGroup();
  if (!user) GTEST_SKIP() << "no user on this machine has a private group";
  const std::string own = folder_ + "/own";
  const std::string shared = folder_ + "/shared";
  for (const std::string& folder : {own, shared}) {
    ASSERT_TRUE(MakeFolder(folder, 0775));
    ASSERT_TRUE(MakeFile(folder + "/lib.so", 0664));
    ASSERT_TRUE(Own(folder + "/lib.so", user->uid, user->gid));
  }
  ASSERT_TRUE(Own(own, user->uid, user->gid));
  ASSERT_TRUE(Own(shared, user->uid, SharedGroup()));
  const auto outcome = testing::RunAs({user->uid, user->gid}, [&] {
    for (const std::string& folder : {own, shared}) {
      const TrustForLoading checked = CheckTrustForLoading(QByteArray::fromStdString(folder + "/lib.so"));
      std::printf("%s: %s\n", VerdictName(checked.verdict).c_str(), checked.why.toUtf8().constData());
    }
    return 0;
  });
  ASSERT_TRUE(outcome.has_value()) << "the check could not be run as " << user->name;
  EXPECT_EQ(outcome->output, "trusted: \nanother user may change it: the folder " + shared +
                                 " may be written by the group " + GroupInMessage(SharedGroup()) + "\n");
}

}  // namespace
}  // namespace umbrane
