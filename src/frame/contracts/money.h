#pragma once

#include "core/dates.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

/// The windows of the cash register, the invoices and the accounting exports.
namespace windows {

struct ClosingArguments {
  /// The days whose closings are printed again; without them the open days are closed.
  std::optional<Period> nachdruck = {};
  /// The cashier's short code.
  QString ckassier = {};
};
/// The daily closing.
inline constexpr WindowName<ClosingArguments> losung{"losung"};

struct DayViewArguments {
  enum class Kind { Day = 1, Overview = 2 };

  Kind kind = Kind::Day;
};
/// The receipts and takings of the cash register. The caller asks for the right "tagsicht" or "gessicht".
inline constexpr WindowName<DayViewArguments> tagsicht{"tagsicht"};

/// The export of bookings to the accounting program.
inline constexpr WindowName<> export2fibu{"export2fibu"};

struct SupplierDocumentsArguments {
  /// Only the documents of this supplier, and of this customer; by default all.
  QString kurzname = {};
  qint64 kd_nr = 0;
};
/// The delivery notes, invoices and letters of suppliers.
inline constexpr WindowName<SupplierDocumentsArguments> custliefers{"custliefers"};
/// The incoming invoices of all suppliers in a period.
inline constexpr WindowName<> liefers{"liefers"};

struct SupplierDocumentArguments {
  /// The record of `linkliefers` to edit; 0 for a new one, with this supplier, customer and order.
  qint64 recno = 0;
  QString kurzname = {};
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  /// A plain linked file of `linkfiles` instead.
  bool linkdata = false;
  /// The delivery note of a supplier order, which begins with its pieces.
  bool deliveryNote = false;
};
/// Edits and stores one supplier document or linked file.
inline constexpr WindowName<SupplierDocumentArguments> dokuslfs{"dokuslfs"};

/// The customer's collective invoice; it can take the order in.
inline constexpr WindowName<CustomerOrder> sammelrech{"sammelrech"};

// The print windows of an order. Each is an `OrderCompanion`, which stays while its `chkWindowStay` is ticked.

/// Work sheets and other forms.
inline constexpr WindowName<CustomerOrder> vorlagenformulare{"vorlagenformulare"};

struct InvoiceFormsArguments {
  qint64 kd_nr = 0;
  OrderRef order = {};
  /// "RE" invoices, "KV" cost estimates.
  QString tcREorKV = "RE";
};
inline constexpr WindowName<InvoiceFormsArguments> vorlagenrechnungen{"vorlagenrechnungen"};

}  // namespace windows
