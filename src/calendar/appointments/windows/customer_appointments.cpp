/*
 * Shows the appointments of one customer in two grids, a list and a tall form, of which one is
 * visible at a time. Both read the same cursor, so the current row stays where it is when the
 * height is switched. The constructor sorts and filters that cursor, and Init refuses a customer
 * who is not on file. Adding, opening and deleting happen in other windows or in the appointment
 * rules, outside the cursor, so each of them ends in reread before the view is right again.
 */
#include "calendar/appointments/rules/appointment_changes.h"
#include "calendar/appointments/rules/appointment_records.h"
#include "calendar/appointments/windows/owed_pushes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/shop_texts.h"
#include "data/database.h"
#include "data/tables/customers/stamm.h"
#include "frame/contracts/calendar.h"
#include "frame/controls/grid.h"
#include "frame/controls/menu.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "frame/theme.h"
#include "frame/ui.h"

namespace calendar {
namespace {

// The list column, the tall row and the printed list take their days and times from here, so the
// three show the same text.
QString beginEnd(const Record& row) {
  return makeBeginEnd(row.value(Termin::begindat).toDate(), row.value(Termin::begintim).toText(),
                      row.value(Termin::enddat).toDate(), row.value(Termin::endtim).toText());
}

/// One appointment in a tall row (`contkundentermine`): title, kind and employee, its days and times, group, place,
/// status and remark.
QString tallRow(const Record& record) {
  const Row<Termin> row(record);
  // These four lines stand even when their fields are empty. join keeps empty parts, so a kind
  // without an employee is still followed by the separator.
  QStringList lines{
      row[Termin::ttitel].trimmed(),
      QStringList({row[Termin::tart].trimmed(), row[Termin::temploy].trimmed()}).join("  ·  "), beginEnd(record),
      QStringList({row[Termin::tgruppe].trimmed(), row[Termin::tort].trimmed(), row[Termin::tstatus].trimmed()})
          .join("  ·  ")};
  // The remark adds a fifth line only when it has text, which fits the 5 lines per row set for the
  // tall grid.
  if (!row[Termin::tbem].trimmed().isEmpty()) lines << row[Termin::tbem].trimmed();
  return lines.join('\n');
}

/// All appointments of one customer, of every branch, in the order in which they were made.
class CustomerAppointments : public Form {
 public:
  explicit CustomerAppointments(const windows::CustomerOrder& shown)
      : Form({.name = "wcustterm", .caption = "Terminübersicht", .size = {1100, 420}, .modal = true}),
        customer_(shown.kd_nr),
        termin_(session().fileselect<Termin>()) {
    // Order and filter come before requery, so that first() lands on this customer's first
    // appointment.
    termin_.neworderset(Termin::by_kd_nr);
    termin_.setFilter(Termin::kd_nr == customer_);
    termin_.requery();
    termin_.first();
    setMainTable(termin_);
    // The first column has no value, just an icon. The days and times are computed from four
    // fields and take the spare width.
    list_ = new Grid("grdTermin", termin_,
                     {{.caption = "",
                       .value = [](const Record&) { return Value(); },
                       .chars = 2,
                       .icon = [](const Record&) { return icon("person-vcard"); }},
                      {.caption = "Art", .field = Termin::tart, .chars = 18},
                      {.caption = "MA", .field = Termin::tkurz, .chars = 4},
                      {.caption = "Termindaten", .value = beginEnd, .chars = 58, .stretch = true},
                      {.caption = "Gruppe", .field = Termin::tgruppe, .chars = 12},
                      {.caption = "Ort", .field = Termin::tort, .chars = 14},
                      {.caption = "Status", .field = Termin::tstatus, .chars = 12}});
    tall_ = new Grid("grdTerminHoch", termin_, {{.caption = "Termindaten", .value = tallRow, .stretch = true}});
    tall_->setLinesPerRow(5);
    // The list is shown first. switchHeight and the focus in gridadditem rely on one of the two
    // grids being hidden.
    tall_->hide();
    // Both grids get the same handlers, which act on the shared cursor's current row; the argument
    // of a right click is ignored.
    for (Grid* grid : {list_, tall_}) {
      grid->onActivated([this] { gridopenitem(); })->onRightClick([this](int) { offerMenu(); });
    }
    height_ = ui::button("cmdHeight", "height", [this] { switchHeight(); });
    setContent(ui::column({ui::grow(list_), ui::grow(tall_), ui::row({height_, ui::stretch()})}));
    setbuttons({{Cmd::Delete, "Termin löschen", "Termin löschen", [this] { gridremoveitem(); }},
                {Cmd::New, "neuer Termin ", "neuer Termin", [this] { gridadditem(); }},
                {Cmd::Print, "drucken", "Terminliste drucken", [this] { printList(); }, "printer"},
                {Cmd::Close, "schließen", "Schließen"},
                {Cmd::SaveBack, "speichern u. zurück", "speichern und zurück"}});
  }

