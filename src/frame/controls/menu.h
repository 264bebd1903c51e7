#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

/// An entry of a pop-up menu: an action, a sub-menu, or with `{}` a separator.
struct MenuEntry {
  QString caption;
  std::function<void()> action;
  bool enabled = true;
  bool checked = false;
  QString icon = {};
  std::vector<MenuEntry> entries = {};
};
using Menu = std::vector<MenuEntry>;

MenuEntry submenu(const QString& caption, Menu entries);
/// Shows the menu below a widget, else at the pointer, and runs the chosen action once the menu has closed.
void popup(const Menu& menu, const QWidget* below = nullptr);
/// The position of the chosen text.
std::optional<int> chooseFromMenu(const QStringList& texts, const QWidget* below = nullptr);
