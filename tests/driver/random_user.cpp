/*
 * Plays a user who picks a weighted random control in the active form and clicks or types in it.
 * act() chooses and work() performs; attend() runs further actions while a dialog is open, so the
 * calls nest when an action has opened it. The choices draw from one generator, so an added or
 * dropped draw changes what follows for a seed. An action can close its own window, which is why
 * widgets are held by QPointer across events.
 */
#include "driver/random_user.h"

#include <QtWidgets>
#include <iostream>

#include "driver/input_events.h"
#include "driver/screen.h"
#include "frame/form.h"

namespace {

// Dialogs one to three deep still get actions; a fourth is left at once.
constexpr int deepestDialog = 3;
constexpr int actionsInDialog = 12;

bool isTextBox(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

QList<QWidget*> controlsOf(const QWidget& window) {
  QList<QWidget*> controls = window.findChildren<QWidget*>();
  controls.removeIf([&](const QWidget* widget) {
    const bool isControl = isTextBox(widget) || qobject_cast<const QAbstractButton*>(widget) ||
                           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QTabBar*>(widget) ||
                           qobject_cast<const QAbstractItemView*>(widget);
    // A dialog opened from this window can be its child too, so its controls are told apart by
    // their window.
    return !isControl || !widget->isVisible() || !widget->isEnabled() || widget->window() != &window;
  });
  return controls;
}

bool isLocked(const QWidget* control) {
  const auto* input = dynamic_cast<const Input*>(control);
  return input && input->isLocked();
}

/// A locked box is seldom worth a try, though some have a menu. Where most are locked, the way into an edit mode is.
std::vector<int> chancesOf(const QList<QWidget*>& controls) {
  const auto locked = std::ranges::count_if(controls, isLocked);
  // Half of the text boxes is the limit: with six boxes, four locked ones count as mostly (8 > 6),
  // three do not (6 > 6 fails).
  const bool isMostlyLocked = 2 * locked > std::ranges::count_if(controls, isTextBox);
  std::vector<int> chances;
  for (const QWidget* control : controls) {
    const bool unlocks = isMostlyLocked && control->toolTip().contains("bearbeiten", Qt::CaseInsensitive);
    // These are weights, not per cent. Four locked boxes and an unlocking button weigh 1, 1, 1, 1
    // and 100, so the button is picked 100 times in 104.
    chances.push_back(isLocked(control) ? 1 : unlocks ? 100 : isTextBox(control) ? 30 : 15);
  }
  return chances;
}

void collectEntries(const QMenu& menu, QList<QAction*>& entries) {
  for (QAction* action : menu.actions()) {
    // A disabled submenu is skipped with all it holds; an enabled one is replaced by its own
    // entries.
    if (!action->isEnabled() || action->isSeparator()) continue;
    action->menu() ? collectEntries(*action->menu(), entries) : entries.append(action);
  }
}

}  // namespace

RandomUser::RandomUser(unsigned seed) : before_(user()), random_(seed) {
  // before_ already refers to the user found here, and the destructor puts that one back. Several
  // such users must therefore end in the reverse order of their creation.
  replaceUser(this);
  QObject::connect(&popupCloser_, &QTimer::timeout, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  });
  popupCloser_.start(20);
}

RandomUser::~RandomUser() { replaceUser(&before_); }

void RandomUser::note(const QString& action) {
  actions_ << QString(2 * openDialogs_, ' ') + action;
  if (qEnvironmentVariableIsSet("ZELTO_TRACE")) std::cerr << actions_.last().toStdString() << std::endl;
}

