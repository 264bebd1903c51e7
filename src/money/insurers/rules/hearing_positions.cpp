/*
 * Turns a hearing-aid order or a picked position into claim position rows and writes such rows
 * into a grid. hearingOrderOf reads the order's position numbers; hearingPresets and
 * newHearingAids look them up in the tariff rows the caller passes and return fresh rows, which
 * fillPositions or insertPositions can then place. A number without a matching tariff yields no
 * row and no error, so a result may be shorter than the order suggests.
 */
#include "money/insurers/rules/hearing_positions.h"

#include "data/tables/hearing/otofax.h"
#include "data/tables/orders/hgauftr.h"

namespace money {
namespace {

using P = ClaimPosition;
using K = KkPosD;

// The position rows carry the VAT rate as a whole number, so a tariff rate of 19.6 arrives as 20.
int rateOf(const Row<K>& tariff) { return int(tariff[K::mwstsatz].rounded(0).toInt()); }

std::optional<Row<K>> firstWhere(const Rows<K>& rows, const std::function<bool(const Row<K>&)>& test) {
  for (const auto& row : rows)
    if (test(row)) return row;
  return std::nullopt;
}

// The whole number must match, ignoring case. Only the stored side is trimmed, so the key has to
// come in trimmed.
std::optional<Row<K>> withNumber(const Rows<K>& catalogue, const QString& key) {
  return firstWhere(catalogue, [&](const Row<K>& row) { return row[K::pos_nr].trimmed().toUpper() == key.toUpper(); });
}
// Of several tariffs that begin alike, the first in the list's order wins; an empty `kind` accepts
// each kz_hilfsm.
std::optional<Row<K>> beginning(const Rows<K>& tariffs, const QString& prefix, const QString& kind = {}) {
  return firstWhere(tariffs, [&](const Row<K>& row) {
    return row[K::pos_nr].trimmed().startsWith(prefix) && (kind.isEmpty() || row[K::kz_hilfsm].contains(kind));
  });
}

// A deduction comes out negative whichever sign its tariff is stored with: 25 and -25 both give
// -25. The price is material_b here, whereas newRow takes material.
Row<P> presetRow(const Row<K>& tariff, const char* art) {
  const Decimal material = tariff[K::material_b];
  return Row<P>{P::pos.to(tariff[K::pos_nr].trimmed().left(18)),
                P::postxt.to(tariff[K::text].trimmed()),
                P::brutto.to(tariff[K::t_abzug] ? -material.abs() : material),
                P::matuza.to(rateOf(tariff)),
                P::anz.to(1),
                P::art.to(art)};
}
// The number is passed apart from the tariff because the tariff is found by a prefix only: device
// "13.20.03.0123" keeps its own number, with the text and price of the first tariff that begins
// with "13.20.03.".
Row<P> newRow(const QString& pos, const Row<K>& tariff) {
  return Row<P>{P::pos.to(pos.trimmed().left(18)),
                P::postxt.to(tariff[K::text].trimmed()),
                P::brutto.to(tariff[K::material]),
                P::matuza.to(rateOf(tariff)),
                P::anz.to(1),
                P::art.to("00")};
}

// Characters 7 to 9 decide: two devices "13.20.03." share the group "03." and give 13.99.99.1004.
// Different groups, or a group that is not in the table, give 13.99.99.1002.
QString pairPosition(const QString& right, const QString& left) {
  const QString group = right.mid(6, 3);
  if (group != left.mid(6, 3)) return "13.99.99.1002";
  static const std::map<QString, QString> pairs{{"01.", "13.99.99.1002"},
                                                {"02.", "13.99.99.1003"},
                                                {"03.", "13.99.99.1004"},
                                                {"05.", "13.99.99.1005"},
                                                {"08.", "13.99.99.1010"}};
  const auto found = pairs.find(group);
  return found == pairs.end() ? "13.99.99.1002" : found->second;
}

}  // namespace

HearingOrder hearingOrderOf(const Session& session, qint64 lf_nr) {
  HearingOrder order;
  const auto found = session.find<Hgauftr>(Hgauftr::lf_nr == lf_nr);
  if (!found) return order;
  const Row<Hgauftr>& row = *found;
  order = {row[Hgauftr::posnr_r].trimmed(),           row[Hgauftr::posnr_l].trimmed(),
           row[Hgauftr::otopos_r].trimmed(),          row[Hgauftr::otopos_l].trimmed(),
           !row[Hgauftr::oto_re].trimmed().isEmpty(), !row[Hgauftr::oto_li].trimmed().isEmpty()};
  // Each side falls back on its own, so one mould number may come from the order and the other
  // from Otofax.
  if (order.otopos_r.isEmpty()) {
    if (const auto mould = session.find<Otofax>(Otofax::olf_nr == lf_nr && Otofax::reaktuell == true))
      order.otopos_r = (*mould)[Otofax::otopos_r].trimmed();
  }
  if (order.otopos_l.isEmpty()) {
    if (const auto mould = session.find<Otofax>(Otofax::olf_nr == lf_nr && Otofax::liaktuell == true))
      order.otopos_l = (*mould)[Otofax::otopos_l].trimmed();
  }
  return order;
}

Rows<ClaimPosition> hearingPresets(const Rows<KkPosD>& catalogue, const HearingOrder& order) {
  Rows<P> rows;
  const auto add = [&](const QString& number, const char* art) {
    if (number.isEmpty()) return;
    // Only the first six characters are looked up, and a catalogue number must equal them
    // entirely: "123456789" finds "123456" but not "1234567".
    if (const auto tariff = withNumber(catalogue, number.left(6))) rows.push_back(presetRow(*tariff, art));
  };
  const QString right = order.posnr_r.left(6), left = order.posnr_l.left(6);
  add(order.posnr_r, "01");
  add(order.posnr_l, "02");
  // Equal first six characters on both sides add a third row from the right device's tariff, told
  // apart by its art "03".
  if (!order.posnr_r.isEmpty() && !order.posnr_l.isEmpty() && right == left) add(order.posnr_r, "03");
  add(order.otopos_r, "04");
  add(order.otopos_l, "05");
  return rows;
}

Rows<ClaimPosition> newHearingAids(const Rows<KkPosD>& catalogue, const QString& contract, const HearingOrder& order,
                                   bool flatRates) {
  Rows<K> tariffs = tariffsOf(catalogue, OrderKind::HearingAids, 0, contract, std::nullopt);
  Rows<P> rows;
  QStringList devices;
  for (const QString& device : {order.posnr_r, order.posnr_l}) {
    if (device.isEmpty()) continue;
    const auto tariff = beginning(tariffs, device.left(9));
    if (!tariff) continue;
    rows.push_back(newRow(device, *tariff));
    // A device counts only once its tariff was found, so one without a tariff gets neither a pair
    // row nor a flat rate.
    devices << device.left(9);
  }
  if (devices.size() == 2) {
    const QString pair = pairPosition(devices[0], devices[1]);
    if (const auto tariff = beginning(tariffs, pair)) rows.push_back(newRow(pair, *tariff));
  }
  for (const auto& [number, has] :
       {std::pair{order.otopos_r, order.earMouldRight}, {order.otopos_l, order.earMouldLeft}}) {
    // A mould that is marked but has no number is billed as 13.20.09.0900; without number and mark
    // that side gets no row.
    const QString mould = !number.isEmpty() ? number : has ? QString("13.20.09.0900") : QString();
    if (mould.isEmpty()) continue;
    if (const auto tariff = beginning(tariffs, "13.20.09", "00")) rows.push_back(newRow(mould, *tariff));
  }
  if (flatRates) {
    // Two devices give two rows of quantity 1, not one row of quantity 2.
    for (int device = 0; device < devices.size(); ++device)
      if (const auto tariff = beginning(tariffs, "13.99.99.9499", "13"))
        rows.push_back(newRow("13.99.99.9499", *tariff));
  }
  return rows;
}

Row<ClaimPosition> positionOf(const PickedPosition& picked) {
  const int rate = int(picked.rate.rounded(0).toInt());
  // A part without an amount gets the rate 0: work 0 and material 40 at 20 give arbuza 0 and
  // matuza 20.
  return Row<P>{P::pos.to(picked.pos.trimmed().left(18)),
                P::postxt.to(picked.text.trimmed().left(70)),
                P::netto.to(picked.work),
                P::arbuza.to(picked.work == 0 ? 0 : rate),
                P::brutto.to(picked.material),
                P::matuza.to(picked.material == 0 ? 0 : rate),
                P::anz.to(picked.anz),
                P::art.to("00")};
}

int fillPositions(Rows<ClaimPosition>& grid, const Rows<ClaimPosition>& rows) {
  for (auto& row : grid) row = blankPosition();
  return insertPositions(grid, 0, rows);
}

// The grid never grows: four rows from index 8 of a grid of ten fill two places and answer 2.
// `from` counts from 0 and must not be negative.
int insertPositions(Rows<ClaimPosition>& grid, int from, const Rows<ClaimPosition>& rows) {
  int left = 0;
  for (const auto& row : rows) {
    if (from < int(grid.size()))
      grid[from++] = row;
    else
      ++left;
  }
  return left;
}

}  // namespace money
