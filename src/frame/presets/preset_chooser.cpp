/*
 * Narrows the rows of `feldvorgaben` in two steps, first to the groups found under a condition and
 * then to the rows of the chosen group, and ends each rebuild of the second list by running the
 * callback, which can ask chosen() for the row.
 */
#include "frame/presets/preset_chooser.h"

#include "frame/ui.h"

PresetChooser::PresetChooser(const Session& session, const QString& rowsCaption, int rowChars,
                             std::function<void()> chosen)
    : session_(session),
      chosen_(std::move(chosen)),
      lstgruppe_((new ListBox("lstgruppe", 20))->onChange([this] { showGroup(); })),
      lstpopdat_((new ListBox("lstpopdat", rowChars))->onChange(chosen_)) {
  ui::fill(this, ui::row({ui::group("Gruppe", lstgruppe_), ui::group(rowsCaption, lstpopdat_)}));
}

void PresetChooser::offer(const Condition& rows) {
  offered_ = rows && Feldvorgaben::showme == true;
  lstgruppe_->setEntries(session_.rows<Feldvorgaben>(offered_).distinct(Feldvorgaben::gruppe));
  showGroup();
}

void PresetChooser::showGroup() {
  // A position in the second list is an index into `rows_`, so both are refilled together and in
  // the same order.
  rows_ = session_.rows<Feldvorgaben>(offered_ && Feldvorgaben::gruppe == lstgruppe_->chosenText())
              .orderBy({Feldvorgaben::prescript})
              .all();
  QStringList names;
  for (const auto& row : rows_) names << row[Feldvorgaben::prescript].trimmed();
  lstpopdat_->setEntries(names);
  chosen_();
}

std::optional<Row<Feldvorgaben>> PresetChooser::chosen() const {
  const int position = lstpopdat_->currentRow();
  // Position 2 is the third row; a negative position means that nothing is selected.
  return position < 0 ? std::nullopt : std::optional(rows_.at(position));
}
