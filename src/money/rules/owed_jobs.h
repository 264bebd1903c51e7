#pragma once

#include <QDate>
#include <utility>
#include <vector>

#include "core/decimal.h"
#include "data/outbox/outbox.h"

// The jobs that the register, the cash book, the closing and the dunning letters owe the outbox
// (`data/outbox/outbox.h`) with what they store, each of its kind: what its subject and payload are. How each is done
// is its receiver's (`money/windows/follow_up_receivers.cpp`, `money/invoices/windows/dunning_letters.cpp`).

namespace money {

/// The print type of a cash-book entry's voucher layout: "AUSG" for an expense, "EINN" for a takings.
struct VoucherLayout {
  using Payload = QString;
  static QString write(const Payload& printtype) { return printtype; }
  static std::optional<Payload> read(const QString& text) {
    if (text == "AUSG" || text == "EINN") return text;
    return std::nullopt;
  }
};

/// What a day's closing report prints beyond its receipt lines, as the closing that took the day counted it: the stored
/// rows keep neither the count nor the drawer as they were then.
struct ClosingFigures {
  QDate day;
  /// The day's cash and what left its drawer.
  Decimal cash;
  Decimal payouts;
  /// The kinds of payment that took something that day, in the shop's order: their text and amount.
  std::vector<std::pair<QString, Decimal>> byKind;
  /// Of all the days closed with it: their cash, the float, what left the drawer, and the count with what follows
  /// from it; none of the count where the shop does not count.
  Decimal takings;
  Decimal wechselgeld;
  Decimal ausgaben;
  std::optional<Decimal> counted;
  Decimal differenz;
  Decimal bankeinzahlung;
  QString advice;

  friend bool operator==(const ClosingFigures&, const ClosingFigures&) = default;
};

/// A closing report's voucher number and figures. Jobs of older versions kept only the voucher number, and their
/// report is printed from the stored lines.
struct ClosingReportPayload {
  QString kabuchnr;
  std::optional<ClosingFigures> figures = {};
};
struct ClosingReportCodec {
  using Payload = ClosingReportPayload;
  static QString write(const Payload& payload);
  static std::optional<Payload> read(const QString& text);
};

/// The kinds, each with what its jobs carry beyond their subject.
namespace kinds {
/// A receipt's printout, by its number.
inline constexpr outbox::Kind<outbox::NoPayload> receiptPrintout{"ReceiptPrintout"};
/// A closing's report, by its number, with its voucher number and what it counted; of older versions, with the voucher
/// number alone. One with what it counted is of a kind of its own, which earlier deliveries do not know and refuse:
/// the one before the last would print its payload as the voucher number, and the report of the stored lines.
inline constexpr outbox::Kind<ClosingReportCodec> closingReport{"ClosingReport"};
inline constexpr outbox::Kind<ClosingReportCodec> countedClosingReport{"ClosingReportCounted"};
/// A closing's hand-over to the fiscal program, which a register of the branch does for a workstation without one.
inline constexpr outbox::Kind<outbox::TextPayload> closingHandOver{"ClosingHandOver", outbox::Reach::Register};
/// A new cash-book entry's hand-over to the fiscal program, by its voucher number; as a closing's.
inline constexpr outbox::Kind<outbox::NoPayload> cashBookHandOver{"CashBookHandOver", outbox::Reach::Register};
/// A closing's files for the accounting program (`money/exports/rules/closing_export.h`).
inline constexpr outbox::Kind<outbox::TextPayload> closingExport{"ClosingExport"};
/// A dunning letter, by its invoice's `rech_id`: any workstation of the branch may print it.
inline constexpr outbox::Kind<outbox::NoPayload> dunningLetter{"DunningLetter", outbox::Reach::Branch};
/// A new cash-book entry's voucher, by its voucher number, with its layout's print type.
inline constexpr outbox::Kind<VoucherLayout> voucherPrintout{"VoucherPrintout"};

/// What a register's start finishes before the next sale; the closings' staff SMS are their sender's
/// (`finishClosingSms`).
inline const outbox::Kinds registerStart{receiptPrintout, closingReport,    countedClosingReport, closingHandOver,
                                         closingExport,   cashBookHandOver, voucherPrintout};
/// What the closing's start finishes before the days are closed: a stored closing's report, hand-over and export.
inline const outbox::Kinds closingStart{closingReport, countedClosingReport, closingHandOver, closingExport};
}  // namespace kinds

/// The kind of a closing's report: the counted one where it keeps its count.
inline const outbox::Kind<ClosingReportCodec>& closingReportKind(const ClosingReportPayload& payload) {
  return payload.figures ? kinds::countedClosingReport : kinds::closingReport;
}

}  // namespace money
