/*
 * Fills a new insurer claim from an order and its customer, and keeps claims consistent later on.
 * newOrderClaim builds the record in memory and leaves storing it to the caller. setClaimAmounts
 * derives the money fields from the positions and their sums, and missingClaimFields tells what
 * still has to be entered. carryPrescriptionDate is the one function here that writes to the
 * database.
 */
#include "money/insurers/rules/order_claims.h"

#include "core/clock.h"
#include "core/dates.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/variants.h"
#include "customers/record/rules/customer_record.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/order_head.h"
#include "money/insurers/rules/claim_slots.h"
#include "money/rules/vat_rates.h"

namespace money {
namespace {

QString currentPeriod() { return billingPeriodCode(today().month()); }

// Orders of other kinds, and those that are not found, leave the claim's lens fields as they are.
void copyPrescription(const Session& session, Record& claim, OrderRef order) {
  const auto set = [&](const FieldOf<Decimal>& field, Decimal value) { claim.setValue(field, value); };
  if (order.kind == OrderKind::Spectacles) {
    const auto found = session.find<Auftrag>(Auftrag::lf_nr == order.lf_nr);
    if (!found) return;
    const Row<Auftrag>& o = *found;
    claim.setValue(KaAb::kaferne, QString("F"));
    // The second pair is the near one; an order of one pair claims no near lenses, and its billing file says none.
    const bool near =
        std::ranges::any_of(std::array{Auftrag::r2_sph, Auftrag::r2_cyl, Auftrag::l2_sph, Auftrag::l2_cyl},
                            [&](const auto& field) { return !o[field].isZero(); });
    claim.setValue(KaAb::kanahe, QString(near ? "N" : ""));
    set(KaAb::kafspwr, o[Auftrag::r_sph]), set(KaAb::kafzlwr, o[Auftrag::r_cyl]);
    set(KaAb::kafspwl, o[Auftrag::l_sph]), set(KaAb::kafzlwl, o[Auftrag::l_cyl]);
    set(KaAb::kaaddwr, o[Auftrag::r_add]);
    set(KaAb::kanspwr, o[Auftrag::r2_sph]), set(KaAb::kanzlwr, o[Auftrag::r2_cyl]);
    set(KaAb::kanspwl, o[Auftrag::l2_sph]), set(KaAb::kanzlwl, o[Auftrag::l2_cyl]);
  } else if (order.kind == OrderKind::ContactLenses) {
    const auto found = session.find<Cauftrag>(Cauftrag::lf_nr == order.lf_nr);
    if (!found) return;
    const Row<Cauftrag>& o = *found;
    claim.setValue(KaAb::kaferne, QString("F"));
    set(KaAb::kafspwr, o[Cauftrag::rs_1]), set(KaAb::kafzlwr, o[Cauftrag::rc_1]);
    set(KaAb::kafspwl, o[Cauftrag::ls_1]), set(KaAb::kafzlwl, o[Cauftrag::lc_1]);
    set(KaAb::kaaddwr, o[Cauftrag::add1]);
  }
}

}  // namespace

// "1234567" becomes "101234567"; a number of another length, an empty one included, is only
// trimmed.
QString claimGroupOf(const QString& kassnum) {
  const QString trimmed = kassnum.trimmed();
  return trimmed.size() == 7 ? "10" + trimmed : trimmed;
}

// Takes the first Popdat row in which this column is filled, since other rows may leave it empty;
// without any the answer is an empty text.
QString firstListEntry(const Session& session, const FieldOf<QString>& list) {
  const auto first = session.rows<Popdat>(list.isFilled()).first();
  return first ? (*first).value(list).toText() : QString();
}

// Later steps add to what earlier ones set, and each lookup may fail without an error: an unknown
// customer leaves the personal fields empty, an unknown order the prescription.
Record newOrderClaim(const Session& session, qint64 kd_nr, OrderRef order, int filiale) {
  Row<KaAb> claim{KaAb::lf_nr.to(order.lf_nr),        KaAb::datum.to(today()),
                  KaAb::jahr.to(today().year()),      KaAb::monat.to(currentPeriod()),
                  KaAb::formular.to(int(order.kind)), KaAb::filiale.to(filiale),
                  KaAb::sb.to(int(Deductible::None))};
  claim.set(KaAb::status, firstListEntry(session, Popdat::kkstatus));
  claim.set(KaAb::scheinart, firstListEntry(session, Popdat::scheinart));
  if (const auto customer = session.find<Stamm>(Stamm::kd_nr == kd_nr)) {
    const Row<Stamm>& c = *customer;
    claim.set(KaAb::kagesch, int(c[Stamm::gesch])).set(KaAb::kaname, c[Stamm::name].trimmed());
    claim.set(KaAb::kavorname, c[Stamm::vorname].trimmed()).set(KaAb::kastrasse, c[Stamm::strasse].trimmed());
    claim.set(KaAb::kaplz, c[Stamm::plz].trimmed()).set(KaAb::kaort, c[Stamm::ort].trimmed());
    claim.set(KaAb::kavers_nr, c[Stamm::vers_nr].trimmed()).set(KaAb::kagebdat, c[Stamm::gebdat]);
    claim.set(KaAb::gruppe, claimGroupOf(c[Stamm::kassnum])).set(KaAb::kasse, c[Stamm::kasse]);
    // The insuring state is the customer's country: a customer from abroad brings a foreign card.
    if (const auto country = customers::countryOfCode(session, c[Stamm::land]))
      claim.set(KaAb::lkz, (*country)[Countries::isoa3]).set(KaAb::estaat, (*country)[Countries::isoa2]);
    claim.set(KaAb::mgesch, int(c[Stamm::mgesch])).set(KaAb::mname, c[Stamm::mname]);
    claim.set(KaAb::mvorname, c[Stamm::mvorname]).set(KaAb::mvers_nr, c[Stamm::mvers_nr]);
    claim.set(KaAb::mgebdat, c[Stamm::mgebdat]);
    // A customer recorded as insured himself is the main insured person of his claim; any other is co-insured until
    // the claim says otherwise.
    claim.set(KaAb::selbsver, customers::InsuredAs(c[Stamm::svwahl]) == customers::InsuredAs::Self);
  }
  copyPrescription(session, claim, order);
  // The order's kind chooses the table to read. A doctor's number that is empty or not numeric
  // becomes 0.
  if (const auto head = session.rows<OrderHead>(orderTable(order.kind), OrderHead::lf_nr == order.lf_nr).first())
    claim.set(KaAb::vpnrarzt, (*head)[OrderHead::vpnrarzt].trimmed().toLongLong());
  // Of the order kinds, only hearing aids bring their prescription date along here.
  if (order.kind == OrderKind::HearingAids)
    if (const auto head = session.find<Hgauftr>(Hgauftr::lf_nr == order.lf_nr))
      claim.set(KaAb::vodatum, (*head)[Hgauftr::verdatum]);
  return claim;
}

void carryPrescriptionDate(Session& session, qint64 lf_nr, QDate before, QDate typed, Cursor<KaAb>& shown) {
  if (before == typed) return;
  // Only claims without an invoice number follow, and only those that still hold the old date or
  // none. If the order changes from 3 May to 5 May, a claim dated 4 May by hand keeps its date.
  const Condition carried =
      KaAb::lf_nr == lf_nr && KaAb::rechnr.isEmpty() && (KaAb::vodatum == before || KaAb::vodatum == QDate());
  qint64 skipped = 0;
  // The claim on display is changed through its cursor and then left out below by its record
  // number; a second write past the cursor would leave the two out of step. The stored state is
  // tested, not what is being typed.
  if (!shown.eof() && carried.matches(shown.record().stored())) {
    shown.set(KaAb::vodatum, typed);
    skipped = shown.recno();
  }
  for (Row<KaAb> claim : session.rows<KaAb>(carried).all())
    if (claim.recno() != skipped) session.update(claim.set(KaAb::vodatum, typed));
}

// Newest date first, and within a date the highest id first. An unsaved claim has the id 0 and
// would come last of its day, so it counts as the largest: ids 7, 0 and 9 of one day come out as
// 0, 9, 7.
std::vector<Record> claimTabsOf(std::vector<Record> claims) {
  const auto key = [](const Record& claim) {
    const qint64 id = claim.value(KaAb::ka_ab_id).toInt();
    return std::pair{claim.value(KaAb::datum).toDate(), id == 0 ? std::numeric_limits<qint64>::max() : id};
  };
  std::ranges::stable_sort(claims, std::greater<>(), key);
  return claims;
}

// `sums` must have been computed from the same `positions`: gross and shares come from the one,
// net from the other, and the VAT is their difference.
void setClaimAmounts(Record& claim, const Rows<ClaimPosition>& positions, const ClaimSums& sums) {
  const QDate datum = claim.value(KaAb::datum).toDate();
  // A claim without a valid date is put into the current year.
  claim.setValue(KaAb::jahr, datum.isValid() ? datum.year() : today().year());
  // A claim's VAT is each rate's share of what its positions bill at that rate, rounded once, as its invoice and its
  // billing file state it; its net is what the VAT leaves.
  VatByRate billed;
  int rate = 0;
  for (const auto& row : positions) {
    if (!hasPosition(row)) continue;
    // Work and material are added separately because each has its own rate.
    billed.add(Decimal(row[ClaimPosition::arbuza]), workTotal(row));
    billed.add(Decimal(row[ClaimPosition::matuza]), materialTotal(row));
    // The first rate other than zero stands for the whole claim, material before work. A first row
    // with matuza 0 and arbuza 20 gives 20, and a later row at 10 does not change it.
    if (rate == 0)
      rate = int(row[ClaimPosition::matuza] != 0 ? row[ClaimPosition::matuza] : row[ClaimPosition::arbuza]);
  }
  const Decimal gross = sums.total();
  const Decimal net = billed.gross() - billed.vat();
  // As the billing file takes it from the insured share.
  const Decimal deductibleVat = vatIn(sums.deductible, rate);
  claim.setValue(KaAb::btto, gross);
  claim.setValue(KaAb::ntto, net);
  // Taken as a difference, so that net and VAT always add up to the gross exactly.
  claim.setValue(KaAb::mwst, gross - net);
  claim.setValue(KaAb::mwstsatz, rate);
  claim.setValue(KaAb::sbsum, sums.deductible);
  claim.setValue(KaAb::usbsum, deductibleVat);
  claim.setValue(KaAb::za_betrag, sums.share());
  // With 120 billed at 20, the net is 100. A deductible of 12 contains 2 VAT and takes 10 off it,
  // which leaves 90; if the insurer's share is 108, its VAT on the next line is 18.
  claim.setValue(KaAb::nza_betrag, net - (sums.deductible - deductibleVat));
  claim.setValue(KaAb::uza_betrag, sums.share() - (net - (sums.deductible - deductibleVat)));
  // The discount comes off the insurer's share when the claim is billed.
  claim.setValue(KaAb::rabbetrag,
                 (sums.share() * Decimal(claim.value(KaAb::rabproz).toInt()) / Decimal(100)).rounded(2));
}

bool checkkkfields(const Row<KaAb>& claim) { return missingClaimFields(claim).isEmpty(); }

// Answers the captions of the missing fields in the order of the list below, ready to be shown.
// checkkkfields rests on this list, so a field added here also holds back claims there.
QStringList missingClaimFields(const Row<KaAb>& claim) {
  using K = KaAb;
  const auto filled = [&](const FieldInfo& field) { return !claim.value(field).isEmpty(); };
  // The German form has no place for the prescription's and the hand-over's dates nor for the doctor's number, which
  // come with the order and its hand-over there: a claim is asked only for what its form holds.
  const bool onTheForm = isCountry(Country::Austria, Country::Italy);
  QStringList missing;
  for (const auto& [field, caption, asked] :
       std::initializer_list<std::tuple<FieldInfo, const char*, bool>>{{K::formular, "Formular", true},
                                                                       {K::datum, "Datum", true},
                                                                       {K::vodatum, "VO-Datum", onTheForm},
                                                                       {K::abgabdat, "Abgabedatum", onTheForm},
                                                                       {K::vpnrarzt, "VP-Nr. Arzt", onTheForm},
                                                                       {K::monat, "Abrechnungsmonat", true},
                                                                       {K::kasse, "Kasse", true},
                                                                       {K::gruppe, "KK-Nr.", true}})
    if (asked && !filled(field)) missing << caption;
  // The birth date may be held as a date or as text, and either is enough. With both empty it is
  // named once.
  const auto person = [&](std::array<FieldInfo, 5> fields, const QString& whose) {
    const auto& [surname, firstName, number, birth, birthText] = fields;
    for (const auto& [field, caption] : {std::pair{surname, "Name"}, {firstName, "Vorname"}, {number, "Vers.Nr."}})
      if (!filled(field)) missing << QString("%1 %2").arg(caption, whose);
    if (!filled(birth) && !filled(birthText)) missing << "Geb.Dat. " + whose;
  };
  person({K::kaname, K::kavorname, K::kavers_nr, K::kagebdat, K::kasgebdat}, "des Versicherten");
  // The main insured person is asked for only while selbsver counts as empty; newOrderClaim sets
  // it from the customer's record.
  if (!filled(K::selbsver))
    person({K::mname, K::mvorname, K::mvers_nr, K::mgebdat, K::msgebdat}, "des Hauptversicherten");
  return missing;
}

}  // namespace money
