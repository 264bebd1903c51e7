#pragma once

#include "money/figures/rules/day_view.h"

namespace money {

/// The prints and the export of what the day view shows.
struct DayViewOutput {
  const Session& session;
  ReceiptSelection selection;
  /// As the branch list shows it.
  QString branchName;

  void printzahlart() const;
  void printzahlliste() const;
  void printorderzahlart(SplitByRate split) const;
  /// Always of the workstation's branch.
  void printBookingSummary() const;
  void exportFiscalJournal() const;
};

}  // namespace money
