#include "frame/edited_in_place.h"

namespace {

/// What was typed here is given up, since storing it would overwrite the other one's text unseen.
void showStored(const AnyCursor& cursor) {
  cursor.ftablerevert();
  cursor.requery();
}

}  // namespace

void storeOrShowStored(const std::function<void()>& store, const std::function<void()>& showStored) {
  try {
    store();
  } catch (const ConflictError&) {
    showStored();
    throw;
  }
}

void storeEditedInPlace(const AnyCursor& cursor) {
  storeOrShowStored([&] { cursor.newtableupdate(); }, [&] { showStored(cursor); });
}

void storeEditedInPlace(const AnyCursor& cursor, const std::vector<FieldInfo>& fields) {
  storeOrShowStored([&] { cursor.storeFields(fields, Force::No); }, [&] { showStored(cursor); });
}

void storeEditedInPlace(Session& session) {
  try {
    session.saveAll();
  } catch (const ConflictError& conflict) {
    if (!conflict.table().isEmpty()) showStored(session.cursor(conflict.table()));
    throw;
  }
}
