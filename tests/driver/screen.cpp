/*
 * Finds a window's controls by name, caption or tooltip and reads or works them, failing the test
 * with a message when that is not possible. Methods that act on a named control go through
 * usable(), which activates the window, turns the tab pages to the control and refuses a hidden or
 * disabled one. Methods that read go through control() or search() and leave the pages as they
 * are. Both ways rest on fit(), which ranks the matches. settle() runs before a search and after
 * an action, so pending events and refreshes are handled before the next step.
 */
#include "driver/screen.h"

#include <QtWidgets>

#include "core/text.h"
#include "driver/input_events.h"
#include "frame/form.h"

namespace {

[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

QString withoutAccessKey(QString caption) {
  // Made once: compiling it for every button that a search looks at took longer than the action it looked for.
  static const QRegularExpression accessKey("&(.)");
  // "&Save" becomes "Save" and "A && B" becomes "A & B", since the character after the mark is
  // kept, even when it is a second mark.
  return caption.replace(accessKey, "\\1").simplified();
}

QString shownText(const QWidget* widget) {
  if (const auto* box = qobject_cast<const QLineEdit*>(widget)) return box->displayText();
  if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget)) return box->toPlainText();
  if (const auto* box = qobject_cast<const QTextEdit*>(widget)) return box->toPlainText();
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return withoutAccessKey(button->text());
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* pages = qobject_cast<const QTabWidget*>(widget)) return pages->tabText(pages->currentIndex());
  if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) return tabs->tabText(tabs->currentIndex());
  if (dynamic_cast<const OptionGroup*>(widget)) {
    for (const auto* option : widget->findChildren<QRadioButton*>()) {
      if (option->isChecked()) return option->text();
    }
  }
  return {};
}

/// How well a widget answers to a name; 0 when not at all.
int fit(const QWidget* widget, const QString& name) {
  // The order is object name (4), field name (3), a button's caption (2), then label or accessible
  // name (1).
  if (sameText(widget->objectName(), name)) return 4;
  const auto* input = dynamic_cast<const Input*>(widget);
  if (input && name == input->field().name) return 3;
  if (qobject_cast<const QAbstractButton*>(widget)) {
    // A tooltip counts only for a button without a caption.
    return shownText(widget) == name || (shownText(widget).isEmpty() && widget->toolTip() == name) ? 2 : 0;
  }
  const auto* caption = qobject_cast<QLabel*>(widget->property("caption").value<QWidget*>());
  return (caption && caption->text() == name) || widget->accessibleName() == name;
}

void bringPagesToFront(QWidget* widget) {
  for (; widget->parentWidget(); widget = widget->parentWidget()) {
    // QTabWidget keeps its pages in a stacked widget of its own, so it sits two parents above a
    // page. The walk goes on up to the window, so nested tabs are turned as well.
    auto* pages = qobject_cast<QTabWidget*>(widget->parentWidget()->parentWidget());
    const int index = pages ? pages->indexOf(widget) : -1;
    if (index >= 0 && pages->isTabEnabled(index) && pages->isTabVisible(index)) pages->setCurrentIndex(index);
  }
  settle();
}

void activate(QWidget* widget) {
  if (auto* form = dynamic_cast<Form*>(widget->window()); form && form != Form::active()) form->bringToFront();
  if (QApplication::activeWindow() != widget->window()) widget->window()->activateWindow();
  settle();
}

/// Where a click hits: a check box or radio button answers only on its mark and text.
QPoint hitPoint(const QWidget* widget) {
  const bool hasMark = qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
  // The centre of a wide check box can be empty, so the click goes near the left edge at half
  // height: (6, 10) for a height of 20.
  return hasMark ? QPoint(6, widget->height() / 2) : widget->rect().center();
}

}  // namespace

// Handles what is due now; it does not wait for timers that are still running.
void settle() {
  // Twice: what the first round does may schedule the refresh.
  QCoreApplication::processEvents();
  refreshSoon();
  QCoreApplication::processEvents();
}

