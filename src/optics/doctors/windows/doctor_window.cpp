/*
 * Builds the window in which doctors are entered, searched, sorted and deleted. The grid, the
 * inputs and the buttons share the cursor doctor_, so moving it changes what they show and edit.
 * For this reason the buttons, the search and the name list call Save before they go to another
 * record, and the grid saves when a row is left. Sorting renumbers the records in memory first and
 * stores them when it ends.
 */
#include "core/text.h"
#include "data/tables/frame/popdat.h"
#include "frame/contracts/optics.h"
#include "frame/controls/grid.h"
#include "frame/controls/pick_jump.h"
#include "frame/controls/post_code.h"
#include "frame/dialogs/pick_list.h"
#include "frame/form.h"
#include "frame/presets/sortable_view.h"
#include "optics/doctors/rules/doctors.h"

namespace optics {
namespace {

/// Maintains the shop's doctors and their order. Going to another doctor stores the one that is left.
class DoctorWindow : public Form {
 public:
  DoctorWindow()
      : Form({.name = "WDOCTOR", .caption = "Ärzte", .size = {1040, 660}, .right = "aerzte"}),
        doctor_(session().fileselect<Doctor>()) {
    // The order by sortnum is a condition for more than the display: appendDoctor takes the next
    // number from the last record, and moveDoctor counts positions in this order.
    doctor_.neworderset(Doctor::by_sortnum);
    setMainTable(doctor_);
    setContent(ui::column({ui::grow(list()), ui::row({ui::grow(address()), ui::grow(practice())})}));
    const auto hasDoctor = [this] { return !doctor_.eof(); };
    setbuttons({{Cmd::Delete, "löschen", {}, [this] { tsdelete(); }, {}, hasDoctor},
                {Cmd::Prior, {}, "voriger", [this] { Save(), Prior(); }},
                {Cmd::Next, {}, "nächster", [this] { Save(), Next(); }},
                {Cmd::New, "neu", "neu", [this] { Save(), AddNew(); }},
                {Cmd::SaveBack, "speichern und zurück", "übernehmen"},
                {Cmd::Save, "speichern", "speichern"},
                {Cmd::Close, "schließen", "schließen"}});
  }

 private:
  bool Init() override {
    deleteNamelessDoctors(session());
    // The nameless records were removed through the session and not through this cursor, so it is
    // read again before it goes to the first one.
    doctor_.requery();
    doctor_.first();
    return true;
  }

  void FirstActivate() override { offerFirstRecord(); }

  void AddNew() override {
    // The new record is only pending; one of the saving actions stores it.
    appendDoctor(doctor_);
    speciality_->setFocus();
  }

  void tsdelete() {
    // Taken before the deletion, while the cursor still stands on the doctor.
    const QString name = joinFilled({doctor_[Doctor::dc_name], doctor_[Doctor::dc_vorname]});
    if (!confirm("Den Arzt " + name + " löschen ?", YOL_LOC, Answer::No)) return;
    // The deletion is pending until the Save that follows.
    doctor_.newtabledelete();
    Save();
  }

  // Runs with each change of the search text. listName starts with the surname, so the text is
  // matched against that first.
  void suchbegriff(const QString& text) {
    Save();
    const Rows<Doctor> doctors = doctor_.rows();
    // The first match in list order wins, not the first by alphabet: for "ha", a Hauser at place 2
    // comes before a Haas at place 5. Without a match the cursor stays.
    const auto found =
        std::ranges::find_if(doctors, [&](const Record& row) { return beginsWith(listName(row), text); });
    if (found != doctors.end()) doctor_.go(found->recno());
  }

  void seek() {
    Save();
    // A second cursor carries the order by name, so that doctor_ keeps its own order and its
    // record while the user looks through the list. A cancelled choice therefore changes nothing,
    // and a made one is carried over by record number.
    const Cursor<Doctor> byName = session().newCursor<Doctor>();
    byName.neworderset(Doctor::by_dc_name);
    byName.first();
    if (!popupedit(byName, {{.caption = "Name", .field = Doctor::dc_name, .value = listName, .chars = 40}})) return;
    doctor_.go(byName.recno());
    contractNumber_->setFocus();
  }

  // Must list the doctors in the order of doctor_.rows(), because moveDoctor uses the positions in
  // this list as indexes into those rows.
  QStringList names() const {
    QStringList names;
    for (const Record& doctor : doctor_.records()) names << listName(doctor);
    return names;
  }

  // The target position counts after the removal: moving from 0 to 2 turns A, B, C, D into B, C,
  // A, D. The doctor is copied first, since erasing would destroy the element. The new numbers
  // stay pending until the sorting ends.
  void moveDoctor(int from, int to) {
    Rows<Doctor> order = doctor_.rows();
    const Row<Doctor> moved = order.at(from);
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, moved);
    savesort(doctor_, order);
  }

