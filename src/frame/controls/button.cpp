/*
 * Provides push buttons that run an action and labels whose text can follow the program's state.
 * Mouse, Enter and hot key all end in the clicked signal, whose handler commits typing and then
 * runs the action through guarded. Look and highlighting both feed showIcon, which picks the
 * icon's colour again.
 */
#include "frame/controls/button.h"

#include <QKeyEvent>
#include <QShortcut>

#include "frame/form.h"
#include "frame/theme.h"

void clickOnKey(QAbstractButton* button, const QKeySequence& key) {
  QObject::connect(new QShortcut(key, button), &QShortcut::activated, button, &QAbstractButton::click);
}

Button::Button(const QString& name, const QString& caption, std::function<void()> action) {
  setObjectName(name);
  setText(caption);
  // A mouse click does not move the focus here, so a box being typed in is not committed by losing
  // it; the click handler has to do that.
  setFocusPolicy(Qt::TabFocus);
  setProperty("iconOnly", caption.isEmpty());
  connect(this, &QPushButton::clicked, this, [this, action] {
    // If commitTyping returns false, the action does not run. The flag is read at each click, so
    // discarding() works after construction.
    if (!commits_ || commitTyping(*window())) guarded(action);
  });
}

Button* Button::withIcon(const QString& name) {
  // A new icon, even the same picture, has the window laid out and painted again: a refresh would do so each time.
  if (name == iconName_) return this;
  iconName_ = name;
  // The style leaves no gap between icon and text.
  if (!text().isEmpty() && !text().startsWith(' ')) setText(' ' + text());
  showIcon();
  return this;
}

Button* Button::look(Look scheme) {
  // Indexed by Look, so the order must match the enum.
  constexpr const char* roles[] = {"light", "grey", "dark", "primary", "flat"};
  look_ = scheme;
  setRole(this, roles[int(scheme)]);
  showIcon();
  return this;
}

Button* Button::highlightedWhen(std::function<bool()> condition) {
  ui::track(this, [this, condition] {
    const bool highlighted = condition();
    // An unset property reads as false, so the button is restyled only when the state really
    // changes.
    if (property("colorme").toBool() == highlighted) return;
    setProperty("colorme", highlighted);
    restyle(this);
    showIcon();
  });
  return this;
}

Button* Button::hotKey(const QKeySequence& key) { return clickOnKey(this, key), this; }
Button* Button::discarding() { return commits_ = false, this; }

void Button::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
  } else {
    QPushButton::keyPressEvent(event);
  }
}

void Button::showIcon() {
  if (iconName_.isEmpty()) return;
  const bool highlighted = property("colorme").toBool();
  // Highlighting swaps the colours: a dark button turns from a white icon to a blue one, a light
  // button from blue to white. Primary stays white.
  const bool onDark = look_ == Look::Primary || (look_ == Look::Dark) != highlighted;
  setIcon(::icon(iconName_, onDark ? QColor(Qt::white) : theme().gnBlue03));
}

Label::Label(const QString& text, Look look) {
  constexpr const char* roles[] = {"plain", "caption", "strong", "heading", "large", "note", "alert"};
  setTextFormat(Qt::PlainText);
  setText(text);
  setProperty("role", roles[int(look)]);
}

Label* Label::showing(std::function<QString()> text) {
  ui::track(this, [this, text] { setText(text()); });
  return this;
}

Label* Label::wrapped() { return setWordWrap(true), this; }
Label* Label::aligned(Qt::Alignment alignment) { return setAlignment(alignment), this; }
