#pragma once

#include "money/rules/takings.h"

// The sums behind the day view and its prints. Unlike the closing they take every line as it is stored.

namespace money {

struct ReceiptSelection {
  Period period;
  /// 0 for all branches.
  qint64 branch = 0;

  Condition lines() const;
};

struct KindSum {
  FIELDS(KindSum);
  TEXT_FIELD(zahlart, 30);
  DECIMAL_FIELD(summe, 14, 2);
  DECIMAL_FIELD(p_mwst, 5, 2);
  DECIMAL_FIELD(b_mwst, 14, 2);
  INT_FIELD(lastline, 12);  // record number
};

enum class SplitByRate { No, Yes };
/// Ordered by kind and rate. Unsplit, a kind shows the rate of its last line.
Rows<KindSum> sumsByKind(const Session& session, const ReceiptSelection& selection, SplitByRate split);

/// The kinds that have a column in the daily list; at most ten.
QStringList listedKinds(const Session& session);
/// For every calendar day of the period the sums of these kinds.
std::vector<DayTakings> dailyList(const Session& session, const ReceiptSelection& selection, const QStringList& kinds);

struct GroupSum {
  FIELDS(GroupSum);
  INT_FIELD(filiale, 3);
  TEXT_FIELD(cfiliale, 15);
  TEXT_FIELD(kurznam, 10);
  DECIMAL_FIELD(sumbetrag, 14, 2);
  DECIMAL_FIELD(sum01, 14, 2);  // on account, or with an unknown kind
  DECIMAL_FIELD(sum02, 14, 2);  // paid at once
  TEXT_FIELD(konto, 10);  // the branch's revenue account

  // Of the group's last line.
  TEXT_FIELD(gruppe, 40);
  INT_FIELD(zusatzn3, 10);
  DECIMAL_FIELD(p_mwst, 5, 2);
  DECIMAL_FIELD(b_mwst, 12, 2);
};

/// The booking summary of one branch, by goods group.
Rows<GroupSum> bonbuch(const Session& session, Period period, qint64 branch);

/// Writes the lines into the folder, replacing an earlier journal of the period, and answers the file.
QString writeFiscalJournal(const Session& session, const ReceiptSelection& selection, const QString& folder);

}  // namespace money
