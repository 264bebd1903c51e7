/*
 * Moves a claim's positions between the numbered slots of its record and the rows of an editing
 * grid, and fills those rows from tariff catalogues. Loading turns line totals into unit amounts
 * and keeps the totals beside them; saving packs the rows and turns the amounts back into totals.
 * Long texts live in a table of their own, keyed by slot number, so they must be read into rows
 * still in loaded order and stored with the same packing as the slots. The remaining functions
 * choose tariffs by order kind and insurer and add up the claim.
 */
#include "money/insurers/rules/claim_positions.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/dbase_rows.h"
#include "data/session.h"
#include "data/tables/insurers/ka_ab_memo.h"
#include "data/tables/insurers/tarif.h"
#include "money/insurers/rules/claim_slots.h"

namespace money {
namespace {

using P = ClaimPosition;

// The cut comes before the trimming, so leading blanks count towards the 50 characters. Both sides
// of a comparison must go through here.
QString key50(const QString& text) { return text.left(50).trimmed(); }

// A quantity of 0 divides by 1, which leaves the total as the unit amount.
Decimal unitOf(Decimal total, int anz) { return (total / Decimal(anz == 0 ? 1 : anz)).rounded(2); }

/// The stored total while quantity and unit amount are as loaded, else quantity times unit.
Decimal lineTotal(const Row<P>& row, const Field<P, Decimal>& unit, const Field<P, Decimal>& stored) {
  const int anz = int(row[P::anz]);
  if (anz == 0) return {};
  // Rounding loses cents: a total of 10.00 for 3 units loads as 3.33 each, and 3 × 3.33 would save
  // 9.99. The untouched row gives back 10.00, while a quantity changed to 4 gives 13.32.
  if (anz == row[P::stored_anz] && row[unit] == unitOf(row[stored], anz)) return row[stored];
  return (Decimal(anz) * row[unit]).rounded(2);
}

// Contract and catalogue code are compared without regard to case or outer blanks, but `code` is
// taken as it is and must come trimmed and in capitals.
bool offered(const Row<KkPosD>& row, const QString& contract, const QString& code) {
  return row[KkPosD::zeigen] && row[KkPosD::vertrag].trimmed().toUpper() == contract.trimmed().toUpper() &&
         row[KkPosD::pos_typ].trimmed().toUpper() == code;
}

Rows<KkPosD> offeredRows(const Rows<KkPosD>& catalogue, const QString& contract, const QString& code) {
  Rows<KkPosD> found;
  for (const auto& row : catalogue)
    if (offered(row, contract, code)) found.push_back(row);
  // Rows with the same sort value keep their catalogue order.
  std::ranges::stable_sort(found, {}, [](const Row<KkPosD>& row) { return row[KkPosD::sort]; });
  return found;
}

// The code of a tariff kind under the insurer's own contract, and the one for the general contract
// that `tariffsOf` falls back on.
struct KindCodes {
  const char* insurer;
  const char* general;
};
// Indexed by the entry chosen from `tariffKinds`, so both lists must keep the same order.
constexpr std::array<KindCodes, 4> opticsCodes{{{"OPGLKU", "OPGLKU"},
                                                {"OPGLST", "OPGLST"},
                                                {"OPKL", "OPKL"},
                                                // "Sonstiges" has another code under the general contract.
                                                {"OPSO", "OPGLSO"}}};
// Runs parallel to the five contract fields in `tariffKinds`. The second and fourth entries share
// a code and differ only by their contract key.
constexpr std::array<const char*, 5> hearingCodes{"HGSTD", "HGREP", "HGKIN", "HGREP", "HGWHO4"};

}  // namespace

const std::vector<std::pair<QString, QString>>& billingKinds() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<std::pair<QString, QString>> kinds{{"00", "Neulieferung"},    {"01", "Reparatur"},
                                                              {"02", "Wiedereinsatz"},   {"03", "Miete"},
                                                              {"04", "Nachlieferung"},   {"05", "Zurichtung"},
                                                              {"06", "Abg. höherw."},    {"07", "unbesetzt"},
                                                              {"08", "Verg.Pauschale"},  {"09", "Folgeverg. Pauschale"},
                                                              {"10", "Folgeversorgung"}, {"11", "Ersatzbeschaffung"},
                                                              {"12", "Zubehör"},         {"13", "Reparaturpauschale"},
                                                              {"14", "Wartung"},         {"15", "Wartungspauschale"},
                                                              {"16", "Auslieferung"},    {"17", "Aussonderung"},
                                                              {"18", "Rückholung"},      {"19", "Abbruch"},
                                                              {"20", "Erprobung"}};
  return kinds;
}

