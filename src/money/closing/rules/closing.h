#pragma once

#include "data/outbox/outbox.h"
#include "money/rules/takings.h"
#include "money/rules/vat_rates.h"

// The daily closing of the workstation's register.

namespace money {

/// The register's lines that no closing has taken yet, and those of past days whether closed or not.
Condition openLines();
Condition linesOfDays(Period days);

struct ClosingDay : DayTakings {
  /// What the cash book has paid out of this register's drawer on that day since the closing before (`isPayout`).
  Decimal payouts;
};

/// The days of some receipt lines, and what the drawer should hold after them.
struct ClosingSheet {
  Rows<Zahlart> kinds;
  std::vector<ClosingDay> days;
  Decimal wechselgeld;
  /// The counted cash; nothing where the shop does not count.
  std::optional<Decimal> counted;
  /// What the shop books by hand after a count, so that the cash book holds what stays in the drawers: the float of
  /// the register's drawer, while the book holds neither a closing of the register nor an income booked at it, and
  /// the deposit, or what is put back from the bank. Empty where there is nothing to book.
  QString advice = {};
  /// Where one of several open days is closed: what the days that stay open have left in the drawer, which the count
  /// finds there too and which stays there for their own closing.
  Decimal keptOpen = {};

  Decimal cash() const;
  Decimal payouts() const;
  /// The cash and the usual cashless kinds.
  Decimal allTakings() const;
  Decimal expected() const { return cash() + wechselgeld - payouts() + keptOpen; }
  Decimal difference() const { return counted ? *counted - expected() : 0; }
  /// What goes to the bank, so that the drawer begins the next closing at its float.
  Decimal deposit() const { return counted ? *counted - wechselgeld - keptOpen : 0; }
};

/// The days of `lines` that `chosen` takes (by default all). Counted, the rest of them is what the drawer keeps.
ClosingSheet closingSheet(const Session& session, const Condition& lines, std::optional<Decimal> counted = {},
                          const Condition& chosen = {});
/// Where the days of a closing lie in two years, what the user is told; empty where they do not. A closing books
/// each day's takings on that day, so the old year is closed on its own.
QString spansTwoYears(const ClosingSheet& sheet);

struct ClosingRequest {
  /// By default all open days.
  Condition days = {};
  QString cashier = {};
  std::optional<Decimal> counted = {};
  /// Why the counted cash differs.
  QString reason = {};
};

struct ClosedDay {
  ClosingDay takings;
  qint64 number = 0;
  /// Of the posting "Losung"; empty where nothing is posted.
  QString kabuchnr = {};
  /// What its closing owes of it, as owed: its report, begun with the closing, and its hand-overs (`outbox::finish`).
  std::vector<outbox::Job> owed = {};
};

struct Closing {
  ClosingSheet sheet;
  std::vector<ClosedDay> days = {};
  /// To be shown when not empty; see VoucherNumber.
  QString warning = {};
};

/// What a closing takes from the settings. The action that closes reads them once, with `closingSettings`.
struct ClosingSettings {
  /// False at a workstation whose setting `Ubertrag` keeps its closings out of the cash book.
  bool posts = true;
  /// `geldzaehlen` 2: a counted difference is posted too.
  bool booksDifference = false;
};
ClosingSettings closingSettings();

/// Posts and numbers the open days, and posts the cash difference where the shop books it: all in one transaction,
/// which owes each day's report, its hand-overs to the fiscal and the accounting program and, where it posts, the
/// staff's SMS of the total.
Closing closeDays(Session& session, const ClosingSettings& settings, const ClosingRequest& request);

}  // namespace money
