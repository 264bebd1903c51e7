#include "messaging/mailmerge/rules/mailing_fields.h"

#include "data/tables/customers/stamm.h"
#include "messaging/mailmerge/rules/criteria.h"

namespace messaging {
namespace {

/// A customer whose summary fields differ from the orders: the figures of each kind, as the orders give them.
struct Differing {
  FIELDS(Differing);
  INT_FIELD(recno, 10);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(brvon, 10);
  INT_FIELD(clvon, 10);
  INT_FIELD(hgvon, 10);
  DECIMAL_FIELD(bramount, 14, 2);
  DECIMAL_FIELD(clamount, 14, 2);
  DECIMAL_FIELD(hgamount, 14, 2);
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

/// The orders of one kind for each customer: how many, their amount and the latest day.
QString sumsOf(const QString& from, const QString& amount, const QString& alias, const QString& only) {
  return QString(
             "SELECT %1.kd_nr AS kd_nr, COUNT(*) AS orders, SUM(%2) AS amount, MAX(%1.datum) AS latest FROM %3%4 "
             "GROUP BY %1.kd_nr")
      .arg(alias, amount, from, only.isEmpty() ? QString() : " WHERE " + alias + ".kd_nr IN " + only);
}

/// The latest of the days of the kinds; a text "" is before every day.
QString latestOf(const QStringList& days) {
  return QString("CASE WHEN %1 >= %2 AND %1 >= %3 THEN %1 WHEN %2 >= %3 THEN %2 ELSE %3 END")
      .arg(days[0], days[1], days[2]);
}

/// The customers whose fields differ from their orders, found by the engine in one statement: only they are read and
/// written, each with its index and full text. With numbers, only those customers.
Rows<Differing> differingCustomers(const Session& session, const std::vector<qint64>& only = {}) {
  const QString list = only.empty() ? QString() : "(?" + QString(", ?").repeated(qsizetype(only.size()) - 1) + ')';
  const QString kinds[] = {
      sumsOf("{aufpreis} p JOIN {auftrag} a ON a.lf_nr = p.lf_nr",
             amountOf("p", {"pr_f1", "pr_gr1", "pr_gl1", "pr_f2", "pr_gr2", "pr_gl2"}), "a", list),
      sumsOf("{cauftrag} c", amountOf("c", {"pr_cl_re", "pr_cl_li"}), "c", list),
      sumsOf("{hgauftr} h", amountOf("h", {"pr_hg01", "pr_hg02", "pr_sere", "pr_seli"}), "h", list)};
  const QString aliases[] = {"br", "cl", "hg"};
  const QString counts[] = {"brvon", "clvon", "hgvon"};
  const QString days[] = {"letztdat", "cletztdat", "hletztdat"};
  QStringList columns{"s.recno AS recno", "s.kd_nr AS kd_nr"};
  QStringList joins;
  QStringList differs{"s.anlegdat = ''"};
  QStringList latest;
  QString amount = "s.allsum";
  for (int kind = 0; kind < 3; ++kind) {
    const QString& k = aliases[kind];
    const QString orders = QString("COALESCE(%1.orders, 0)").arg(k);
    const QString day = QString("COALESCE(%1.latest, '')").arg(k);
    columns << orders + " AS " + counts[kind] << QString("COALESCE(%1.amount, 0) AS %1amount").arg(k)
            << day + " AS " + days[kind];
    joins << QString("LEFT JOIN (%1) %2 ON %2.kd_nr = s.kd_nr").arg(kinds[kind], k);
    differs << QString("s.%1 <> %2").arg(counts[kind], orders) << QString("s.%1 <> %2").arg(days[kind], day);
    amount += QString(" - COALESCE(%1.amount, 0)").arg(k);
    latest << day;
  }
  differs << "ABS(" + amount + ") >= 0.005"
          << "s.besuchdat <> " + latestOf(latest);
  QString select =
      QString("SELECT %1 FROM {stamm} s %2 WHERE (%3)").arg(columns.join(", "), joins.join(' '), differs.join(" OR "));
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
       Stamm::allsum.to(figures[Differing::bramount] + figures[Differing::clamount] + figures[Differing::hgamount]),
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