void sendText(QWidget* widget, const QString& text) {
  for (const QChar letter : text) {
    // Qt's key codes for letters are those of the capitals: "a" goes out as Key_A, 0x41, while the
    // text stays "a".
    const int key = letter == '\n' ? int(Qt::Key_Return) : letter.toUpper().unicode();
    sendKey(widget, QKeyCombination(Qt::Key(key)), letter);
  }
}

QWidget* Screen::search(const QString& name) const {
  if (!widget_) fail("the window is closed; looking for " + name);
  settle();
  QWidget* best = nullptr;
  int bestRank = 0;
  for (QWidget* widget : widget_->findChildren<QWidget*>()) {
    const int match = fit(widget, name);
    // Visible widgets gain 10, more than a match alone is worth: a visible one found by its label
    // (11) beats a hidden one found by object name (4). Hidden ones still count, which usable()
    // needs to turn the pages to them.
    const int rank = match == 0 ? 0 : match + (widget->isVisible() ? 10 : 0);
    if (rank > bestRank) std::tie(best, bestRank) = std::pair(widget, rank);
  }
  return best;
}

QWidget* Screen::control(const QString& name) const {
  QWidget* found = search(name);
  if (!found) fail("there is no control " + name + " in " + widget_->window()->objectName());
  return found;
}

QWidget* Screen::usable(const QString& name) const {
  if (!isOpen()) fail("the window is closed; looking for " + name);
  activate(widget_);
  QWidget* found = control(name);
  // A control may be hidden only because its page is behind another; one still hidden after the
  // pages are turned fails.
  if (!found->isVisible()) bringPagesToFront(found);
  if (!found->isVisible()) fail(name + " is hidden");
  if (!found->isEnabled()) fail(name + " is disabled");
  return found;
}

QWidget* Screen::focused(const QString& name) const {
  QWidget* found = usable(name);
  found->setFocus(Qt::MouseFocusReason);
  settle();
  return found;
}

void Screen::typeOnly(const QString& name, const QString& text) const {
  QWidget* box = focused(name);
  if (const auto* input = dynamic_cast<Input*>(box); input && input->isLocked()) fail(name + " is locked");
  sendKey(box, Qt::CTRL | Qt::Key_A);
  // The first letter typed replaces the selection; with no letters it has to be deleted.
  if (text.isEmpty()) sendKey(box, Qt::Key_Delete);
  sendText(box, text);
  settle();
}

void Screen::type(const QString& name, const QString& text, Qt::Key leave) const {
  typeOnly(name, text);
  // Typing alone may have closed the window.
  if (isOpen()) press(QKeySequence(leave));
}

void Screen::press(const QKeySequence& key) const {
  if (!isOpen()) fail("the window is closed; pressing " + key.toString());
  activate(widget_);
  QWidget* window = widget_->window();
  // Only the first combination of a sequence is sent. Without a focused widget the window itself
  // gets it.
  sendKey(window->focusWidget() ? window->focusWidget() : window, key[0]);
  settle();
}

void Screen::press(const QString& name, const QKeySequence& key) const {
  focused(name);
  press(key);
}

void Screen::click(const QString& name) const {
  QWidget* target = usable(name);
  sendClick(target, hitPoint(target));
  settle();
}

void Screen::doubleClick(const QString& name) const {
  QWidget* target = usable(name);
  sendDoubleClick(target, hitPoint(target));
  settle();
}

void Screen::drag(const QString& name, QPoint from, QPoint to) const {
  sendDrag(usable(name), from, to);
  settle();
}

void Screen::clickAt(const QString& name, QPoint at) const {
  sendClick(usable(name), at);
  settle();
}

void Screen::rightClick(const QString& name) const {
  QWidget* target = usable(name);
  sendRightClick(target, hitPoint(target));
  settle();
}

