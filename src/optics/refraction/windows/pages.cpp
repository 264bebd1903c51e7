/*
 * Helpers shared by the refraction pages: suggesting combos, captions and the way into the prism
 * window.
 */
#include "optics/refraction/windows/pages.h"

#include "frame/contracts/optics.h"
#include "frame/field_labels.h"
#include "frame/windows.h"
#include "optics/refraction/rules/history.h"

namespace optics {

ComboBox* suggestingCombo(RefractionRecords& records, const FieldOf<QString>& field, const FieldOf<QString>& list) {
  // Starts with no choices; the suggestions are fetched later for the customer of the entry then
  // current. records is held by reference and must outlive the combo.
  return ui::combo(records.entry, field, {})->typable()->tip("Anmerkung")->fetching([&records, field, list] {
    return textChoices(suggestions(records.session, list, field, records.entry[Prtrefday::kd_nr]));
  });
}

QWidget* labelled(const QString& name, QWidget* page) {
  formlabelset(*ui::named(name, page));
  tooltiplabel(*page);
  return page;
}

void editPrisms(RefractionRecords& records) {
  // Saved first, because the prism window works in the same session on the stored entry.
  records.save();
  DoForm(windows::prisma, {0, &records.session});
}

}  // namespace optics