 private:
  // A number of 0 or less is refused without a lookup.
  bool Init() override { return customer_ > 0 && session().find<Stamm>(Stamm::kd_nr == customer_); }

  // The terminics window needs both the terminplus setting and the table teiltermin; without
  // either of them termin opens. Adding and opening share this choice.
  auto editor() const {
    return oSettingSeek(&Settings::terminplus) && session().database().hasTable("teiltermin") ? windows::terminics
                                                                                              : windows::termin;
  }

  // One requery serves both grids. The hidden one is refreshed too, so that it is up to date when
  // switchHeight shows it.
  void reread() {
    termin_.requery();
    list_->refresh();
    tall_->refresh();
  }

  void gridadditem() {
    if (!settleChanges()) return;
    DoForm(editor(), {.kd_nr = customer_});
    reread();
    // The newest appointment of the customer becomes current.
    const auto newest =
        session().rows<Termin>(Termin::kd_nr == customer_).orderBy({Termin::termin_nr.descending()}).first();
    // This also runs when the editor was left without a new appointment, and the highest existing
    // number is then chosen. With no appointment at all, or one the cursor does not find, the
    // cursor goes to its last row.
    if (!newest || !termin_.locate(Termin::termin_nr == (*newest)[Termin::termin_nr])) termin_.last();
    (list_->isVisible() ? list_ : tall_)->setFocus();
  }

  void gridopenitem() {
    if (termin_.eof()) return;
    // The number is taken before the editor opens, because reread rebuilds the cursor and the row
    // must be found again by it.
    const QString number = termin_[Termin::termin_nr];
    DoForm(editor(), {.termin_nr = number});
    reread();
    termin_.locate(Termin::termin_nr == number);
  }

  /// Deleted as everywhere: the online calendar hears of it.
  void gridremoveitem() {
    if (termin_.eof() || !confirm(DELETEREC_LOC, DELETEWARN_LOC, Answer::No)) return;
    const QString number = termin_[Termin::termin_nr];
    // The push runs only when guarded reports success; the reread follows in either case.
    if (guarded([&] { deleteAppointment(session(), number); })) pushOwed(session());
    reread();
  }

  void offerMenu() {
    if (termin_.eof()) return;
    popup({{ADDNEWTERMIN_LOC, [this] { gridadditem(); }, true, false, "plus-circle"},
           {EDITTERMIN_LOC, [this] { gridopenitem(); }, true, false, "folder2-open"},
           {},
           {DELTERMIN_LOC, [this] { gridremoveitem(); }, true, false, "trash"}});
  }

  void switchHeight() {
    // The visibility before the switch decides: a visible list means that the tall grid comes
    // next. The button's text then names the form to which the next click leads.
    const bool tall = list_->isVisible();
    list_->setVisible(!tall);
    tall_->setVisible(tall);
    height_->setText(tall ? "small" : "height");
  }

  void printList() {
    if (!settleChanges()) return;
    const auto customer = session().find<Stamm>(Stamm::kd_nr == customer_);
    std::vector<ReportData> rows;
    // Each row carries the text of beginEnd as an extra entry, termindaten, beside its own fields.
    for (const Record& row : termin_.records()) rows.push_back(ReportData(row).set("termindaten", beginEnd(row)));
    ReportData data;
    // Without a customer record the stamm part is left out, and the rows are still handed to the
    // report.
    if (customer) data.set("stamm", ReportData(*customer));
    data.set("rows", rows);
    const int mode = paraclass("Wollen Sie die Liste auf dem Bild-\nschirm anzeigen oder ausdrucken?",
                               {"Drucken", "Anzeigen", "Abbrechen"});
    // Answers 1 and 2 go on as the destination, any other answer as cancelled; print is called
    // either way.
    print(
        [&] {
          return reportOf(ReportKey{"LIST", "KALE", "TERS"}, data);
        },
        mode == 1 || mode == 2 ? Destination::answered(mode) : Destination::cancelled());
  }

  qint64 customer_;
  Cursor<Termin> termin_;
  Grid* list_ = nullptr;
  Grid* tall_ = nullptr;
  Button* height_ = nullptr;
};

}  // namespace
}  // namespace calendar

REGISTER_WINDOW(calendar::CustomerAppointments, windows::custterm, [] { return windows::CustomerOrder{100001}; });
