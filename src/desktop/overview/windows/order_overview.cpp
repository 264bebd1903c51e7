/*
 * Lists the shown customer's history and opens the form or order that belongs to a row.
 * showauftrage loads the events through the chosen filter, fills the grid and turns the optional
 * pages; it runs on construction and on the desk's signals, but does nothing unless desk.schemata
 * is set. An activated row goes to startafterbutton, which picks the form by the kind of event, or
 * to the remark editor from the memo column. Opening an order clears schemata, which stops the
 * reloading.
 */
#include <QKeyEvent>

#include "core/variants.h"
#include "desktop/orders/windows/refraction_list.h"
#include "desktop/overview/windows/event_grid.h"
#include "desktop/overview/windows/event_pages.h"
#include "desktop/protocols/windows/fittings.h"
#include "desktop/shell/windows/desktop.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/customers.h"

namespace desktop {
namespace {

using enum EventKind;

// The letters of the ticked kinds are strung together, and the tick for orders stands for three of
// them: orders and refractions alone give BCHR.
EventFilter filterOf(const OverviewChoice& choice) {
  QString kinds;
  if (choice.fchkauftrag) kinds += "BCH";
  if (choice.fchkrefrak) kinds += 'R';
  if (choice.fchkanpass) kinds += 'A';
  if (choice.fchkanpday) kinds += 'P';
  if (choice.fchkkontrl) kinds += 'K';
  if (choice.fchknachkauf) kinds += 'N';
  return {kinds, choice.since(), choice.fcombosort == OverviewChoice::Order::NewestFirst};
}

bool isOrder(EventKind kind) { return kind == Spectacles || kind == ContactLenses || kind == HearingAids; }

/// The edit mode and its lock are those of the shown order, so that has to be the row's.
void editLenses(Desktop& desk, qint64 lf_nr) {
  if (desk.tabs.show({OrderKind::ContactLenses, lf_nr})) desk.opener.oappdoform(windows::clerweitert, {lf_nr});
}

/// The whole history of the shown customer, in place of the order tabs.
class OrderOverview : public EventGrid {
 public:
  /// `pages` may be null.
  OrderOverview(Desktop& desk, EventPages* pages)
      : EventGrid([&desk](qint64 lf_nr) { editLenses(desk, lf_nr); }), desk_(desk), pages_(pages) {
    // Columns count from zero, and memoColumn has to name the memo's place in this list: four data
    // columns and two button columns put it at 6. A column inserted before it moves that number.
    setSource(cal, {{.caption = "Vorgang",
                     .field = Cal::feld01,
                     .chars = 34,
                     .look = [this](const Record& row) { return look(kindOf(row)); }},
                    {.caption = "Artikel", .field = Cal::feld02, .chars = 26, .stretch = true},
                    {.caption = "Preise", .field = Cal::feld03, .chars = 14, .alignment = Qt::AlignRight},
                    {.caption = "Werte", .field = Cal::feld04, .chars = 28},
                    {.chars = 8,
                     .button = [](const Record& row) { return QString(isOrder(kindOf(row)) ? "Auftrag" : "öffnen"); },
                     .clicked = [this] { startafterbutton(); }},
                    {.chars = 7,
                     .button = [](const Record& row) { return QString(kindOf(row) == ContactLenses ? "Linsen" : ""); },
                     .clicked = [this] { editLenses(desk_, currentEvent()->number); }},
                    {.caption = "Memo", .field = Cal::feld03m, .chars = 16, .stretch = true}});
    setLinesPerRow(5);
    setVisibleRows(pages ? 1 : 3);
    onRowChanged([this] { turnPages(); });
    onActivated([this] { currentColumn() == memoColumn ? editRemark() : startafterbutton(); });
    desk.overviewRequested.listen(this, [this] { showauftrage(); });
    desk.customerShown.listen(this, [this] { showauftrage(); });
    // It is made when it is first shown.
    showauftrage();
  }

 private:
  static constexpr int memoColumn = 6;

