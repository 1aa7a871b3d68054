#pragma once
// The operation-manual windows "操作マニュアル": a topic list on the left and the page
// picture of the clicked topic on the right, scrolled with the bar beside it. Manual3Frm
// explains the main window, Manual4Frm the 3D-image editor; they differ only in their book.

#include <QString>
#include <cstdint>
#include <functional>

#include "platform/control_array.h"
#include "platform/form.h"
#include "results/manual/manual_pages.h"

namespace umbrane {

class Label;
class SSCommand;
class PictureBox;
class ImageControl;
class HScrollBar;

class ManualViewerForm : public Form {
  Q_OBJECT

 public:
  // Turns a fixed path below the application folder ("\Pic00\Manual20.jpg") into a file
  // path; the opener knows the application folder.
  using FixedPathResolver = std::function<QString(const QString& relativePath)>;

  ManualViewerForm(manual::ManualBook (*setUpPages)(), FixedPathResolver resolvePath, QWidget* parent = nullptr);
  ~ManualViewerForm() override;

  // Events.
  void ItemName1Lbl_Click(int index);
  void VScroll1_Change();
  void CloseCmd_Click();

  // Controls.
  Label* Label1 = nullptr;
  ControlArray<Label> ItemName1Lbl;
  SSCommand* CloseCmd = nullptr;
  PictureBox* BackPic = nullptr;
  PictureBox* DocPic = nullptr;
  ImageControl* DocImg = nullptr;
  HScrollBar* VScroll1 = nullptr;

  int SelectedTopic() const { return mSelectedTopic; }

 protected:
  void Form_Load() override;

 private:
  void CreateControls();
  void PlacePage(double top);

  manual::ManualBook (*setUpPages_)();
  FixedPathResolver resolvePath_;
  manual::ManualBook book_;
  std::int16_t mSelectedTopic = -1;
};

// The main window's manual (pages under Pic00).
class Manual3Frm : public ManualViewerForm {
  Q_OBJECT

 public:
  explicit Manual3Frm(FixedPathResolver resolvePath, QWidget* parent = nullptr);
};

// The 3D-image editor's manual (pages under Pic01).
class Manual4Frm : public ManualViewerForm {
  Q_OBJECT

 public:
  explicit Manual4Frm(FixedPathResolver resolvePath, QWidget* parent = nullptr);
};

}  // namespace umbrane
