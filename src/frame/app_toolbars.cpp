/*
 * Builds numbered groups of tool buttons and applies them to the control that has the focus. A
 * focus move is matched against the names in `sets_`, the list found there is split into numbers,
 * and `toolsOf` supplies the tools of each number, which become buttons. A click looks up the
 * focus widget at that moment and hands it to the tool's function, which works only while no
 * button takes the focus itself. Group 2 ignores the control and moves through the form's records.
 */
#include "frame/app_toolbars.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "core/clock.h"
#include "core/numbers.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/theme.h"

namespace {

struct Tool {
  QString caption;
  QString icon;
  QString tip;
  std::function<void(QWidget&)> act;
};

// Inserts at the cursor and replaces a selection; a control of another kind is left unchanged.
void typeInto(QWidget& control, const QString& text) {
  if (auto* line = qobject_cast<QLineEdit*>(&control)) return line->insert(text);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(&control)) return plain->insertPlainText(text);
  if (auto* rich = qobject_cast<QTextEdit*>(&control)) return rich->insertPlainText(text);
}

/// Sends a key to the control, as if it had been pressed there.
void press(QWidget& control, int key) {
  // sendEvent delivers before it returns, so both events can live on the stack.
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(&control, &down);
  QApplication::sendEvent(&control, &up);
}

/// The edit operations of the text controls.
template <class Line, class Plain, class Rich>
void edit(QWidget& control, Line line, Plain plain, Rich rich) {
  if (auto* box = qobject_cast<QLineEdit*>(&control)) return (box->*line)();
  if (auto* box = qobject_cast<QPlainTextEdit*>(&control)) return (box->*plain)();
  if (auto* box = qobject_cast<QTextEdit*>(&control)) return (box->*rich)();
}

/// A dioptre text stepped or turned: "+1,25" and "-0,50", with the decimal separator that the text had.
void changeDioptres(QWidget& control, const std::function<Decimal(Decimal)>& change) {
  auto* box = qobject_cast<QLineEdit*>(&control);
  if (!box || box->isReadOnly()) return;
  // An empty text or a whole number such as "2" gets a comma; only a text with a point and no
  // comma keeps the point.
  const bool comma = box->text().contains(',') || !box->text().contains('.');
  const Decimal value = change(leadingNumber(box->text()));
  QString text = value.toString(2);
  // Zero gets no plus sign: "-0,25" raised by a quarter ends as zero without a sign, and one more
  // step gives "+0,25".
  if (value > Decimal()) text.prepend('+');
  if (comma) text.replace('.', ',');
  // Replacing the selection keeps the change in the box's undo history, which setText would clear.
  box->selectAll();
  box->insert(text);
}

std::vector<Tool> toolsOf(Form& form, int number) {
  const auto quarter = Decimal::fromDouble(0.25, 2);
  switch (number) {
    case 2:
      return {{"", "chevron-left", "vorheriger Datensatz", [&form](QWidget&) { form.Prior(); }},
              {"", "chevron-right", "nächster Datensatz", [&form](QWidget&) { form.Next(); }}};
    case 9:
      return {{"", "arrow-counterclockwise", "rückgängig",
               [](QWidget& c) { edit(c, &QLineEdit::undo, &QPlainTextEdit::undo, &QTextEdit::undo); }},
              {"", "scissors", "ausschneiden",
               [](QWidget& c) { edit(c, &QLineEdit::cut, &QPlainTextEdit::cut, &QTextEdit::cut); }},
              {"", "files", "kopieren",
               [](QWidget& c) { edit(c, &QLineEdit::copy, &QPlainTextEdit::copy, &QTextEdit::copy); }},
              {"", "clipboard", "einfügen",
               [](QWidget& c) { edit(c, &QLineEdit::paste, &QPlainTextEdit::paste, &QTextEdit::paste); }}};
    case 10:
      return {{"Datum", "calendar-date", "das heutige Datum einfügen",
               [](QWidget& c) { typeInto(c, today().toString("dd.MM.yyyy")); }},
              {"Uhrzeit", "clock", "die Uhrzeit einfügen", [](QWidget& c) { typeInto(c, timeText()); }}};
    case 11:
      return {{"+0,25", "", "um eine Viertel Dioptrie erhöhen",
               [quarter](QWidget& c) { changeDioptres(c, [quarter](Decimal v) { return v + quarter; }); }},
              {"-0,25", "", "um eine Viertel Dioptrie senken",
               [quarter](QWidget& c) { changeDioptres(c, [quarter](Decimal v) { return v - quarter; }); }},
              {"+/-", "", "Vorzeichen wechseln", [](QWidget& c) { changeDioptres(c, [](Decimal v) { return -v; }); }}};
    case 12:
      return {{"", "plus-lg", "größer", [](QWidget& c) { press(c, Qt::Key_Up); }},
              {"", "dash-lg", "kleiner", [](QWidget& c) { press(c, Qt::Key_Down); }}};
    case 13: {
      std::vector<Tool> tools;
      for (const char* visus : {"0,5", "0,63", "0,8", "1,0", "1,25"}) {
        // The old value is selected first, so "1,0" replaces "0,8" instead of being inserted into
        // it. `visus` points to a string literal, so the captured pointer stays valid after this
        // function returns.
        tools.push_back({visus, "", QString("Visus %1 eintragen").arg(visus), [visus](QWidget& c) {
                           if (auto* box = qobject_cast<QLineEdit*>(&c)) box->selectAll();
                           typeInto(c, visus);
                         }});
      }
      return tools;
    }
    default: return {};
  }
}

}  // namespace

