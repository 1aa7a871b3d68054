// register-control's command line, answered as every tool answers one.

#include <gtest/gtest.h>

#include <string>

#include "commandline/testing/usual_manners_checks.h"
#include "core/testing/scratch_folder.h"

namespace {

using RegisterControlCommandLineTest = umbrane::testing::ScratchFolderTest;

// `--help` and `-h` give the usage and change nothing; an unknown option, a library without
// `-u` before it and a number of arguments the usage does not allow are refused with it,
// before any registry is looked at.
TEST_F(RegisterControlCommandLineTest, AnswersHelpAndRefusesWhatItsUsageDoesNotAllow) {
  const std::string usage = "usage: register-control [-u] <library>\n";
  umbrane::testing::ExpectTheUsualManners(REGISTER_CONTROL_PATH, "register-control", usage,
                                          {{}, {"-u"}, {"a.so", "b.so"}, {"-u", "a.so", "b.so"}},
                                          {{"-u after the library", {"a.so", "-u"}, 2, "", usage}}, folder_);
}

}  // namespace
