#pragma once

#include "data/session.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/orders/side.h"

// What the device history lists of a customer's and of a device's life, and the changes that the user makes to it.
// Each change is stored at once.

namespace hearing {

/// Both sides, or one.
enum class SideFilter { Both, Right, Left };

/// The customer's rows, of one order unless `lf_nr` is 0, newest first.
Condition customerHistory(qint64 kd_nr, qint64 lf_nr, SideFilter side);
/// The rows of the devices across all customers, one line for rows that differ only in the number before.
Rows<Hghistorie> deviceHistory(const Session& session, const QString& right, const QString& left, SideFilter side);
/// The rows whose device number, name or number before begins with the text, in that letter case.
Rows<Hghistorie> searchHistory(const Session& session, const QString& text);
/// "AU241101, Aurison, Vivo 5, Komfort".
QString historySummary(const Row<Hghistorie>& row);

/// Who the new rows belong to.
struct HistoryOwner {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  QDate gebdat;
  QString kommiss;
};
/// A row for each of the order's devices that has a number, from its stock record as far as there is one.
int addHistoryRows(Session& session, const HistoryOwner& owner, const QString& right, const QString& left);
void setHistoryStatus(Session& session, qint64 recid, const QString& status);
void setHistoryReason(Session& session, qint64 recid, const QString& reason);
void removeHistoryRow(Session& session, qint64 recid);

}  // namespace hearing
