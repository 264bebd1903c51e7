#pragma once

#include "data/session.h"
#include "data/tables/orders/side.h"

// The numbers that are no record keys, drawn from the table lastid32 that all workstations share. A draw is stored at
// once, whatever the session's cursors have pending; within a transaction it stands or falls with that.

/// The number of a daily closing.
qint64 newlos_id(Session& session);
inline constexpr int receiptNumberDigits = 6;
/// The number of a receipt, "000123", counted over all registers; and the one that a draw would give now.
QString newReceiptNumber(Session& session);
QString previewReceiptNumber(const Session& session);
/// A debit-customer number, for `stamm.cspkd_nr`.
qint64 newDebitCustomerNumber(Session& session);
/// The number of an ear-mould order, for `oto_lf_id`.
qint64 newEarMouldOrderNumber(Session& session);

/// Both kinds share a branch's counter; the one that comes first decides where it begins.
enum class DeliveryNote { Transfer, SupplierReturn };
qint64 nextlfsnumber(Session& session, DeliveryNote kind, qint64 branch);

struct VoucherNumber {
  /// "2601K0012".
  QString text;
  /// To be shown to the user when not empty: the branch has no counter, and `text` ends in "0000".
  QString warning;
};

/// Draws the next cash-book voucher number of the workstation's branch for an entry of that day, which gives the
/// number its month.
VoucherNumber newkabuch_id(Session& session, QDate day = today());
/// The number that a draw would give now; nothing is written.
VoucherNumber previewVoucherNumber(const Session& session, QDate day = today());
/// Gives a branch its voucher counter, unless it has one. A draw never does.
void setUpVoucherCounter(Session& session, qint64 branch);

/// The ear-mould ids that one window draws for the workstation's branch. Making it creates the counter when needed.
class EarMouldIds {
 public:
  static constexpr auto missingCounterMessage = "Konnte Otoplastiknummer nicht automarisch beziehen!";

  explicit EarMouldIds(Session& session);

  /// "OTR03262001", with another number than the other side's id; nothing when the counter has been removed.
  std::optional<QString> draw(Side side, const QString& otherSideId);
  /// The ids drawn so far have been saved and are never given back.
  void keep() { unbrokenRun_.reset(); }
  /// On cancelling: gives back the last numbers, as far as no other window has drawn among or after them.
  void giveBack();

 private:
  struct Run {
    qint64 first;
    qint64 last;
  };

  Session& session_;
  qint64 branch_;
  std::optional<Run> unbrokenRun_;
};
