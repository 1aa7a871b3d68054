// A program that does no more than start Qt as the tools start it, on the platform the
// environment names, for the tests of the runtime folder around that start: it says
// "started" on standard output once the application stands.
#include <QGuiApplication>

#include <cstdio>

#include "processstart/process_start.h"
#include "processstart/runtime_folder_for_the_start.h"

int main(int argc, char** argv) {
  processstart::PrepareProcess();
  processstart::StartedWithItsOwnRuntimeFolder<QGuiApplication> application(argc, argv);
  std::puts("started");
  return 0;
}
