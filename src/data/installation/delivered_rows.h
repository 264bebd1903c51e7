#pragma once

#include "core/folder.h"
#include "data/session.h"

enum class Origin { Delivery, SampleShop };

/// Takes over the `rows` and `lists` in the folder of a delivery or sample shop, as far as they have not been taken
/// over before: new files, and new lines at the end of known ones.
void addDeliveredRows(Session& session, const Folder& delivery, Origin origin);
