#pragma once

#include <QColor>
#include <QIcon>

class IniText;
class QWidget;

/// The program's colours, which zeltoinit.ini can change for the installation and for each branch.
struct Theme {
  /// Command bars and highlighted bands.
  QColor gnBlue01{29, 109, 189};
  /// Dark buttons and panels.
  QColor gnBlue02{52, 133, 206};
  /// Dark shapes and highlighted buttons.
  QColor gnBlue03{23, 92, 163};
  /// The background of windows.
  QColor gnBlueGrey{239, 239, 239};
  /// Light shapes and grey buttons.
  QColor gnColorGrey{214, 229, 241};
  /// Text on dark, and captions on light ground.
  QColor gnFore01{221, 255, 255};
  QColor gnFore02{81, 132, 168};

  /// Takes the colours that a section names; the others stay.
  void read(const IniText& ini, const QString& section);
  bool operator==(const Theme&) const = default;
};

const Theme& theme();
/// Gives all windows these colours and the program's font.
void setTheme(const Theme& colours);
/// The theme of the installation: the defaults, changed by the section Defaults of zeltoinit.ini.
Theme installedTheme();

/// A picture `bitmaps/<name>.svg` of the program folder, else the Bootstrap icon of that name, drawn in a colour.
QIcon icon(const QString& name, const QColor& colour = theme().gnBlue03);

/// Gives one widget colours of its own; an invalid colour is that of the theme.
void setColours(QWidget* widget, const QColor& background, const QColor& text = {});
/// Chooses how the style sheet draws the widget; the roles are those in theme.cpp.
void setRole(QWidget* widget, const char* role);
/// After a property has changed on which the style sheet depends.
void restyle(QWidget* widget);