void Screen::choose(const QString& name, const QString& entry) const {
  QWidget* target = focused(name);
  const QStringList offered = entries(name);
  qsizetype index = offered.indexOf(entry);
  // With no exact entry, the first that begins with the text is taken: "Huber" finds "Huber,
  // Anna". escape() keeps brackets and dots literal.
  if (index < 0) index = offered.indexOf(QRegularExpression(QRegularExpression::escape(entry) + ".*"));
  if (index < 0) fail(name + " offers no " + entry + ", only: " + offered.join(" | "));
  if (const auto* input = dynamic_cast<Input*>(target); input && input->isLocked()) fail(name + " is locked");
  if (auto* combo = qobject_cast<QComboBox*>(target)) {
    combo->setCurrentIndex(int(index));
    // setCurrentIndex does not emit activated, so handlers for a choice by the user would not run
    // without this.
    Q_EMIT combo->activated(int(index));
  } else if (auto* list = qobject_cast<QAbstractItemView*>(target)) {
    sendClick(list, list->visualRect(list->model()->index(int(index), 0)).center());
  } else {
    // entries() lists these radio buttons in the same order, so its index fits here.
    target->findChildren<QRadioButton*>()[index]->click();
  }
  settle();
}

void Screen::tick(const QString& name, bool on) const {
  // A click toggles, so it is sent only when the state differs.
  if (isChecked(name) != on) click(name);
}

void Screen::page(const QString& caption) const {
  activate(widget_);
  // Tab bars in view are tried first, so a caption on a hidden bar does not win over a visible
  // one; the second round takes in the hidden bars.
  for (const bool visibleOnly : {true, false}) {
    for (QTabBar* tabs : widget_->findChildren<QTabBar*>()) {
      for (int index = 0; index < tabs->count() && (tabs->isVisible() || !visibleOnly); ++index) {
        if (!tabs->isTabVisible(index) || !withoutAccessKey(tabs->tabText(index)).contains(caption)) continue;
        if (!tabs->isTabEnabled(index)) fail("the page " + caption + " is disabled");
        bringPagesToFront(tabs);
        // setCurrentIndex does not emit tabBarClicked, as a real click would.
        Q_EMIT tabs->tabBarClicked(index);
        tabs->setCurrentIndex(index);
        return settle();
      }
    }
  }
  fail("there is no page " + caption);
}

void Screen::close() const {
  if (!widget_) throw std::logic_error("the window is already closed");
  // A window can refuse to close, so it may still be there afterwards.
  widget_->window()->close();
  settle();
}

QString Screen::text(const QString& name) const { return shownText(control(name)); }
bool Screen::isChecked(const QString& name) const { return get<QAbstractButton>(name).isChecked(); }
bool Screen::isEnabled(const QString& name) const { return control(name)->isEnabled(); }
bool Screen::hasFocus(const QString& name) const { return control(name) == widget_->window()->focusWidget(); }

bool Screen::isVisible(const QString& name) const {
  // search() gives null for an unknown name, which reads as not visible here, where control()
  // would fail.
  const QWidget* found = search(name);
  return found && found->isVisible();
}

bool Screen::isEditable(const QString& name) const { return isEnabled(name) && !get<Input>(name).isLocked(); }

QStringList Screen::entries(const QString& name) const {
  QWidget* found = control(name);
  const auto* combo = qobject_cast<QComboBox*>(found);
  const auto* list = qobject_cast<QAbstractItemView*>(found);
  QStringList texts;
  if (const QAbstractItemModel* model = combo ? combo->model() : list ? list->model() : nullptr) {
    for (int row = 0; row < model->rowCount(); ++row) texts << model->index(row, 0).data().toString();
  }
  for (const auto* option : found->findChildren<QRadioButton*>()) texts << withoutAccessKey(option->text());
  return texts;
}

QString Screen::texts() const {
  if (!widget_) fail("the window is closed");
  settle();
  QStringList shown{widget_->windowTitle()};
  for (const QWidget* widget : widget_->findChildren<QWidget*>()) {
    // A text can appear more than once, as when an editable combo box and the line edit inside it
    // both report it.
    if (widget->isVisible()) shown << shownText(widget);
  }
  return joinFilled(shown, "\n");
}

void Screen::picture(const QString& name) const {
  const QString folder = qEnvironmentVariable("ZELTO_PICTURES");
  // Without ZELTO_PICTURES in the environment the call does nothing.
  if (folder.isEmpty() || !widget_) return;
  settle();
  QDir().mkpath(folder);
  widget_->window()->grab().save(folder + '/' + name + ".png");
}
