// Menus: a menu bar with top-level menus, entries with "&" mnemonics, shortcuts, check
// marks, Enabled and Visible, separators kept exactly as added (consecutive, leading and
// trailing ones included, each shown as a line of its own clear of the frame), top-level
// entries that act themselves, and menus kept out of the bar that are shown as popups at
// the pointer.
//
// Check marks are set and cleared by code only: choosing an entry never toggles its mark.
#pragma once

#include <QKeySequence>
#include <QMenu>
#include <QObject>
#include <functional>

class QAction;
class QMenuBar;

namespace umbrane {

// Height of a separator line's row in a menu, in pixels.
inline constexpr int kMenuSeparatorHeight = 9;

class MenuEntry : public QObject {
  Q_OBJECT

 public:
  explicit MenuEntry(QAction* action);

  QAction* Action() const { return action_; }
  QString Caption() const;
  void SetCaption(const QString& caption);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Visible() const;
  void SetVisible(bool visible);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  void SetShortcut(const QKeySequence& shortcut);

  std::function<void()> Click;

 private:
  QAction* action_;
  bool checked_ = false;
};

class Menu : public QMenu {
  Q_OBJECT

 public:
  explicit Menu(const QString& caption, QWidget* parent = nullptr);

  MenuEntry* AddEntry(const QString& caption, const QKeySequence& shortcut = {});
  void AddSeparator();
  Menu* AddSubmenu(const QString& caption);
  // This menu's own entry in the bar or in its parent menu (Caption, Visible, Enabled).
  MenuEntry* Self() const { return self_; }

 private:
  MenuEntry* self_;
};

// A menu in the bar; hide it with Self()->SetVisible(false) to keep it for popups only.
Menu* AddMenuToBar(QMenuBar* bar, const QString& caption);
// An entry of the bar itself, without a submenu, that acts on its own click.
MenuEntry* AddEntryToBar(QMenuBar* bar, const QString& caption);

// Shows a menu at the pointer, modally, until an entry is chosen (its Click runs) or the
// menu is dismissed. The click that dismisses it is not passed on to what lies below.
void PopupMenu(QMenu* menu);

// Tests replace the real presenter to choose an entry themselves; an empty function
// restores the real one.
using PopupPresenter = std::function<void(QMenu& menu)>;
void SetPopupPresenter(PopupPresenter presenter);

}  // namespace umbrane
