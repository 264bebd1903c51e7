/*
 * Queries and maintains the history rows of hearing aids. customerHistory only builds a condition
 * for its caller, while deviceHistory and searchHistory read the rows themselves and return them.
 * addHistoryRows writes a row for each device number given, enriched from the stock where the
 * device is found there. Later changes and removals address a single row by its recid. The side is
 * stored as "re" or "li", and sideCondition has to use the same two codes as addHistoryRows.
 */
#include "hearing/history/rules/device_history.h"

#include "core/clock.h"
#include "data/tables/stock/hggeraet.h"
#include "hearing/orders/rules/device_sale.h"

namespace hearing {
namespace {

using H = Hghistorie;

Condition sideCondition(SideFilter side) {
  if (side == SideFilter::Right) return H::seite == "re";
  if (side == SideFilter::Left) return H::seite == "li";
  // An empty condition stands for both sides.
  return {};
}

/// What makes two rows one line of a device's history.
QString lineKey(const Row<H>& row) {
  // Customer and order number are left out, so lines that differ only in these count as one.
  QStringList parts{row[H::hg_nr],  row[H::kommiss],   row[H::hg_marke], row[H::hg_model],
                    row[H::hg_bez], row[H::hg_retour], row[H::seite],    row[H::hgkom]};
  for (const auto& date : {H::hg_zudat, H::hg_abdat, H::hg_exdat}) parts << row[date].toString(Qt::ISODate);
  // The control character keeps neighbouring fields apart: "ab" with "c" and "a" with "bc" give
  // different keys.
  return parts.join('\x1f');
}

Rows<H> newestFirst(Rows<H> rows) {
  // Stable, so rows of the same day keep the order in which they were read. Rows without a date
  // come last, as an invalid QDate is less than any valid one.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row<H>& a, const Row<H>& b) { return a[H::hg_exdat] > b[H::hg_exdat]; });
  return rows;
}

}  // namespace

Condition customerHistory(qint64 kd_nr, qint64 lf_nr, SideFilter side) {
  Condition condition = H::kd_nr == kd_nr && sideCondition(side);
  // Order number 0 means all orders of the customer.
  if (lf_nr != 0) condition &= H::lf_nr == lf_nr;
  return condition;
}

Rows<Hghistorie> deviceHistory(const Session& session, const QString& right, const QString& left, SideFilter side) {
  std::vector<QString> numbers;
  // The filter chooses which number is looked up, not the side stored in the rows: a device once
  // worn on the other ear still shows its whole history.
  if (side != SideFilter::Left && !right.trimmed().isEmpty()) numbers.push_back(right.trimmed());
  if (side != SideFilter::Right && !left.trimmed().isEmpty()) numbers.push_back(left.trimmed());
  // Without a number there is nothing to look for, so the query is not run.
  if (numbers.empty()) return {};
  Rows<H> lines;
  QSet<QString> seen;
  for (const Row<H>& row : session.rows<H>(H::hg_nr.in(numbers)).all()) {
    // Of equal rows the first one read is kept, and its recid is the one that the caller gets.
    if (!seen.contains(lineKey(row))) {
      seen.insert(lineKey(row));
      lines.push_back(row);
    }
  }
  return newestFirst(std::move(lines));
}

Rows<Hghistorie> searchHistory(const Session& session, const QString& text) {
  const QString sought = text.trimmed();
  Rows<H> found;
  const Condition near =
      H::hg_nr.beginsWith(sought) || H::kommiss.beginsWith(sought) || H::hgnrzuvor.beginsWith(sought);
  for (const Row<H>& row : session.rows<H>(near).all()) {
    // Checks again in memory, where startsWith is case-sensitive, so the result does not depend on
    // how the database compares letters.
    if (row[H::hg_nr].startsWith(sought) || row[H::kommiss].startsWith(sought) ||
        row[H::hgnrzuvor].startsWith(sought)) {
      found.push_back(row);
    }
  }
  return found;
}

QString historySummary(const Row<Hghistorie>& row) {
  QString summary;
  for (const auto& field : {H::hg_nr, H::hg_marke, H::hg_model}) {
    // An empty part is dropped together with its comma: number "4711", no make, model "Vivo 5" and
    // designation "Komfort" give "4711, Vivo 5, Komfort".
    if (!row[field].trimmed().isEmpty()) summary += row[field].trimmed() + ", ";
  }
  return summary + row[H::hg_bez].trimmed();
}

// Both rows share one transaction, committed only after the second side. The result is the number
// of rows added, from 0 to 2, as blank numbers are skipped.
int addHistoryRows(Session& session, const HistoryOwner& owner, const QString& right, const QString& left) {
  Transaction transaction{session};
  int added = 0;
  for (const auto& [number, side] : {std::pair{right.trimmed(), QString("re")}, {left.trimmed(), QString("li")}}) {
    if (number.isEmpty()) continue;
    Row<H> row{H::kommiss.to(owner.kommiss), H::hg_exdat.to(today()), H::kd_nr.to(owner.kd_nr),
               H::lf_nr.to(owner.lf_nr), H::gebdat.to(owner.gebdat), H::seite.to(side),
               // The number that was passed, also for a device that the stock does not know.
               H::hg_nr.to(number), H::hg_retour.to("zur Probe")};
    // For a device in stock this adds its description and dates and sets the status anew:
    // "verkauft" when the stock has a valid sale date, otherwise "zur Probe". An unknown device
    // keeps the bare row from above.
    if (const auto device = deviceOfSerialNumber(session, number, owner.lf_nr, DeviceRead::Stored)) {
      const Row<Hggeraet>& stock = *device;
      row.assign({H::hg_art.to(stock[Hggeraet::hg_art]), H::hg_lief.to(stock[Hggeraet::hg_lief]),
                  H::hg_marke.to(stock[Hggeraet::hg_marke]), H::hg_model.to(stock[Hggeraet::hg_model]),
                  H::hg_bez.to(stock[Hggeraet::hg_bez]), H::hg_batt.to(stock[Hggeraet::hg_batt]),
                  H::hg_zudat.to(stock[Hggeraet::hg_ekdat]), H::hg_abdat.to(stock[Hggeraet::hg_vkdat]),
                  H::hgkom.to(stock[Hggeraet::komorstw]),
                  H::hg_retour.to(stock[Hggeraet::hg_vkdat].isValid() ? "verkauft" : "zur Probe")});
    }
    session.insert(row);
    ++added;
  }
  transaction.commit();
  return added;
}

// Changes only the status of that one row; setHistoryReason does the same for the reason.
void setHistoryStatus(Session& session, qint64 recid, const QString& status) {
  session.rows<H>(H::recid == recid).update({H::hg_retour.to(status.trimmed())});
}

void setHistoryReason(Session& session, qint64 recid, const QString& reason) {
  session.rows<H>(H::recid == recid).update({H::grund.to(reason.trimmed())});
}

void removeHistoryRow(Session& session, qint64 recid) { session.rows<H>(H::recid == recid).remove(); }

}  // namespace hearing