  // A printable key on the memo column opens the editor instead of reaching the grid, and the
  // typed character is not handed on. The test for empty text comes first because front() needs a
  // character.
  void keyPressEvent(QKeyEvent* event) override {
    const bool isTyping = !event->text().isEmpty() && event->text().front().isPrint();
    if (!isTyping || currentColumn() != memoColumn) return EventGrid::keyPressEvent(event);
    guarded([this] { editRemark(); });
  }

  void showauftrage() {
    if (!desk_.schemata) return;
    const std::vector<HistoryEvent> events =
        checkallbasis(desk_.session, desk_.kd_nr(), filterOf(desk_.overviewChoice));
    // look reads this flag, so it has to be up to date before the new rows are shown.
    endsWithActiveLenses_ = !events.empty() && events.back().kind == ContactLenses && events.back().status;
    showEvents(events, overviewRows(events));
    turnPages();
  }

  void turnPages() {
    if (pages_) pages_->follow(currentEvent());
  }

  // For two firms the colour depends on the list as well as the row: a contact-lens row keeps its
  // own colour only if the last event is a contact-lens order with its status set. If the list
  // ends with a refraction, contact-lens rows take the repurchase colour. Repurchases take that of
  // spectacles either way.
  CellLook look(EventKind kind) const {
    if (isFirm("DORVANT", "ZORKIN")) {
      if (kind == Repurchase) return lookOf(Spectacles);
      if (kind == ContactLenses && !endsWithActiveLenses_) return lookOf(Repurchase);
    }
    return lookOf(kind);
  }

  void startafterbutton() {
    const auto event = currentEvent();
    if (!event) return;
    const qint64 kd_nr = desk_.kd_nr();
    const QString key = QString::number(event->number);
    WindowOpener& opener = desk_.opener;
    switch (event->kind) {
      case Control: opener.oappdoform(windows::prtkontrl, {kd_nr, event->order.lf_nr, key}); break;
      case Fitting:
        opener.oappdoform(windows::prtanpas.name, [&] { openFittings(desk_.session, {kd_nr, {}}, key); });
        break;
      case Refraction: openRefraction(desk_, event->order, key); break;
      case TrialLenses:
        desk_.tabs.show(event->order);
        opener.oappdoform(windows::clerweitert, {.anpday_nr = key});
        break;
      case Repurchase: opener.oappdoform(windows::prtnachknew, {kd_nr, event->order.lf_nr, event->number}); break;
      default: showOrder(event->order);
    }
  }

  void showOrder(OrderRef order) {
    // checkexit can refuse, and then the overview stays. schemata is cleared before the tab opens,
    // so a signal sent on the way finds showauftrage switched off.
    if (!desk_.editing.checkexit()) return;
    desk_.schemata = false;
    desk_.tabs.orderart(order);
  }

  // The record is edited through a cursor of its own, placed by record number, which leaves the
  // list's cursor alone. An empty list, a kind without a remark field or a refused checkexit ends
  // this before the memo window opens.
  void editRemark() {
    const auto event = currentEvent();
    const auto field = event ? remarkField(event->kind) : std::nullopt;
    if (!field || !desk_.editing.checkexit()) return;
    const AnyCursor record = desk_.session.newCursor(event->record.tablePtr());
    // A reload of the list goes back to its first row, so the row number is kept from before the
    // refresh.
    const qint64 row = cal.recno();
    if (record.go(event->record.recno())) {
      DoForm(windows::memos, {record, *field, "Bitte gewünschten Memotext eingeben!"});
      record.newtableupdate();
    }
    desk_.navigation.refreshform();
    cal.go(row);
  }

  Desktop& desk_;
  EventPages* pages_;
  bool endsWithActiveLenses_ = false;
};

QWidget* overview(Desktop& desk) {
  // That firm's view switch leads to the protocol window, so it sees the overview only when the desktop starts there.
  EventPages* pages = isFirm("ZORKIN") && desk.schemata ? new EventPages(desk) : nullptr;
  auto* list = new OrderOverview(desk, pages);
  return ui::named("Contusicht1", pages ? ui::split(Qt::Vertical, list, pages) : ui::row({ui::grow(list)}));
}

}  // namespace

DESKTOP_PANEL(Place::Overview, 0, overview);

}  // namespace desktop