Row<ClaimPosition> blankPosition() { return Row<P>{P::art.to("00")}; }
bool hasPosition(const Row<ClaimPosition>& row) { return !row[P::pos].trimmed().isEmpty(); }
bool isFurtherAid(const Row<ClaimPosition>& row) { return row[P::pos].trimmed().toUpper() == "WEITERER BEHELF"; }
Decimal workTotal(const Row<ClaimPosition>& row) { return lineTotal(row, P::netto, P::stored_netto); }
Decimal materialTotal(const Row<ClaimPosition>& row) { return lineTotal(row, P::brutto, P::stored_brutto); }

// The file is read anew on each call. Without it the catalogue is empty, and `positionsOf` then
// flags each filled row as lacking a tariff.
Rows<KkPosD> readCatalogue() {
  const Folder data = dataFolder();
  return data.hasFile("kk_pos_d.dbf") ? readDbase<KkPosD>({data, "kk_pos_d.dbf"}) : Rows<KkPosD>();
}

std::optional<Row<KkPosD>> findPosition(const Rows<KkPosD>& catalogue, const QString& text, const QString& pos) {
  // A blank text would otherwise match catalogue rows that have no text either.
  if (text.trimmed().isEmpty()) return std::nullopt;
  for (const auto& row : catalogue)
    if (key50(row[KkPosD::text]) == key50(text) && row[KkPosD::pos_nr].trimmed() == pos.trimmed()) return row;
  return std::nullopt;
}

Rows<ClaimPosition> positionsOf(const Record& claim, const Rows<KkPosD>& catalogue) {
  Rows<P> rows;
  for (int n = 1; n <= billedSlots; ++n) {
    const ClaimSlot slot = slotOf(claim, n);
    if (slot.pos.trimmed().isEmpty()) {
      // An empty slot still yields a row, so that row n - 1 always stands for slot n;
      // `readLongTexts` relies on this.
      rows.push_back(blankPosition());
      continue;
    }
    const auto known = findPosition(catalogue, slot.text, slot.pos);
    // The slot holds line totals and the grid shows unit amounts. The loaded quantity and totals
    // go along unchanged, because `lineTotal` needs them to recognise an untouched row.
    rows.push_back(Row<P>{P::pos.to(slot.pos), P::anz.to(slot.anz), P::art.to(slot.vart), P::postxt.to(slot.text),
                          P::netto.to(unitOf(slot.netto, slot.anz)), P::brutto.to(unitOf(slot.brutto, slot.anz)),
                          P::arbuza.to(slot.arbuza), P::matuza.to(slot.matuza),
                          P::emptytar.to(!known || ((*known)[KkPosD::arbeit] == 0 && (*known)[KkPosD::material] == 0)),
                          P::seite.to(slot.seite), P::stored_anz.to(slot.anz), P::stored_netto.to(slot.netto),
                          P::stored_brutto.to(slot.brutto)});
  }
  return rows;
}

void writePositions(Record& claim, const Rows<ClaimPosition>& rows) {
  int n = 0;
  for (const auto& row : rows) {
    // Gaps close up: with only rows 1 and 3 filled, they go to slots 1 and 2, and slots 3 to 10
    // are cleared. Filled rows beyond the last billed slot are not written.
    if (!hasPosition(row) || n == billedSlots) continue;
    ++n;
    ClaimSlot slot = slotOf(claim, n);
    slot.pos = row[P::pos].trimmed();
    slot.anz = int(row[P::anz]);
    slot.vart = row[P::art];
    slot.text = row[P::postxt];
    // The slot takes totals, not the unit amounts of the grid.
    slot.netto = workTotal(row);
    slot.brutto = materialTotal(row);
    slot.seite = row[P::seite];
    slot.arbuza = int(row[P::arbuza]);
    slot.matuza = int(row[P::matuza]);
    setSlot(claim, slot);
  }
  while (n < billedSlots) setSlot(claim, {.number = ++n});
}

int positionCount(const Rows<ClaimPosition>& rows) { return int(std::ranges::count_if(rows, hasPosition)); }

