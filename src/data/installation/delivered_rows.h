#pragma once

#include "data/session.h"

enum class Origin { Delivery, SampleShop };

/// Takes over the `rows` and `lists` below a folder, as far as they have not been taken over before: new files, and
/// new lines at the end of known ones.
void addDeliveredRows(Session& session, const QString& folder, Origin origin);
