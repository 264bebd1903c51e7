#pragma once

#include "frame/controls/button.h"

namespace launcher {

/// A row of the main window's two button columns: icon and caption from the left, in the colours of the branch.
class NavigationButton : public Button {
 public:
  /// A start button and a sub-button on the dark column, and a button on the white panel.
  enum class Kind { Start, Sub, Panel };

  NavigationButton(Kind kind, const QString& name, const QString& caption, QString icon, std::function<void()> action);

  /// Stands out as the chosen one while the condition holds.
  NavigationButton* markedWhen(std::function<bool()> condition);
  /// Shows an arrow that tells of sub-buttons.
  void setUnfolds(bool unfolds) { unfolds_ = unfolds; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  void paintEvent(QPaintEvent* event) override;
  QColor background() const;
  QFont captionFont() const;

  Kind kind_;
  QString icon_;
  bool marked_ = false;
  bool unfolds_ = false;
};

}  // namespace launcher
