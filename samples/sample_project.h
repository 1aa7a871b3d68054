#pragma once
// The built-in sample project: six buildings around a site at 35.5 N, 139.5 E, shown at
// zoom step 24 (4 pixels per metre), for trying the program without a file of one's own.

#include "datafiles/project_data.h"

namespace umbrane {

ProjectData SampleProjectData();

}  // namespace umbrane
