/*
 * Finds the customers by walking the birthday index: it seeks the first one with the day's key and
 * reads on in portions until another key turns up. Each portion is filtered in memory, and the
 * latest order dates for it are then fetched with one query for each order kind instead of one for
 * each customer.
 */
#include "launcher/dashboards/rules/birthdays.h"

#include "core/dates.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/order_kind.h"

namespace launcher {
namespace {

// Also limits the placeholders in the query of latestOrders, which needs one for each customer.
constexpr int portion = 200;

/// The latest order date of each of these customers who has an order.
std::map<qint64, QDate> latestOrders(const Session& session, const std::vector<Record>& customers) {
  std::vector<Value> numbers;
  for (const Record& customer : customers) numbers.push_back(customer[Stamm::kd_nr]);
  std::map<qint64, QDate> latest;
  for (const OrderKind kind : orderKinds) {
    // Three customers give "IN (?,?,?)". The caller does not pass an empty list.
    const QString select = QString("SELECT kd_nr, max(datum) AS bmdatum FROM {%1} WHERE kd_nr IN (%2) GROUP BY kd_nr")
                               .arg(orderTable(kind)->name, QStringList(std::ssize(numbers), "?").join(','));
    for (const Row<CurHeute>& row : session.sql<CurHeute>(select, numbers)) {
      // A new entry starts as an invalid date, which is less than any valid one, so the first
      // order found replaces it and later kinds only raise it.
      QDate& date = latest[row[CurHeute::kd_nr]];
      date = std::max(date, row[CurHeute::bmdatum]);
    }
  }
  return latest;
}

}  // namespace

Rows<CurHeute> geburtstage(Session& session, QDate day, bool werbsms) {
  const QString key = day.toString("MMdd");
  const Cursor<Stamm> customers = session.newCursor<Stamm>();
  customers.neworderset(Stamm::by_birthday);
  if (!customers.newseek(Stamm::by_birthday, key)) return {};

  // The index runs through the customers of all branches, so branch and consent are checked on the
  // records read.
  Condition listed = Stamm::stfil == oSettings.ShopNumber;
  if (werbsms) listed &= Stamm::werbsms == true;
  Rows<CurHeute> rows;
  // The first round holds just the customer that the seek found, the later ones up to a full
  // portion.
  for (std::vector<Record> some{customers.record()}; !some.empty() && Stamm::birthdayKey(some.front()) == key;) {
    // Kept before the filter runs, because the next portion has to go on after the last customer
    // read, even if that one is filtered out.
    const Record last = some.back();
    std::erase_if(some, [&](const Record& row) { return Stamm::birthdayKey(row) != key || !listed.matches(row); });
    auto latest = some.empty() ? std::map<qint64, QDate>() : latestOrders(session, some);
    for (const Record& customer : some) {
      // A customer without orders is missing from the map, and the lookup gives him an empty date.
      rows.push_back({CurHeute::kd_nr.to(customer[Stamm::kd_nr]),
                      CurHeute::name1.to(joinFilled({customer[Stamm::name], customer[Stamm::vorname]})),
                      CurHeute::alter.to(completedYears(customer[Stamm::gebdat], day)),
                      CurHeute::telefon1.to(customer[Stamm::telefon1]),
                      CurHeute::bmdatum.to(latest[customer[Stamm::kd_nr]])});
    }
    some = customers.recordsAfter(&last, portion);
  }
  return rows;
}

}  // namespace launcher
