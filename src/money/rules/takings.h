#pragma once

#include "data/session.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/zahlart.h"
#include "money/rules/vat_rates.h"

// How receipts stand in `bonstati`. One rule serves every reader: what was taken with a payment kind is the sum of
// `betrag` over the lines with that `zahlart`. Stored amounts are never changed afterwards.
//
// Receipt         The lines of one `bonnum`, with `losung` 0 until a daily closing takes them. Deductions (discount,
//                 insurer's share, a deposit paid earlier, a redeemed voucher) and returned goods are negative lines.
//                 `gegeben` - `retour` is the total. Only the lines of an order or repurchase have `lf_nr`.
// Deposit         One line with `kurznam` "XX" and the order's `lf_nr`. The receipt for the rest has all positions of
//                 the order, the deposit among them as a negative line.
// Mixed payment   The sale's lines have "E-Cash/Bar". Lines of the group "KA", without VAT, customer and order, follow:
//                 one takes the total off "E-Cash/Bar", and one for each share adds it to "E-Cash" or "Bar". They sum
//                 to 0 and are no turnover. Where the shares are not asked for, there are none and all counts as cash.
// Invoice         The lines that it bills have its `rechnum`; a sale by transfer form or direct debit that has none yet
//                 gets one with its receipt. With a kind on account (`zahlart.zsabbu`) the invoice stays open; when it
//                 is paid at the register later, that is one line of the group "ER", which is no turnover and has no
//                 `rechnum`, so that the sale counts once.
// Correction      A receipt of its own day with all lines of another negated, and "KB zu <bonnum>" in `bemerkung`. Both
//                 count in every sum; `stornob` on both only tells that they settle no order any more.
// Cancellation    The register writes none. Lines taken over with "STORNO" at the start of `bemerkung` count in no sum.

namespace money {

inline constexpr char cashKind[] = "Bar";
inline constexpr char cardKind[] = "E-Cash";
inline constexpr char mixedKind[] = "E-Cash/Bar";

inline constexpr char depositGroup[] = "XX";
inline constexpr char shareGroup[] = "KA";
inline constexpr char settlementGroup[] = "ER";

/// The lines of one receipt in their order.
Rows<Bonstati> storedReceipt(const Session& session, const QString& bonnum);
/// Whether the line is one of a mixed payment's shares.
inline bool isShare(const Row<Bonstati>& line) { return line[Bonstati::kurznam] == shareGroup; }
/// The lines that count in sums.
Condition isNotCancelled();
/// What the lines take.
Decimal sumOf(const Rows<Bonstati>& lines);
/// What they take at each rate, and its VAT.
VatByRate vatByRate(const Rows<Bonstati>& lines);
/// The lines of a register that no closing has taken yet, cancelled ones included.
Condition isOpenAt(qint64 branch, qint64 cashNumber);
/// The first day before `day` whose lines at that register no closing has taken yet; the empty date where there is
/// none. The register's start and its closings ask it of the index on closing, branch, register and date.
QDate firstOpenDayBefore(const Session& session, qint64 branch, qint64 cashNumber, QDate day);

/// The shop's payment kinds in table order.
Rows<Zahlart> paymentKinds(const Session& session);
/// The position of the kind under which a line counts: that of equal name, else the longest that begins the line's.
std::optional<size_t> kindOfPayment(const Rows<Zahlart>& kinds, const QString& zahlart);
/// Whether no money changes hands with this kind: a transfer form, a direct debit.
bool isOnAccount(const Session& session, const QString& zahlart);
bool isOnAccount(const Rows<Zahlart>& kinds, const QString& zahlart);

struct DayTakings {
  QDate day;
  /// One for each of `paymentKinds`.
  std::vector<Decimal> amounts;
  /// The sum of the kinds marked "inlosung": the cash.
  Decimal cash;
  /// What each kind took at each rate, one for each of `paymentKinds`; and the cash.
  std::vector<VatByRate> amountsByRate = {};
  VatByRate cashByRate = {};
};

/// The sums of the chosen lines, day by day. Cancelled lines and those of an unknown kind are left out.
std::vector<DayTakings> takingsPerDay(const Session& session, const Condition& lines);
/// The same for lines at hand, such as a receipt just stored, with the kinds read before.
std::vector<DayTakings> takingsPerDay(const Rows<Zahlart>& kinds, const Rows<Bonstati>& lines);

}  // namespace money