void readLongTexts(const Session& session, qint64 ka_ab_id, Rows<ClaimPosition>& rows) {
  // An id of 0 means that there is no stored claim to read texts for.
  if (ka_ab_id == 0) return;
  for (const auto& memo : session.rows<KaAbMemo>(KaAbMemo::ka_ab_id == ka_ab_id).all()) {
    // The number follows the underscore: "PosMemo_03" gives 3. A key without a number gives 0 and
    // is passed over by the range check.
    const int slot = memo[KaAbMemo::pos].section('_', 1).toInt();
    if (slot >= 1 && slot <= int(rows.size())) rows[slot - 1].set(P::langtext, memo[KaAbMemo::text]);
  }
}

void storeLongTexts(Session& session, qint64 ka_ab_id, const Rows<ClaimPosition>& rows) {
  Transaction transaction{session};
  // A claim's texts are stored once, also from two workstations at once.
  transaction.lock(LockTopics::claimTexts, ka_ab_id);
  // The old texts go first and the current ones are inserted afresh, all within one transaction. A
  // text that was emptied in the grid thus disappears from the table.
  session.rows<KaAbMemo>(KaAbMemo::ka_ab_id == ka_ab_id).remove();
  int slot = 0;
  for (const auto& row : rows) {
    // Rows are skipped and limited just as in `writePositions`; if the two differed, texts would
    // end up beside the wrong positions.
    if (!hasPosition(row) || slot == billedSlots) continue;
    // The slot counts even when the row has no long text: if only the third position has one, it
    // is stored as "PosMemo_03".
    ++slot;
    if (!row[P::langtext].trimmed().isEmpty())
      session.insert(Row<KaAbMemo>{KaAbMemo::ka_ab_id.to(ka_ab_id), KaAbMemo::pos.to(memoKey(slot)),
                                   KaAbMemo::text.to(row[P::langtext])});
  }
  transaction.commit();
}

bool checkPosition(Row<ClaimPosition>& row, const Rows<KkPosD>& catalogue) {
  if (!hasPosition(row)) {
    // This clears the billing kind too, unlike `blankPosition`, which presets "00".
    row = Row<P>{};
    return false;
  }
  const auto known = findPosition(catalogue, row[P::postxt], row[P::pos]);
  if (row[P::art].trimmed().isEmpty()) row.set(P::art, "00");
  if (row[P::anz] == 0) row.set(P::anz, 1);
  // An unknown position keeps its number, text and amounts as entered, and is flagged so that the
  // amounts are typed by hand.
  if (!known) {
    row.set(P::emptytar, true);
    return true;
  }
  const Row<KkPosD>& tariff = *known;
  row.set(P::pos, tariff[KkPosD::pos_nr].trimmed().left(18)).set(P::postxt, tariff[KkPosD::text].trimmed());
  // A tariff with neither work nor material sets no price, so amounts and rates already in the row
  // stay.
  const bool typed = tariff[KkPosD::arbeit] == 0 && tariff[KkPosD::material] == 0;
  row.set(P::emptytar, typed);
  if (!typed) {
    // The catalogue has one VAT rate per tariff, which serves for both work and material.
    const int rate = int(tariff[KkPosD::mwstsatz].rounded(0).toInt());
    row.set(P::netto, tariff[KkPosD::arbeit]).set(P::brutto, tariff[KkPosD::material]);
    row.set(P::arbuza, rate).set(P::matuza, rate);
  }
  return typed;
}

DeductibleAmounts deductibleAmounts(OrderKind kind, const QString& sbTarif, const QString& sbTarif2) {
  // Other order kinds get the defaults of the struct, 10 and 20.
  if (kind != OrderKind::Spectacles) return {};
  // A tariff that cannot be read as a number counts as 0. With 12.50 and 8.00, one aid comes to
  // 12.50 and two come to 20.50.
  const Decimal one = Decimal::parse(sbTarif.trimmed()).value_or(Decimal());
  return {one, one + Decimal::parse(sbTarif2.trimmed()).value_or(Decimal())};
}

