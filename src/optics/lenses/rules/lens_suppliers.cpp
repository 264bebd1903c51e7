/*
 * Lists the shop's accesses to suppliers whose firm is marked for lenses, and gives the name they
 * are matched by.
 */
#include "optics/lenses/rules/lens_suppliers.h"

#include "core/numbers.h"
#include "core/settings.h"
#include "data/tables/suppliers/firmen.h"

namespace optics {

Rows<LiefGl> lensSuppliers(const Session& session) {
  Rows<LiefGl> accesses = session.rows<LiefGl>(LiefGl::filiale == oSettings.ShopNumber).all();
  std::erase_if(accesses, [&](const Row<LiefGl>& access) {
    return !session.rows<Firmen>(Firmen::kurzname.is(access[LiefGl::lieferant]) && Firmen::glaeser == true).exists();
  });
  // Sorted by number, so 10 follows 9; equal numbers keep the order of the query.
  std::ranges::stable_sort(accesses, {}, [](const Row<LiefGl>& row) { return leadingNumber(row[LiefGl::orderid]); });
  return accesses;
}

QString supplierName(const Row<LiefGl>& access) { return access[LiefGl::lieferant].trimmed().toUpper(); }

}  // namespace optics
