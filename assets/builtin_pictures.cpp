#include "assets/builtin_pictures.h"

#include <QtGlobal>

// The resource initialiser must be called from the global namespace.
static void InitBuiltinPictureResources() { Q_INIT_RESOURCE(umbrane_builtin_pictures); }

namespace umbrane::builtin_pictures {

void InitBuiltinPictures() { InitBuiltinPictureResources(); }

}  // namespace umbrane::builtin_pictures
