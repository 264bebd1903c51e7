#include "frame/controls/text_box.h"

#include "core/numbers.h"

#include <QtWidgets>

#include "core/checks.h"
#include "core/files.h"
#include "core/text.h"
#include "frame/controls/bad_input.h"
#include "frame/controls/restyle.h"
#include "frame/theme.h"
#include "frame/user.h"

namespace {

class UpperCase : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& text, int&) const override {
    for (QChar& letter : text) letter = letter.toUpper();
    return Acceptable;
  }
};

/// What keeps the text of a line edit and tells it where to repaint; a line edit has it among its own children.
QObject* lineControlOf(const QLineEdit& box) {
  for (QObject* child : box.children()) {
    if (child->inherits("QWidgetLineControl")) return child;
  }
  return nullptr;
}

}  // namespace

TextBox::TextBox(const AnyCursor& cursor, const FieldInfo& field) : format_{field}, chars_(format_.chars()) {
  setObjectName(QString("txt") + field.name);
  setAlignment(format_.alignment());
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  bind(cursor, field);
}

TextBox* TextBox::chars(int count) { return chars_ = count, this; }
TextBox* TextBox::wide() { return setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed), this; }
TextBox* TextBox::places(int decimals) { return format_.places = decimals, reload(), this; }
TextBox* TextBox::blankZero() { return format_.blankZero = true, reload(), this; }
TextBox* TextBox::withSign() { return format_.withSign = true, reload(), this; }
TextBox* TextBox::upperCase() { return setValidator(new UpperCase(this)), this; }
TextBox* TextBox::masked() { return setEchoMode(Password), this; }
TextBox* TextBox::hint(const QString& placeholder) { return setPlaceholderText(placeholder), this; }
TextBox* TextBox::shownAs(std::function<QString(const QString&)> shown, std::function<QString(const QString&)> stored) {
  format_.shown = std::move(shown);
  format_.stored = std::move(stored);
  return reload(), this;
}
TextBox* TextBox::decimalText() { return shownAs(withShopSeparator); }
TextBox* TextBox::iban() {
  validate([this](const Value& typed) {
    const QString fault = ibanFault(typed.toText());
    if (!typed.toText().trimmed().isEmpty() && !fault.isEmpty()) {
      warn(QString("Die IBAN %1 im Feld „%2“ ist ungültig. %3\nSie wird so gespeichert, wie sie eingegeben ist; "
                   "bitte prüfen Sie sie.")
               .arg(ibanInGroups(typed.toText()), captionOf(*this, "IBAN"), fault));
    }
    return typed;
  });
  return shownAs(ibanInGroups, [](const QString& typed) { return typed.simplified().remove(' ').toUpper(); });
}
TextBox* TextBox::onEnter(std::function<void()> handler) { return onEnter_ = std::move(handler), this; }
TextBox* TextBox::onLeave(std::function<void()> handler) { return left_.listen(this, std::move(handler)), this; }

TextBox* TextBox::digitsOnly() {
  setValidator(new QRegularExpressionValidator(QRegularExpression(" *\\d*"), this));
  return this;
}

TextBox* TextBox::withPicker(const QString& toolTip, std::function<void()> pick) {
  // The button of an action is polished as soon as it is made: made now, it would be styled anew for each container
  // that the box is put into. The box shows it once it is polished itself.
  picker_ = new QAction(icon("three-dots"), QString(), this);
  if (testAttribute(Qt::WA_WState_Polished)) addAction(picker_, TrailingPosition);
  picker_->setToolTip(toolTip);
  picker_->setEnabled(!isLocked());
  connect(picker_, &QAction::triggered, this, [this, pick] {
    if (commit()) guarded(pick);
  });
  return onKey(Qt::ALT | Qt::Key_Down, [this] {
    if (picker_->isEnabled()) picker_->trigger();
  });
}

TextBox* TextBox::onType(std::function<void()> handler) {
  connect(this, &QLineEdit::textEdited, this, [handler] { guarded(handler); });
  return this;
}

bool TextBox::enter(const Value& value) {
  return accept([&] { return value; });
}

Value TextBox::typedValue() const {
  if (!hasTyping()) return value();
  try {
    return format_.parse(text());
  } catch (const Refusal&) {
    return value();
  }
}

