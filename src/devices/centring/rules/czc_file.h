#pragma once

#include <QByteArray>

#include "core/ini_file.h"
#include "data/row.h"
#include "data/session.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"

// The CZC files of the visuReal family of centring systems: the hand-over `adout.czc` that we write for the current
// customer and spectacle order, and the files the measuring program writes back, read into the customer or the order.

namespace devices {

/// The whole hand-over, CR LF and Windows-1252. The refraction's numbers carry `separator` as decimal sign.
QByteArray czcHandOver(const Row<Stamm>& customer, const Row<Auftrag>& order, QChar separator);
/// A point for "IMPRESIONIST", a comma for every other system.
QChar czcSeparator(const QString& mesSystem);

/// A number of a CZC file, with a decimal comma or point; 0 when the value is none.
Decimal czcNumber(const QString& value);

/// What the file's section "Customer" changes in the customer record.
std::vector<Assignment> czcCustomer(const IniText& file);

struct CzcOrder {
  std::vector<Assignment> auftrag;
  std::vector<Assignment> aufpreis;
};
/// What the file changes in the spectacle order and its prices. The order date and the seller stay as they are when
/// the file has none.
CzcOrder czcOrder(const IniText& file);

/// Reads the CZC file into the session's current customer, or else into its current spectacle order and prices,
/// pending until the caller saves. A file that cannot be read is a Refusal and changes nothing.
bool MessSysImport(Session& session, const QString& file, bool onlyCustomer);

}  // namespace devices
