/*
 * Summarises a customer's newest orders of several kinds and counts those left over. orderart()
 * has ordersOf() read the order heads of the kinds in one statement, merges them by date and
 * passes the newest to summaryOf(), which makes the texts and the open amount. summaryFields()
 * ties the steps together: it decides what the statement fetches and hence what summaryOf() may
 * read. The charges are read separately, and just for orders that are shown and have no valid
 * datumrech.
 */
#include "customers/search/rules/order_summary.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/desktop/orderprop.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/charge_fields.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/spectacle_fields.h"

namespace customers {
namespace {

std::vector<FieldOf<Decimal>> goodsPrices(OrderKind kind) {
  if (kind == OrderKind::ContactLenses) return {Cauftrag::pr_cl_re, Cauftrag::pr_cl_li};
  if (kind == OrderKind::HearingAids) return {Hgauftr::pr_hg01, Hgauftr::pr_hg02, Hgauftr::pr_sere, Hgauftr::pr_seli};
  return {Aufpreis::pr_f1, Aufpreis::pr_gr1, Aufpreis::pr_gl1, Aufpreis::pr_f2, Aufpreis::pr_gr2, Aufpreis::pr_gl2};
}

// Adds up the prices of the goods and the charge lines with their signs. An order without a row of
// charges owes 0, and an overpaid one does too, as the sum is cut off at 0.
Decimal openAmount(const Session& session, OrderRef order) {
  const auto charges = session.rows<OrderCharges>(chargesTable(order.kind), OrderKey::lf_nr == order.lf_nr).first();
  if (!charges) return 0;
  Decimal amount;
  for (const auto& price : goodsPrices(order.kind)) amount += charges->value(price).toDecimal();
  for (const ChargeFields& line : allChargeFields) {
    // A deposit with a "+" in its short name is added whatever the line's sign says. With a sign
    // of -1, goods of 300 and a deposit of 100 leave 200 open, but 400 with the "+".
    const bool isSurcharge = line.type == PositionType::Deposit && (*charges)[line.shortName].contains('+');
    amount += (*charges)[line.amount] * (isSurcharge ? 1 : line.sign);
  }
  return std::max(amount, Decimal());
}

/// What `summaryOf` reads of an order: the order tables are wide, and the search reads them at every keystroke.
std::vector<FieldInfo> summaryFields(OrderKind kind) {
  // A field that summaryOf or spectacleDetails newly reads must be added here for its kind;
  // otherwise ordersOf does not fetch it, or fills it with 0 or an empty text.
  std::vector<FieldInfo> fields{OrderHead::lf_nr, OrderHead::datum, OrderHead::zeit, OrderHead::datumrech};
  if (kind == OrderKind::ContactLenses) fields.push_back(Cauftrag::re_gruppe);
  if (kind != OrderKind::Spectacles) return fields;
  fields.push_back(Auftrag::fer_naeh);
  for (const Pair pair : bothPairs) {
    fields.insert(fields.end(), {pairFields(pair).kindOfGlasses, frameFields(pair).text});
    for (const Side side : bothSides) {
      const EyeFields& eye = eyeFields(pair, side);
      fields.insert(fields.end(), {eye.sphere, eye.cylinder, eye.axis, lensFields(pair, side).text});
    }
  }
  return fields;
}

// Tells from which kind's table a row of the joint result comes. It must stay the first column,
// because ordersOf skips it by position.
const FieldInfo kindColumn{"orderkind", FieldType::Integer, 1};

/// The heads of orders of every kind in one table: each has the fields that `summaryFields` names for its kind.
const TablePtr& headsTable() {
  static const TablePtr table = [] {
    auto heads = std::make_shared<TableDef>(QString(), std::vector<FieldInfo>{kindColumn});
    // The leading :: reaches the global list of kinds; inside this namespace the name belongs to a
    // function. Fields that several kinds share are added once.
    for (const OrderKind kind : ::orderKinds) {
      for (const FieldInfo& field : summaryFields(kind)) {
        if (heads->indexOf(field) < 0) heads->addField(field);
      }
    }
    return heads;
  }();
  return table;
}

/// All orders of the customer of those kinds, by kind and newest first, with the fields of `summaryFields`. One
/// statement for all kinds, with one plan for every customer: the search reads them whenever the typing reaches
/// another customer, and each is a seek of an index by the customer's number.
std::map<OrderKind, std::vector<Record>> ordersOf(const Session& session, const std::vector<OrderKind>& kinds,
                                                  qint64 kd_nr) {
  std::map<OrderKind, std::vector<Record>> orders;
  if (kinds.empty()) return orders;
  const TablePtr& heads = headsTable();
  QStringList selects;
  std::vector<Value> values;
  for (const OrderKind kind : kinds) {
    if (orders.contains(kind)) continue;
    // Creates the empty entry, so that a kind without orders is in the result too and a kind named
    // twice is selected once.
    orders[kind];
    const std::vector<FieldInfo> own = summaryFields(kind);
    // UNION ALL matches columns by position, so each SELECT must list the same columns in the
    // order of headsTable().
    QStringList columns{QString("%1 AS %2").arg(int(kind)).arg(kindColumn.name), "recno"};
    for (const FieldInfo& field : std::span(heads->fields()).subspan(1)) {
      const bool isOwn = std::ranges::any_of(own, [&](const FieldInfo& f) { return f.hash == field.hash; });
      const bool isNumber = field.type == FieldType::Integer || field.type == FieldType::Decimal;
      // A field of another kind gets a constant of fitting type: re_gruppe, for instance, is an
      // empty text in the rows of spectacles.
      columns << (isOwn ? QString(field.name) : QString("%1 AS %2").arg(isNumber ? "0" : "''", field.name));
    }
    selects << QString("SELECT %1 FROM {%2} WHERE kd_nr = ?").arg(columns.join(", "), orderTable(kind)->name);
    // One number for the one "?" of each SELECT.
    values.emplace_back(kd_nr);
  }
  for (Record& head : session.sqlexecute(heads, selects.join(" UNION ALL "), values, Plan::Kept))
    orders[orderKindOf(head.value(kindColumn).toInt())].push_back(std::move(head));
  for (auto& [kind, ofKind] : orders) {
    std::ranges::sort(ofKind, std::greater(), [](const Record& head) {
      // For equal date and time the record number decides, so that the order is the same at every
      // reading.
      return std::tuple(head[OrderHead::datum], folded(head[OrderHead::zeit]), head.recno());
    });
  }
  return orders;
}

// Gives each pair the same lines: kind of glasses, two eyes, frame, two lenses. Empty texts stay
// as blank lines in between, and trimmed() removes them at the beginning and end alone.
QString spectacleDetails(const Record& order) {
  QStringList lines;
  for (const Pair pair : bothPairs) {
    if (pair == Pair::Second) lines << "";
    lines << order[pairFields(pair).kindOfGlasses];
    for (const Side side : bothSides) {
      const EyeFields& eye = eyeFields(pair, side);
      lines << QString("%1   %2   %3")
                   .arg(formatNumber(order[eye.sphere]), formatNumber(order[eye.cylinder]))
                   .arg(order[eye.axis]);
    }
    if (pair == Pair::Second) lines << "";
    lines << order[frameFields(pair).text];
    for (const Side side : bothSides) lines << order[lensFields(pair, side).text];
  }
  return lines.join('\n').trimmed();
}

OrderSummary summaryOf(const Session& session, OrderKind kind, const Record& head) {
  OrderSummary summary{.order = {kind, head[OrderHead::lf_nr]}, .datum = head[OrderHead::datum]};
  if (kind == OrderKind::Spectacles) {
    summary.art = head[Auftrag::fer_naeh].trimmed();
    summary.toolTip = spectacleDetails(head);
  } else {
    summary.art = summary.toolTip = kind == OrderKind::HearingAids ? "Hörgerät" : head[Cauftrag::re_gruppe].trimmed();
  }
  // With a valid datumrech offensum keeps its default, and the reading of the charges is saved.
  if (!head[OrderHead::datumrech].isValid()) summary.offensum = openAmount(session, summary.order);
  return summary;
}

}  // namespace

std::vector<OrderKind> orderKinds(const Session& session) {
  std::vector<OrderKind> kinds;
  for (const auto& properties : session.rows<Orderprop>().all()) {
    const OrderKind kind = orderKindOf(properties[Orderprop::orderart]);
    if (kind != OrderKind::None) kinds.push_back(kind);
  }
  return kinds;
}

CustomerOrders orderart(const Session& session, qint64 kd_nr) {
  return kd_nr == 0 ? CustomerOrders() : orderart(session, orderKinds(session), kd_nr);
}

CustomerOrders orderart(const Session& session, const std::vector<OrderKind>& kinds, qint64 kd_nr) {
  if (kd_nr == 0) return {};
  using Head = std::pair<OrderKind, Record>;
  std::vector<Head> heads;
  std::map<OrderKind, qint64> notShown;
  std::map<OrderKind, std::vector<Record>> ofKinds = ordersOf(session, kinds, kd_nr);
  for (const OrderKind kind : kinds) {
    const std::vector<Record>& orders = ofKinds[kind];
    notShown[kind] = qint64(orders.size());
    // No more than shownOrders of one kind can be among the newest shownOrders of them all, so the
    // rest need not be copied.
    for (const Record& head : std::span(orders).first(std::min<size_t>(orders.size(), shownOrders)))
      heads.emplace_back(kind, head);
  }
  // Orders of different kinds with the same date and time stay in the order of `kinds`, because
  // the sort is stable.
  std::ranges::stable_sort(heads, std::greater(), [](const Head& head) {
    return std::pair(head.second[OrderHead::datum], head.second[OrderHead::zeit]);
  });

  CustomerOrders result;
  for (const auto& [kind, head] : std::span(heads).first(std::min<size_t>(heads.size(), shownOrders))) {
    result.newest.push_back(summaryOf(session, kind, head));
    // notShown began with the number of orders of the kind; if 3 of 7 are shown, 4 remain to be
    // mentioned.
    --notShown[kind];
  }
  constexpr const char* further[] = {" weitere Brillenaufträge", " weitere Kontaktlinsenaufträge",
                                     " weitere Hörgeräteufträge"};
  // Mentions one kind at most. The map runs by the value of OrderKind, so remaining spectacles go
  // before contact lenses, and these before hearing aids.
  for (const auto& [kind, count] : notShown) {
    if (count > 0 && result.further.isEmpty()) result.further = QString::number(count) + further[int(kind) - 1];
  }
  return result;
}

}  // namespace customers
