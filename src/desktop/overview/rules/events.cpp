/*
 * Reads a customer's orders and protocols from their tables into one list of HistoryEvent.
 * checkallbasis loads orders through orderEvent and protocols through addProtocols, whose eventOf
 * overloads fill in what differs between the tables. It then drops what the filter excludes, adds
 * the remarks and sorts by date and time. orderSide reads from the event under construction, so
 * orderEvent must have the prices in place before calling it.
 */
#include "desktop/overview/rules/events.h"

#include "accounts/prices/rules/order_totals.h"
#include "contactlenses/fitting/rules/session_lens_fields.h"
#include "core/numbers.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/contactlenses/prtanpass.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/contactlenses/prtkontrl.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/orders/spectacle_fields.h"
#include "optics/refraction/rules/entry_fields.h"

namespace desktop {
namespace {

using enum EventKind;

EventSide orderSide(const HistoryEvent& event, Side side) {
  const Record& order = event.record;
  // Just the price of the first pair is filled in. The powers stay empty here, and the tall
  // overview reads them from the record instead.
  if (event.kind == Spectacles) return {.price = event.prices[lensFields(Pair::First, side).price]};
  if (event.kind == HearingAids) {
    const HearingAidFields& device = hearingAidFields(side);
    return {.group = order[device.kind], .description = order[device.text], .price = order[device.price]};
  }
  const ContactLensFields& lens = contactLensFields(side);
  // Filled by position, so this must follow the order of the members of EventSide. Several
  // neighbours are texts, and swapping them would still compile. acuity and over stay empty.
  return {order[lens.group],
          order[lens.article],
          order[lens.description],
          order[lens.supplier],
          order[lens.amount],
          leadingNumber(order[lens.power]),
          leadingNumber(order[lens.cylinder]),
          leadingNumber(order[lens.axis]),
          leadingNumber(order[lens.addition]),
          order[lens.baseCurve],
          order[lens.diameter]};
}

HistoryEvent orderEvent(const Session& session, EventKind kind, OrderKind orderKind, const Record& order) {
  const qint64 lf_nr = order[OrderHead::lf_nr];
  HistoryEvent event{kind, order, order, order[OrderHead::datum], order[OrderHead::zeit], lf_nr, {orderKind, lf_nr}};
  if (kind == Spectacles) {
    // Until here prices holds the order's own row, where the other kinds keep their prices.
    // Spectacles have theirs in Aufpreis, and an order without such a row gets an empty one.
    event.prices = session.find<Aufpreis>(Aufpreis::lf_nr == lf_nr).value_or(Row<Aufpreis>());
    event.furtherPrice = event.prices[Aufpreis::pr_f1];
  }
  if (kind == HearingAids) event.furtherPrice = order[Hgauftr::pr_sere] + order[Hgauftr::pr_seli];
  event.right = orderSide(event, Side::Right);
  event.left = orderSide(event, Side::Left);
  // This is the rest from the totals, not firstPrices(), which leaves out a second pair.
  event.amount = accounts::orderTotals(orderKind, event.prices).rest();
  event.datumrech = order[OrderHead::datumrech];
  event.zahlart = order[OrderHead::zahlart];
  event.reklamatio = order[OrderHead::reklamatio];
  event.employ = order[sellerField(orderKind)];
  event.refraktion = order[prescriberField(orderKind)];
  event.achtung = order[OrderHead::xmem] == 3;
  // Both numbers must match. Without such a row status stays unset, and the overviews then omit
  // the word "Status" as well.
  if (const auto slot = session.find<Aktiv>(Aktiv::lf_nr == lf_nr && Aktiv::kd_nr == order[OrderHead::kd_nr])) {
    event.status = {{(*slot)[Aktiv::akstatus1], (*slot)[Aktiv::akstatus2]}};
  }
  return event;
}

EventSide protocolSide(const Record& row, Side side) {
  // A refraction keeps its powers in fields of its own and has no lens data, so the row's table
  // decides. Trial lenses, controls and repurchases share the fields further down.
  if (row.tablePtr() == tableOf<Prtrefday>()) {
    const optics::EntryEye& eye = optics::entryEye(side);
    return {
        .sphere = row[eye.sphere], .cylinder = row[eye.cylinder], .axis = row[eye.axis], .addition = row[eye.addition]};
  }
  const contactlenses::SessionLensFields& lens = contactlenses::sessionLens(side);
  return {row[lens.group],
          row[lens.article],
          row[lens.description],
          row[lens.supplier],
          row[lens.price],
          leadingNumber(row[lens.power]),
          leadingNumber(row[lens.cylinder]),
          leadingNumber(row[lens.axis]),
          leadingNumber(row[lens.addition]),
          row[lens.baseCurve],
          row[lens.diameter],
          row[lens.acuity]};
}

HistoryEvent protocolEvent(EventKind kind, const Record& row, const FieldInfo& number, QDate date,
                           const QString& time) {
  const qint64 lf_nr = row[ProtocolHead::lf_nr];
  HistoryEvent event{kind,
                     row,
                     {},
                     date,
                     time,
                     row.value(number).toInt(),
                     {kind == Refraction ? kindOfOrderNumber(lf_nr) : OrderKind::ContactLenses, lf_nr}};
  // One name serves both until the overload for refractions replaces refraktion with a field of
  // its own.
  event.employ = event.refraktion = row[ProtocolHead::zugriffnam];
  // A fitting leaves both sides empty; the overviews take its text from the record.
  if (kind == Fitting) return event;
  event.right = protocolSide(row, Side::Right);
  event.left = protocolSide(row, Side::Left);
  return event;
}

HistoryEvent eventOf(const Row<Prtanpass>& row) {
  return protocolEvent(Fitting, row, Prtanpass::anpas_nr, row[Prtanpass::wann], row[Prtanpass::zeit]);
}

HistoryEvent eventOf(const Row<Prtanpday>& row) {
  using T = Prtanpday;
  HistoryEvent event = protocolEvent(TrialLenses, row, T::anpday_nr, row[T::wann], row[T::zeit]);
  event.right.over = {row[T::urefsph_r], row[T::urefcyl_r], row[T::urefax_r]};
  event.left.over = {row[T::urefsph_l], row[T::urefcyl_l], row[T::urefax_l]};
  return event;
}

HistoryEvent eventOf(const Row<Prtkontrl>& row) {
  using T = Prtkontrl;
  HistoryEvent event = protocolEvent(Control, row, T::cont_nr, row[T::kontrodat], row[T::uhrzeit]);
  event.right.over = {row[T::ut_resph], row[T::ut_recyl], row[T::ut_reax]};
  event.left.over = {row[T::ut_lisph], row[T::ut_licyl], row[T::ut_liax]};
  return event;
}

HistoryEvent eventOf(const Row<Prtrefday>& row) {
  HistoryEvent event = protocolEvent(Refraction, row, Prtrefday::refday_nr, row[Prtrefday::wann], row[Prtrefday::zeit]);
  event.refraktion = row[Prtrefday::refraktion];
  event.achtung = row[Prtrefday::achtung];
  return event;
}

HistoryEvent eventOf(const Row<Prtnachk>& row) {
  HistoryEvent event =
      protocolEvent(Repurchase, row, Prtnachk::kauf_nr, row[Prtnachk::kaufdat], row[Prtnachk::uhrzeit]);
  // firstPrices() needs the sides that protocolEvent has filled. Lenses at 40 and 45 with a
  // pr_nachl of 5 give 80.
  event.amount = event.firstPrices() - row[Prtnachk::pr_nachl];
  event.datumrech = row[Prtnachk::datum];
  event.zahlart = row[Prtnachk::zahlart];
  return event;
}

// The type of the rows picks the overload of eventOf, so a further table needs one for its Row.
// The tables are read in the order of the template arguments.
template <class... Tables>
void addProtocols(std::vector<HistoryEvent>& events, const Session& session, qint64 kd_nr) {
  const auto add = [&events](const auto& rows) {
    for (const auto& row : rows) events.push_back(eventOf(row));
  };
  (add(session.rows<Tables>(ProtocolHead::kd_nr == kd_nr).all()), ...);
}

bool passes(const HistoryEvent& event, const EventFilter& filter) {
  // The default since is an invalid date, which Qt sorts before valid ones, so it cuts nothing
  // off.
  if (!filter.kinds.contains(char(event.kind)) || event.datum < filter.since) return false;
  if (filter.paid == EventFilter::Paid::Any) return true;
  // Events that are no sale fall out for Open as well as Settled. For Open, an invalid datumrech
  // gives false == false and passes.
  const bool isSale = QStringView(u"BCHN").contains(QChar(char(event.kind)));
  return isSale && event.datumrech.isValid() == (filter.paid == EventFilter::Paid::Settled);
}

}  // namespace

std::vector<HistoryEvent> checkallbasis(const Session& session, qint64 kd_nr, const EventFilter& filter) {
  std::vector<HistoryEvent> events;
  if (kd_nr == 0) return events;
  for (const OrderKind kind : orderKinds) {
    // Relies on OrderKind numbering spectacles, contact lenses and hearing aids 1, 2 and 3.
    const EventKind eventKind = std::array{Spectacles, ContactLenses, HearingAids}[int(kind) - 1];
    for (const Record& order : session.rows<OrderHead>(orderTable(kind), OrderHead::kd_nr == kd_nr).records()) {
      events.push_back(orderEvent(session, eventKind, kind, order));
    }
  }
  addProtocols<Prtrefday, Prtanpass, Prtanpday, Prtkontrl, Prtnachk>(events, session, kd_nr);
  std::erase_if(events, [&](const HistoryEvent& event) { return !passes(event, filter); });
  for (HistoryEvent& event : events) {
    if (const auto field = remarkField(event.kind)) event.bem = event.record[*field];
  }
  // Times are compared as text. Events with equal date and time keep the order of reading, orders
  // before protocols, unless the reversal below turns that round too.
  std::ranges::stable_sort(events, {}, [](const HistoryEvent& event) { return std::pair(event.datum, event.zeit); });
  if (filter.newestFirst) std::ranges::reverse(events);
  return events;
}

// Fittings and repurchases have no such field, so their bem stays empty. The field must belong to
// the table of that kind, as checkallbasis reads it from the event's own record.
std::optional<FieldOf<QString>> remarkField(EventKind kind) {
  switch (kind) {
    case Spectacles:
    case ContactLenses:
    case HearingAids: return OrderHead::bem;
    case TrialLenses: return Prtanpday::anpbem;
    case Control: return Prtkontrl::kontrolle;
    case Refraction: return Prtrefday::refbem;
    default: return std::nullopt;
  }
}

}  // namespace desktop
