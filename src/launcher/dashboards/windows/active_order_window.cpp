/*
 * Edits the due date, time, status and note of one active order in a modal form. The constructor
 * loads at most one row into `slot_`, and the input fields are bound to that working copy.
 * `DataChanged()`, `Restore()` and `Save()` all act on the same copy, and `Save()` passes the
 * changed fields to `changeSlot`. `Init()` turns the window away if no row was found.
 */
#include "core/text.h"
#include "data/tables/frame/popdat.h"
#include "frame/controls/date_range.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/ui.h"
#include "frame/windows.h"
#include "launcher/dashboards/rules/active_orders.h"
#include "launcher/dashboards/windows/dashboard_windows.h"

namespace launcher {
namespace {

/// "9", "930" and "9:30" become "09:00" and "09:30".
Value checkedTime(const Value& typed) {
  // A blank entry is allowed and means no time. It has to leave here, because the check for
  // missing digits below would refuse it.
  if (isBlank(typed.toText())) return QString();
  QString digits = digitsOf(typed.toText());
  // One or two digits are a full hour: "9" becomes "900" and then "0900", "14" becomes "1400".
  // Three digits such as "930" just get the leading zero.
  if (digits.size() == 1 || digits.size() == 2) digits += "00";
  const QTime time = QTime::fromString(digits.rightJustified(4, '0'), "HHmm");
  // The test for no digits is needed because padding turns an empty string into "0000", so "abc"
  // would pass as midnight. An entry such as "2575" fails as an invalid time.
  if (digits.isEmpty() || !time.isValid()) throw Refusal("Bitte die Uhrzeit als Stunde und Minute eingeben: 14:30.");
  return time.toString("HH:mm");
}

/// One slot of the active orders. It edits a copy, which `changeSlot` stores.
class ActiveOrderWindow : public Form {
 public:
  explicit ActiveOrderWindow(const ActiveOrderArguments& shown)
      : Form({.name = "aktivclientnew", .caption = "Aktiver Auftrag", .modal = true}),
        slot_(workingList(session()
                              .rows<Aktiv>(Aktiv::lf_nr == shown.order.lf_nr && Aktiv::brille == shown.brille &&
                                           Aktiv::modul == int(shown.order.kind))
                              .limit(1)
                              .all())) {
    // The fields are built before `Init()` runs, so they read `slot_` even when the search found
    // no row.
    setContent(ui::column({ui::group("Auftrag", orderFields()), ui::group("Termin und Status", dueFields())}));
    setbuttons({{Cmd::SaveBack, "speichern", "Speichern und zurück"}, {Cmd::Back, "zurück", "Schließen und zurück"}});
  }

  bool DataChanged() override { return slot_.hasChanges(); }
  void Restore() override { slot_.ftablerevert(); }
  bool Save() override {
    // A slot must keep a valid due date. Answering false leaves the changes in the working copy
    // and stores nothing.
    if (!slot_[Aktiv::akbis1].isValid()) return warn("Bitte einen Termin eingeben."), false;
    std::vector<Assignment> changes;
    // Passes on just the fields that differ: if the user changed the status alone, `changes` holds
    // one assignment.
    for (const FieldInfo& field : slot_.table().fields()) {
      if (slot_.record().isChanged(field)) changes.push_back({field, slot_.value(field)});
    }
    changeSlot(session(), slot_.record(), changes);
    // Comes after `changeSlot`, so if storing throws, this line is not reached and the working
    // copy is still marked as changed.
    slot_.newtableupdate();
    return true;
  }

 private:
  bool Init() override {
    if (slot_.eof()) warn(ORDERNOFOUND_LOC);
    return !slot_.eof();
  }

  QWidget* orderFields() {
    const QString order =
        joinFilled({kindName(orderOf(slot_.record()).kind), slot_[Aktiv::brille] == 2 ? "2" : "",
                    QString("Nr. %1").arg(slot_[Aktiv::lf_nr]), "vom", formatDate(slot_[Aktiv::datum])});
    return ui::fields({{"Kunde", ui::label(slot_[Aktiv::akname], Label::Look::Strong)},
                       {"Telefon", ui::label(joinFilled({slot_[Aktiv::aktelnum], slot_[Aktiv::aktelnum2]}, ", "))},
                       {"Auftrag", ui::label(order)},
                       {"Bearbeiter", ui::label(slot_[Aktiv::anpasser])}});
  }

  QWidget* dueFields() {
    return ui::fields({{"Termin", ui::row({ui::withCalendar(ui::edit(slot_, Aktiv::akbis1)), "um",
                                           ui::edit(slot_, Aktiv::akum1)->validate(checkedTime)})},
                       {"Status", ui::combopop(slot_, Aktiv::akstatus1, Popdat::akstatus)->chars(36)},
                       {"Bemerkung", ui::memo(slot_, Aktiv::akmemo)->lines(4)}});
  }

  Cursor<Aktiv> slot_;
};

}  // namespace

REGISTER_WINDOW(ActiveOrderWindow, aktivclientnew, [] {
  return ActiveOrderArguments{{OrderKind::Spectacles, 100009}};
});

}  // namespace launcher
