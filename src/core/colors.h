#pragma once

#include <QColor>

/// The colours of all windows, which zeltoinit.ini may change.
struct ShopColors {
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

ShopColors& shopColors();
/// Reads `shopColors` from the program folder's zeltoinit.ini.
void setcolor();
/// The main window's colours for a branch: the general ones, changed by the section "Filialenfarbe" and its number.
ShopColors branchColors(int branch);