  QWidget* list() {
    const auto place = [](const Record& row) {
      return joinFilled({row[Doctor::dc_plz], row[Doctor::dc_ort], row[Doctor::dc_strasse]});
    };
    auto* grid = new Grid("lstSource", doctor_,
                          {{.caption = "Fach", .field = Doctor::dc_fach, .chars = 26},
                           {.caption = "Name", .value = listName, .chars = 28, .stretch = true},
                           {.caption = "Anschrift", .value = place, .chars = 32, .stretch = true},
                           {.caption = "Telefon", .field = Doctor::telefon, .chars = 16},
                           {.caption = "VP-Nr.", .field = Doctor::vpnrarzt, .blankZero = true}});
    // WriteBuffer comes first to bring the text still being typed into the record; if it fails,
    // Save is not tried.
    grid->setVisibleRows(5)->onLeavingRow([this] { return WriteBuffer() && guarded([this] { Save(); }); });
    TextBox* search = ui::textInput("txtsearch")->chars(28)->hint("Name suchen");
    search->onType([this, search] { suchbegriff(search->text()); })
        ->withPicker("Arzt aus der Namensliste wählen", [this] { seek(); });
    return new SortableView(grid,
                            {.entries = [this] { return names(); },
                             .move = [this](int from, int to) { moveDoctor(from, to); },
                             .ended = [this] { Save(); }},
                            ui::row({ui::stretch(), search}));
  }

  TextBox* edit(const FieldInfo& field) const { return ui::edit(doctor_, field); }
  ComboBox* choice(const FieldInfo& field, const FieldOf<QString>& list, const QString& next) const {
    return ui::jumpingTo(next, ui::combopop(doctor_, field, list));
  }

  QWidget* address() {
    contractNumber_ = edit(Doctor::vpnrarzt)->blankZero()->tip("Vertragspartnernummer des Arztes")->onChange([this] {
      // An unknown or invalid number gives no entry, and then the typed name and address stay and
      // the focus is not moved.
      const std::vector<Assignment> entry = registerEntry(session(), doctor_[Doctor::vpnrarzt]);
      if (entry.empty()) return;
      // Overwrites first name, surname, street, postcode and town. The title changes only if the
      // register has a degree.
      doctor_.assign(entry);
      // After the key that has committed the number has moved the focus.
      QMetaObject::invokeMethod(
          this, [this] { country_->setFocus(); }, Qt::QueuedConnection);
    });
    auto* town = (new PostCodeAndTown(doctor_, Doctor::dc_plz, Doctor::dc_ort))->pickingBoth();
    town->postCode()->tip("Postleitzahl");
    town->town()->tip("Ort");
    return ui::group(
        "Arzt",
        ui::fields({{"Fach", choice(Doctor::dc_fach, Popdat::doctfach, "txttelefon")->wide()->keep(speciality_)},
                    {"Vertragspartner-Nr.", contractNumber_},
                    {"Anrede / Titel", ui::row({choice(Doctor::dc_anrede, Popdat::anrede, "combodc_titel"),
                                                choice(Doctor::dc_titel, Popdat::titel, "txtdc_vorname")->wide()})},
                    {"Vorname", edit(Doctor::dc_vorname)->wide()},
                    {"Name", edit(Doctor::dc_name)->wide()},
                    {"Straße", edit(Doctor::dc_strasse)->wide()},
                    {"Plz / Ort", town},
                    {"Land", choice(Doctor::dc_land, Popdat::land, "txthonorar")->keep(country_)}}));
  }

  // The branch numbers entered here are what branchDoctors compares with the shop number; an empty
  // field offers the doctor in every branch.
  QWidget* practice() {
    const auto phone = [this](const FieldInfo& number, const FieldInfo& kind) {
      return ui::row({edit(number)->chars(20), edit(kind)->chars(12)->wide()->hint("Art der Nummer")});
    };
    return ui::group(
        "Ordination",
        ui::fields(
            {{"Telefon", phone(Doctor::telefon, Doctor::dc_telwas)},
             {"Telefon 2", phone(Doctor::telefon1, Doctor::dc_tel1was)},
             {"Honorar", edit(Doctor::honorar)->chars(9)->blankZero()->tip("Honorar")},
             {"Filialen", edit(Doctor::dc_filiale)->chars(20)->hint("alle")->tip("Filialnummern, durch ; getrennt")},
             {"Zeiten", ui::memo(doctor_, Doctor::dc_ordi)->lines(3)},
             {"Notiz", ui::memo(doctor_, Doctor::dc_notiz)->lines(3)}}));
  }

  Cursor<Doctor> doctor_;
  // The three inputs below are set while address() builds the content, so they exist before
  // AddNew, seek or the register callback gives them the focus.
  ComboBox* speciality_ = nullptr;
  ComboBox* country_ = nullptr;
  TextBox* contractNumber_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(DoctorWindow, windows::doctor);

}  // namespace optics
