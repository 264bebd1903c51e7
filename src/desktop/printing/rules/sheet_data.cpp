/*
 * Gathers what the order sheets and the short order lists print. sheetData loads the customer and
 * his orders of one kind, and orderData turns each of them into nested report data: Goods collects
 * the articles and their price lines, and orderTotals supplies the sums. The order that was asked
 * for is also entered on its own as `order`. ordersAfter takes the same sorted query but answers
 * flat rows with a few sums instead.
 */
#include "desktop/printing/rules/sheet_data.h"

#include "accounts/prices/rules/order_totals.h"
#include "core/error.h"
#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/charge_fields.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/orders/spectacle_fields.h"

namespace desktop {
namespace {

using List = std::vector<ReportData>;

QString sideName(Side side) { return side == Side::Right ? "rechts" : "links"; }

/// Collects the goods of one order.
struct Goods {
  // Both records are only referred to, so they must outlive this object. Spectacle prices come
  // from a row of their own; for the other kinds both names lead to the same order's data.
  const Record& order;
  const Record& prices;
  List pairs = {}, lenses = {}, devices = {}, lines = {};

  // A line is left out only if it has neither text nor price. A frame that costs nothing is still
  // listed, and so is a price without a text.
  void addLine(const QString& caption, const QString& text, Decimal price) {
    if (!isBlank(text) || !price.isZero())
      lines.push_back({{"caption", caption}, {"text", text.simplified()}, {"price", price}});
  }

  void addPair(Pair pair) {
    // The lines of both pairs share one list, so only growth from here on shows that this pair has
    // articles of its own.
    const size_t linesBefore = lines.size();
    const QString kind = order[pairFields(pair).kindOfGlasses];
    const QString frame = order[frameFields(pair).text];
    addLine(QString("Fassung %1").arg(int(pair)), frame, prices[frameFields(pair).price]);
    List eyes;
    bool hasPower = false;
    for (const Side side : bothSides) {
      const EyeFields& eye = eyeFields(pair, side);
      const PrismFields& prism = prismFields(pair, side);
      const LensFields& lens = lensFields(pair, side);
      addLine(QString("Glas %1 %2").arg(int(pair)).arg(sideName(side)), order[lens.text], prices[lens.price]);
      hasPower |= !order[eye.sphere].isZero() || !order[eye.cylinder].isZero() || !order[eye.addition].isZero();
      eyes.push_back({{"side", sideName(side)},
                      {"sph", order[eye.sphere]},
                      {"cyl", order[eye.cylinder]},
                      {"ax", order[eye.axis]},
                      {"add", order[eye.addition]},
                      {"pd", order[eye.pd]},
                      {"height", order[eye.fittingHeight]},
                      {"visus", order[eye.acuity]},
                      {"pris", order[prism.horizontal]},
                      {"bas", order[prism.horizontalBase]},
                      {"pris2", order[prism.vertical]},
                      {"bas2", order[prism.verticalBase]},
                      {"remark", order[eye.remark]}});
    }
    // The first pair is listed even when empty, the second only if something was ordered. If the
    // first pair left three lines and there are still three, the second has no frame or lenses;
    // without a kind and without sphere, cylinder or addition it is dropped. A pupillary distance
    // alone does not keep it.
    if (pair == Pair::Second && !hasPower && isBlank(kind) && lines.size() == linesBefore) return;
    pairs.push_back(
        ReportData{{"number", int(pair)}, {"kind", kind}, {"workshop", order[pairFields(pair).workshop]}}.set("eyes",
                                                                                                              eyes));
  }

  void addContactLens(Side side) {
    const ContactLensFields& lens = contactLensFields(side);
    const qint64 quantity = order[lens.quantity];
    // The count is printed only from two upwards: a quantity of 3 puts \"3 × \" before the
    // description, while 1 or 0 leaves the description alone.
    addLine("Linse " + sideName(side),
            (quantity > 1 ? QString("%1 × ").arg(quantity) : QString()) + order[lens.description], order[lens.amount]);
    lenses.push_back({{"side", sideName(side)},
                      {"text", order[lens.description]},
                      {"sph", order[lens.power]},
                      {"cyl", order[lens.cylinder]},
                      {"ax", order[lens.axis]},
                      {"add", order[lens.addition]},
                      {"bas", order[lens.baseCurve]},
                      {"dia", order[lens.diameter]},
                      {"material", joinFilled({order[lens.material], order[lens.colour]}, ", ")}});
  }

  // Device and ear mould get separate price lines, which are left out if empty. The device entry
  // is added regardless, so the sheet has both sides even if only one was supplied.
  void addHearingAid(Side side) {
    const HearingAidFields& device = hearingAidFields(side);
    addLine("Hörgerät " + sideName(side), order[device.text], order[device.price]);
    addLine("Otoplastik " + sideName(side), order[earMouldFields(side).text], order[earMouldFields(side).price]);
    devices.push_back({{"side", sideName(side)},
                       {"text", order[device.text]},
                       {"serial", order[device.number]},
                       {"battery", order[device.battery]},
                       {"colour", order[device.colour]}});
  }

