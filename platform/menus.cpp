#include "platform/menus.h"

#include <algorithm>

#include <QAction>
#include <QCursor>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "platform/mouse_events.h"

namespace umbrane {
namespace {

// The style's separators are two pixels high: a leading or trailing one then melts into
// the menu's frame and a pair reads as one thick line. Taller separators keep their line
// in the middle (the style draws it there), clear of the frame and of each other.
class SeparatorSpacingStyle : public QProxyStyle {
 public:
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                         const QWidget* widget) const override {
    QSize size = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type == CT_MenuItem && item != nullptr && item->menuItemType == QStyleOptionMenuItem::Separator &&
        item->text.isEmpty()) {
      size.setHeight(std::max(size.height(), kMenuSeparatorHeight));
    }
    return size;
  }
};

QStyle* MenuStyle() {
  static SeparatorSpacingStyle* style = new SeparatorSpacingStyle;
  return style;
}

PopupPresenter& Presenter() {
  static PopupPresenter presenter;
  return presenter;
}

}  // namespace

MenuEntry::MenuEntry(QAction* action) : QObject(action), action_(action) {
  QObject::connect(action_, &QAction::triggered, this, [this] {
    // Qt toggles a checkable entry on its own; the program alone decides the mark.
    action_->setChecked(checked_);
    if (Click) Click();
  });
}

QString MenuEntry::Caption() const { return action_->text(); }
void MenuEntry::SetCaption(const QString& caption) { action_->setText(caption); }
bool MenuEntry::Enabled() const { return action_->isEnabled(); }
void MenuEntry::SetEnabled(bool enabled) { action_->setEnabled(enabled); }
bool MenuEntry::Visible() const { return action_->isVisible(); }
void MenuEntry::SetVisible(bool visible) { action_->setVisible(visible); }

void MenuEntry::SetChecked(bool checked) {
  checked_ = checked;
  action_->setCheckable(checked_ || action_->isCheckable());
  action_->setChecked(checked_);
}

void MenuEntry::SetShortcut(const QKeySequence& shortcut) { action_->setShortcut(shortcut); }

Menu::Menu(const QString& caption, QWidget* parent) : QMenu(caption, parent) {
  setSeparatorsCollapsible(false);
  setStyle(MenuStyle());
  self_ = new MenuEntry(menuAction());
}

MenuEntry* Menu::AddEntry(const QString& caption, const QKeySequence& shortcut) {
  QAction* action = addAction(caption);
  auto* entry = new MenuEntry(action);
  if (!shortcut.isEmpty()) entry->SetShortcut(shortcut);
  return entry;
}

void Menu::AddSeparator() { addSeparator(); }

Menu* Menu::AddSubmenu(const QString& caption) {
  auto* submenu = new Menu(caption, this);
  addMenu(submenu);
  return submenu;
}

Menu* AddMenuToBar(QMenuBar* bar, const QString& caption) {
  auto* menu = new Menu(caption, bar);
  bar->addMenu(menu);
  return menu;
}

MenuEntry* AddEntryToBar(QMenuBar* bar, const QString& caption) {
  return new MenuEntry(bar->addAction(caption));
}

void PopupMenu(QMenu* menu) {
  if (menu == nullptr) return;
  // The menu takes the mouse: the press it interrupts ends here, not at a release the
  // menu swallows.
  ReleaseMouseCapture();
  if (Presenter()) {
    Presenter()(*menu);
    return;
  }
  menu->setAttribute(Qt::WA_NoMouseReplay);
  menu->exec(QCursor::pos());
}

void SetPopupPresenter(PopupPresenter presenter) { Presenter() = std::move(presenter); }

}  // namespace umbrane
