#include "frame/edited_in_place.h"

namespace {

/// What was typed here is given up, since storing it would overwrite the other one's text unseen.
void showStored(const AnyCursor& cursor) {
  cursor.ftablerevert();
  cursor.requery();
}

}  // namespace

void storeEditedInPlace(const AnyCursor& cursor) {
  try {
    cursor.newtableupdate();
  } catch (const ConflictError&) {
    showStored(cursor);
    throw;
  }
}

void storeEditedInPlace(Session& session) {
  try {
    session.saveAll();
  } catch (const ConflictError& conflict) {
    if (!conflict.table().isEmpty()) showStored(session.cursor(conflict.table()));
    throw;
  }
}
