#pragma once
// The application folder (the working directory at start-up) and the fixed data files
// below it. Fixed paths are written the way the program always named them, with "\"
// ("\data0\Setting.dat"); on Linux they are joined with "/", and a file whose exact name is
// missing is looked up ignoring letter case, so a folder copied from another system works.

#include <QString>

namespace umbrane {

// The working directory at start-up, set once by the main window's loading; every fixed
// data path is built from it (files chosen in the file dialogs are not).
extern QString gAppPath;

// Joins the application folder and a fixed relative path written with "\" or "/".
// When the exact path does not exist, each piece is matched ignoring letter case; the first
// piece that matches nothing keeps its spelling, so a file that does not exist yet gets the
// written name inside the folder that does.
QString ResolveFixedDataPath(const QString& appPath, const QString& relativePath);

}  // namespace umbrane
