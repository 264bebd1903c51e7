#include "messaging/mailmerge/rules/mailing_fields.h"

#include "data/database.h"
#include "data/tables/customers/stamm.h"
#include "messaging/mailmerge/rules/criteria.h"

namespace messaging {
namespace {

/// A customer whose summary fields differ from the orders: the figures of each kind, as the orders give them, and the
/// amount of all orders in up to three parts.
struct Differing {
  FIELDS(Differing);
  INT_FIELD(recno, 10);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(brvon, 10);
  INT_FIELD(clvon, 10);
  INT_FIELD(hgvon, 10);
  DECIMAL_FIELD(amount1, 14, 2);
  DECIMAL_FIELD(amount2, 14, 2);
  DECIMAL_FIELD(amount3, 14, 2);
  DATE_FIELD(letztdat);
  DATE_FIELD(cletztdat);
  DATE_FIELD(hletztdat);
};

/// The amount of an order: its goods, then the services less the insurer's share and the discount.
QString amountOf(const QString& alias, const QStringList& goods) {
  QString amount;
  for (const QString& field : goods + QStringList{"handel", "refrak", "arbeit", "sonsti"}) {
    amount += (amount.isEmpty() ? "" : " + ") + alias + "." + field;
  }
  return amount + QString(" - %1.kk_za + %1.kk_sb - %1.nachl").arg(alias);
}

/// The latest of the days of the kinds; a text "" is before every day.
QString latestOf(const QStringList& days) {
  return QString("CASE WHEN %1 >= %2 AND %1 >= %3 THEN %1 WHEN %2 >= %3 THEN %2 ELSE %3 END")
      .arg(days[0], days[1], days[2]);
}

/// A kind of order: its rows, the alias that gives their customer and day, and the amount of each.
struct OrderKind {
  QString name;
  QString rows;
  QString alias;
  QString amount;
};

/// The orders of each kind for every customer, as a join beside `s`: for each kind, how many and the latest day, in
/// the columns that `figure` names, and the amount of all orders as the sum of `amounts`; 0 and "" where the customer
/// has none. With a list, only the orders of those customers.
struct OrderFigures {
  QString join;
  std::function<QString(const OrderKind& kind, const char* figure)> figure;
  QStringList amounts;
};

/// Each kind grouped on its own and joined. The container's planner does this best.
OrderFigures groupedByKind(const OrderKind (&kinds)[3], const QString& only) {
  OrderFigures figures{.figure = [](const OrderKind& kind, const char* figure) { return kind.name + '.' + figure; }};
  for (const OrderKind& kind : kinds) {
    figures.amounts << QString("COALESCE(%1.amount, 0)").arg(kind.name);
    figures.join += QString(
                        " LEFT JOIN (SELECT %1.kd_nr AS kd_nr, COUNT(*) AS orders, SUM(%2) AS amount, MAX(%1.datum) AS "
                        "latest FROM %3%4 GROUP BY %1.kd_nr) %5 ON %5.kd_nr = s.kd_nr")
                        .arg(kind.alias, kind.amount, kind.rows,
                             only.isEmpty() ? QString() : " WHERE " + kind.alias + ".kd_nr IN " + only, kind.name);
  }
  return figures;
}

/// The orders of all kinds in one list, grouped once and joined once: on the server, one table of groups instead of
/// three, one probe for each customer instead of three, and one sum of the amounts.
OrderFigures groupedTogether(const OrderKind (&kinds)[3], const QString& only) {
  QStringList lists;
  QStringList groups;
  for (int kind = 0; kind < 3; ++kind) {
    const OrderKind& k = kinds[kind];
    lists << QString("SELECT %1.kd_nr AS kd_nr, %2 AS kind, %3 AS amount, %1.datum AS day FROM %4%5")
                 .arg(k.alias, QString::number(kind), k.amount, k.rows,
                      only.isEmpty() ? QString() : " WHERE " + k.alias + ".kd_nr IN " + only);
    groups << QString("COUNT(*) FILTER (WHERE kind = %1) AS %2orders, MAX(day) FILTER (WHERE kind = %1) AS %2latest")
                  .arg(QString::number(kind), k.name);
  }
  return {.join = QString(" LEFT JOIN (SELECT kd_nr, %1, SUM(amount) AS amount FROM (%2) k GROUP BY kd_nr) o ON "
                          "o.kd_nr = s.kd_nr")
                      .arg(groups.join(", "), lists.join(" UNION ALL ")),
          .figure = [](const OrderKind& kind, const char* figure) { return "o." + kind.name + figure; },
          .amounts = {"COALESCE(o.amount, 0)"}};
}

/// The customers whose fields differ from their orders, found by the engine in one statement: only they are read and
/// written, each with its index and full text. With numbers, only those customers.
Rows<Differing> differingCustomers(const Session& session, const std::vector<qint64>& only = {}) {
  const QString list = only.empty() ? QString() : "(?" + QString(", ?").repeated(qsizetype(only.size()) - 1) + ')';
  const OrderKind kinds[] = {{"br", "{aufpreis} p JOIN {auftrag} a ON a.lf_nr = p.lf_nr", "a",
                              amountOf("p", {"pr_f1", "pr_gr1", "pr_gl1", "pr_f2", "pr_gr2", "pr_gl2"})},
                             {"cl", "{cauftrag} c", "c", amountOf("c", {"pr_cl_re", "pr_cl_li"})},
                             {"hg", "{hgauftr} h", "h", amountOf("h", {"pr_hg01", "pr_hg02", "pr_sere", "pr_seli"})}};
  const OrderFigures orders = session.database().isServer() ? groupedTogether(kinds, list) : groupedByKind(kinds, list);
  const QString counts[] = {"brvon", "clvon", "hgvon"};
  const QString days[] = {"letztdat", "cletztdat", "hletztdat"};
  QStringList columns{"s.recno AS recno", "s.kd_nr AS kd_nr"};
  QStringList differs{"s.anlegdat = ''"};
  QStringList latest;
  QString amount = "s.allsum";
  for (int kind = 0; kind < 3; ++kind) {
    const OrderKind& k = kinds[kind];
    const QString count = QString("COALESCE(%1, 0)").arg(orders.figure(k, "orders"));
    const QString day = QString("COALESCE(%1, '')").arg(orders.figure(k, "latest"));
    columns << count + " AS " + counts[kind] << day + " AS " + days[kind];
    differs << QString("s.%1 <> %2").arg(counts[kind], count) << QString("s.%1 <> %2").arg(days[kind], day);
    latest << day;
  }
  for (qsizetype part = 0; part < orders.amounts.size(); ++part) {
    columns << orders.amounts[part] + " AS amount" + QString::number(part + 1);
    amount += " - " + orders.amounts[part];
  }
  differs << "ABS(" + amount + ") >= 0.005"
          << "s.besuchdat <> " + latestOf(latest);
  QString select =
      QString("SELECT %1 FROM {stamm} s%2 WHERE (%3)").arg(columns.join(", "), orders.join, differs.join(" OR "));
  std::vector<Value> values;
  if (!only.empty()) {
    select += " AND s.kd_nr IN " + list;
    for (int each = 0; each < 4; ++each) values.insert(values.end(), only.begin(), only.end());
  }
  return session.sql<Differing>(select, values);
}

/// Gives the customer the figures of its orders.
void takeFigures(Row<Stamm>& customer, const Row<Differing>& figures) {
  const QDate days[] = {figures[Differing::letztdat], figures[Differing::cletztdat], figures[Differing::hletztdat]};
  customer.assign(
      {Stamm::brvon.to(figures[Differing::brvon]), Stamm::clvon.to(figures[Differing::clvon]),
       Stamm::hgvon.to(figures[Differing::hgvon]),
       Stamm::allsum.to(figures[Differing::amount1] + figures[Differing::amount2] + figures[Differing::amount3]),
       Stamm::letztdat.to(days[0]), Stamm::cletztdat.to(days[1]), Stamm::hletztdat.to(days[2]),
       Stamm::besuchdat.to(latestDate({days[0], days[1], days[2]}))});
  if (!customer[Stamm::anlegdat].isValid()) customer.set(Stamm::anlegdat, QDate(2000, 1, 1));
}

}  // namespace

void updateMailingFields(Session& session, const std::function<void(int)>& progress) {
  const auto report = [&](int percent) {
    if (progress) progress(percent);
  };
  report(10);
  Transaction transaction(session);
  transaction.allowLargeSorts();
  const Rows<Differing> differing = differingCustomers(session);
  report(50);
  // The customers are read a portion at a time, by their numbers, and written together.
  constexpr size_t portion = 500;
  for (size_t first = 0; first < differing.size(); first += portion) {
    std::vector<qint64> numbers;
    for (size_t index = first; index < std::min(first + portion, differing.size()); ++index)
      numbers.push_back(differing[index][Differing::kd_nr]);
    // Held, and their figures counted again: an order that a counter stores meanwhile is counted here or, when the
    // counter comes later, there.
    Rows<Stamm> customers = session.rows<Stamm>(Stamm::kd_nr.in(numbers)).held();
    const Rows<Differing> now = differingCustomers(session, numbers);
    std::map<qint64, const Row<Differing>*> byRecno;
    for (const Row<Differing>& figures : now) byRecno[figures[Differing::recno]] = &figures;
    for (Row<Stamm>& customer : customers) {
      const auto figures = byRecno.find(customer.recno());
      if (figures != byRecno.end()) takeFigures(customer, *figures->second);
    }
    session.update(customers);
    report(50 + int(50 * first / differing.size()));
  }
  transaction.commit();
  report(100);
}

}  // namespace messaging
