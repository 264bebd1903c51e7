/*
 * Lists a customer's lens care records and edits the current one in the fields below the list. The
 * constructor binds grid and fields to one cursor, and Init then decides whether the window may
 * open, depending on whether the customer exists. New records get their customer, order and date
 * in AddNew, and leaving by the back button restores before releasing.
 */
#include "core/clock.h"
#include "data/tables/contactlenses/clreinigung.h"
#include "data/tables/customers/stamm.h"
#include "frame/contracts/contactlenses.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace contactlenses {
namespace {

using C = Clreinigung;

/// The customer's records of how to care for and clean his lenses, newest first.
class CareRecordsWindow : public Form {
 public:
  // The cursor is limited by customer, not by order, so records from all of the customer's orders
  // appear; the order number in the arguments serves only for new records.
  explicit CareRecordsWindow(const windows::ContactLensOrderArguments& arguments)
      : Form({.name = "wPrtPflege", .caption = "Pflege und Reinigung von CL"}),
        arguments_(arguments),
        records_(session().newCursor<Clreinigung>(C::kd_nr == arguments.kd_nr)) {
    // Records of the same day are ordered by record number, so the one with the higher number
    // stands on top.
    records_.sortBy({C::datum.descending(), C::recid.descending()});
    setMainTable(records_);
    auto* list = new Grid("grdPflege", records_,
                          {{.caption = "Datum", .field = C::datum},
                           {.caption = "Auftrag", .field = C::lf_nr, .blankZero = true},
                           {.caption = "Beratung", .field = C::text, .chars = 40, .stretch = true},
                           {.caption = "Beraten von", .field = C::zugriffnam, .chars = 16}});
    list->setEmptyText("Noch keine Beratung zur Pflege");
    auto* entry = ui::fields({{"Datum", ui::edit(records_, C::datum)},
                              {"Beraten von", ui::edit(records_, C::zugriffnam)->chars(30)},
                              {"Beratung", ui::memo(records_, C::text)->named("edtPflegeText")->lines(6)}});
    // Without a current record there is nothing to write into, so the fields stay locked until a
    // record exists; the delete button follows the same condition.
    ui::editableWhen(entry, [this] { return !records_.eof(); });
    setContent(ui::column({ui::grow(list), entry}));
    setbuttons({{Cmd::SaveBack, "speichern", "speichern und zurück"},
                {Cmd::Back, "zurück", "ohne speichern zurück"},
                {Cmd::New, "neu", "neue Beratung zur Pflege"},
                {Cmd::Delete,
                 "löschen",
                 "diese Beratung löschen",
                 [this] { remove(); },
                 {},
                 [this] { return !records_.eof(); }}});
  }

 private:
  // An unknown customer number brings the warning and false. The comma operator runs warn first
  // and then yields the false that is returned.
  bool Init() override {
    const auto customer = session().find<Stamm>(Stamm::kd_nr == arguments_.kd_nr);
    if (!customer) return warn("Bitte zuerst einen Kunden auswählen!"), false;
    contsteuerbutton().setHeadline("Pflege und Reinigung: " + (*customer)[Stamm::name] + " " +
                                   (*customer)[Stamm::vorname]);
    return true;
  }

  // The base class creates the record first; only then can the assignments reach it. The customer
  // number has to match the cursor's condition for the record to belong to this list.
  void AddNew() override {
    Form::AddNew();
    records_.assign({C::kd_nr.to(arguments_.kd_nr), C::lf_nr.to(arguments_.lf_nr), C::datum.to(today())});
  }

  // No is the preset answer, and anything short of consent returns before the record is touched.
  // The deletion is then written at once by the update, without waiting for the save button.
  void remove() {
    if (!confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
    records_.newtabledelete();
    records_.newtableupdate();
  }

  // Restore comes first so that unsaved edits are dropped before the window is released.
  void tsback() override {
    Restore();
    Release();
  }

  windows::ContactLensOrderArguments arguments_;
  Cursor<Clreinigung> records_;
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::CareRecordsWindow, windows::prtpflege,
                [] { return windows::ContactLensOrderArguments{.kd_nr = 100001, .lf_nr = 1000001}; });
