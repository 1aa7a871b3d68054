#pragma once
// Checks shared by the tests of the project file and of the built-in sample project.

#include "core/site_model.h"
#include "datafiles/project_data.h"

namespace umbrane::testing {

// The main plan view's zoom table, filled as at start-up.
const ZoomTable& MainZoom();

// Every field a project file carries is equal in both.
void ExpectSameProject(const ProjectData& a, const ProjectData& b);

}  // namespace umbrane::testing