bool TextBox::commit() {
  // The message about a refused text takes the focus, which must not commit a second time.
  if (committing_ || !hasTyping()) return true;
  const QScopedValueRollback guard(committing_, true);
  if (accept([this] { return format_.parse(text()); })) return true;
  QTimer::singleShot(0, this, [this] {
    if (!hasTyping()) return;
    setFocus();
    selectAll();
  });
  return false;
}

int TextBox::hintedWidth() const {
  // Texts have wider letters than digits, which matters in short boxes.
  const int digit = fontMetrics().horizontalAdvance('0');
  const int spare = format_.field.type == FieldType::Text ? digit : 0;
  return digit * chars_ + spare + 14 + (picker_ ? 24 : 0);
}

QSize TextBox::sizeHint() const {
  hintedHeight_ = QLineEdit::sizeHint().height();
  return {hintedWidth(), *hintedHeight_};
}

QSize TextBox::minimumSizeHint() const {
  // A layout asks for this right after the size hint, and the height that the style sheet gives is costly to work
  // out again.
  const int height = hintedHeight_ ? *std::exchange(hintedHeight_, std::nullopt) : QLineEdit::sizeHint().height();
  const bool mayShrink = format_.field.type == FieldType::Text && chars_ > 10;
  return {mayShrink ? fontMetrics().horizontalAdvance('0') * 11 + 14 : hintedWidth(), height};
}

void TextBox::showValue(const Value& value) {
  format_.field = field();
  if (field().type == FieldType::Text && field().width > 0) setMaxLength(field().width);
  const bool isEdited = hasFocus() && !isReadOnly();
  if (const QString shown = isEdited ? format_.editText(value) : format_.text(value); shown != text()) {
    setText(shown);
    if (!hasFocus()) setCursorPosition(0);
  }
  shownText_ = text();
}

void TextBox::showLocked(bool locked) {
  {
    // Locking stops the cursor's blinking, and the box then works out through the style sheet which part of it to
    // repaint, for the locked look, even while it is not on the screen, where there is nothing to repaint; before
    // the box is polished that look is worked out for nothing.
    const QSignalBlocker offScreen(isVisible() ? nullptr : lineControlOf(*this));
    setReadOnly(locked);
  }
  setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
  if (picker_) picker_->setEnabled(!locked);
}

bool TextBox::event(QEvent* event) {
  hintedHeight_.reset();
  if (event->type() == QEvent::Polish && picker_ && !actions().contains(picker_)) addAction(picker_, TrailingPosition);
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !commit()) return true;
  }
  return QLineEdit::event(event);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (!commit()) return;
    if (onEnter_) {
      guarded(onEnter_);
    } else if (window()->focusWidget() == this) {
      focusNextChild();
    }
  } else {
    QLineEdit::keyPressEvent(event);
  }
}

void TextBox::focusInEvent(QFocusEvent* event) {
  // Before the line edit selects what it shows on Tab.
  if (!hasTyping()) showValue(value());
  QLineEdit::focusInEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  const bool staysInBox = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
  if (staysInBox || committing_ || !window()->isVisible()) return;
  // The focus is on its way to the next control, but what is said now is about this one.
  const MessagesAbout about(this);
  if (!commit()) return;
  if (!hasTyping()) showValue(value());
  guarded([this] { left_.announce(); });
}

MemoBox::MemoBox(const AnyCursor& cursor, const FieldInfo& field) {
  setObjectName(QString("edt") + field.name);
  setTabChangesFocus(true);
  bind(cursor, field);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (loading_) return;
    if (!accept([this] { return withWindowsLineBreaks(toPlainText()); })) reload();
  });
}

MemoBox* MemoBox::lines(int count) {
  lines_ = count;
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return this;
}

QSize MemoBox::sizeHint() const {
  return {fontMetrics().averageCharWidth() * 36, fontMetrics().lineSpacing() * lines_ + 12};
}
QSize MemoBox::minimumSizeHint() const {
  return {80, std::min(sizeHint().height(), fontMetrics().lineSpacing() * 2 + 12)};
}

void MemoBox::showValue(const Value& value) {
  const QString text = withUnixLineBreaks(value.toText());
  // A text field drops trailing blanks, which the user may be in the middle of typing.
  if (text == toPlainText() || text == withoutTrailingBlanks(toPlainText())) return;
  const QScopedValueRollback guard(loading_, true);
  setPlainText(text);
}

void MemoBox::showLocked(bool locked) {
  setReadOnly(locked);
  setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
  ui::restyleWhenShown(this);
}
