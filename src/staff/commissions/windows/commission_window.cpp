/*
 * Opens the commission sheet of one order, shows it in a `PointSheet` and stores it. `Init` reads
 * the order's records, places a cursor on its sheet or begins a new one, and hands the stored
 * shares to the point sheet. `Save` goes the other way: the point sheet writes into the cursor,
 * then `storeSheet` stores the cursor and returns notices. If another workstation stored the same
 * shares differently, the window reloads that record instead.
 */
#include "data/procedures/commissions.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "data/typed_change.h"
#include "frame/contracts/staff.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "staff/commissions/rules/point_sheets.h"
#include "staff/commissions/windows/point_sheet.h"

namespace staff {
namespace {

/// The order's prices, its head and whether it has a second pair.
struct OrderRecords {
  Record prices;
  Record head;
  int pairs = 1;
};

// Spectacles need two records, the head from `Auftrag` and the prices from `Aufpreis`, and if
// either is absent there is no result. For contact lenses and hearing aids one record serves as
// both and the number of pairs stays 1.
std::optional<OrderRecords> readOrder(const Session& session, const windows::CustomerOrder& order) {
  const qint64 lf_nr = order.order.lf_nr;
  switch (order.order.kind) {
    case OrderKind::Spectacles: {
      const auto head = session.find<Auftrag>(Auftrag::lf_nr == lf_nr);
      const auto prices = session.find<Aufpreis>(Aufpreis::lf_nr == lf_nr);
      if (!head || !prices) break;
      // Either sign is enough for a second pair: a text in `fer_naeh2` that is not blank, or a
      // positive sum of the second pair's prices. A frame price of 100.00 with an empty text
      // therefore still gives two pairs.
      const bool secondPair =
          !(*head)[Auftrag::fer_naeh2].trimmed().isEmpty() ||
          (*prices)[Aufpreis::pr_f2] + (*prices)[Aufpreis::pr_gr2] + (*prices)[Aufpreis::pr_gl2] > 0;
      return OrderRecords{*prices, *head, secondPair ? 2 : 1};
    }
    case OrderKind::ContactLenses:
      if (const auto head = session.find<Cauftrag>(Cauftrag::lf_nr == lf_nr)) return OrderRecords{*head, *head};
      break;
    case OrderKind::HearingAids:
      if (const auto head = session.find<Hgauftr>(Hgauftr::lf_nr == lf_nr)) return OrderRecords{*head, *head};
      break;
    case OrderKind::None: break;
  }
  return std::nullopt;
}

/// The commission points of the order that the desktop shows. The shares and amounts are kept in the order's one
/// commission record, with its points.
class CommissionWindow : public Form {
 public:
  explicit CommissionWindow(const windows::CustomerOrder& order)
      : Form({.name = "wProvision", .caption = "Provisionen", .size = {760, 640}}), order_(order) {}

 private:
  bool Init() override {
    const auto found = readOrder(session(), order_);
    if (!found) {
      refuse("Der Auftrag wurde nicht gefunden.");
      return false;
    }
    const OrderRecords& records = *found;
    sheet_ = session().fileselect<Woprokto>();
    sheet_.setFilter(Woprokto::lf_nr == order_.order.lf_nr && Woprokto::kd_nr == order_.kd_nr);
    // The new record gets customer and order number at once, since these are the fields the filter
    // looks for.
    if (sheet_.eof()) {
      sheet_.newappendblank();
      sheet_.assign({Woprokto::kd_nr.to(order_.kd_nr), Woprokto::lf_nr.to(order_.order.lf_nr)});
    }
    points_ = new PointSheet(session(), {.kind = order_.order.kind,
                                         .prices = records.prices,
                                         .paid = records.head.value(OrderHead::datumrech).toDate().isValid(),
                                         .pairs = records.pairs,
                                         .handOver = records.head.value(OrderHead::abgabe).toText()});
    // Must come before any `storeInto`, which compares the chosen shares with those remembered
    // here.
    points_->setPositions(sheet_.row());
    setContent(ui::pages({{"Provision", points_}})->named("pgfLeistung"));
    setbuttons({{Cmd::SaveBack, "speichern und zurück", "Provision speichern"}, {Cmd::Back, "zurück", "verwerfen"}});
    return true;
  }

  bool Save() override {
    points_->storeInto(sheet_);
    QStringList notices;
    storeOrShowStored(
        [&] {
          tellingConflict(
              [&] { notices = storeSheet(session(), sheet_, order_.order.kind); },
              "Die Provision dieses Auftrags wurde inzwischen an einem anderen Arbeitsplatz mit anderen Anteilen "
              "gespeichert. Sie wird jetzt so gezeigt, wie sie dort gespeichert wurde; hier wurde nichts gespeichert.");
        },
        [&] {
          // The pending changes have to go before the stored record can be read. Passing it to
          // `setPositions` also renews the shares that the next save compares with, so only
          // choices made after this count as changes.
          sheet_.ftablerevert();
          sheet_.first();
          points_->setPositions(sheet_.row());
        });
    // Filled by the storing step above through the reference it captures, so this can only be
    // shown afterwards.
    if (!notices.isEmpty()) waitwindow(notices.join('\n'));
    return true;
  }

  windows::CustomerOrder order_;
  // Carries the pending changes from `Init` to `Save`. Where the filter finds several sheets, the
  // first is the one shown and changed.
  Cursor<Woprokto> sheet_;
  PointSheet* points_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(CommissionWindow, windows::provision, [] {
  return windows::CustomerOrder{100001, {OrderKind::Spectacles, 100001}};
});

}  // namespace staff
