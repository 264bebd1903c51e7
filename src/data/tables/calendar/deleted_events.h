#pragma once

#include "data/table.h"

/// The events of the online calendar or of a booking companion whose appointment this shop has deleted, by the id
/// under which they are listed: an import never takes one of them in again, however long it is still listed there.
struct DeletedEvents {
  TABLE(DeletedEvents, "deleted_events");
  TEXT_FIELD(event, 200);
  TEXT_FIELD(termin_nr, 10);  // the appointment that was deleted
  DATE_FIELD(deleted_on);

  ORDER(by_event, event);
};
REGISTER_TABLE(DeletedEvents);
