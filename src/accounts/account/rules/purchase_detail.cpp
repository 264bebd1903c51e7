/*
 * Builds the slip for one account entry as a flat list of text rows. purchaseDetail writes the
 * title and the column heads, then chooses the source: the repurchase record by kauf_nr, the
 * receipt by its number, or the order itself when no receipt lines are found. The helpers append
 * to one shared Slip, so the order of the calls is the order of the rows. module and recno have to
 * be set before position() is called, which copies them into its row.
 */
#include "accounts/account/rules/purchase_detail.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/orders/charge_fields.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/orders/order_kind.h"
#include "data/tables/orders/spectacle_fields.h"

namespace accounts {
namespace {

using S = CurSelect;

const QString articleNumber = "Art.-Nr.";

QString amountText(Decimal amount) { return formatMoney(amount); }
QString amountOrBlank(Decimal amount) { return amount.isZero() ? QString() : amountText(amount); }

/// Collects the lines of a slip.
struct Slip {
  Rows<S> lines;
  /// Where the positions that follow come from.
  QString module;
  qint64 recno = 0;

  void add(std::initializer_list<Assignment> values) { lines.push_back(Row<S>(values)); }
  void note(const QString& text) { add({S::csart.to(text.trimmed())}); }
  /// The number of the position above, with what it is; none when the position has none.
  void number(const QString& caption, const QString& value) {
    // The qint64 overload turns a missing number into "0", which is dropped here just like blank
    // text.
    if (!isBlank(value) && value.trimmed() != "0") note(caption + ' ' + value.trimmed());
  }
  void number(const QString& caption, qint64 value) { number(caption, QString::number(value)); }
  void total(Decimal amount) { add({S::csbetrag.to(amountText(amount))}); }

