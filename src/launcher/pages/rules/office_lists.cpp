/*
 * Gathers the rows for the printed lists of orders and customers. orderList and vipList query the
 * session and build each row from contactOf, so a customer's name and telephone numbers look alike
 * in both. customersWithoutSzk leaves the database aside and hands out a sorted cursor on a
 * delivered dBase file. The code here only reads.
 */
#include "launcher/pages/rules/office_lists.h"

#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/dbase_rows.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"

namespace launcher {
namespace {

struct Ohneszk {
  FIELDS(Ohneszk);
  TEXT_FIELD(verkaufer, 30);
  INT_FIELD(kd_nr, 10);
  INT_FIELD(lf_nr, 10);
  TEXT_FIELD(name, 101);
  TEXT_FIELD(vorname, 50);
  TEXT_FIELD(telefon, 35);
  DATE_FIELD(datum);
};

// Surname, first name and title, in this order; orderList also sorts by the result, so another
// order of the parts would reorder the list.
QString fullName(const Row<Stamm>& customer) {
  return joinFilled({customer[Stamm::name], customer[Stamm::vorname], customer[Stamm::titel]});
}

ReportData contactOf(const Row<Stamm>& customer) {
  return {{"titvorname", fullName(customer)},
          {"telefon", customer[Stamm::telefon]},
          {"telefon1", customer[Stamm::telefon1]}};
}

// Branch 0 asks for field != 0, so a row that has no branch number is missing even from the list
// of all branches.
Condition inBranch(const FieldOf<qint64>& field, qint64 branch) { return branch == 0 ? field != 0 : field == branch; }

/// The table of the orders and its field for the employee.
std::pair<TablePtr, FieldOf<QString>> ordersOf(OrderKind kind) {
  if (kind == OrderKind::Spectacles) return {tableOf<Auftrag>(), Auftrag::verkaufer};
  if (kind == OrderKind::ContactLenses) return {tableOf<Cauftrag>(), Cauftrag::anpa};
  return {tableOf<Hgauftr>(), Hgauftr::initials};
}

}  // namespace

// datezuweis(4, 3, 2026) gives 01.04.2025 to 31.03.2026, since April is greater than March. Equal
// months give that single month of the same year.
Period datezuweis(int firstMonth, int lastMonth, int year) {
  return {{firstMonth > lastMonth ? year - 1 : year, firstMonth, 1}, lastOfMonth({year, lastMonth, 1})};
}

std::vector<ReportData> orderList(const Session& session, OrderKind kind, Period period, qint64 branch,
                                  Payment payment) {
  // The three order tables are read through the common fields of OrderHead; only the employee's
  // field differs and is therefore fetched by value() below.
  const auto [table, staffField] = ordersOf(kind);
  Condition wanted = OrderHead::datum.within(period) && inBranch(OrderHead::filiale, branch);
  if (payment != Payment::Any)
    wanted &= payment == Payment::Paid ? OrderHead::datumrech.isFilled() : OrderHead::datumrech.isEmpty();
  // A multimap, because one customer may have several orders with the same employee and branch:
  // equal keys all stay, in the order they were read.
  std::multimap<std::tuple<qint64, QString, QString>, ReportData> sorted;
  for (const Row<OrderHead>& order : session.rows<OrderHead>(table, wanted).all()) {
    const auto customer = session.find<Stamm>(Stamm::kd_nr == order[OrderHead::kd_nr]);
    // An order whose customer no longer exists is left out without a message.
    if (!customer) continue;
    const QString employee = order.value(staffField).toText();
    sorted.emplace(std::tuple(order[OrderHead::filiale], folded(employee), folded(fullName(*customer))),
                   contactOf(*customer).set("mitarbei", Value(employee)).add(order));
  }
  std::vector<ReportData> rows;
  for (auto& entry : sorted) rows.push_back(std::move(entry.second));
  return rows;
}

std::vector<ReportData> vipList(const Session& session, qint64 branch) {
  std::vector<ReportData> rows;
  const auto marked = session.rows<Stamm>(inBranch(Stamm::stfil, branch) && Stamm::kennung.contains("V"));
  for (const Row<Stamm>& customer : marked.orderBy({Stamm::stfil, Stamm::name, Stamm::vorname}).all()) {
    // The search ignores case, the mark does not.
    if (customer[Stamm::kennung].contains('V'))
      rows.push_back(contactOf(customer).set("filiale", Value(customer[Stamm::stfil])));
  }
  return rows;
}

AnyCursor customersWithoutSzk() {
  const Folder data = dataFolder();
  // Checked before opening, so that the user reads the full path of the missing table.
  if (!data.hasFile("szkleer\\ohneszk.dbf"))
    throw Refusal(QString(FILENOTEXIST_LOC) + ' ' + data.pathOf("szkleer\\ohneszk.dbf"));
  const AnyCursor customers = openDbase<Ohneszk>({data, "szkleer\\ohneszk.dbf"});
  customers.sortBy({Ohneszk::verkaufer});
  return customers;
}

}  // namespace launcher