void RandomUser::act() {
  Form* form = Form::active();
  const QList<QWidget*> controls = form ? controlsOf(*form) : QList<QWidget*>();
  if (controls.isEmpty()) return;
  const std::vector<int> chances = chancesOf(controls);
  QWidget* control = controls[std::discrete_distribution(chances.begin(), chances.end())(random_)];
  // Noted first, since the work may crash or delete the form and the control.
  note(form->objectName() + ": " + control->metaObject()->className() + ' ' + control->objectName());
  work(control);
  settle();
  // With no handler on the stack, the windows that have closed can go.
  if (openDialogs_ == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void RandomUser::work(QWidget* widget) {
  // An unlocked box is typed into seven times in eight; otherwise it gets a mouse gesture, as a
  // locked one does each time.
  if (isTextBox(widget)) return isLocked(widget) || below(8) == 0 ? pointAt(widget) : typeInto(widget);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->click();
  auto* combo = qobject_cast<QComboBox*>(widget);
  if (!combo || isLocked(combo)) return pointAt(widget);
  // below(0) would divide by zero.
  if (combo->count() == 0) return;
  combo->setCurrentIndex(below(combo->count()));
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user.
  Q_EMIT combo->activated(combo->currentIndex());
}

void RandomUser::typeInto(QWidget* box) {
  const QPointer<QWidget> target = box;
  const QString text = awkwardText();
  note("  types " + text.left(30));
  box->setFocus(Qt::MouseFocusReason);
  if (target) sendKey(target, Qt::CTRL | Qt::Key_A);
  if (target) sendKey(target, Qt::Key_Delete);
  for (const QChar letter : text) {
    if (target && target->isVisible()) sendText(target, letter);
  }
  if (target && target->isVisible()) sendKey(target, below(2) ? Qt::Key_Tab : Qt::Key_Return);
  // A refused text blocks every command, so it is mostly taken back.
  auto* input = dynamic_cast<Input*>(target.data());
  if (input && below(10) > 0) input->reload();
}

void RandomUser::pointAt(QWidget* widget) {
  const QPointer<QWidget> target = widget;
  // Lists mostly have their rows at the top.
  const QPoint position(below(std::max(1, widget->width() - 16)), below(std::clamp(widget->height(), 1, 110)));
  // Of five equal chances, 0 is a double click, 1 a right click and 2 to 4 a plain click; only 2
  // goes on to press F2 and fill the editor that may open.
  const int gesture = below(5);
  if (gesture == 0) return sendDoubleClick(widget, position);
  if (gesture == 1) return sendRightClick(widget, position);
  sendClick(widget, position);
  if (gesture != 2 || !target || !target->isVisible()) return;
  sendKey(target, Qt::Key_F2);
  QWidget* editor = target ? target->focusWidget() : nullptr;
  if (editor && editor != target && isTextBox(editor)) typeInto(editor);
}

QString RandomUser::awkwardText() {
  // The choice goes by the length of the list, so adding a text changes what a given seed does.
  static const QStringList texts = {"",
                                    " ",
                                    "0",
                                    "1",
                                    "2",
                                    "-1",
                                    "12,5",
                                    "-0,25",
                                    "100",
                                    "180",
                                    "99999999",
                                    "999999999999999999",
                                    "100001",
                                    "10000001",
                                    "30.02.2026",
                                    "17.03.2026",
                                    "01.01.1000",
                                    "31.12.9999",
                                    "O'Brien \"X\"",
                                    "100%_",
                                    "Größl ÄÖÜ",
                                    "..\\..\\x",
                                    "a;b",
                                    "{{x}}<b>",
                                    "AB",
                                    "Huber",
                                    QString(300, 'W')};
  return texts[below(texts.size())];
}

int RandomUser::answer(const Question& question) {
  const int button = below(question.buttons.size());
  note("  " + question.text.simplified().left(80) + " -> " + question.buttons[button]);
  return button;
}

void RandomUser::attend(QWidget& window) {
  const QPointer<QWidget> dialog = &window;
  // Counts this dialog for as long as it is attended and restores the depth on every way out,
  // exceptions included.
  const QScopedValueRollback deeper(openDialogs_, openDialogs_ + 1);
  settle();
  for (int done = 0; done < actionsInDialog && openDialogs_ <= deepestDialog && dialog && dialog->isVisible(); ++done)
    act();
}

void RandomUser::choose(QMenu& menu, const QPoint&) {
  QList<QAction*> entries;
  collectEntries(menu, entries);
  if (entries.isEmpty()) return;
  QAction* entry = entries[below(entries.size())];
  note("  menu " + entry->text());
  // Triggered directly, without showing the menu.
  entry->trigger();
}
