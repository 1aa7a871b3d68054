#pragma once
// The self-playing demonstration of the building-line editor: it traces the sample
// photograph's roofs and walls by script, shows the plan, and hands the buildings to the main
// window, which then plays its own demo sequence.

#include "platform/form.h"

namespace umbrane {

class DemoMainHost;

class InputDemoLineFrm : public Form {
  Q_OBJECT

 public:
  explicit InputDemoLineFrm(DemoMainHost& host);
  ~InputDemoLineFrm() override;

  void Load();

 private:
  DemoMainHost& host_;
};

}  // namespace umbrane
