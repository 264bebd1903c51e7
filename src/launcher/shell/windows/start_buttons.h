#pragma once

#include <QFrame>

#include "launcher/shell/windows/main_menu.h"

namespace launcher {

/// The dark column at the left edge: a start button for each main entry of the menu, and below the chosen one its
/// sub-buttons.
class StartButtons : public QFrame {
 public:
  explicit StartButtons(MainMenu& menu);

 private:
  void paintEvent(QPaintEvent* event) override;
  QWidget* buttonFor(const Row<Launchernew>& entry, int number);
  void press(const Row<Launchernew>& entry);

  MainMenu& menu_;
  /// The key of the start button that is unfolded.
  QString chosen_;
};

}  // namespace launcher