ClaimSums sumsOf(const Rows<ClaimPosition>& rows, Deductible kind, Decimal special, const DeductibleAmounts& amounts) {
  ClaimSums sums;
  for (const auto& row : rows) {
    sums.work += workTotal(row);
    sums.material += materialTotal(row);
  }
  // The deductible is a lump sum for the claim and does not grow with rows or quantities. Work of
  // 100 and material of 50 with two aids at the default amounts leave the insurer a share of 130
  // out of 150.
  switch (kind) {
    case Deductible::None: break;
    case Deductible::OneAid: sums.deductible = amounts.one; break;
    case Deductible::TwoAids: sums.deductible = amounts.two; break;
    case Deductible::Special: sums.deductible = special.rounded(2); break;
  }
  return sums;
}

QStringList tariffKinds(OrderKind kind, const std::optional<Row<Kadress>>& insurer) {
  if (kind != OrderKind::HearingAids) return {"Glas Kunstoff", "Glas Standard", "Kontaktlinse", "Sonstiges"};
  QStringList keys;
  for (const auto& field :
       {Kadress::tarkenn14, Kadress::tarkenn14r, Kadress::tarki14, Kadress::tarki14r, Kadress::tarwho4})
    keys << (insurer ? (*insurer)[field].trimmed() : QString());
  return keys;
}

Rows<KkPosD> tariffsOf(const Rows<KkPosD>& catalogue, OrderKind kind, int entry, const QString& entryText,
                       const std::optional<Row<Kadress>>& insurer) {
  const bool hearing = kind == OrderKind::HearingAids;
  // Keeps the index within the code tables below, which hold five hearing entries and four for
  // optics.
  if (entry < 0 || entry >= (hearing ? 5 : 4)) return {};
  // For hearing aids the chosen text is itself the contract key, as `tariffKinds` lists it;
  // otherwise the contract comes from the insurer.
  const QString contract = hearing ? entryText : insurer ? (*insurer)[Kadress::tarkenn12] : QString();
  const QString code = hearing ? hearingCodes[entry] : opticsCodes[entry].insurer;
  Rows<KkPosD> found = offeredRows(catalogue, contract, code);
  // The general contract steps in only when the insurer's has no row at all; the two are never
  // mixed. "Sonstiges" is thus sought as "OPSO" first and then as "OPGLSO" under "OPTIK".
  if (found.empty())
    found = offeredRows(catalogue, hearing ? "1400000" : "OPTIK", hearing ? code : opticsCodes[entry].general);
  return found;
}

Rows<KkPosD> insurerTariffs(const Session& session, const QString& kasse) {
  Rows<KkPosD> rows;
  for (const auto& t : session.rows<Tarif>(Tarif::t_kasse == kasse.trimmed()).orderBy({Tarif::pos_nr}).all()) {
    const Decimal net = t[Tarif::netto];
    const QString text = t[Tarif::text].trimmed().isEmpty() ? t[Tarif::geltung] : t[Tarif::text];
    // The table holds VAT as an amount, the catalogue row wants a rate: 10 on a net of 50 gives
    // 20. A net of 0 gives rate 0 and avoids the division.
    rows.push_back(Row<KkPosD>{KkPosD::vertrag.to(kasse), KkPosD::pos_nr.to(t[Tarif::pos_nr]),
                               KkPosD::text.to(text.simplified().left(100)), KkPosD::material.to(t[Tarif::brutto]),
                               KkPosD::mwstsatz.to(net == 0 ? Decimal() : (t[Tarif::t_mwst] * 100 / net).rounded(0)),
                               KkPosD::zeigen.to(true)});
  }
  return rows;
}

void takeTariff(Row<ClaimPosition>& row, const Row<KkPosD>& tariff, int entry) {
  const int rate = int(tariff[KkPosD::mwstsatz].rounded(0).toInt());
  row.set(P::pos, tariff[KkPosD::pos_nr].trimmed().left(18)).set(P::postxt, tariff[KkPosD::text].trimmed());
  // Choosing a tariff sets the quantity back to 1, whatever the row had before.
  row.set(P::brutto, tariff[KkPosD::material]).set(P::matuza, rate).set(P::anz, 1).set(P::emptytar, false);
  if (row[P::art].trimmed().isEmpty()) row.set(P::art, "00");
  // With entry 0 the row keeps the work amount and work rate it already has.
  if (entry != 0) row.set(P::netto, tariff[KkPosD::arbeit]).set(P::arbuza, rate);
}

std::optional<Row<Kadress>> insurerOf(const Session& session, const QString& gruppe) {
  if (gruppe.trimmed().isEmpty()) return std::nullopt;
  return session.find<Kadress>(Kadress::kassnum == gruppe.trimmed());
}

}  // namespace money