AppToolBars& AppToolBars::of(Form& form) {
  // The class has no Q_OBJECT macro, so the type alone would match a plain QToolBar too; the name
  // given in the constructor picks out this bar.
  if (auto* bars = form.findChild<AppToolBars*>("AppToolBars")) return *bars;
  // In the command bar, so that the window keeps its height.
  auto* bars = new AppToolBars(form);
  form.contsteuerbutton().addWidget(bars);
  return *bars;
}

AppToolBars::AppToolBars(Form& form) : form_(form) {
  setObjectName("AppToolBars");
  setFocusPolicy(Qt::NoFocus);
  setIconSize(QSize(16, 16));
  setContentsMargins(0, 0, 0, 0);
  layout()->setContentsMargins(0, 0, 0, 0);
  setMaximumHeight(fontMetrics().height() + 12);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  hide();
  ui::onFocusMove(this, [this](QWidget*, QWidget* now) { focusChanged(now); });
}

void AppToolBars::switchOn(std::map<QString, QString> setsByControl) { sets_ = std::move(setsByControl); }

void AppToolBars::focusChanged(QWidget* now) {
  if (!now || !form_.isAncestorOf(now)) return;
  // The innermost listed name wins, so an entry for a container serves the controls in it that
  // have none of their own. The form's own name is not looked up.
  for (QWidget* control = now; control && control != &form_; control = control->parentWidget()) {
    if (const auto set = sets_.find(control->objectName()); set != sets_.end()) {
      // An unchanged list is not rebuilt, so moving between controls of one set leaves the buttons
      // in place.
      if (set->second != shown_) setAppToolBars(set->second);
      return;
    }
  }
}

void AppToolBars::setAppToolBars(const QString& list) {
  shown_ = list;
  clear();
  for (const QString& number : list.split(',', Qt::SkipEmptyParts)) {
    if (!actions().isEmpty()) addSeparator();
    for (const Tool& tool : toolsOf(form_, number.trimmed().toInt())) {
      QAction* action = addAction(tool.icon.isEmpty() ? QIcon() : icon(tool.icon, Qt::white), tool.caption);
      action->setToolTip(tool.tip);
      // Separators count too: for "12,9" the names are cmdTool12_1 and cmdTool12_2, then
      // cmdTool9_4, because the separator is the third action.
      widgetForAction(action)->setObjectName("cmdTool" + number.trimmed() + "_" + QString::number(actions().size()));
      connect(action, &QAction::triggered, this, [act = tool.act] {
        if (QWidget* control = QApplication::focusWidget()) guarded([&] { act(*control); });
      });
    }
  }
  // The buttons are new after each rebuild, so their focus policy is set again; a button that took
  // the focus would become the control that its own tool acts on.
  for (QWidget* button : findChildren<QWidget*>()) button->setFocusPolicy(Qt::NoFocus);
  setVisible(!actions().isEmpty());
}
