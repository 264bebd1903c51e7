/*
 * Makes, fills, copies and removes packages and their positions. Functions that take a cursor
 * change its pending rows and leave storing to the caller, while exportOrderPackage, deletePackage
 * and copyPackage run their own transaction. An export looks for the order's package under a lock,
 * fills or creates it through exportPackage and then stores it. Positions are recognised by their
 * texts: appendPosition starts a row as an empty slot, applyVoucher swaps such slots by name, and
 * applyCareChoice finds its own row by the line code.
 */
#include "contactlenses/subscriptions/rules/packages.h"

#include "core/clock.h"
#include "core/dates.h"
#include "data/current_branch.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/stock/clartik.h"
#include "data/tables/stock/pfartik.h"

namespace contactlenses {

// Counts modulo 100 and pads to two digits, so "09" gives "10" and "99" gives "00". Blank or
// non-numeric text counts as 0 and gives "01".
QString nextEditNumber(const QString& editnr) {
  return QString("%1").arg((editnr.trimmed().toInt() + 1) % 100, 2, 10, QChar('0'));
}

namespace {

QString joined(const QStringList& parts) {
  QStringList filled;
  for (const QString& part : parts) {
    if (!part.trimmed().isEmpty()) filled << part.trimmed();
  }
  return filled.join(' ');
}

/// The lens values of the order that the package keeps, by equal names.
const std::vector<FieldInfo>& lensFields() {
  static const std::vector<FieldInfo> fields{
      Abo::re_bez,    Abo::re_bas,   Abo::re_bas2,   Abo::re_sta,    Abo::re_cyl,   Abo::re_ax2,  Abo::re_dur,
      Abo::re_add,    Abo::re_lie,   Abo::re_einh,   Abo::re_mat,    Abo::re_exc,   Abo::re_farb, Abo::re_gruppe,
      Abo::re_compid, Abo::re_artid, Abo::re_nr,     Abo::li_bez,    Abo::li_bas,   Abo::li_bas2, Abo::li_sta,
      Abo::li_cyl,    Abo::li_ax2,   Abo::li_dur,    Abo::li_add,    Abo::li_lie,   Abo::li_einh, Abo::li_mat,
      Abo::li_exc,    Abo::li_farb,  Abo::li_gruppe, Abo::li_compid, Abo::li_artid, Abo::li_nr};
  return fields;
}

}  // namespace

ContactData contactOf(const Row<Stamm>& customer) {
  // The values fill ContactData by position, so their order must follow the struct; telefon4 lands
  // in email.
  return {customer[Stamm::anrede], customer[Stamm::name], customer[Stamm::name2],    customer[Stamm::strasse],
          customer[Stamm::plz],    customer[Stamm::ort],  customer[Stamm::telefon1], customer[Stamm::telefon4]};
}

QString exportPackage(const Cursor<Abo>& package, bool exists, const Row<Cauftrag>& order, const Row<Stamm>& customer,
                      const ContactData& contact, int kind, const QString& packageName) {
  // Only a new package gets these starting values. A later export raises the number and leaves
  // settings such as zahlbed, tragmon and datum as they are.
  if (!exists) {
    package.newappendblank();
    package.set(Abo::kd_nr, order[Cauftrag::kd_nr]).set(Abo::lf_nr, order[Cauftrag::lf_nr]);
    package.set(Abo::editnr, "01").set(Abo::zahlanz, 0).set(Abo::abbucher, true).set(Abo::beliefer, 1);
    package.set(Abo::zahlbed, "0").set(Abo::tragmon, "1").set(Abo::abotrue, int(PackageUse::Service));
    package.set(Abo::seite, 1).set(Abo::printvergl, false).set(Abo::gut, false).set(Abo::loop, false);
    package.set(Abo::datum, today());
  } else {
    package.set(Abo::editnr, nextEditNumber(package[Abo::editnr]));
  }
  // The lens values go into a copy of the whole record, which is then written back, so the fields
  // outside lensFields keep what the cursor holds, including the values just set above.
  Record lenses = package.record();
  for (const FieldInfo& field : lensFields()) lenses.setValue(field, order.value(field.name));
  package.copyFrom(lenses);
  package.set(Abo::abonam, packageName.trimmed());
  package.set(Abo::filiale, currentBranch()).set(Abo::art, kind).set(Abo::opnr, QString());
  package.set(Abo::name, joined({customer[Stamm::name], customer[Stamm::vorname]}));
  package.set(Abo::bankname, joined({customer[Stamm::titel], customer[Stamm::name], customer[Stamm::vorname]}));
  package.set(Abo::bank, customer[Stamm::custbank]).set(Abo::blz, customer[Stamm::blz]);
  // The account number field is as wide as an IBAN, so the IBAN is kept whole.
  package.set(Abo::ktnr, customer[Stamm::ktonr]);
  // Read once, so that date and time belong to the same moment even around midnight.
  const QDateTime at = now();
  package.set(Abo::expodat, at.date()).set(Abo::expotim, at.time().toString("HH:mm:ss"));
  package.set(Abo::liefanrede, contact.anrede.trimmed()).set(Abo::liefname, contact.name.trimmed());
  package.set(Abo::lief2nam, contact.name2.trimmed()).set(Abo::liefstr, contact.street.trimmed());
  package.set(Abo::liefplz, contact.postcode.trimmed()).set(Abo::liefort, contact.town.trimmed());
  package.set(Abo::telefon, contact.telephone.trimmed()).set(Abo::email, contact.email.trimmed());
  return "Datenblock wurde " + package[Abo::editnr].trimmed() + " mal exportiert";
}

std::pair<Row<Abo>, QString> exportOrderPackage(Session& session, const Row<Cauftrag>& order,
                                                const Row<Stamm>& customer, const ContactData& contact, int kind,
                                                const QString& packageName) {
  const qint64 lf_nr = order[Cauftrag::lf_nr];
  Transaction transaction{session};
  // Looked for with the order's number held, as every export of its block holds it.
  transaction.lock(LockTopic(*tableOf<Abo>(), Abo::lf_nr), lf_nr);
  // Concepts share the table; without the second part an export could overwrite a concept that has
  // the same order number.
  const Condition ofOrder = Abo::lf_nr == lf_nr && Abo::abotrue != int(PackageUse::Concept);
  const bool exists = session.rows<Abo>(ofOrder).exists();
  // Opened after the lock, so that it reads the edit number an earlier export has stored and
  // counts on from it.
  const auto package = session.newCursor<Abo>(ofOrder);
  const QString count = exportPackage(package, exists, order, customer, contact, kind, packageName);
  package.newtableupdate();
  transaction.commit();
  return {package.row(), count};
}

QString exportNote(const Row<Abo>& package) {
  if (!package[Abo::expodat].isValid()) return {};
  return "Letzter Datenexport am   " + formatDate(package[Abo::expodat]) + "   um   " + package[Abo::expotim].trimmed();
}

// Unlike exportPackage, this takes the customer's record and not the contact panel; an empty field
// there empties the package's field.
void takeMasterData(const Cursor<Abo>& package, const Row<Stamm>& customer) {
  package.set(Abo::liefanrede, customer[Stamm::anrede]).set(Abo::lieftitel, customer[Stamm::titel]);
  package.set(Abo::liefvor, customer[Stamm::vorname]).set(Abo::liefname, customer[Stamm::name]);
  package.set(Abo::lief2nam, customer[Stamm::name2]).set(Abo::liefstr, customer[Stamm::strasse]);
  package.set(Abo::liefstr2, customer[Stamm::strasse2]).set(Abo::liefplz, customer[Stamm::plz]);
  package.set(Abo::liefort, customer[Stamm::ort]).set(Abo::land, customer[Stamm::land]);
  package.set(Abo::staat, customer[Stamm::staat]).set(Abo::telefon, customer[Stamm::telefon1]);
  package.set(Abo::email, customer[Stamm::telefon4]).set(Abo::sepaseit, customer[Stamm::sepaseit]);
}

// A voucher costs 0 and has the value as its normal price, so at quantity 1 totalsOf counts a
// voucher of 50 as 50 of saving. Rows that are vouchers already no longer match emptySlot and keep
// their value when this runs again with another one.
void applyVoucher(const Cursor<Abopos>& positions, bool on, Decimal value) {
  for (bool more = positions.first(); more; more = positions.next()) {
    const QString name = positions[Abopos::bez].trimmed();
    if (on && name == emptySlot) {
      positions.set(Abopos::bez, voucherName).set(Abopos::preis, Decimal()).set(Abopos::preisn, value);
    } else if (!on && name.contains("gutschein", Qt::CaseInsensitive)) {
      // Matches any designation with the word, so a voucher named otherwise than voucherName is
      // emptied too. The value passed in plays no part here.
      positions.set(Abopos::bez, emptySlot).set(Abopos::preis, Decimal()).set(Abopos::preisn, Decimal());
    }
  }
}

namespace {

/// The offer of kind "LI" whose name has the word of the choice, else the first of that kind.
std::optional<Record> careOffer(const Session& session, const QString& word) {
  const std::vector<Record> offers = selectionRows(session, Popdat::abobora, Popdat::briorli == "LI");
  for (const Record& offer : offers) {
    if (offer[Popdat::abobora].contains(word, Qt::CaseInsensitive)) return offer;
  }
  if (offers.empty()) return std::nullopt;
  return offers.front();
}

}  // namespace

// Removes the earlier service positions before adding one, so that repeated calls don't pile them
// up. Care wins when both choices are set; with neither, or without an offer, the package ends up
// with no such position.
void applyCareChoice(const Session& session, const Cursor<Abopos>& positions, const Row<Abo>& package) {
  while (positions.locate(Abopos::linecode == serviceLineCode)) positions.newtabledelete();
  const bool care = package[Abo::betreuung];
  if (!care && !package[Abo::anpassung]) return;
  const std::optional<Record> offer = careOffer(session, care ? "betreu" : "anpass");
  if (!offer) return;
  appendPosition(positions, package);
  positions.set(Abopos::bez, (*offer)[Popdat::abobora].trimmed()).set(Abopos::menge, 1);
  positions.set(Abopos::preis, (*offer)[Popdat::abobetr]).set(Abopos::preisn, (*offer)[Popdat::abobetrn]);
  // The line code is what the loop at the top finds on the next call; without it the position
  // would stay when the choice changes.
  positions.set(Abopos::linecode, serviceLineCode).set(Abopos::bezug, package[Abo::erstdat]);
}

void appendPosition(const Cursor<Abopos>& positions, const Row<Abo>& package) {
  positions.newappendblank();
  positions.set(Abopos::abo_nr, package[Abo::abo_nr]).set(Abopos::kd_nr, package[Abo::kd_nr]);
  positions.set(Abopos::name, package[Abo::name]).set(Abopos::telefon, package[Abo::telefon]);
  positions.set(Abopos::filiale, currentBranch()).set(Abopos::bez, emptySlot).set(Abopos::menge, 1);
}

void picturenewset(const Session& session, const Cursor<Abo>& package, const std::vector<Record>& positions) {
  if (const auto lens = session.find<Clartik>(Clartik::art_nr == package[Abo::re_nr]);
      lens && !(*lens)[Clartik::media].isEmpty()) {
    package.set(Abo::clmedia, (*lens)[Clartik::media]);
  }
  const Field<Abo, QByteArray> careSlots[] = {Abo::pfmedia1, Abo::pfmedia2, Abo::pfmedia3};
  size_t slot = 0;
  for (const Record& position : positions) {
    if (slot == std::size(careSlots)) break;
    const auto product = session.find<Pfartik>(Pfartik::bez == position[Abopos::bez].trimmed());
    // A position without a catalogue product or picture uses up no slot: if only the second and
    // fourth have one, they fill pfmedia1 and pfmedia2.
    if (!product || (*product)[Pfartik::media].isEmpty()) continue;
    package.set(careSlots[slot++], (*product)[Pfartik::media]);
  }
}

void deletePackage(Session& session, qint64 abo_nr) {
  Transaction transaction{session};
  // Dependent rows go first, so that no debit or position points to a package already deleted
  // while the transaction runs.
  session.rows<Abobzhlg>(Abobzhlg::abo_nr == abo_nr).remove();
  session.rows<Abopos>(Abopos::abo_nr == abo_nr).remove();
  session.rows<Abo>(Abo::abo_nr == abo_nr).remove();
  transaction.commit();
}

qint64 copyPackage(Session& session, qint64 abo_nr) {
  Transaction transaction{session};
  const auto original = session.find<Abo>(Abo::abo_nr == abo_nr);
  if (!original) throw Refusal("Dieses Paket ist nicht mehr vorhanden.");
  Row<Abo> copy;
  // The keys are left out so that the copy becomes a new row; agreed and fertig would carry over
  // the state, zahlbed and zahlanz the schedule. The debits aren't copied at all.
  copy.copyFrom(*original, {Abo::abo_nr, Abo::recid, Abo::agreed, Abo::fertig, Abo::zahlbed, Abo::zahlanz});
  copy.set(Abo::datum, today());
  // Inserted before its positions, because they need the number that the stored row got.
  const Row<Abo> stored = session.insert(copy);
  const qint64 number = stored[Abo::abo_nr];
  for (const Row<Abopos>& position : session.rows<Abopos>(Abopos::abo_nr == abo_nr).all()) {
    Row<Abopos> line;
    line.copyFrom(position, {Abopos::abopos_nr, Abopos::recid, Abopos::abgabe});
    session.insert(line.set(Abopos::abo_nr, number));
  }
  transaction.commit();
  return number;
}

}  // namespace contactlenses
