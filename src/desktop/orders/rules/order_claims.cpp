/*
 * Fetches an order's claims by descending `datum`; without claims the result is empty.
 */
#include "desktop/orders/rules/order_claims.h"

namespace desktop {

Rows<KaAb> locateforkk(const Session& session, qint64 lf_nr) {
  return session.rows<KaAb>(KaAb::lf_nr == lf_nr).orderBy({KaAb::datum}).reversed().all();
}

}  // namespace desktop
