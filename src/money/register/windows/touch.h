#pragma once

#include "frame/controls/button.h"

class QGridLayout;

// Controls that are large enough for a finger.

namespace money {

Button* touchButton(const QString& name, const QString& caption, std::function<void()> action);

/// Gives a control a bold font of that many points, once `applyEnlarged` has run on the window that holds it.
void enlarge(QWidget* control, int points);
/// Sets the fonts that `enlarge` asked for within the window, after its content is in place: a control with a style
/// sheet of its own is styled anew, with full matching of the application's sheet, every time that it or a container
/// around it is moved into another, and the windows are built from the inside out.
void applyEnlarged(QWidget& window);

/// Buttons in rows of equal width.
QWidget* buttonGrid(int columns, const std::vector<QWidget*>& buttons);

/// A button for each cashier or payment kind. Its caption is what it stands for.
class ChoicePanel : public QWidget {
 public:
  struct Entry {
    QString caption;
    QString toolTip = {};
    bool enabled = true;
  };

  ChoicePanel(const QString& name, const QString& title, int columns, const std::vector<Entry>& entries,
              const std::function<void(const QString&)>& chosen);

  /// So that Enter takes this one, or else the first.
  void focusOn(const QString& caption) const;

 private:
  std::vector<QWidget*> buttons_;
};

}  // namespace money
