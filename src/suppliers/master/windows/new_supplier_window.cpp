/*
 * Collects the data of a new supplier in a draft row and passes that row to addSupplier() when the
 * user saves.
 */
#include "frame/contracts/suppliers.h"
#include "frame/form.h"
#include "suppliers/master/rules/supplier_records.h"
#include "suppliers/master/windows/supplier_fields.h"

namespace suppliers {
namespace {

/// Asks for a new supplier. Only the short name is needed, and only here can it be entered.
class NewSupplierWindow : public Dialog<QString> {
 public:
  NewSupplierWindow() : Dialog({.name = "wFirmenNeu", .caption = "Neuer Lieferant"}) {
    std::vector<ui::Captioned> lines = addressLines(draft_);
    // addressLines() leaves the short name out, since the supplier window only displays it.
    lines.insert(lines.begin(), {"Kurzname", ui::row({ui::edit(draft_, Firmen::kurzname),
                                                      ui::label("später nicht mehr änderbar", Label::Look::Note)})});
    setContent(
        ui::column({ui::group("Anschrift", ui::fields(lines)), ui::group("Warengruppen", goodsGroupBoxes(draft_))}));
    setbuttons({{Cmd::SaveBack, "speichern", "Lieferanten anlegen"}, {Cmd::Back, "abbrechen"}});
  }

 private:
  // The result is the name in the row that addSupplier() returns. If that call throws, finish() is
  // not reached and the dialog stays open for another try.
  void tssaveback() override { finish(addSupplier(session(), draft_.row())[Firmen::kurzname]); }

  // Starts with one empty row, so the boxes have something to edit.
  Cursor<Firmen> draft_ = workingList(Rows<Firmen>(1));
};

}  // namespace

REGISTER_WINDOW(NewSupplierWindow, windows::firmenneu);

}  // namespace suppliers
