#include "frame/edited_in_place.h"

namespace {

/// What was typed here is given up, since storing it would overwrite the other one's text unseen.
void showStored(const AnyCursor& cursor) {
  cursor.ftablerevert();
  cursor.requery();
}

template <class Store>
void storeOrShowStored(const AnyCursor& cursor, const Store& store) {
  try {
    store();
  } catch (const ConflictError&) {
    showStored(cursor);
    throw;
  }
}

}  // namespace

void storeEditedInPlace(const AnyCursor& cursor) {
  storeOrShowStored(cursor, [&] { cursor.newtableupdate(); });
}

void storeEditedInPlace(const AnyCursor& cursor, const std::vector<FieldInfo>& fields) {
  storeOrShowStored(cursor, [&] { cursor.storeFields(fields, Force::No); });
}

void storeEditedInPlace(Session& session) {
  try {
    session.saveAll();
  } catch (const ConflictError& conflict) {
    if (!conflict.table().isEmpty()) showStored(session.cursor(conflict.table()));
    throw;
  }
}
