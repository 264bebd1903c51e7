#pragma once

#include <QLabel>
#include <QPushButton>

#include "frame/controls/input.h"

/// A hot key that presses a button at once; the button's own shortcut would wait for its animation.
void clickOnKey(QAbstractButton* button, const QKeySequence& key);

/// A push button. What has been typed in its window is committed before its action runs.
class Button : public Chained<Button, QPushButton> {
 public:
  /// The colour schemes: light, grey, dark and highlighted; and one without a frame.
  enum class Look { Light, Grey, Dark, Primary, Flat };

  Button(const QString& name, const QString& caption, std::function<void()> action);

  /// See `icon` in frame/theme.h.
  Button* withIcon(const QString& name);
  Button* look(Look scheme);
  Button* primary() { return look(Look::Primary); }
  /// Shown as the chosen one of its group while the condition holds.
  Button* highlightedWhen(std::function<bool()> condition);
  Button* hotKey(const QKeySequence& key);
  /// For "abbrechen": the action runs whatever has been typed.
  Button* discarding();

 private:
  void keyPressEvent(QKeyEvent* event) override;
  void showIcon();

  QString iconName_;
  Look look_ = Look::Light;
  bool commits_ = true;
};

/// A plain text; nothing in it is read as markup.
class Label : public Chained<Label, QLabel> {
 public:
  enum class Look { Plain, Caption, Strong, Heading, Large, Note, Alert };

  explicit Label(const QString& text, Look look = Look::Plain);

  /// The text is asked anew after every action.
  Label* showing(std::function<QString()> text);
  Label* wrapped();
  Label* aligned(Qt::Alignment alignment);
};
