/*
 * Two flags drive the whole control: `shown_` swaps the grid with the widget handed in, and
 * `editing_` unlocks the grid's cells. The buttons only flip these flags and act on the one cursor
 * that the grid shows, while printing reads its rows separately.
 */
#include "money/cashbook/windows/preset_editor.h"

#include "data/procedures/selection_lists.h"
#include "frame/controls/grid.h"
#include "frame/printing/print.h"

namespace money {

PresetEditor::PresetEditor(Session& session, QWidget* whileClosed)
    : session_(session), curforbuch_(session.newCursor<Popdat>()) {
  auto* grid = new Grid("Tsgrid1", curforbuch_,
                        {{.caption = "Text", .field = Popdat::buchtext, .chars = 18, .stretch = true, .editable = true},
                         {.caption = "KontoNr", .field = Popdat::buchktnr, .chars = 8, .editable = true},
                         {.caption = "GegKtnr", .field = Popdat::buchgktnr, .chars = 8, .editable = true},
                         {.caption = "BuCode", .field = Popdat::buchcode, .chars = 6, .editable = true},
                         {.caption = "StCode", .field = Popdat::steuercode, .chars = 6, .editable = true}});
  grid->setVisibleRows(6)->visibleWhen([this] { return shown_; });
  ui::editableWhen(grid, [this] { return editing_; });
  ui::visibleWhen(whileClosed, [this] { return !shown_; });

  // Closing leaves `editing_` and the cursor alone; only opening reloads the rows.
  auto* toggle = ui::button("Tscommandbutton2", "Vorgaben bearbeiten", [this] {
    shown_ = !shown_;
    if (shown_) showpopdat_for_buch();
  });
  // Stays enabled while editing even when the grid is closed, so that a change begun there can
  // still be saved.
  auto* edit = ui::button("Tscommandbutton3", "ändern der Daten", [this] { editOrSave(); })->enabledWhen([this] {
    return shown_ || editing_;
  });
  ui::track(this, [=, this] {
    toggle->setText(shown_ ? "bearbeiten beenden" : "Vorgaben bearbeiten");
    edit->setText(editing_ ? "speichern" : "ändern der Daten");
  });
  ui::fill(this, ui::column({ui::grow(whileClosed), ui::grow(grid),
                             ui::row({toggle, edit, ui::button("Tscommandbutton4", "drucken", [this] { print(); })})}));
}

void PresetEditor::showpopdat_for_buch() {
  curforbuch_.ftablerevert();
  curforbuch_.first();
  curforbuch_.requery();
}

// The first press only unlocks the grid; the second calls `newtableupdate` before locking it
// again.
void PresetEditor::editOrSave() {
  if (editing_) curforbuch_.newtableupdate();
  editing_ = !editing_;
}

// The call below needs its `::`, since a plain `print` would find this method instead of the free
// function.
void PresetEditor::print() const {
  const auto texts = ReportData{{"title", "Vorgaben des Kassabuchs"}, {"subtitle", ""}};
  ::print({"kabuchtext", ReportData(texts).set("rows", selectionRows(session_, Popdat::buchtext))},
          Destination::dialog());
}

}  // namespace money
