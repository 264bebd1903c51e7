#pragma once

#include "data/outbox/outbox.h"

// The jobs that the register, the cash book, the closing and the dunning letters owe the outbox
// (`data/outbox/outbox.h`) with what they store, each of its kind: what its subject and payload are. How each is done
// is its receiver's (`money/windows/receivers.cpp`, `money/invoices/windows/dunning_letters.cpp`).

namespace money {

/// The kinds, as the outbox stores them.
namespace kinds {
inline const QString receiptPrintout = "ReceiptPrintout";
inline const QString closingReport = "ClosingReport";
inline const QString closingHandOver = "ClosingHandOver";
inline const QString cashBookHandOver = "CashBookHandOver";
inline const QString closingExport = "ClosingExport";
inline const QString dunningLetter = "DunningLetter";
inline const QString voucherPrintout = "VoucherPrintout";
}  // namespace kinds

/// A receipt's printout, by its number.
inline outbox::Job receiptPrintoutJob(const QString& bonnum) { return {kinds::receiptPrintout, bonnum}; }
/// A closing's report, by its number, with its voucher number.
inline outbox::Job closingReportJob(const QString& number, const QString& kabuchnr) {
  return {kinds::closingReport, number, kabuchnr};
}
/// A closing's hand-over to the fiscal program, which a register of the branch does for a workstation without one.
inline outbox::Job closingHandOverJob(const QString& number, const QString& kabuchnr) {
  return {kinds::closingHandOver, number, kabuchnr, outbox::Reach::Register};
}
/// A closing's files for the accounting program (`money/exports/rules/closing_export.h`).
inline outbox::Job closingExportJob(const QString& number, const QString& kabuchnr) {
  return {kinds::closingExport, number, kabuchnr};
}
/// A new cash-book entry's hand-over to the fiscal program, by its voucher number; as a closing's.
inline outbox::Job cashBookHandOverJob(const QString& belegnr) {
  return {kinds::cashBookHandOver, belegnr, {}, outbox::Reach::Register};
}
/// A dunning letter, by its invoice's `rech_id`: any workstation of the branch may print it.
inline outbox::Job dunningLetterJob(const QString& rech_id) {
  return {kinds::dunningLetter, rech_id, {}, outbox::Reach::Branch};
}

/// A new cash-book entry's voucher, by its voucher number, with the layout's print type ("AUSG", "EINN").
inline outbox::Job voucherPrintoutJob(const QString& belegnr, const QString& printtype) {
  return {kinds::voucherPrintout, belegnr, printtype};
}

}  // namespace money
