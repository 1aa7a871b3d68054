// Form: a top-level window with the runtime's life cycle. A window class derives from it
// and overrides the handlers it needs (Form_Load, Form_Activate, ...).
//
//   Load       once, before the first show (Show loads a form that is not loaded).
//   Show       modeless, with an owner (stays above it and goes with it) or without one.
//              An owned form is the owner's transient dialog window for the window
//              manager, so a click on the owner never buries it.
//              Showing a shown form only raises and activates it: no second Load.
//   Activate   when the form becomes the application's active window, the first show
//              included (raised by Show itself, since a display without a window manager
//              may never report it); switching back from another program raises nothing.
//   QueryUnload(cancel, mode)  for every close request (title bar, code, session end); it
//              may cancel. Then Unload(cancel), which may cancel too.
//   Unload     from code: the same two events; the form is hidden and counts as not
//              loaded, so the next Show runs Load again. The window object itself stays:
//              a window class resets in Form_Load what a fresh window would have.
// Once EndProcess was called, closes go through without any handler.
//
// Placement and size in twips or pixels; border styles as the windows need them.
#pragma once

#include <QWidget>

#include "platform/colors.h"
#include "platform/mouse_pointer.h"

namespace umbrane {

enum class UnloadMode : int {
  kUserClose = 0,   // title-bar button or system menu
  kCode = 1,        // Unload called by the program
  kSessionEnd = 2,  // the desktop session is ending
};

enum class FormBorder {
  kNone,             // no frame and no title bar (the splash)
  kFixedSingle,      // title bar with close and minimise, not resizable
  kSizable,          // an ordinary resizable window
  kFixedDialog,      // title bar with a close button only, not resizable
  kFixedToolWindow,  // small title bar, close only, no taskbar button
};

class Form : public QWidget {
  Q_OBJECT

 public:
  explicit Form(QWidget* parent = nullptr);

  void Load();
  bool IsLoaded() const { return loaded_; }
  void Show(Form* owner = nullptr);
  void Hide() { hide(); }
  // False when a handler cancelled.
  bool Unload();

  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& caption) { setWindowTitle(caption); }
  void SetBorderStyle(FormBorder border, bool showInTaskbar = true);
  FormBorder BorderStyle() const { return border_; }
  void SetBackColor(OleColor color);

  // Outer position on the screen.
  void MoveTwips(double left, double top);
  void MovePixels(int left, int top) { move(left, top); }
  void CenterOnScreen();
  // Inner (client) size; a form with a fixed border keeps exactly this size.
  void SetClientSizePixels(int width, int height);
  void SetClientSizeTwips(double width, double height);

  PointerSetting Pointer{this};

 protected:
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_QueryUnload(bool& /*cancel*/, UnloadMode /*mode*/) {}
  virtual void Form_Unload(bool& /*cancel*/) {}

  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void RaiseActivate();
  void ApplyFixedSize();

  bool loaded_ = false;
  bool loading_ = false;
  FormBorder border_ = FormBorder::kSizable;
  UnloadMode pendingUnloadMode_ = UnloadMode::kUserClose;
};

// The form that was activated last (nullptr when none is open): the window a message or
// file dialog belongs to when the window system reports no active window.
Form* LastActivatedForm();

}  // namespace umbrane
