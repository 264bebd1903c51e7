/*
 * Lets the user pick one claim from a popup list over a cursor of its own, so the caller's cursor
 * doesn't move.
 */
#include "money/insurers/windows/claim_seek.h"

#include "data/tables/insurers/ka_ab.h"
#include "frame/dialogs/pick_list.h"

namespace money {

std::optional<qint64> seekClaim(Session& session, const Condition& selection) {
  const auto claims = session.newCursor<KaAb>(selection);
  claims.sortBy({{KaAb::kaname}});
  // Without this an empty selection would open a list with nothing to choose.
  if (claims.isEmpty()) return std::nullopt;
  const bool chosen = popupedit(claims,
                                {{.caption = "Name", .field = KaAb::kaname, .chars = 18},
                                 {.caption = "Vorname", .field = KaAb::kavorname, .chars = 14},
                                 {.caption = "Geb.-Datum", .field = KaAb::kagebdat},
                                 {.caption = "Zeitraum", .field = KaAb::monat, .chars = 12},
                                 {.caption = "Jahr", .field = KaAb::jahr, .chars = 5}},
                                {.title = "Krankenkassendatensatz suchen"});
  if (!chosen) return std::nullopt;
  // The popup works on this same cursor, so its current row is the chosen claim.
  return claims[KaAb::ka_ab_id];
}

}  // namespace money
