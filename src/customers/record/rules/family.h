#pragma once

#include "data/session.h"
#include "data/tables/customers/stamm.h"

// A family are the customers whose `parent` is the number of its head, the head included.

namespace customers {

/// The customer's family, or he alone.
Rows<Stamm> familyOf(const Session& session, qint64 kd_nr);
/// Moves a customer into the family of a relative, who becomes the head of a new one if he has none.
void joinFamily(Session& session, qint64 kd_nr, qint64 relative);
/// The next member follows a head who leaves; a family of one is dissolved.
void leaveFamily(Session& session, qint64 kd_nr);
void makeHeadOfFamily(Session& session, qint64 kd_nr);

}  // namespace customers
