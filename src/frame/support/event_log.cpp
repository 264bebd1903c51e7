/*
 * Notes what the user does in any window and writes it out for support. A filter on the whole
 * application sees the events before their receivers do, picks the few kinds of interest and turns
 * each into a line in a bounded queue. ToXML() and ToSDF() read that queue, while infowrite()
 * stands apart and appends to its own log.
 */
#include "frame/support/event_log.h"

#include <QtWidgets>

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "frame/form.h"

namespace {

constexpr char noEvents[] = "No Events";
constexpr int longestEntry = 240;

// Becomes null by itself when the application deletes the recorder, so installed() never returns a
// dangling pointer.
QPointer<EventLog> programRecorder;

// Climbs from the control to the outermost parent and puts each name in front. Parents without a
// name, and Qt's own with "qt_", are left out.
QString pathOf(const QWidget& control) {
  QStringList names;
  for (const QWidget* widget = &control; widget; widget = widget->parentWidget()) {
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_")) names.prepend(widget->objectName());
  }
  return names.join('.');
}

// Qt hands an unused event on to the parents; only its first receiver is recorded.
bool isUnderPointer(const QWidget& widget, const QMouseEvent& mouse) { return !widget.childAt(mouse.pos()); }
// If nothing in the window has the focus, the window itself receives the key.
bool hasKeyboard(const QWidget& widget) {
  const QWidget* focused = widget.window()->focusWidget();
  return focused ? focused == &widget : widget.isWindow();
}

/// The character or key code, and the sum of 1 for Shift, 2 for Ctrl and 4 for Alt.
QStringList keyArguments(const QWidget& widget, const QKeyEvent& key) {
  const auto* box = qobject_cast<const QLineEdit*>(&widget);
  // Of a masked box only the fact of a key press is noted, with empty brackets.
  if (box && box->echoMode() != QLineEdit::Normal) return {};
  const Qt::KeyboardModifiers held = key.modifiers();
  // Shift and A give "65, 1". A key without text, such as F1, is noted by its Qt key code.
  return {QString::number(key.text().isEmpty() ? key.key() : int(key.text().front().unicode())),
          QString::number(held.testFlag(Qt::ShiftModifier) + 2 * held.testFlag(Qt::ControlModifier) +
                          4 * held.testFlag(Qt::AltModifier))};
}

// A modifier pressed alone is left out, as it shows in the sum of the key that follows.
bool isModifier(const QKeyEvent& key) {
  return QList<int>{Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_AltGr}.contains(key.key());
}

QString stampOf(const EventLog::Entry& entry) { return entry.tdatumzeit.toString("yyyy-MM-ddTHH:mm:ss"); }

}  // namespace

EventLog::EventLog(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

void EventLog::install() {
  if (!programRecorder) programRecorder = new EventLog(qApp);
}

EventLog* EventLog::installed() { return programRecorder; }

bool EventLog::eventFilter(QObject* watched, QEvent* event) {
  const auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto& key = static_cast<QKeyEvent&>(*event);
      if (hasKeyboard(*widget) && !isModifier(key)) LogEvent(*widget, "KeyPress", keyArguments(*widget, key));
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      const auto& mouse = static_cast<QMouseEvent&>(*event);
      // Qt sends the first press of a double click as an ordinary one, so it is noted as "Click"
      // and then "DblClick".
      const char* left = event->type() == QEvent::MouseButtonDblClick ? "DblClick" : "Click";
      if (isUnderPointer(*widget, mouse)) LogEvent(*widget, mouse.button() == Qt::RightButton ? "RightClick" : left);
      break;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      if (widget->isWindow()) LogEvent(*widget, event->type() == QEvent::WindowActivate ? "Activate" : "Deactivate");
      break;
    case QEvent::Show:
      // The list of a combo box opens as a window of its own, whose parent is the box.
      if (widget->isWindow() && qobject_cast<QComboBox*>(widget->parent())) LogEvent(*widget, "DropDown");
      break;
    default: break;
  }
  // The recorder only watches: true would keep the event from its receiver.
  return false;
}

void EventLog::LogEvent(const QWidget& control, const QString& event, const QStringList& arguments) {
  const QString list = arguments.isEmpty() ? QString() : ' ' + arguments.join(", ") + ' ';
  entries_.push_back({now(), QString("%1.%2(%3)").arg(pathOf(control), event, list).left(longestEntry)});
  // The oldest entry makes room, so at most 500 stay.
  if (entries_.size() > nmaxevents) entries_.pop_front();
}

QString EventLog::ToXML() const {
  // Returns before the file is written, so an eventlog.xml from earlier stays as it is.
  if (entries_.empty()) return noEvents;
  QByteArray xml;
  QXmlStreamWriter writer(&xml);
  writer.setAutoFormatting(true);
  writer.writeStartDocument();
  writer.writeStartElement("eventlog");
  for (const Entry& entry : entries_) {
    writer.writeEmptyElement("event");
    writer.writeAttribute("tdatumzeit", stampOf(entry));
    writer.writeAttribute("cevent", entry.cevent);
  }
  // Also closes the eventlog element, which is still open here.
  writer.writeEndDocument();
  programFolder().write("eventlog.xml", xml);
  return QString::fromUtf8(xml);
}

QString EventLog::ToSDF() const {
  QString text;
  // Entries end in a carriage return alone, without a line feed.
  for (const Entry& entry : entries_) text += stampOf(entry) + ' ' + entry.cevent + '\r';
  return entries_.empty() ? noEvents : text;
}

void infowrite(int branch, const QString& matter, const QString& trigger, const QString& call,
               const QString& customer) {
  const Form* form = Form::active();
  const QString separator = '>' + QString(82, '-') + '<';
  const auto line = [](const QString& label, const QString& value) {
    // Line breaks within a value become single spaces, so each label keeps to one line of the
    // block.
    return padded(label, 23) + ": " + value.simplified();
  };
  const QStringList block = {
      separator,
      now().toString("dd.MM.yyyy  HH:mm:ss"),
      line("Filialnummer", QString::number(branch)),
      line("Tatbestand", matter),
      line("Auslöser", trigger),
      line("Aufruf", call),
      line("Kunden(Datensatz)info", customer),
      line("Aktueller Alias", form && form->mainTable().isOpen() ? form->mainTable().table().name : QString()),
      separator};
  programFolder().append("info.log", toWindowsText(block.join('\n') + "\n\n"));
}
