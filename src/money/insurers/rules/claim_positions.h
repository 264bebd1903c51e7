#pragma once

#include "data/session.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/insurers/kk_pos_d.h"
#include "data/tables/orders/order_kind.h"

// The positions of a claim as the claim window edits them: ten rows of unit amounts over the claim's first ten slots,
// the tariff catalogue they come from, and what they add up to.

namespace money {

/// One row of the claim window's position grid. The amounts are per unit; the stored slot totals stay beside them, so
/// that a row which nobody changed is saved as it was found.
struct ClaimPosition {
  FIELDS(ClaimPosition);
  TEXT_FIELD(pos, 18);
  INT_FIELD(anz, 2);
  TEXT_FIELD(art, 2);  // billing kind
  DECIMAL_FIELD(netto, 10, 2);  // work of one unit
  INT_FIELD(arbuza, 3);
  DECIMAL_FIELD(brutto, 10, 2);  // material of one unit
  INT_FIELD(matuza, 3);
  TEXT_FIELD(postxt, 70);
  BOOL_FIELD(emptytar);  // not in the catalogue, or there without amounts
  TEXT_FIELD(seite, 1);  // "R", "L" or "B"
  MEMO_FIELD(langtext);  // the long text, in `ka_ab_memo`
  INT_FIELD(stored_anz, 2);
  DECIMAL_FIELD(stored_netto, 12, 2);  // the slot's line totals when it was loaded
  DECIMAL_FIELD(stored_brutto, 12, 2);
};

/// The billing kinds of a position, code and text.
const std::vector<std::pair<QString, QString>>& billingKinds();

Row<ClaimPosition> blankPosition();
bool hasPosition(const Row<ClaimPosition>& row);
/// "Weiterer Behelf": the positions after it belong to a second aid.
bool isFurtherAid(const Row<ClaimPosition>& row);
Decimal workTotal(const Row<ClaimPosition>& row);
Decimal materialTotal(const Row<ClaimPosition>& row);

/// `kk_pos_d.dbf` of the data folder; none when the shop has not got it.
Rows<KkPosD> readCatalogue();
/// The first catalogue row of any contract with this text (its first 50 characters) and position number.
std::optional<Row<KkPosD>> findPosition(const Rows<KkPosD>& catalogue, const QString& text, const QString& pos);

/// Ten rows from slots 1 to 10; a row is flagged when the catalogue does not know it or gives it no amounts.
Rows<ClaimPosition> positionsOf(const Record& claim, const Rows<KkPosD>& catalogue);
/// Packs the rows with a position into slots 1, 2, … and clears the rest of the ten.
void writePositions(Record& claim, const Rows<ClaimPosition>& rows);
int positionCount(const Rows<ClaimPosition>& rows);
/// The long texts of a stored claim's slots, into the rows loaded from them.
void readLongTexts(const Session& session, qint64 ka_ab_id, Rows<ClaimPosition>& rows);
/// Replaces the claim's long texts by those of the rows, keyed by the slots that `writePositions` gives them.
void storeLongTexts(Session& session, qint64 ka_ab_id, const Rows<ClaimPosition>& rows);

/// Takes number, text and amounts of the catalogue into a row that has a position; clears one without. Answers
/// whether the amounts are left to be typed.
bool checkPosition(Row<ClaimPosition>& row, const Rows<KkPosD>& catalogue);

enum class Deductible { None = 1, OneAid = 2, TwoAids = 3, Special = 4 };
struct ClaimSums {
  Decimal work, material, deductible;
  /// What the insurer pays: work and material less the deductible.
  Decimal share() const { return work + material - deductible; }
  Decimal total() const { return work + material; }
};
/// What the two lump co-payments amount to: of hearing aids 10,00 for one and 20,00 for two; of spectacles the
/// shop's self-payment tariffs, the first for one pair and both for two.
struct DeductibleAmounts {
  Decimal one = 10;
  Decimal two = 20;
};
DeductibleAmounts deductibleAmounts(OrderKind kind, const QString& sbTarif, const QString& sbTarif2);
ClaimSums sumsOf(const Rows<ClaimPosition>& rows, Deductible kind, Decimal special,
                 const DeductibleAmounts& amounts = {});

/// The list of tariff kinds of an order kind. For hearing aids these are the insurer's five contract keys.
QStringList tariffKinds(OrderKind kind, const std::optional<Row<Kadress>>& insurer);
/// The offered catalogue rows of a tariff kind (counted from 0), in their order: those of the insurer's contract,
/// else those of the general one.
Rows<KkPosD> tariffsOf(const Rows<KkPosD>& catalogue, OrderKind kind, int entry, const QString& entryText,
                       const std::optional<Row<Kadress>>& insurer);
/// The tariffs of `tarif` for an insurer, as catalogue rows: the claim form of Austria and Italy offers these.
Rows<KkPosD> insurerTariffs(const Session& session, const QString& kasse);

/// How a tariff of the list fills a grid row under a tariff kind: entry 0 takes only the material.
void takeTariff(Row<ClaimPosition>& row, const Row<KkPosD>& tariff, int entry);

/// The insurer of a claim by its number.
std::optional<Row<Kadress>> insurerOf(const Session& session, const QString& gruppe);

}  // namespace money
