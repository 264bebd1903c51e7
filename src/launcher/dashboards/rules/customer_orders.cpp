/*
 * Shows the same list of orders in two forms. ordersOf collects and sorts a customer's orders;
 * showauftrage then spreads each over a heading and article lines, while orderart packs each into
 * one text of three lines. A listed order carries two records, the head and the one with the
 * charges, because spectacles keep their prices in a table of their own. Helpers for spectacles
 * therefore take texts from the head and prices from the charges, the others take both from the
 * head.
 */
#include "launcher/dashboards/rules/customer_orders.h"

#include "accounts/prices/rules/order_totals.h"
#include "core/dates.h"
#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "data/tables/orders/spectacle_fields.h"
#include "launcher/dashboards/rules/order_report.h"

namespace launcher {
namespace {

constexpr int mostOfAKind = 100;

struct ListedOrder {
  OrderKind kind;
  Record head;
  // The price row for spectacles; for the other kinds the head once more.
  Record charges;

  /// Of spectacles only frames and lenses count here, of the other kinds the whole order.
  Decimal sum() const {
    const accounts::OrderTotals totals = accounts::orderTotals(kind, charges);
    return kind == OrderKind::Spectacles ? totals.goods : totals.amount();
  }
  // Spectacles are named by the text stored in the order, the other kinds by the name of the kind.
  QString title() const { return kind == OrderKind::Spectacles ? head[Auftrag::fer_naeh].trimmed() : kindName(kind); }
};

std::vector<ListedOrder> ordersOf(const Session& session, qint64 kd_nr) {
  std::vector<ListedOrder> orders;
  if (kd_nr == 0) return orders;
  for (const OrderKind kind : orderKinds) {
    const auto heads = session.rows<OrderHead>(orderTable(kind), OrderHead::kd_nr == kd_nr);
    // Reversed before it is limited, so that of 150 orders of a kind the last hundred in the order
    // of reading remain.
    for (const Row<OrderHead>& head : heads.reversed().limit(mostOfAKind).all()) {
      // The other kinds hold their prices in the head. An order of spectacles without a price row
      // is not listed at all.
      if (kind != OrderKind::Spectacles) {
        orders.push_back({kind, head, head});
      } else if (const auto prices = session.find<Aufpreis>(Aufpreis::lf_nr == head[OrderHead::lf_nr])) {
        orders.push_back({kind, head, *prices});
      }
    }
  }
  // The kinds were collected one after the other, so only this sort mixes them by date. Orders of
  // the same day keep the sequence in which they were collected.
  std::ranges::stable_sort(orders, std::greater(),
                           [](const ListedOrder& order) { return order.head[OrderHead::datum]; });
  return orders;
}

// An empty kind marks a line that continues the article above it.
struct Article {
  QString kind, text;
  Decimal price;
};

std::vector<Article> spectacleArticles(const ListedOrder& order) {
  std::vector<Article> articles;
  // A pair gives three articles: the frame, which carries the title, and a lens for each side.
  const auto addPair = [&](Pair pair, const QString& title) {
    articles.push_back({title, order.head[frameFields(pair).text], order.charges[frameFields(pair).price]});
    for (const Side side : bothSides)
      articles.push_back({{}, order.head[lensFields(pair, side).text], order.charges[lensFields(pair, side).price]});
  };
  // Needs no title, since the heading of the order already names the first pair.
  addPair(Pair::First, {});
  // An order has a second pair only when this text is filled; its three lines then follow those of
  // the first.
  if (const QString second = order.head[Auftrag::fer_naeh2].trimmed(); !second.isEmpty())
    addPair(Pair::Second, "Brille 2-" + second);
  return articles;
}

/// Each side's device with its price, and below it the ear mould with its own, so that the prices add up to the sum.
std::vector<Article> hearingAidArticles(const ListedOrder& order) {
  const Record& head = order.head;
  std::vector<Article> articles;
  for (const Side side : bothSides) {
    const HearingAidFields& device = hearingAidFields(side);
    const EarMouldFields& mould = earMouldFields(side);
    articles.push_back({head[device.number], head[device.text].trimmed(), head[device.price]});
    // A price without a text is enough for a line, otherwise that amount would be missing below
    // the heading.
    if (!isBlank(head[mould.text]) || head[mould.price] != 0)
      articles.push_back({{}, head[mould.text].trimmed(), head[mould.price]});
  }
  return articles;
}

// Gives an article for a side even when its fields are empty, so a contact lens order has a line
// for each side.
Article articleOfSide(const ListedOrder& order, Side side) {
  const Record& head = order.head;
  const ContactLensFields& lens = contactLensFields(side);
  // The price leads the text without decimals and at least three characters wide: 45 becomes "
  // 45", which lines up with 120. The exact amount is kept in the article's price.
  const QString wholePrice = formatNumber(head[lens.amount], 0).rightJustified(3);
  return {head[lens.group], wholePrice + ' ' + joinFilled({head[lens.supplier], head[lens.description]}),
          head[lens.amount]};
}

QString prescription(const Record& head, Side side) {
  const EyeFields& eye = eyeFields(Pair::First, side);
  QString text = "sph " + formatSigned(head[eye.sphere]);
  // The axis belongs to the cylinder and is shown only with it, while the sphere appears even when
  // it is 0.
  if (head[eye.cylinder] != 0)
    text += QString("  cyl %1  A %2°").arg(formatSigned(head[eye.cylinder])).arg(head[eye.axis]);
  if (head[eye.addition] != 0) text += "  Add " + formatNumber(head[eye.addition]);
  return text;
}

// The parts may be empty, as the caller joins only the filled ones.
QStringList detailsOfSide(const ListedOrder& order, Side side) {
  const Record& head = order.head;
  // Describes the first pair alone; a second one appears only in the lines of showauftrage.
  if (order.kind == OrderKind::Spectacles) return {prescription(head, side), head[lensFields(Pair::First, side).text]};
  if (order.kind == OrderKind::HearingAids)
    return {head[hearingAidFields(side).text], head[hearingAidFields(side).number], head[earMouldFields(side).text]};
  const ContactLensFields& lens = contactLensFields(side);
  // An empty value gives an empty text without its label, so no lone "cyl " is left standing.
  // These values are stored as text, hence the test for blank and not for 0.
  const auto labelled = [&](const char* label, const FieldOf<QString>& field) {
    return isBlank(head[field]) ? QString() : label + withShopSeparator(head[field].trimmed());
  };
  return {head[lens.description], joinFilled({labelled("sph ", lens.power), labelled("cyl ", lens.cylinder),
                                              labelled("BC ", lens.baseCurve), labelled("Ø ", lens.diameter)},
                                             "  ")};
}

}  // namespace

Rows<CurAufListe> showauftrage(const Session& session, qint64 kd_nr) {
  using L = CurAufListe;
  Rows<L> lines;
  for (const ListedOrder& order : ordersOf(session, kd_nr)) {
    // Returns the new row so that the heading can still be given its kind. The reference holds
    // only until the next line is added, which may move the rows.
    const auto add = [&](const Article& article) -> Row<L>& {
      return lines.emplace_back(Row<L>{L::feld01.to(article.kind), L::feld02.to(article.text),
                                       L::feld03.to(formatMoney(article.price)),
                                       L::feld05.to(order.head[OrderHead::lf_nr])});
    };
    // The heading is the one line with feld04 set, by which it can be told from the articles. Its
    // price is the sum of the order.
    add({formatDate(order.head[OrderHead::datum]) + '-' + order.title(), order.head[prescriberField(order.kind)],
         order.sum()})
        .set(L::feld04, int(order.kind));
    if (order.kind == OrderKind::Spectacles) {
      for (const Article& article : spectacleArticles(order)) add(article);
    } else if (order.kind == OrderKind::HearingAids) {
      for (const Article& article : hearingAidArticles(order)) add(article);
    } else {
      for (const Side side : bothSides) add(articleOfSide(order, side));
    }
  }
  // A customer without orders still gets one line, with order number 0.
  if (lines.empty())
    lines.push_back({L::feld01.to("keine Aufträge"), L::feld02.to("__________"), L::feld03.to("__________")});
  return lines;
}

Rows<CurOrder> orderart(const Session& session, qint64 kd_nr) {
  const QString dot = "  ·  ";
  Rows<CurOrder> rows;
  // Unlike showauftrage this adds no line in place of missing orders, so the result may be empty.
  for (const ListedOrder& order : ordersOf(session, kd_nr)) {
    const qint64 lf_nr = order.head[OrderHead::lf_nr];
    // Read for spectacles only; for the other kinds the empty text drops out of the joined line.
    const QString frame = order.kind == OrderKind::Spectacles ? order.head[Auftrag::fassg_1] : QString();
    const QStringList lines{joinFilled({formatDate(order.head[OrderHead::datum]), QString("Auftrag %1").arg(lf_nr),
                                        order.title(), frame, "€ " + formatMoney(order.sum())},
                                       dot),
                            "R   " + joinFilled(detailsOfSide(order, Side::Right), dot),
                            "L   " + joinFilled(detailsOfSide(order, Side::Left), dot)};
    rows.push_back(
        {CurOrder::modul.to(int(order.kind)), CurOrder::lf_nr.to(lf_nr), CurOrder::text.to(lines.join('\n'))});
  }
  return rows;
}

}  // namespace launcher
