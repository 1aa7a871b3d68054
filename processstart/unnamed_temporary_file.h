#pragma once
// A temporary file without a name, for what a tool keeps only while it runs (a runner's
// results before they are whole, a library's report caught from standard error): nothing is
// left behind however the process ends, and nobody else can open it. One rule says where it
// lies: the folder TMPDIR names when that is an absolute path (a relative one would depend on
// where the tool was started), else /tmp. Without Qt.

#include <string>

namespace processstart {

// The folder temporary files are made in, by the rule above, in its own bytes.
std::string TemporaryFolder();

// A file without a name in `folder`, open for reading and writing, readable and writable by
// its owner alone and closed on exec; -1 with errno set when none can be made there. Where
// the kernel or the folder's file system makes no unnamed file, a named one stands in,
// "<stem>-XXXXXX", its name removed at once.
int OpenUnnamedTemporaryFile(const std::string& folder, const std::string& stem);

}  // namespace processstart
