/*
 * Looks up a window's edit state by name and adds a row for a name that is not listed yet.
 */
#include "desktop/shell/rules/window_modes.h"

#include "data/one_record.h"
#include "data/tables/desktop/formausdesktop.h"

namespace desktop {

int windowEditState(Session& session, const QString& formname) {
  using F = Formausdesktop;
  if (const auto row = session.find<F>(F::formname.is(formname))) return (*row)[F::metactiv];
  const auto listed = session.newCursor<F>(F::formname.is(formname));
  listed.newappendblank();
  listed.set(F::formname, formname);
  storeJoiningMeanwhile(session, listed);
  // Read from the cursor after storing, so the answer is what the cursor then holds.
  return listed[F::metactiv];
}

}  // namespace desktop
