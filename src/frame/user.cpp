#include "frame/user.h"

#include <QtWidgets>

#include "core/clock.h"
#include "core/text.h"
#include "data/session.h"

namespace {

User* replacement = nullptr;
QPointer<QWidget> subject;

/// Counter staff type without looking, so a message that interrupts them must not take the keys that were meant for
/// the field behind it: those of its first moments, and those of a key that is still held down from before.
class TypeAhead : public QObject {
 public:
  explicit TypeAhead(const QWidget& box) : box_(box), seen_(now().addMSecs(unseenMs)) {
    qApp->installEventFilter(this);
  }
  ~TypeAhead() override { qApp->removeEventFilter(this); }
  TypeAhead(const TypeAhead&) = delete;
  TypeAhead& operator=(const TypeAhead&) = delete;

 private:
  static constexpr int unseenMs = 300;

  bool eventFilter(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    const auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || widget->window() != &box_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyRelease) return key->isAutoRepeat() || !pressed_.remove(key->key());
    const bool unseen = key->isAutoRepeat() || now() < seen_;
    if (!unseen && type == QEvent::KeyPress) pressed_.insert(key->key());
    // Accepted, an override keeps the buttons' mnemonics from taking the key before the filter sees its press.
    if (unseen) event->accept();
    return unseen;
  }

  const QWidget& box_;
  const QDateTime seen_;
  QSet<int> pressed_;
};

/// Gives the focus back to the control that a message was about, without leaving the one that has it meanwhile: for
/// the input controls that is like a pop-up closing.
void refocus(const QPointer<QWidget>& control) {
  if (control && control->isVisible() && control->isEnabled() && QApplication::focusWidget() != control)
    control->setFocus(Qt::PopupFocusReason);
}

QMessageBox::Icon iconOf(User::Mood mood) {
  switch (mood) {
    case User::Mood::Question: return QMessageBox::Question;
    case User::Mood::Warning: return QMessageBox::Warning;
    case User::Mood::Stop: return QMessageBox::Critical;
    default: return QMessageBox::Information;
  }
}

/// The small wait window. As a pop-up it takes the next key or click, as a tool tip it lets them pass.
class Notice : public QLabel {
 public:
  Notice(const QString& text, bool wait) : QLabel(text, QApplication::activeWindow(), wait ? Qt::Popup : Qt::ToolTip) {
    setTextFormat(Qt::PlainText);
    setProperty("role", "notice");
    // Sized with the padding of its style, which would otherwise cut off its end.
    ensurePolished();
    adjustSize();
    const QRect area = parentWidget() ? parentWidget()->geometry() : screen()->availableGeometry();
    move(area.center().x() - width() / 2, area.top() + area.height() / 5);
    show();
  }

 private:
  void keyPressEvent(QKeyEvent*) override { close(); }
  void mousePressEvent(QMouseEvent*) override { close(); }
};

}  // namespace

int User::answer(const Question& question) {
  QMessageBox box(iconOf(question.mood), question.title, withUnixLineBreaks(question.text), QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  QList<QPushButton*> buttons;
  for (const QString& caption : question.buttons) buttons << box.addButton(caption, QMessageBox::ActionRole);
  box.setDefaultButton(buttons.value(question.defaultButton));
  // Esc must not choose between two real alternatives, so it has a hidden button of its own.
  QPushButton* escape = box.addButton("", QMessageBox::RejectRole);
  escape->hide();
  box.setEscapeButton(escape);
  if (question.timeoutMs > 0) QTimer::singleShot(question.timeoutMs, box.defaultButton(), &QPushButton::click);
  const QPointer<QWidget> about = subject ? subject.get() : QApplication::focusWidget();
  {
    const TypeAhead typeAhead(box);
    box.exec();
  }
  refocus(about);
  return int(buttons.indexOf(box.clickedButton()));
}

void User::notice(const QString& text, bool wait) {
  static QPointer<Notice> shown;
  delete shown;
  shown = new Notice(withUnixLineBreaks(text), wait);
  if (wait) {
    const TypeAhead typeAhead(*shown);
    attend(*shown);
  } else {
    // Long enough to be read: some 2.5 seconds, and more for a longer text.
    QTimer::singleShot(std::max(2500, int(text.size()) * 60), shown, &QWidget::close);
    shown->repaint();
  }
}

void User::attend(QWidget& window) {
  const QPointer<QWidget> open = &window;
  QEventLoop loop;
  while (open && open->isVisible()) loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::DialogExec);
}

void User::choose(QMenu& menu, const QPoint& position) { menu.exec(position); }

QString User::chooseFile(const FileQuestion& question) {
  using Kind = FileQuestion::Kind;
  QFileDialog dialog(QApplication::activeWindow(), question.title, question.start, question.filter);
  dialog.setAcceptMode(question.kind == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(question.kind == Kind::Folder ? QFileDialog::Directory
                     : question.kind == Kind::Save ? QFileDialog::AnyFile
                                                   : QFileDialog::ExistingFile);
  if (!question.buttonCaption.isEmpty()) dialog.setLabelText(QFileDialog::Accept, question.buttonCaption);
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

std::optional<QColor> User::chooseColour(const QColor& start) {
  const QColor colour = QColorDialog::getColor(start, QApplication::activeWindow(), "Farbe wählen");
  return colour.isValid() ? std::optional(colour) : std::nullopt;
}

namespace {
int askingDuringCommit = 0;
}

AskingDuringCommit::AskingDuringCommit() { ++askingDuringCommit; }
AskingDuringCommit::~AskingDuringCommit() { --askingDuringCommit; }

User& user() {
  if (Transaction::isOpen() && askingDuringCommit == 0)
    throw std::logic_error("a dialog was opened inside a transaction");
  static User person;
  return replacement ? *replacement : person;
}

void replaceUser(User* standIn) { replacement = standIn; }

MessagesAbout::MessagesAbout(QWidget* control) : outer_(subject) { subject = control; }
MessagesAbout::~MessagesAbout() { subject = outer_; }
QWidget* MessagesAbout::control() { return subject; }
