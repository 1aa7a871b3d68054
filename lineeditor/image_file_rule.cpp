/*
 * Compares a file extension with four exact spellings.
 */
#include "lineeditor/image_file_rule.h"

namespace umbrane {

bool IsEditorImageExtension(std::string_view extension) {
  // Empty text or a leading dot gives false.
  return extension == "jpg" || extension == "JPG" || extension == "bmp" || extension == "BMP";
}

}  // namespace umbrane
