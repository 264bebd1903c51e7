/*
 * Reads the goods groups once, sorted by number, and answers lookups from that copy. Because of
 * the sorting, "first match" means the lowest number, and rows with the same number lie side by
 * side. Groups changed in the database later are seen only by a newly built object.
 */
#include "accounts/positions/rules/goods_groups.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/tables/orders/charge_fields.h"

namespace accounts {

GoodsGroups::GoodsGroups(const Session& session)
    : groups_(session.rows<Wgruppen>().orderBy({Wgruppen::nummer}).all()) {}

Row<Wgruppen> GoodsGroups::numbered(qint64 number, bool deducts) const {
  for (const auto& group : groups_) {
    if (group[Wgruppen::nummer] == number) return group;
  }
  // Only number and deduction flag are filled, so its names are unset.
  return {Wgruppen::nummer.to(number), Wgruppen::abzug.to(deducts)};
}

Row<Wgruppen> GoodsGroups::fixed(FixedGroup group) const { return numbered(qint64(group), false); }

Row<Wgruppen> GoodsGroups::defaultOf(PositionType type, OrderKind kind) const {
  const ChargeFields* line = chargeFields(type);
  // The sign of the price line decides whether a made-up default group deducts, so that
  // `signedFor` still turns its amounts negative.
  return numbered(Settings::aGrpNummer(int(type), int(kind)), line && line->sign < 0);
}

Row<Wgruppen> GoodsGroups::ofLine(PositionType type, OrderKind kind, const QString& shortName) const {
  const QString name = shortName.trimmed();
  // Asked first, as the default groups of the three kinds may share a short name.
  const Row<Wgruppen> standard = defaultOf(type, kind);
  if (name.isEmpty() || standard[Wgruppen::kurznam] == name) return standard;
  // Exact names are tried over all groups before beginnings, or a lower-numbered group that merely
  // begins with the name would win.
  for (const auto& group : groups_) {
    if (group[Wgruppen::kurznam] == name) return group;
  }
  using W = Wgruppen;
  for (const auto& group : groups_) {
    for (const auto& text : {W::kurznam, W::gruppe, W::warenart, W::zubehoer, W::rechtext}) {
      if (group[text].startsWith(name)) return group;
    }
  }
  return standard;
}

std::optional<Row<Wgruppen>> GoodsGroups::find(const FieldOf<QString>& field, const QString& text) const {
  if (isBlank(text)) return {};
  for (const Record& group : groups_) {
    if (sameText(group[field], text)) return Row<Wgruppen>(group);
  }
  return {};
}

Rows<Wgruppen> GoodsGroups::offeredFor(PositionType type, OrderKind kind) const {
  Rows<Wgruppen> offered;
  const ChargeFields* line = chargeFields(type);
  for (const auto& group : groups_) {
    if (!line || !group[Wgruppen::zeiggruppe].startsWith(line->groupLetter)) continue;
    const QString goods = group[Wgruppen::warenart];
    const bool suitsKind = kind == OrderKind::HearingAids || goods.startsWith('A') ||
                           goods.startsWith(kind == OrderKind::Spectacles ? 'O' : 'K');
    // Comparing with the last one offered is enough, as equal numbers are neighbours.
    const bool repeated = !offered.empty() && offered.back()[Wgruppen::nummer] == group[Wgruppen::nummer];
    if (suitsKind && !repeated) offered.push_back(group);
  }
  return offered;
}

Decimal signedFor(const Row<Wgruppen>& group, Decimal amount) { return group[Wgruppen::abzug] ? -amount : amount; }

}  // namespace accounts
