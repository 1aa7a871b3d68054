#pragma once
// The one line a command-line runner or tool says about a file it cannot use: what it could
// not do, the name, and why ("cannot read NAME: Is a directory"). The name is spelt as every
// message of the program spells one, so that a newline or an escape sequence in it neither
// breaks the line nor reaches the terminal. Header-only; the user links safefile.

#include <cstring>
#include <string>
#include <string_view>

#include "messagetext/name_in_message_bytes.h"

namespace umbrane::commandline {

// "WHAT NAME: REASON".
inline std::string FileFailureLine(std::string_view what, std::string_view path, std::string_view reason) {
  return std::string(what) + " " + messagetext::NameInMessageBytes(path) + ": " + std::string(reason);
}

// The same with the system's words for `error`, an errno value taken before anything else
// could change it.
inline std::string FileFailureLine(std::string_view what, std::string_view path, int error) {
  const std::string reason = std::strerror(error);
  return FileFailureLine(what, path, reason);
}

}  // namespace umbrane::commandline
