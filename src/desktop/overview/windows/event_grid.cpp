/*
 * Fills a table with a customer's events and keeps the events beside the rows, so that the row
 * under the cursor leads back to its event. showEvents replaces both together, and currentEvent
 * uses the position stored in the row as an index into the kept list. The compact overview loads
 * events, builds its rows from them and adds up their prices.
 */
#include "desktop/overview/windows/event_grid.h"

#include "data/tables/customers/stamm.h"
#include "desktop/shell/rules/soft_colours.h"
#include "frame/controls/menu.h"

namespace desktop {

CellLook lookOf(EventKind kind) {
  return {.text = kind == EventKind::Fitting ? QColor(Qt::white) : QColor(), .background = softened(colourOf(kind))};
}

EventGrid::EventGrid(std::function<void(qint64)> kochpop) : Grid("grdAuftrListe") {
  onRightClick([this, kochpop](int column) {
    const auto event = currentEvent();
    if (column != 1 || !event || event->kind != EventKind::ContactLenses) return;
    popup({{"Linsendaten bearbeiten", [&] { kochpop(event->number); }}});
  });
}

void EventGrid::showEvents(std::vector<HistoryEvent> events, const Rows<Cal>& rows) {
  events_ = std::move(events);
  cal.setRows(rows);
  cal.first();
}

std::optional<HistoryEvent> EventGrid::currentEvent() const {
  // The placeholder row of an empty list is not the end of the rows, so the events are checked as
  // well. at() throws if a position lies outside the list.
  if (cal.eof() || events_.empty()) return std::nullopt;
  return events_.at(cal[Cal::position]);
}

CompactOverview::CompactOverview(std::function<void(qint64)> kochpop) : EventGrid(std::move(kochpop)) {
  const auto look = [](const Record& row) { return lookOf(kindOf(row)); };
  setSource(cal, {{.caption = "Datum", .field = Cal::feld01, .chars = 26, .look = look},
                  {.caption = "Kunde", .field = Cal::feld02, .chars = 38, .stretch = true},
                  {.caption = "Artikel", .field = Cal::feld03, .chars = 20, .stretch = true},
                  {.caption = "Mitarbeiter", .field = Cal::feld04, .chars = 20},
                  {.caption = "Bezahlt / Werte", .field = Cal::feld05, .chars = 16},
                  {.caption = "Betrag", .field = Cal::feld06, .chars = 14, .alignment = Qt::AlignRight}});
  setLinesPerRow(2);
}

Decimal CompactOverview::showauftrage(const Session& session, qint64 kd_nr, const EventFilter& filter) {
  const std::vector<HistoryEvent> events = checkallbasis(session, kd_nr, filter);
  // A customer who is not found is replaced by an empty row, so the list is still built.
  showEvents(events, compactRows(events, session.find<Stamm>(Stamm::kd_nr == kd_nr).value_or(Row<Stamm>())));
  Decimal total;
  for (const HistoryEvent& event : events) total += event.firstPrices();
  return total;
}

}  // namespace desktop
