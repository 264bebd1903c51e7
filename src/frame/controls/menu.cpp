/*
 * Turns a tree of entries into a QMenu and runs the picked action after that menu is gone. `build`
 * only notes a pointer to the picked entry, so the caller's Menu has to stay unchanged until
 * `popup` returns.
 */
#include "frame/controls/menu.h"

#include <QtWidgets>

#include "frame/theme.h"
#include "frame/user.h"

namespace {

void build(QMenu& menu, const Menu& entries, const MenuEntry*& chosen) {
  for (const MenuEntry& entry : entries) {
    // A single ampersand would mark a shortcut letter; "A & B" becomes "A && B" and is shown as
    // written.
    const QString caption = QString(entry.caption).replace("&", "&&");
    QAction* action = nullptr;
    if (!entry.entries.empty()) {
      QMenu* inner = menu.addMenu(caption);
      build(*inner, entry.entries, chosen);
      action = inner->menuAction();
    } else if (caption.isEmpty()) {
      action = menu.addSeparator();
    } else {
      action = menu.addAction(caption, [&chosen, &entry] { chosen = &entry; });
    }
    // An entry with neither action nor sub-entries cannot be picked, so `popup` may call the
    // action untested.
    action->setEnabled(entry.enabled && (entry.action || !entry.entries.empty()));
    action->setCheckable(entry.checked);
    action->setChecked(entry.checked);
    if (!entry.icon.isEmpty()) action->setIcon(icon(entry.icon));
  }
}

}  // namespace

MenuEntry submenu(const QString& caption, Menu entries) { return {.caption = caption, .entries = std::move(entries)}; }

void popup(const Menu& menu, const QWidget* below) {
  const MenuEntry* chosen = nullptr;
  {
    QMenu widget;
    build(widget, menu, chosen);
    user().choose(widget, below ? below->mapToGlobal(QPoint(0, below->height())) : QCursor::pos());
  }
  // Still null when the menu was closed without a pick.
  if (chosen) chosen->action();
}

std::optional<int> chooseFromMenu(const QStringList& texts, const QWidget* below) {
  std::optional<int> chosen;
  Menu menu;
  for (int index = 0; index < texts.size(); ++index)
    menu.push_back({texts[index], [&chosen, index] { chosen = index; }});
  popup(menu, below);
  return chosen;
}
