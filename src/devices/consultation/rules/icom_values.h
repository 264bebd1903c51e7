#pragma once

#include <QStringList>

#include "data/cursor.h"
#include "data/tables/orders/auftrag.h"
#include "devices/consultation/rules/b2boptic_order.h"
#include "devices/hub/rules/measurement.h"

// What the order of the consultation link gives the hub's values, and what is told of them.

namespace devices {

/// `impfromicom`: both lenses' refraction, PD, fitting height and prisms with their counts into the first correction
/// and the link's own values. Two prisms become the order's horizontal and vertical components by their bases, one
/// is the resulting prism.
void impfromicom(const B2bopticOrder& order, Measurement& values);

/// The values taken over, a line for each eye, as `infoboard` lists them.
QStringList takenOverLines(const Measurement& values);

/// The PDs and fitting heights that the link has given into the spectacle order, pending; those it has not given stay.
void takeCentration(const Measurement& values, QChar separator, const Cursor<Auftrag>& order);

}  // namespace devices
