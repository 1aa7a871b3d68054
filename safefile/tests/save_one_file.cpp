// save-one-file TARGET BYTES: saves BYTES as TARGET through the shared save and prints its
// failure, if any, on standard output: exit 0 when saved, 1 when not. The save's tests run
// it with a library in front that fails one of the save's system calls, which cannot be put
// in front of a test process already running.
#include <QByteArray>
#include <QString>

#include <cstdio>

#include "processstart/process_start.h"
#include "safefile/save_file_atomically.h"

int main(int argc, char** argv) {
  processstart::PrepareProcess();
  if (argc != 3) {
    std::fputs("usage: save-one-file TARGET BYTES\n", stderr);
    return 2;
  }
  QString failure;
  const bool saved = safefile::SaveFileAtomicallyAtPathBytes(argv[1], argv[2], &failure);
  std::fputs(failure.toUtf8().constData(), stdout);
  return saved ? 0 : 1;
}
