/*
 * Cuts file names and extensions out of a path by plain text search, without touching the disk.
 */
#include "datafiles/chosen_file_names.h"

namespace umbrane {

std::string FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ExtensionOf(std::string_view path) {
  const std::string name = FileNameOf(path);
  // Only the name is searched, so a point in a folder does not count: "/a.b/c" has no extension.
  const std::size_t point = name.find_last_of('.');
  return point == std::string::npos ? std::string() : name.substr(point + 1);
}

bool HasProjectExtension(std::string_view path) {
  const std::string extension = ExtensionOf(path);
  return extension == "dat" || extension == "txt";
}

std::string WithDefaultExtension(std::string_view path, std::string_view extension) {
  std::string result(path);
  // A name ending in a point, such as "plan.", is left unchanged.
  if (FileNameOf(path).find('.') == std::string::npos) {
    result += '.';
    result += extension;
  }
  return result;
}

}  // namespace umbrane
