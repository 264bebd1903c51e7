#pragma once

#include "core/decimal.h"
#include "data/session.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/subscriptions/abo.h"
#include "data/tables/subscriptions/abobzhlg.h"
#include "data/tables/subscriptions/abopos.h"

// Making, changing and removing packages. Changes to cursors stay pending in the window's session.

namespace contactlenses {

/// What a package's `abotrue` tells: a service package, or a mailing concept kept in the same tables.
enum class PackageUse { Service = 1, Concept = 2 };

/// The designation of an empty slot and of the voucher that can take its place.
inline const QString emptySlot = "no data";
inline const QString voucherName = "Brillengutschein";
/// The line code of the position that the care or fitting choice adds.
inline const QString serviceLineCode = "BA";

/// "01" … "99", then "00".
QString nextEditNumber(const QString& editnr);

/// The fields of the contact panel that the export takes over.
struct ContactData {
  QString anrede, name, name2, street, postcode, town, telephone, email;
};
/// The contact data of a customer, as the contact panel shows them before any change.
ContactData contactOf(const Row<Stamm>& customer);

/// Creates the package of an order, or updates it, from the order, the customer and the contact panel, pending in
/// the cursor. Answers the note "Datenblock wurde 01 mal exportiert".
QString exportPackage(const Cursor<Abo>& package, bool exists, const Row<Cauftrag>& order, const Row<Stamm>& customer,
                      const ContactData& contact, int kind, const QString& packageName);
/// Makes the order's package of its data block (any but a concept's), or counts one more export of the one there, and
/// stores it: one package also when two workstations export at once, each export counted. No file is written: no
/// format or receiver of one is known. Answers the package as stored and the text of its count.
std::pair<Row<Abo>, QString> exportOrderPackage(Session& session, const Row<Cauftrag>& order,
                                                const Row<Stamm>& customer, const ContactData& contact, int kind,
                                                const QString& packageName);
/// "Letzter Datenexport am   24.12.2026   um   10:15:00".
QString exportNote(const Row<Abo>& package);

/// Fills the contact fields of the package from the customer's record.
void takeMasterData(const Cursor<Abo>& package, const Row<Stamm>& customer);

/// Turns the empty slots of the package into vouchers of the given value, or the vouchers back into empty slots.
void applyVoucher(const Cursor<Abopos>& positions, bool on, Decimal value);

/// Gives the package the one position of the care or fitting offer that its choice names, or none.
void applyCareChoice(const Session& session, const Cursor<Abopos>& positions, const Row<Abo>& package);

/// A new pending position of the package, with its customer, branch and an empty slot.
void appendPosition(const Cursor<Abopos>& positions, const Row<Abo>& package);

/// Gives the package the pictures of its right lens and of the first three care products among its positions, from
/// the catalogues; a picture that the catalogue lacks stays as it is.
void picturenewset(const Session& session, const Cursor<Abo>& package, const std::vector<Record>& positions);

/// Removes the package with its positions and debits in one transaction.
void deletePackage(Session& session, qint64 abo_nr);

/// Stores a copy of the package with its positions, not yet active and without schedule; answers its number.
qint64 copyPackage(Session& session, qint64 abo_nr);

}  // namespace contactlenses
