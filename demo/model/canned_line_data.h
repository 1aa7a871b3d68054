#pragma once
// The demo window's two canned data sets. They are the building-line editor's sample
// line-data sets, held once under samples/: demo data set 1 is the editor's set 2 (over the
// 788 x 678 photograph), demo data set 2 the editor's set 1 (over the 780 x 678 one).

#include <optional>
#include <string>

#include "datafiles/line_data_file.h"
#include "demo/model/demo_line_model.h"
#include "obliqueedit/geometry/oblique_view_geometry.h"

namespace umbrane {

// What a data set sets beside the model: the view its lines were traced in and the texts of
// the four altitude boxes.
struct DemoDataSetView {
  ObliqueViewGeometry geometry;  // north angle 0: the plan is north-up
  PhotoBoxPlacement photoBox;    // the photograph box in its frame, pixels
  std::string sourceMetres;      // VerHeightmTxt
  std::string slideMetres;       // IncliHeightmTxt
  std::string sourceFeet;        // VerHeightTxt
  std::string slideFeet;         // IncliHeightTxt
};

// The editor's sample set behind demo data set 1 or 2; 0 for any other number.
int SampleSetOfDemoDataSet(int dataSet);

// Writes demo data set 1 or 2 into the model: vertex slots, plan points, roof and wall
// tables, counts, plan-map rate and (set 2) pick points. Slots and entries above the counts
// keep what they held. Nothing for any other set number, which leaves the model as it was.
std::optional<DemoDataSetView> AssignDemoLineData(int dataSet, DemoLineModel& model);

}  // namespace umbrane
