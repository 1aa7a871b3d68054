#pragma once
// The editor's height dialog "高さ変更": sets the height of the roof selected in the flat
// view. Modeless and owned by the editor; OK applies to the roof selected at that moment.

#include "platform/form.h"

namespace umbrane {

class InputLineFrm;
class Label;
class TextBox;
class CommandButton;

class ChangeHeightFrm : public Form {
  Q_OBJECT

 public:
  explicit ChangeHeightFrm(InputLineFrm& editor);

  Label* Label1 = nullptr;  // "高さ"
  TextBox* HeightTxt = nullptr;
  Label* Label2 = nullptr;  // "ｍ"
  CommandButton* OKCmd = nullptr;

  void Form_Load() override;
  void OKCmd_Click();

 private:
  InputLineFrm& editor_;
};

}  // namespace umbrane
