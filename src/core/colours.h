#pragma once

#include <QColor>
#include <optional>

// Colours as settings and tables store them: as a text "RGB(29,109,189)" or as the number red + 256 * green +
// 65536 * blue.

/// Reads "RGB(r,g,b)" or "r,g,b", in any letter case; nothing for another text or a part above 255.
std::optional<QColor> parseRgb(const QString& text);
/// Reads either stored form, the number being written as text.
std::optional<QColor> parseColour(const QString& text);
QString rgbText(const QColor& colour);

QColor colourOfNumber(qint64 number);
qint64 colourNumber(const QColor& colour);
/// The part 'R', 'G' or 'B' of a colour number.
int FarbCodeInRGB(qint64 number, char part);

/// The colours of all windows, which zeltoinit.ini may change.
struct ShopColours {
  /// The main window, and the bar that shows editing.
  QColor gnBlue01{29, 109, 189};
  /// Backgrounds and borders of panels.
  QColor gnBlue02{52, 133, 206};
  /// Dark headers.
  QColor gnBlue03{23, 92, 163};
  /// Light backgrounds of pages.
  QColor gnBlueGrey{239, 239, 239};
  /// Backgrounds of desktop panels.
  QColor gnColorGrey{214, 229, 241};
  /// Texts on the main window.
  QColor gnFore01{221, 255, 255};
  /// Labels and buttons.
  QColor gnFore02{81, 132, 168};
};

ShopColours& shopColours();
/// Reads `shopColours` from the program folder's zeltoinit.ini.
void setcolor();
/// The main window's colours for a branch: the general ones, changed by the section "Filialenfarbe" and its number.
ShopColours branchColours(int branch);