  /// One without text and price is an unused slot of its order, and is left out.
  void position(const QString& text, Decimal price, qint64 quantity = 1) {
    // The quantity has to be positive for a slot to be left out: blank text at price 0 gives no
    // row for quantity 1, but a row showing 0 for quantity 0.
    if (isBlank(text) && price.isZero() && quantity > 0) return;
    // The price is for one piece, so 2 at 180 show 180,00 and 360,00; a zero becomes a blank cell.
    add({S::csstk.to(QString::number(quantity)), S::csart.to(text.trimmed()), S::cspreis.to(amountOrBlank(price)),
         S::csbetrag.to(amountOrBlank(price * quantity)), S::csmodul.to(module), S::csrecno.to(recno)});
  }
};

/// False when there is no such receipt; a number that names none leaves an empty line.
bool bonselekt(Slip& slip, const Session& session, const QString& bonnum) {
  using B = Bonstati;
  const Rows<B> lines = receiptLines(session, bonnum);
  if (lines.empty()) {
    if (!isBlank(bonnum)) slip.add({});
    return false;
  }
  slip.add({S::csart.to(bonnum.trimmed()), S::csbetrag.to(formatDate(lines.front()[B::datum]))});
  slip.module = "BON";
  Decimal sum;
  for (const Row<B>& line : lines) {
    slip.recno = line.recno();
    slip.position(line[B::artikel], line[B::preis], line[B::stk]);
    const qint64 number = line[B::art_nr];
    // Looks at the first digit at any length: 30000001 gets its number row, 50000001 and 512 do
    // not.
    const bool isGoodsGroup = QString::number(number).startsWith('5');
    if (!isGoodsGroup) slip.number(articleNumber, number);
    if (!isBlank(line[B::bemerkung])) slip.note(line[B::bemerkung]);
    // Added up from the lines; the amount in the account entry plays no part here.
    sum += line[B::preis] * line[B::stk];
  }
  slip.total(sum);
  return true;
}

void nkselekt(Slip& slip, const Session& session, qint64 kauf_nr) {
  using P = Prtnachk;
  const auto found = session.find<P>(P::kauf_nr == kauf_nr);
  if (!found) return slip.add({});
  const Row<P>& sale = *found;
  // Writes up to two rows for one side. The price counts as the amount of that side and is not
  // multiplied, so 2 pieces at 84 show 84,00 in both columns.
  const auto lens = [&](qint64 quantity, const QString& name, qint64 number, Decimal price, const QString& remark) {
    if (!isBlank(name) || quantity <= 0) {
      slip.add({S::csstk.to(QString::number(quantity)), S::csart.to(name), S::csmodul.to("NACHKAUF"),
                S::csrecno.to(sale.recno())});
    }
    // Added even without an article number, as this row also carries the price and the remark.
    slip.add({S::csart.to(number == 0 ? QString() : articleNumber + ' ' + QString::number(number)),
              S::cspreis.to(amountText(price)), S::csbetrag.to(amountText(price)), S::cstext.to(remark)});
  };
  slip.add({S::csart.to(sale[P::bonnum]), S::cstext.to(formatDate(sale[P::kaufdat]))});
  lens(sale[P::stk_r], sale[P::bez_r], sale[P::art_nr_r], sale[P::pr_cl_r], sale[P::bemerk_r]);
  lens(sale[P::stk_l], sale[P::bez_l], sale[P::art_nr_l], sale[P::pr_cl_l], sale[P::bemerk_l]);
  slip.add({});
  slip.total(sale[P::pr_cl_r] + sale[P::pr_cl_l]);
}

// Three records feed one pair: the texts come from the order, the prices from prices and the
// frame's article number from frames. An unused second pair vanishes because position() skips
// blank slots.
void listSpectacles(Slip& slip, const Record& order, const Record& prices, const Record& frames) {
  slip.module = "BRILLE";
  for (const Pair pair : bothPairs) {
    const FrameFields& frame = frameFields(pair);
    slip.position(order[frame.text], prices[frame.price]);
    slip.number(articleNumber, frames[frame.articleNumber]);
    for (const Side side : bothSides)
      slip.position(order[lensFields(pair, side).text], prices[lensFields(pair, side).price]);
  }
}

void listContactLenses(Slip& slip, const Record& order) {
  slip.module = "LINSE";
  for (const ContactLensFields& lens : allContactLensFields) {
    slip.position(order[lens.description], order[lens.amount]);
    slip.number(articleNumber, order[lens.articleNumber]);
  }
}

void listHearingAids(Slip& slip, const Record& order) {
  slip.module = "HÖRGERÄT";
  for (const Side side : bothSides) {
    const HearingAidFields& device = hearingAidFields(side);
    slip.position(order[device.text], order[device.price]);
    slip.number("Geräte-Nr.", order[device.number]);
  }
  for (const Side side : bothSides) slip.position(order[earMouldFields(side).text], order[earMouldFields(side).price]);
}

// Amounts are shown as stored, with no sign for a share or a discount, so adding up the rows need
// not give the total.
void listCharges(Slip& slip, const Record& charges) {
  using enum PositionType;
  for (const PositionType type : {Work, Service, TradeGoods, Other, InsurerShare, Deductible, Discount, Deposit})
    slip.position(charges[chargeFields(type)->text], charges[chargeFields(type)->amount]);
}

void listOrder(Slip& slip, const Session& session, const Row<CurKonto>& entry, const FieldOf<QString>& dateColumn) {
  const OrderKind kind = orderKindOf(entry[CurKonto::modul]);
  const auto order = session.findRecno(orderTable(kind), entry[CurKonto::csrecno]);
  if (!order) return;
  // Set before the listers run; positions priced from another table still point to the order.
  slip.recno = order->recno();
  slip.add({S::csart.to(entry[CurKonto::bonnum].trimmed()), dateColumn.to(formatDate(entry[CurKonto::kaufdat]))});
  // Lens and hearing-aid orders hold their charges themselves; for spectacles this is replaced by
  // the Aufpreis row.
  Record charges = *order;
  if (kind == OrderKind::Spectacles) {
    const Condition ofOrder = OrderKey::lf_nr == entry[CurKonto::lf_nr];
    // A missing row becomes an empty one, so the texts of the order are still listed, with blank
    // prices.
    charges = session.find<Aufpreis>(ofOrder).value_or(Row<Aufpreis>());
    listSpectacles(slip, *order, charges, session.find<Auffssg>(ofOrder).value_or(Row<Auffssg>()));
  } else if (kind == OrderKind::ContactLenses) {
    listContactLenses(slip, *order);
  } else {
    listHearingAids(slip, *order);
  }
  listCharges(slip, charges);
  slip.total(entry[CurKonto::soll]);
}

}  // namespace

Rows<S> purchaseDetail(const Session& session, const Row<CurKonto>& entry) {
  constexpr const char* titles[] = {"Kartei", "Linse", "Hörgerät", "PC-Kasse", "CL-Nachkauf"};
  // modul has to be 1 to 5, as it indexes titles below; their order follows Purchase.
  const auto kind = Purchase(entry[CurKonto::modul]);
  // cstext is not shown in the grid, so among the orders only spectacles display their date.
  const FieldOf<QString>& dateColumn = kind == Purchase::Spectacles ? S::csbetrag : S::cstext;
  Slip slip;
  slip.note(titles[int(kind) - 1]);
  slip.add({S::csart.to("Bonnummer "), dateColumn.to("Datum ")});
  if (kind == Purchase::Repurchase) {
    nkselekt(slip, session, entry[CurKonto::kauf_nr]);
  } else if (!bonselekt(slip, session, entry[CurKonto::bonnum]) && kind != Purchase::Receipt) {
    // With a blank bonnum nothing stands between the heads and the order's own line; with an
    // unknown one an empty row does.
    listOrder(slip, session, entry, dateColumn);
  }
  return slip.lines;
}

}  // namespace accounts
