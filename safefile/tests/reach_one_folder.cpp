// reach-one-folder FOLDER: reaches FOLDER as root's registration does in a user's place,
// making what is missing as the owner of the folder it is made in, and prints
// the failure's code and line, if any, on standard output: exit 0 when reached, 1 when not.
// The folder walk's tests run it with a library in front that changes what a system call
// does, which cannot be put in front of a test process already running.
#include <QString>

#include <cstdio>
#include <optional>

#include "safefile/folder_walk.h"
#include "processstart/process_start.h"

int main(int argc, char** argv) {
  processstart::PrepareProcess();
  if (argc != 2) {
    std::fputs("usage: reach-one-folder FOLDER\n", stderr);
    return 2;
  }
  safefile::SaveFailure failure;
  const std::optional<safefile::ReachedFolder> folder = safefile::ReachFolder(
      argv[1], &failure, safefile::MissingFolders::Make, safefile::NewFileOwner::FolderOwner);
  if (!folder) std::fputs((QString::number(failure.code) + ' ' + failure.text).toUtf8().constData(), stdout);
  return folder ? 0 : 1;
}
