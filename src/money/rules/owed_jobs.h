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

/// A receipt, by its number as its lines store it, leading zeros and all ("000123").
struct ReceiptNumber {
  QString bonnum;
  friend bool operator==(const ReceiptNumber&, const ReceiptNumber&) = default;
};
/// A cash-book entry, by its voucher number as the book stores it, blanks and all; the user reads it without them.
struct VoucherNumber {
  QString belegnr;
  QString shown() const { return belegnr.trimmed(); }
  friend bool operator==(const VoucherNumber&, const VoucherNumber&) = default;
};
/// A day's closing, by its number (`Bonstati::losung`).
struct ClosingNumber {
  qint64 losung = 0;
  QString shown() const { return QString::number(losung); }
  friend bool operator==(const ClosingNumber&, const ClosingNumber&) = default;
};
/// An invoice, by its key (`Rechnung::rech_id`).
struct InvoiceKey {
  QString rech_id;
  friend bool operator==(const InvoiceKey&, const InvoiceKey&) = default;
};

/// The subjects' codecs. Each reads back exactly the text that it writes, and only that: a text that names no receipt,
/// entry, closing or invoice (empty or blank, a closing's number that is none or not as it is written) does not read,
/// and its job is refused, never handed to a receiver.
struct ReceiptNumberCodec {
  using Subject = ReceiptNumber;
  static QString write(const Subject& receipt) { return receipt.bonnum; }
  static std::optional<Subject> read(const QString& text);
};
struct VoucherNumberCodec {
  using Subject = VoucherNumber;
  static QString write(const Subject& entry) { return entry.belegnr; }
  static std::optional<Subject> read(const QString& text);
};
struct ClosingNumberCodec {
  using Subject = ClosingNumber;
  static QString write(const Subject& closing) { return closing.shown(); }
  static std::optional<Subject> read(const QString& text);
};
struct InvoiceKeyCodec {
  using Subject = InvoiceKey;
  static QString write(const Subject& invoice) { return invoice.rech_id; }
  static std::optional<Subject> read(const QString& text);
};

/// The kinds, each with what its jobs are about and carry.
namespace kinds {
/// A receipt's printout, by its number.
inline constexpr outbox::Kind<outbox::NoPayload, ReceiptNumberCodec> receiptPrintout{"ReceiptPrintout"};
/// A closing's report, by its number, with its voucher number and what it counted; of older versions, with the voucher
/// number alone. One with what it counted is of a kind of its own, which earlier deliveries do not know and refuse:
/// the one before the last would print its payload as the voucher number, and the report of the stored lines.
inline constexpr outbox::Kind<ClosingReportCodec, ClosingNumberCodec> closingReport{"ClosingReport"};
inline constexpr outbox::Kind<ClosingReportCodec, ClosingNumberCodec> countedClosingReport{"ClosingReportCounted"};
/// A closing's hand-over to the fiscal program, which a register of the branch does for a workstation without one.
inline constexpr outbox::Kind<outbox::TextPayload, ClosingNumberCodec> closingHandOver{"ClosingHandOver",
                                                                                       outbox::Reach::Register};
/// A new cash-book entry's hand-over to the fiscal program, by its voucher number; as a closing's.
inline constexpr outbox::Kind<outbox::NoPayload, VoucherNumberCodec> cashBookHandOver{"CashBookHandOver",
                                                                                      outbox::Reach::Register};
/// A closing's files for the accounting program (`money/exports/rules/closing_export.h`).
inline constexpr outbox::Kind<outbox::TextPayload, ClosingNumberCodec> closingExport{"ClosingExport"};
/// A dunning letter, by its invoice's `rech_id`: any workstation of the branch may print it.
inline constexpr outbox::Kind<outbox::NoPayload, InvoiceKeyCodec> dunningLetter{"DunningLetter", outbox::Reach::Branch};
/// A new cash-book entry's voucher, by its voucher number, with its layout's print type.
inline constexpr outbox::Kind<VoucherLayout, VoucherNumberCodec> voucherPrintout{"VoucherPrintout"};

/// What a register's start finishes before the next sale; the closings' staff SMS are their sender's
/// (`finishClosingSms`).
inline const outbox::Kinds registerStart{receiptPrintout, closingReport,    countedClosingReport, closingHandOver,
                                         closingExport,   cashBookHandOver, voucherPrintout};
/// What the closing's start finishes before the days are closed: a stored closing's report, hand-over and export.
inline const outbox::Kinds closingStart{closingReport, countedClosingReport, closingHandOver, closingExport};
}  // namespace kinds

/// The kind of a closing's report: the counted one where it keeps its count.
inline const outbox::Kind<ClosingReportCodec, ClosingNumberCodec>& closingReportKind(
    const ClosingReportPayload& payload) {
  return payload.figures ? kinds::countedClosingReport : kinds::closingReport;
}

}  // namespace money
