/*
 * Builds the row of controls in the desktop's status line: a check box bound to the customer's
 * record, a count of orders for each of three kinds, and a text of keys. The counts and the keys
 * are handed over as functions that read the desktop, not as fixed texts.
 */
#include "desktop/commands/windows/shown.h"
#include "desktop/shell/windows/order_tab_bar.h"

// The advertising consent, the numbers of the customer's orders, and his keys.

namespace desktop {
namespace {

QWidget* consent(Desktop& desk) {
  CheckBox* box = ui::check(desk.stamm, Stamm::werbja, "Werbung")->named("chkWerbja")->tip("Werbung Ja/Nein");
  return box->enabledWhen([&desk] { return desk.editsCustomer(); })->onKey(Qt::Key_Return, [&desk] {
    focusBirthDate(desk);
  });
}

QWidget* counter(Desktop& desk, OrderKind kind, const QString& toolTip) {
  // The label's name comes from the table of the kind, which keeps the three counters apart.
  auto* count = ui::label({}, Label::Look::Note)->named("txt" + orderTable(kind)->name);
  count->showing([&desk, kind] { return QString::number(desk.orders().count(kind)); });
  QWidget* row = ui::row({ui::picture(iconOf(kind), 14), count}, 3);
  row->setToolTip(toolTip);
  return row;
}

QWidget* statusLine(Desktop& desk) {
  const auto keys = [&desk] {
    // For customer 4711 with order 100007 the text ends in "-4711-100007", after the date of the
    // customer's record.
    return QString("%1-%2-%3").arg(formatDate(desk.stamm[Stamm::anlegdat])).arg(desk.kd_nr()).arg(desk.order().lf_nr);
  };
  return ui::row(
      {consent(desk), counter(desk, OrderKind::Spectacles, "Aufträge"),
       counter(desk, OrderKind::ContactLenses, "CAufträge"), counter(desk, OrderKind::HearingAids, "HG-Aufträge"),
       ui::label({}, Label::Look::Note)
           ->named("lblStinfo")
           ->tip("Stammerfassungsdatum - Kundennummer - Auftragsnummer")
           ->showing(keys)},
      12);
}

}  // namespace

DESKTOP_PANEL(Place::StatusLine, 10, statusLine);

}  // namespace desktop
