/*
 * Reads the lens order lines of one pair of an order, for two uses. One turns the last line into
 * the text, colour and date of a status; the other fills empty prescriptions in the order from the
 * first line.
 */
#include "desktop/shell/rules/lens_order_status.h"

#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/suppliers/bestell.h"

namespace desktop {
namespace {

Query<Bestell> linesOf(const Session& session, qint64 lf_nr, Pair pair) {
  return session.rows<Bestell>(Bestell::lf_nr == lf_nr && Bestell::brille == int(pair));
}

// One value other than 0 on either side is enough, for example a right axis of 90 alone. The
// addition does not count, so a pair holding nothing else is still filled from the line.
bool hasDioptres(const Cursor<Auftrag>& order, Pair pair) {
  return std::ranges::any_of(bothSides, [&](Side side) {
    const EyeFields& eye = eyeFields(pair, side);
    return order[eye.sphere] != 0 || order[eye.cylinder] != 0 || order[eye.axis] != 0;
  });
}

}  // namespace

// An order number of 0 and a pair without a line both give the default, grey dashes without a
// date. A status not listed here keeps those dashes but carries the line's date.
LensOrderStatus setbestellstatus(const Session& session, qint64 lf_nr, Pair pair) {
  const auto line = lf_nr == 0 ? std::nullopt : linesOf(session, lf_nr, pair).last();
  if (!line) return {};
  const QString status = (*line)[Bestell::status].trimmed();
  const bool delivered = (*line)[Bestell::liefern];
  const QDate date = (*line)[delivered ? Bestell::liefdat : Bestell::bestdat];
  if (status == "O") return {"Offen", {255, 0, 0}, date};
  // Has to stand before the next test, which matches the same letter without asking for delivery:
  // "S" with liefern set is "Geliefert" dated liefdat, without it "Bestellt" dated bestdat.
  if (status.contains('S') && delivered) return {"Geliefert", {0, 217, 0}, date};
  if (status.contains('S')) return {"Bestellt", {179, 179, 0}, date};
  if (status == "LG") return {"Lagerglas", {132, 215, 255}, date};
  return {.date = date};
}

void getfrombestell(const Session& session, const Cursor<Auftrag>& order) {
  for (const Pair pair : bothPairs) {
    if (hasDioptres(order, pair)) continue;
    const auto line = linesOf(session, order[Auftrag::lf_nr], pair).first();
    if (!line) continue;
    for (const Side side : bothSides) {
      const EyeFields& eye = eyeFields(pair, side);
      const bool right = side == Side::Right;
      order.set(eye.sphere, (*line)[right ? Bestell::rsphaere : Bestell::lsphaere])
          .set(eye.cylinder, (*line)[right ? Bestell::rzylinder : Bestell::lzylinder])
          .set(eye.axis, (*line)[right ? Bestell::rachse : Bestell::lachse])
          .set(eye.addition, (*line)[right ? Bestell::raddition : Bestell::laddition]);
    }
  }
}

}  // namespace desktop
