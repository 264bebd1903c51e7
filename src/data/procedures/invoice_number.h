#pragma once

#include "data/session.h"
#include "data/tables/frame/filialen.h"

/// The parts of an insurer invoice number, by their digits in `rechfosort`.
enum class NumberPart { Year = 1, Month, Branch, Marker, RunningNumber };
/// When the running number starts again, as stored in `restorenum`.
enum class CounterReset { Never = 1, Yearly, Monthly, InOneMonth };

/// The field that switches a part on.
Field<Filialen, bool> switchOf(NumberPart part);

/// How a branch numbers its insurer invoices at present: ten characters, of which the running number fills those that
/// the other parts leave.
struct InvoiceNumberFormat {
  /// `branchNumber` is what the branch part shows.
  static InvoiceNumberFormat of(const Row<Filialen>& branch, qint64 branchNumber);

  QString number(qint64 counter) const;
  int nnullanzahl() const { return 10 - int(cteil1.size() + cteil2.size()); }

  /// What stands before and behind the running number.
  QString cteil1;
  QString cteil2;
  bool hasRunningNumber = false;
};

/// The highest running number that has been billed in this format; a counter that is never reset also looks back into
/// earlier months. 0 when there is none.
qint64 highestCounterUsed(const Session& session, const InvoiceNumberFormat& format, CounterReset reset);
/// The highest running number billed in exactly this format on the claims that `claims` selects; 0 when there is none.
qint64 highestBilled(const Session& session, const InvoiceNumberFormat& format, const Condition& claims);

/// The branches whose claims a billing branch bills; none for 0.
std::vector<int> branchesBilledBy(const Session& session, qint64 billingBranch);
/// The counter that the billing branch's next invoice number continues: the stored one, or none where a new period
/// starts it again, but never one below what its branches have billed under the present layout. The stored counter
/// may stand lower, for the branch window stores no new period's prefix, and a counter may have been set back.
qint64 continuedCounter(const Session& session, const Row<Filialen>& branch, const InvoiceNumberFormat& format,
                        qint64 billingBranch);
