#pragma once

#include "frame/window_name.h"

/// The windows of the cash register, the invoices and the accounting exports.
namespace windows {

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

}  // namespace windows