  /// The services; what is taken off their sum follows it on the sheet.
  void addServices() {
    const std::pair<PositionType, const char*> services[] = {{PositionType::Service, "Dienstleistung"},
                                                             {PositionType::Work, "Arbeit"},
                                                             {PositionType::TradeGoods, "Handelsware"},
                                                             {PositionType::Other, "Sonstiges"}};
    // A service without an amount is skipped even if it has a text, unlike the goods in addLine.
    // The pointer from chargeFields is followed directly, so a type added to this list must have
    // charge fields.
    for (const auto& [type, caption] : services) {
      const ChargeFields& charge = *chargeFields(type);
      if (!prices[charge.amount].isZero()) addLine(caption, prices[charge.text], prices[charge.amount]);
    }
  }
};

std::optional<Row<Aufpreis>> pricesOf(const Session& session, const Record& order) {
  return session.find<Aufpreis>(Aufpreis::lf_nr == order[OrderHead::lf_nr]);
}

ReportData orderData(const Session& session, OrderKind kind, const Record& order) {
  const bool isSpectacles = kind == OrderKind::Spectacles;
  // A spectacle order without a price row is given an empty one, so its articles still appear by
  // their texts. Contact-lens and hearing-aid orders carry their prices themselves.
  const Record prices = isSpectacles ? Record(pricesOf(session, order).value_or(Row<Aufpreis>())) : order;
  Goods goods{order, prices};
  for (const Pair pair : bothPairs) {
    if (isSpectacles) goods.addPair(pair);
  }
  for (const Side side : bothSides) {
    if (kind == OrderKind::ContactLenses) goods.addContactLens(side);
    if (kind == OrderKind::HearingAids) goods.addHearingAid(side);
  }
  // The services come after the goods because the sheet shows the lines in the order in which they
  // were added.
  goods.addServices();
  // Insurer's share, discount and deposit are negated below, so that the sheet shows them as
  // deductions: a discount of 50 is handed over as -50. The deductible keeps its sign.
  const accounts::OrderTotals totals = accounts::orderTotals(kind, prices);
  return ReportData{{"seller", order[sellerField(kind)]},
                    {"prescriber", order[prescriberField(kind)]},
                    {"gnGesamtPd", isSpectacles ? order[Auftrag::r_pd] + order[Auftrag::l_pd] : Decimal()},
                    {"subtotal", totals.subtotal()},
                    {"insurer", -totals.insurerShare},
                    {"deductible", totals.deductible},
                    {"discount", -totals.discount},
                    {"amount", totals.amount()},
                    {"deposit", -totals.deposit},
                    {"rest", totals.rest()}}
      .set("pairs", goods.pairs)
      .set("lenses", goods.lenses)
      .set("devices", goods.devices)
      .set("lines", goods.lines)
      .add(order);
}

// Sorted by date, oldest first, so the last record is the customer's latest order.
std::vector<Record> ordersOf(const Session& session, OrderKind kind, const Condition& condition) {
  return session.rows<OrderHead>(orderTable(kind), condition).orderBy({OrderHead::datum}).records();
}

}  // namespace

ReportData sheetData(const Session& session, qint64 kd_nr, OrderRef order) {
  ReportData data = ReportData{{"gdDatum", today()}}.set("stamm", session.find<Stamm>(Stamm::kd_nr == kd_nr));
  // Without an order the sheet gets only the date and the customer.
  if (!order) return data;
  List rows;
  for (const Record& row : ordersOf(session, order.kind, OrderHead::kd_nr == kd_nr)) {
    rows.push_back(orderData(session, order.kind, row));
    if (row[OrderHead::lf_nr] == order.lf_nr) data.set("order", rows.back());
  }
  // The order is looked for among the customer's own orders, so this also refuses a number that
  // belongs to another customer.
  if (!data.find("order")) throw Refusal("Der Auftrag wurde inzwischen gelöscht!");
  return data.set("rows", rows);
}

Rows<Curliste> ordersAfter(const Session& session, qint64 kd_nr, OrderKind kind, QDate day, bool onlyOpen) {
  // The chosen day itself is excluded. An order counts as open as long as its invoice date is
  // empty.
  Condition condition = OrderHead::kd_nr == kd_nr && OrderHead::datum > day;
  if (onlyOpen) condition &= OrderHead::datumrech.isEmpty();
  Rows<Curliste> rows;
  for (const Record& order : ordersOf(session, kind, condition)) {
    Row<Curliste> row;
    row.copyFrom(order);
    if (kind == OrderKind::ContactLenses) {
      // Right and left lens are added up: 120 and 130 give a sumlinsen of 250.
      row.set(Curliste::sumlinsen, order[Cauftrag::pr_cl_re] + order[Cauftrag::pr_cl_li])
          .set(Curliste::sumandere, order[Cauftrag::refrak] + order[Cauftrag::handel] + order[Cauftrag::sonsti])
          .set(Curliste::sumkk, order[Cauftrag::kk_za] + order[Cauftrag::kk_sb]);
    } else if (const auto prices = pricesOf(session, order)) {
      row.set(Curliste::sumbrille1, accounts::pairTotal(*prices, Pair::First))
          .set(Curliste::sumbrille2, accounts::pairTotal(*prices, Pair::Second));
    } else {
      // An order without a price row is left out of the list, so there can be fewer rows than
      // orders.
      continue;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace desktop
