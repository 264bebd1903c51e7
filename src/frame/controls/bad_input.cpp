/*
 * Works out what a control is called on screen and puts that name into the message about a refused
 * value. captionOf starts at the box, tries each source of a name in turn and climbs to the parent
 * while the widget is the first item of its layout. The helpers above it return an empty string
 * for "nothing found", which sends the search on to the next source.
 */
#include "frame/controls/bad_input.h"

#include <QtWidgets>

#include "core/messages.h"

namespace {

constexpr char givenProperty[] = "calledInMessages";

QString textOf(const QWidget* widget) {
  // The cast gives null for a null pointer as well as for a widget that is no label, so callers
  // may pass either.
  const auto* label = qobject_cast<const QLabel*>(widget);
  return label ? label->text().simplified() : QString();
}

/// The title of the card that holds the widget, if any.
QString cardTitle(const QWidget& widget) {
  // The search begins at the parent and stops below the window. The nearest card decides, even if
  // its name is empty.
  for (const QWidget* outer = widget.parentWidget(); outer && !outer->isWindow(); outer = outer->parentWidget()) {
    if (outer->property("role") == "card") return outer->accessibleName().simplified();
  }
  return {};
}

QString withPlace(const QString& caption, const QString& place) {
  // Both texts go in with one call of arg, so a "%1" inside a caption is not replaced.
  return place.isEmpty() ? caption : QString("%1 (%2)").arg(caption, place);
}

/// A caption that the shop's labels have only made up from the control's name, as "R_SPH" for "txtr_sph".
bool isMadeUp(const QString& caption, const QWidget& control) {
  for (const QString prefix : {"txt", "combo", "spi", "edt", "lst"}) {
    // The first prefix that fits decides. For "txtr_sph" the rest is "r_sph", which equals "R_SPH"
    // when case is ignored, so that caption is passed over.
    if (control.objectName().startsWith(prefix, Qt::CaseInsensitive))
      return control.objectName().mid(prefix.size()).compare(caption, Qt::CaseInsensitive) == 0;
  }
  return false;
}

/// The label that stands for the widget itself.
QString ownLabel(const QWidget& widget) {
  const QString caption = textOf(widget.property("caption").value<QWidget*>());
  if (!caption.isEmpty() && !isMadeUp(caption, widget)) return caption;
  QWidget* parent = widget.parentWidget();
  if (const auto* form = parent ? qobject_cast<QFormLayout*>(parent->layout()) : nullptr) {
    if (QString text = textOf(form->labelForField(const_cast<QWidget*>(&widget))); !text.isEmpty()) return text;
  }
  // Goes through all labels of the window, so it comes after the cheaper lookups.
  for (const QLabel* label : widget.window()->findChildren<QLabel*>()) {
    if (label->buddy() == &widget && !textOf(label).isEmpty()) return textOf(label);
  }
  return {};
}

/// The headings over the widget's column and before its row in a table: "sph (Rechts)".
QString headings(const QWidget& widget) {
  QWidget* parent = widget.parentWidget();
  auto* grid = parent ? qobject_cast<QGridLayout*>(parent->layout()) : nullptr;
  const int index = grid ? grid->indexOf(&widget) : -1;
  // Also leaves when the widget sits in a nested layout, because indexOf finds only the grid's
  // direct items.
  if (index < 0) return {};
  int row = 0, column = 0, rows = 0, columns = 0;
  grid->getItemPosition(index, &row, &column, &rows, &columns);
  const auto textAt = [grid](int line, int position) {
    const QLayoutItem* item = grid->itemAtPosition(line, position);
    return item ? textOf(item->widget()) : QString();
  };
  // A widget in row 0 or column 0 is part of the heading line itself and gets no heading from that
  // side.
  const QString over = row > 0 ? textAt(0, column) : QString();
  const QString before = column > 0 ? textAt(row, 0) : QString();
  return over.isEmpty() ? before : withPlace(over, before);
}

}  // namespace

BadInput::BadInput(const QString& label, const QString& allowed)
    : Refusal(QString("%1\n%2: %3").arg(BADVALUE_LOC, label, allowed)), label_(label), allowed_(allowed) {}

QString badInput(const QWidget& box, const QString& label, const QString& allowed) {
  return QString("%1\n%2: %3").arg(BADVALUE_LOC, captionOf(box, label), allowed);
}

QString captionOf(const QWidget& box, const QString& label) {
  // A box that begins a row of controls goes by the caption of that row.
  for (const QWidget* widget = &box; widget && !widget->isWindow(); widget = widget->parentWidget()) {
    if (QString given = widget->property(givenProperty).toString(); !given.isEmpty()) return given;
    if (QString own = ownLabel(*widget); !own.isEmpty()) return withPlace(own, cardTitle(*widget));
    if (QString headed = headings(*widget); !headed.isEmpty()) return headed;
    const QLayout* layout = widget->parentWidget() ? widget->parentWidget()->layout() : nullptr;
    // Only the first item may take its parent's name; for a later one the name would point to the
    // wrong control, so the search ends with the fallback label.
    if (!layout || layout->indexOf(const_cast<QWidget*>(widget)) != 0) break;
  }
  return label;
}

QWidget* ui::callBox(QWidget* box, const QString& caption) {
  if (box) box->setProperty(givenProperty, caption);
  return box;
}
