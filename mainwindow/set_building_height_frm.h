#pragma once
// The height dialog: sets the flat-roof height of the building selected on the plan view.
// Modeless and owned by the main window, so the user may go on working on the plan while
// it is open; OK stores the height for the building selected at that moment.

#include "platform/form.h"

namespace umbrane {

class Label;
class TextBox;
class SSCommand;
class MainWorkingFrm;
struct BuildingTable;

class SetBuildingHeightFrm : public Form {
 public:
  // The dialog edits the heights of the owner's building table.
  SetBuildingHeightFrm(MainWorkingFrm& owner, BuildingTable& buildings);

  Label* Label1 = nullptr;
  TextBox* HeightTxt = nullptr;
  Label* Label2 = nullptr;
  SSCommand* OKCmd = nullptr;

  void Form_Load() override;
  void Form_QueryUnload(bool& cancel, UnloadMode mode) override;
  void OKCmd_Click();

 private:
  MainWorkingFrm& owner_;
  BuildingTable& buildings_;
};

}  // namespace umbrane
