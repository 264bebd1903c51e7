#pragma once

#include <QDate>

#include "data/session.h"
#include "data/tables/customers/kontrolle.h"

namespace messaging {

/// The tabs of the notification desk.
enum class DeskTab { Due = 0, Open = 1, Sent = 2, Settled = 3, All = 4 };
/// Entries with a date as their term, or with a month or a week.
enum class TermMode { Days = 1, Periods = 2 };

/// What the desk shows: a tab of one mode, of one branch or (0) of all.
struct DeskView {
  DeskTab tab = DeskTab::Due;
  TermMode mode = TermMode::Days;
  qint64 branch = 0;
  QDate today;
};

/// Whether the entry stands on the view's tab.
bool isShown(const Record& entry, const DeskView& view);
/// The entries of the view, in the order of their creation.
Rows<Kontrolle> deskEntries(const Session& session, const DeskView& view);

/// The entries as they are stored now, without those that have left the view since they were listed: another desk
/// may have sent or settled them meanwhile, and what a list that has stood open for a while sends goes out once.
Rows<Kontrolle> stillShown(const Session& session, const Rows<Kontrolle>& entries, const DeskView& view);
/// Writes fields of stored entries at once, in one transaction: values that the user chose as such (a mark, a sent
/// date cleared, "Bestellt"), whatever the list showed before.
void changeEntries(Session& session, std::vector<qint64> recnos, const std::vector<Assignment>& assignments);
/// What picking a status writes: the settling date is set when there was none, and an empty status clears it.
std::vector<Assignment> statusChange(const Record& entry, const QString& status, QDate today);
/// Picks a status for an entry as the desk showed it, with the settling date that `statusChange` gives.
void pickStatus(Session& session, const Row<Kontrolle>& shown, const QString& status, QDate today);
/// Stores values typed into the desk's list over an entry as it showed it. Under `Compare::Derived`, with no policy to
/// pass: each field the list lets a user change (the status, the date "am", the branch) is a choice made in one click,
/// and another desk that made the same choice meanwhile is no conflict.
void storeTyped(Session& session, const Row<Kontrolle>& shown, const std::vector<Assignment>& typed);

/// Brings the address of each entry in line with its customer, and answers how many entries differed.
int reconcileEntries(Session& session, const Rows<Kontrolle>& entries);

}  // namespace messaging
