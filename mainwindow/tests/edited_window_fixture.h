#pragma once
// The main window created for real (offscreen) in a scratch application folder holding the
// staged pointer files, with its message boxes, file dialogs and popup menus scripted, and
// a mouse that sends Qt events to the plan view at plan coordinates (pixels, y up).

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/site_model.h"
#include "mainwindow/main_working_frm.h"
#include "platform/scripted_dialogs.h"

class QMenu;

namespace umbrane {

class PictureBox;

// Mouse gestures on a picture box, at its user coordinates.
class PlanMouse {
 public:
  explicit PlanMouse(PictureBox& box) : box_(box) {}

  void Press(double x, double y, int button = 1);
  void Release(double x, double y, int button = 1);
  // A move with the buttons in `held` (1 left, 2 right) down; 0 for none.
  void Move(double x, double y, int held = 0);
  void Click(double x, double y, int button = 1);
  // Press, release, then Qt's double-click press and the final release.
  void DoubleClick(double x, double y);
  // Press at the start, moves with the left button through the points, release at the end.
  void Drag(double fromX, double fromY, const std::vector<std::pair<double, double>>& through);

 private:
  void Send(int type, int button, int held, double x, double y);
  PictureBox& box_;
};

class EditedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  MainWorkingFrm& Open();
  MainWorkingFrm& window() { return *window_; }
  BuildingTable& buildings() { return model_->buildings; }
  PlanMouse& mouse() { return *mouse_; }
  QString FolderPath(const QString& name) const { return folder_.path() + "/" + name; }
  // The bytes of a file in the scratch folder; empty when it cannot be read.
  QByteArray Bytes(const QString& name) const;
  // Writes a file into the scratch folder; a file that cannot be opened fails the test.
  void Write(const QString& name, const QByteArray& bytes);

  // The plan view's persistent image.
  QImage PlanImage();

  // The file menu's project save and the side panel's picture save, with the save dialog
  // answering `name` in the scratch folder.
  void SaveProjectAs(const QString& name);
  void SavePlanPictureAs(const QString& name);

  QTemporaryDir folder_;
  QString previousFolder_;
  std::unique_ptr<SiteModel> model_;
  std::unique_ptr<MainWorkingFrm> window_;
  std::unique_ptr<PlanMouse> mouse_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  // The texts of the message boxes shown so far.
  std::vector<QString> Messages() const { return dialogs_->MessageTexts(); }
  // The texts of the message boxes shown after the first `before`, in UTF-8 so that a failed
  // comparison prints them as text.
  std::vector<std::string> MessagesSince(std::size_t before) const {
    const std::vector<QString> shown = Messages();
    std::vector<std::string> texts;
    for (std::size_t i = before; i < shown.size(); ++i) texts.push_back(shown[i].toStdString());
    return texts;
  }
  std::vector<QString> popups_;        // titles of the menus popped up
  QString popupChoice_;                // entry to choose in the next popup, or none
};

}  // namespace umbrane
