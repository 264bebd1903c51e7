#include "messaging/mailmerge/rules/mailing_fields.h"

#include "data/tables/customers/stamm.h"
#include "messaging/mailmerge/rules/criteria.h"

namespace messaging {
namespace {

/// The orders of one kind of a customer.
struct KindSum {
  FIELDS(KindSum);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(orders, 10);
  DECIMAL_FIELD(amount, 14, 2);
  DATE_FIELD(latest);
};

/// The amount of an order: its goods, then the services less the insurer's share and the discount.
QString amountOf(const QString& alias, const QStringList& goods) {
  QString amount;
  for (const QString& field : goods + QStringList{"handel", "refrak", "arbeit", "sonsti"}) {
    amount += (amount.isEmpty() ? "" : " + ") + alias + "." + field;
  }
  return amount + QString(" - %1.kk_za + %1.kk_sb - %1.nachl").arg(alias);
}

Rows<KindSum> sumsOf(const Session& session, const QString& from, const QString& amount, const QString& alias) {
  return session.sql<KindSum>(QString("SELECT %1.kd_nr AS kd_nr, COUNT(*) AS orders, SUM(%2) AS amount, "
                                      "MAX(%1.datum) AS latest FROM %3 GROUP BY %1.kd_nr")
                                  .arg(alias, amount, from));
}

struct CustomerSums {
  qint64 orders[3] = {0, 0, 0};
  Decimal amount;
  QDate latest[3];
};

}  // namespace

void updateMailingFields(Session& session, const std::function<void(int)>& progress) {
  const auto report = [&](int percent) {
    if (progress) progress(percent);
  };
  report(10);
  const std::vector<Rows<KindSum>> kinds = {
      sumsOf(session, "{aufpreis} p JOIN {auftrag} a ON a.lf_nr = p.lf_nr",
             amountOf("p", {"pr_f1", "pr_gr1", "pr_gl1", "pr_f2", "pr_gr2", "pr_gl2"}), "a"),
      sumsOf(session, "{cauftrag} c", amountOf("c", {"pr_cl_re", "pr_cl_li"}), "c"),
      sumsOf(session, "{hgauftr} h", amountOf("h", {"pr_hg01", "pr_hg02", "pr_sere", "pr_seli"}), "h")};
  report(30);
  std::map<qint64, CustomerSums> sums;
  for (int kind = 0; kind < 3; ++kind) {
    for (const Row<KindSum>& sum : kinds[size_t(kind)]) {
      CustomerSums& customer = sums[sum[KindSum::kd_nr]];
      customer.orders[kind] = sum[KindSum::orders];
      customer.amount += sum[KindSum::amount];
      customer.latest[kind] = sum[KindSum::latest];
    }
  }
  report(50);

  Transaction transaction(session);
  session.rows<Stamm>().update({Stamm::brvon.to(0), Stamm::clvon.to(0), Stamm::hgvon.to(0), Stamm::allsum.to(0),
                                Stamm::letztdat.to(QDate()), Stamm::cletztdat.to(QDate()), Stamm::hletztdat.to(QDate()),
                                Stamm::besuchdat.to(QDate())});
  session.rows<Stamm>(Stamm::anlegdat == QDate()).update({Stamm::anlegdat.to(QDate(2000, 1, 1))});
  report(70);
  for (const auto& [number, customer] : sums) {
    session.rows<Stamm>(Stamm::kd_nr == number)
        .update({Stamm::brvon.to(customer.orders[0]), Stamm::clvon.to(customer.orders[1]),
                 Stamm::hgvon.to(customer.orders[2]), Stamm::allsum.to(customer.amount),
                 Stamm::letztdat.to(customer.latest[0]), Stamm::cletztdat.to(customer.latest[1]),
                 Stamm::hletztdat.to(customer.latest[2]),
                 Stamm::besuchdat.to(latestDate({customer.latest[0], customer.latest[1], customer.latest[2]}))});
  }
  transaction.commit();
  report(100);
}

}  // namespace messaging
