#pragma once

#include "frame/edited_in_place.h"
#include "optics/spectacles/rules/centration_record.h"

namespace optics {

/// Stores what a window shows of a pair's record, compared with what it showed: what another workstation has stored
/// meanwhile stands and is shown, and a ConflictError says so.
inline void storeShownCentration(Session& session, const Cursor<Fsgdaten>& record) {
  if (!record.isNew()) return storeEditedInPlace(record);
  storeOrShowStored([&] { storeNewCentration(session, record); },
                    [&] {
                      record.ftablerevert();
                      record.first();
                    });
}

}  // namespace optics
