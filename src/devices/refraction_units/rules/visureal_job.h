#pragma once

#include <QByteArray>
#include <optional>

#include "core/decimal.h"
#include "data/row.h"
#include "data/session.h"
#include "data/tables/optics/fsgdaten.h"
#include "data/tables/orders/auftrag.h"

// The b2bOptic job file of the visuReal centring system: pupillary distances, fitting heights and the frame's
// values of one measurement.

namespace devices {

struct VisurealJob {
  Decimal r_pd, l_pd, r_height, l_height, hsa_bvd;
  QString fmaterial;
  Decimal boxwidth, boxheight, distancebetweenlenses, pantoscopicangle, framebowangle;
};

/// Nothing when the bytes are no job file.
std::optional<VisurealJob> readVisurealJob(const QByteArray& bytes);

/// The order already holds a PD or a fitting height.
bool orderHasCentring(const Row<Auftrag>& order);
/// PDs and fitting heights ("23,50") into the order.
void takeIntoOrder(const VisurealJob& job, QChar separator, Row<Auftrag>& order);
/// The frame's values into the centration record.
void takeIntoCentration(const VisurealJob& job, Row<Fsgdaten>& record);
/// The frame's values into the order's centration record, which is made when the order has none.
void storeJobCentration(Session& session, const VisurealJob& job, const Row<Auftrag>& order);

}  // namespace devices
