/*
 * Keeps a customer's vision profiles: a small list that can be embedded in another window, and the
 * form in which one profile is edited. The list holds a cursor over the profiles and opens the
 * form by number, where 0 asks for a new one. The form works on its own record, so the list reads
 * its cursor again after the form closes and after a deletion. Printing and deleting act on the
 * list's current row, and the controls for them are enabled only while there is one.
 */
#include "customers/anamnesis/windows/vision_profiles.h"

#include "customers/anamnesis/windows/anamnesis_windows.h"
#include "customers/record/windows/stored_customer_window.h"
#include "frame/controls/grid.h"
#include "frame/printing/print.h"

namespace customers {
namespace {

/// What a customer needs to see well at work and at leisure, and what the shop advises.
class VisionProfileWindow : public StoredCustomerWindow {
 public:
  explicit VisionProfileWindow(const VisionProfileArguments& arguments)
      : StoredCustomerWindow({.name = "wSehprofil", .caption = "Sehprofil", .size = {640, 560}}, arguments.kd_nr) {
    const auto profile = session().fileselect<Crmrequest>();
    // Looks for the profile by its number. A new profile is asked for with 0, which finds nothing,
    // so a row is appended that already carries the customer, the order and today's date. A number
    // that no longer exists ends up here too.
    if (!profile.newseek(Crmrequest::by_requestnr, arguments.requestnr)) {
      profile.append(Row<Crmrequest>{Crmrequest::kd_nr.to(arguments.kd_nr), Crmrequest::lf_nr.to(arguments.lf_nr),
                                     Crmrequest::datum.to(today())});
    }
    // The fields for hours and distances share this form: eight characters wide, with 0 shown as
    // blank, so that a value not entered does not look like a measured zero.
    const auto number = [&](const FieldInfo& field) { return ui::edit(profile, field)->chars(8)->blankZero(); };
    setContent(ui::column(
        {ui::row({customerHeading(), ui::stretch(), "Datum", ui::edit(profile, Crmrequest::datum)}),
         ui::group("Sehaufgaben",
                   ui::table({{{}, "Stunden am Tag", "Abstand in cm"},
                              {"Bildschirm", number(Crmrequest::stdbild), number(Crmrequest::abstbild)},
                              {"Lesen und Naharbeit", number(Crmrequest::stdlesen), number(Crmrequest::abstlesen)},
                              {"Autofahren", number(Crmrequest::stdauto)},
                              {"Im Freien", number(Crmrequest::stdfrei)}})),
         ui::grow(ui::group("", ui::fields({{"Beruf", ui::memo(profile, Crmrequest::beruf)},
                                            {"Sport und Freizeit", ui::memo(profile, Crmrequest::freizeit)},
                                            {"Empfehlung", ui::memo(profile, Crmrequest::empfehlung)}})))}));
    // Neither button has an action of its own here; the commands are handled by the base class.
    setbuttons({{Cmd::SaveBack, "Speichern", "Speichern und zurück"},
                {Cmd::Back, "Abbrechen", "Änderungen verwerfen und zurück"}});
  }
};

}  // namespace

REGISTER_WINDOW(VisionProfileWindow, sehprofil, [] { return VisionProfileArguments{100001}; });

VisionProfiles::VisionProfiles(Session& session, qint64 kd_nr, qint64 lf_nr)
    : session_(session),
      kd_nr_(kd_nr),
      lf_nr_(lf_nr),
      profiles_(session.newCursor<Crmrequest>(Crmrequest::kd_nr == kd_nr)) {
  // The highest number comes first, and open() relies on this to show a profile that has just been
  // made.
  profiles_.sortBy({Crmrequest::requestnr.descending()});
  profiles_.first();
  // Reads the number when it is called and not when the list is built, so it always opens the row
  // that is current then.
  const auto view = [this] { open(profiles_[Crmrequest::requestnr]); };
  const auto add = [this] { open(0); };
  auto* list = new Grid("lstSehprofile", profiles_,
                        {{.caption = "Datum", .field = Crmrequest::datum},
                         {.caption = "Profil", .field = Crmrequest::requestnr, .stretch = true},
                         {.caption = "Kunde", .field = Crmrequest::kd_nr}});
  // view and add are locals of the constructor, and the menu opens long after it has returned.
  // They are therefore captured by copy; a reference would dangle.
  list->setVisibleRows(4)->setEmptyText("no data")->onActivated(view)->onRightClick([=, this](int) {
    // Determined at each right click. Without a profile, the only entry left enabled is the one
    // for a new profile.
    const bool any = !profiles_.eof();
    popup({{"Sehprofil ansehen", view, any},
           {"Sehprofil löschen", [this] { remove(); }, any},
           {"Sehprofil drucken", [this] { print(); }, any},
           {"neues Sehprofil", add}});
  });
  // The condition is a function and not a value, so the button can follow the list as profiles are
  // added and deleted.
  auto* printer = ui::button("cmdPrintProfil", "Sehprofil drucken", [this] { print(); })->enabledWhen([this] {
    return !profiles_.eof();
  });
  ui::fill(this, ui::group("Sehprofile",
                           ui::column({list, ui::row({ui::button("cmdProfil", "Sehprofil neu", add), printer})})));
}

// Serves both existing profiles and new ones. The arguments always carry the customer and the
// order, but the form uses them only when it has to append a row.
void VisionProfiles::open(qint64 requestnr) {
  DoForm(sehprofil, {kd_nr_, lf_nr_, requestnr});
  // Needed even if the form was cancelled, because its result is not looked at here.
  profiles_.requery();
  // After a new profile the cursor goes to the top, where the highest number stands. After viewing
  // an existing one it is not moved there.
  if (requestnr == 0) profiles_.first();
}

// Needs a current row; its only caller is the menu entry that is disabled when the list is empty.
// Reading the cursor again afterwards takes the deleted row out of the list.
void VisionProfiles::remove() {
  session_.remove(profiles_.record());
  profiles_.requery();
}

void VisionProfiles::print() {
  // The customer is read at the time of printing, so the report shows the data as stored now. The
  // profile is the current row, which both callers make sure exists.
  const auto data = ReportData{{"title", "Sehprofil"}}
                        .set("stamm", session_.find<Stamm>(Stamm::kd_nr == kd_nr_))
                        .set("profil", profiles_.record());
  ::print({"reports\\arbblatt\\sehprofil", data}, Destination::asked("die Statistik"));
}

}  // namespace customers
