#pragma once
// What the project and picture commands take from a path chosen in a file dialog: the file
// name shown in the caption and offered by the next save, the extension that decides
// whether a project may be read or written, and the default extension for a name typed
// without one.

#include <string>
#include <string_view>

namespace umbrane {

// The last piece of the path: the file name without its folder.
std::string FileNameOf(std::string_view path);

// The text after the last "." of the file name; empty when the name has no point.
std::string ExtensionOf(std::string_view path);

// Project files end in "dat" or "txt", compared with letter case.
bool HasProjectExtension(std::string_view path);

// The path with "." and the extension appended when its file name has no point.
std::string WithDefaultExtension(std::string_view path, std::string_view extension);

}  // namespace umbrane
