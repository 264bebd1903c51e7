
/*
 * Takes what a consultation system or combined unit has delivered and brings it into the spectacle
 * order or the refraction protocol. The requested system's name selects a mode, and `Init` does
 * that mode's work: an i.Com order goes over an info board and the value preview into the order,
 * CNXT is handed on to the device hub, and an ESSIBox file becomes a protocol entry. These three
 * finish inside `Init` and show no window. A consultation file instead fills the panel, whose
 * buttons call `store` with the values then on display. The values travel as a `Measurement` in
 * the order and protocol paths handled here.
 */
#include "core/clock.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/optics/prtrefrak.h"
#include "devices/consultation/rules/b2boptic_order.h"
#include "devices/consultation/rules/icom_link.h"
#include "devices/consultation/rules/icom_values.h"
#include "devices/consultation/windows/visuconsult_panel.h"
#include "devices/essibox/rules/essibox_result.h"
#include "devices/hub/rules/topometry.h"
#include "devices/hub/rules/transfers.h"
#include "devices/hub/windows/value_preview.h"
#include "frame/contracts/devices.h"
#include "frame/dialogs/pick_list.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace devices {
namespace {

enum class Mode { Icom = 1, Consultation = 2, Cnxt = 3, Essibox = 4, None = 0 };

// Blanks and case do not matter, so " icom " is ICOM. The module number counts for ICOM alone,
// where 2 means the consultation file; an unknown system gives `None`, which `Init` reports to the
// user.
Mode modeOf(const windows::DeviceImport& request) {
  const QString system = request.system.trimmed().toUpper();
  if (system == "ICOM") return request.module == 2 ? Mode::Consultation : Mode::Icom;
  if (system == "ICOMMOBILE" || system == "VISUCONSULT") return Mode::Consultation;
  if (system == "CNXT") return Mode::Cnxt;
  if (system == "ESSIBOX") return Mode::Essibox;
  return Mode::None;
}

/// The consultation's folder: that of the measuring system when it is the one, else that of the combined unit.
QString consultationFolder(const QString& system) {
  // If `MesSystem` is VISUCONSULT and the request names it too, the folder is `MesPath`; a request
  // for ICOMMOBILE in the same shop goes to `KombiPath`.
  const bool measuring = sameText(oSettings.MesSystem.trimmed(), system.trimmed());
  return measuring ? oSettings.MesPath : oSettings.KombiPath;
}

/// The newest b2bOptic document in the folder's "log" folder; empty when there is none.
QString newestOrderFile(const QString& storedFolder) {
  const std::optional<Folder> log = chosenFolder(resolveFolder(pathWithin(resolveFolder(storedFolder), "log")));
  if (!log) return {};
  // The newest first.
  std::vector<std::pair<QDateTime, QString>> files;
  // A file whose time cannot be read gets an invalid date, which compares as earlier than any
  // valid one and so ends up last.
  for (const QString& name : log->files({"*.xml"}))
    files.emplace_back(log->changedAt(name).value_or(QDateTime()), name);
  // Compares the times alone; the stable sort leaves files of equal time in the order the folder
  // listed them.
  std::ranges::stable_sort(files, std::greater{}, [](const auto& file) { return file.first; });
  // Files are read from the newest on, and the search ends at the first b2bOptic document. Other
  // XML files in the folder are passed over, however new they are.
  for (const auto& [changed, name] : files)
    if (isB2bopticDocument(QString::fromUtf8(log->read(name)))) return log->pathOf(name);
  return {};
}

// Fills the first refraction and the PD per eye. The second refraction, acuity, cornea and note
// are not set from the order and are left for entry in the panel.
ConsultValues consultValues(const B2bopticOrder& order) {
  ConsultValues values;
  for (const Side side : bothSides) {
    const LensReading& lens = order.lens(side);
    values.first[int(side)] = {lens.sph, lens.cyl, lens.ax, lens.add};
    values.perEye[int(side)] = lens.pd;
  }
  return values;
}

/// Shows what the consultation link, a consultation file or a combined unit has delivered for the order of the
/// caller's session, and takes it into the order or the refraction protocol. Only a consultation file shows a face;
/// the others go straight through the value preview.
class IcomImport : public Form {
 public:
  // The panel is built for each mode but is seen just when `Init` returns true. Its callback holds
  // `this`, so the panel must not call it after the form is gone.
  explicit IcomImport(const windows::DeviceImport& request)
      : Form({.name = "icomdaten", .caption = "Daten der Beratung", .modal = true, .joins = request.session}),
        request_(request),
        mode_(modeOf(request)),
        panel_(new VisuconsultPanel([this](VisuconsultPanel::Store what) { store(what); })) {
    setContent(ui::column({panel_}));
    setbuttons({{Cmd::Close, "schließen", "Fenster schließen"}});
  }

 private:
  // The return value says whether the window appears. `shows` is set after `showConsultation` has
  // returned, so a refusal on the way leaves it false and no half-filled window opens.
  bool Init() override {
    if (!request_.session) return false;
    bool shows = false;
    guarded([&] {
      switch (mode_) {
        case Mode::Icom: return takeIcomOrder();
        case Mode::Consultation: shows = showConsultation(); return;
        case Mode::Cnxt: return takeCombinedUnit();
        case Mode::Essibox: return takeEssibox();
        case Mode::None: return inform(request_.system + " liefert keine Beratungsdaten.");
      }
    });
    return shows;
  }

  // Called before the link is asked and before values are built, so a wrong target ends the work
  // early. The consultation window can open without a spectacle order, which is why its order
  // button checks again.
  void needSpectacleOrder() const {
    if (request_.target.kind != OrderKind::Spectacles)
      refuse("Die Werte werden nur in einen angezeigten Brillenauftrag übernommen.");
  }

  Measurement newValues(const QString& device) {
    Measurement values;
    // Comes first, so that resetting cannot undo the device name and the default entries set
    // below.
    values.resetdata(now(), oSettings.MessWinkel);
    values.messgeraet = values.einheit = device;
    values.cfer_naeh = values.fer_naeh = defaultEntry(session(), Popdat::br_art);
    return values;
  }

  void takeIcomOrder() {
    needSpectacleOrder();
    suppliers::IcomFunctions icom;
    // Fetching and parsing can both refuse, and both are done before a dialog opens or the order
    // is touched.
    const B2bopticOrder order = iComSaveData(icomreaddata(icom, icomLogin(), request_.target.lf_nr));
    Measurement values = newValues("ICOM");
    impfromicom(order, values);
    DoForm(windows::infoboard, {"ICOM", takenOverLines(values)});
    takeIntoOrder(values);
  }

  /// Through the value preview into the order, with the PDs and fitting heights that were measured.
  void takeIntoOrder(Measurement& values) {
    // Has to precede the preview, so that it receives the second pair already filled.
    values.copyFirstPairToSecond();
    const PreviewCode code = dptpreview(values, OrderKind::Spectacles, session());
    // Cancelling leaves the order as it was, including its PDs and fitting heights.
    if (code.isCancelled()) return;
    const Cursor<Auftrag> order = session().fileselect<Auftrag>();
    impinauftrag(values, code, Eyes::Both, order);
    // Follows the transfer of the chosen values and adds the centration. The separator is needed
    // because fitting heights are texts in the order: 22.5 is written as "22,50" where the comma
    // is in use.
    takeCentration(values, decimalSeparator(), order);
  }

  bool showConsultation() {
    const QString folder = consultationFolder(request_.system);
    const QString file = newestOrderFile(folder);
    if (file.isEmpty()) {
      inform("Im Ordner " + pathWithin(folder, "log") + " liegt kein Auftrag der Beratung vor.");
      return false;
    }
    // The search merely established that this is a b2bOptic document. Reading it as an order can
    // still refuse, for instance when it holds no lens.
    const B2bopticOrder order = iComSaveData(QString::fromUtf8(readChosenFile(file)));
    panel_->setValues(consultValues(order));
    setWindowTitle("Daten der Beratung: " + lastNameOf(file));
    return true;
  }

  void store(VisuconsultPanel::Store what) {
    using enum VisuconsultPanel::Store;
    // Read once at the click, so the values include what the user has changed since the file was
    // loaded.
    const ConsultValues shown = panel_->values();
    switch (what) {
      case FirstRefraction: return storeEntry(shown.first, shown, "Refraktion gespeichert.");
      case SecondRefraction: return storeEntry(shown.second, shown, "Refraktion gespeichert.");
      case Order: return storeInOrder(shown);
      case Keratometer: return storeKeratometry(shown);
    }
  }

  // Joins one of the two refractions with the acuity, PD and note of the panel, which both
  // refractions share.
  Measurement consultationValues(const std::array<ConsultRefraction, 2>& refraction, const ConsultValues& shown) {
    Measurement values = newValues(request_.system.trimmed().toUpper());
    values.refmit = "Beratung";
    for (const Side side : bothSides) {
      const ConsultRefraction& eye = refraction[int(side)];
      // `eyeMembers` gives pointers to the members of one eye, so the same lines fill the right
      // and the left side.
      const EyeMembers& to = eyeMembers(Pair::First, side);
      values.*to.sphere = eye.sph;
      values.*to.cylinder = eye.cyl;
      values.*to.axis = eye.ax;
      values.*to.addition = eye.add;
      values.*to.acuity = shown.acuity[int(side)];
      // The PD is stored twice, in the first pair's member for this eye and in the side's own
      // `r_pd` or `l_pd`.
      values.*to.pd = shown.perEye[int(side)];
      (side == Side::Right ? values.r_pd : values.l_pd) = shown.perEye[int(side)];
    }
    values.refbem = shown.note;
    return values;
  }

  void storeEntry(const std::array<ConsultRefraction, 2>& refraction, const ConsultValues& shown, const QString& told) {
    storeDeviceEntry(session(), consultationValues(refraction, shown));
    informBriefly(told, 3000);
  }

  // The order gets the first refraction; the second goes to the protocol through its own button.
  void storeInOrder(const ConsultValues& shown) {
    needSpectacleOrder();
    Measurement values = consultationValues(shown.first, shown);
    takeIntoOrder(values);
  }

  void storeKeratometry(const ConsultValues& shown) {
    Measurement values = newValues(request_.system.trimmed().toUpper());
    values.refmit = "Keratometer";
    for (const Side side : bothSides) {
      // The steep radius and its axis go to the `_v` and `_vax` members, the flat one to `_h` and
      // `_ax`. For the right eye, 7.65 at 90 becomes `re_v` 7.65 and `re_vax` 90.
      const ConsultCornea& cornea = shown.cornea[int(side)];
      const bool right = side == Side::Right;
      (right ? values.re_v : values.li_v) = cornea.steep;
      (right ? values.re_vax : values.li_vax) = cornea.steepAxis;
      (right ? values.re_h : values.li_h) = cornea.flat;
      (right ? values.re_ax : values.li_ax) = cornea.flatAxis;
    }
    // Spans the protocol entry and the cornea row. If reading back or inserting throws, `commit`
    // is not reached and the entry does not remain without its cornea values.
    Transaction transaction{session()};
    const QString refday_nr = storeDeviceEntry(session(), values);
    // Read back because the cornea row needs the customer and protocol numbers that the stored
    // entry carries.
    const auto entry = session().find<Prtrefday>(Prtrefday::refday_nr == refday_nr).value();
    session().insert(impinprttopo(values, {entry[Prtrefday::kd_nr], entry[Prtrefday::lf_nr], refday_nr}));
    transaction.commit();
    informBriefly("Keratometerwerte gespeichert.", 3000);
  }

  /// CNXT delivers through the device hub as the combined unit that `KombiSystem` names.
  void takeCombinedUnit() {
    // Hands over the same order and session, so the hub works on the records the caller is
    // showing.
    DoForm(windows::interfacestart, {.system = "KOMBISYSTEM", .target = request_.target, .session = &session()});
  }

  // File and kind are both chosen before anything is stored, so cancelling either dialog leaves
  // the protocol unchanged.
  void takeEssibox() {
    const QString file = chooseFile("Ergebnis der ESSIBox wählen", "ESSIBox-Ergebnisse (*.xml)",
                                    resolveFolder(oSettings.KombiUr2.trimmed()));
    if (file.isEmpty()) return;
    const QStringList kinds = selectionList(session(), Popdat::refart);
    // One row per kind in the same order, which is what makes the chosen row number valid as an
    // index into `kinds`.
    std::vector<QStringList> rows;
    for (const QString& kind : kinds) rows.push_back({kind});
    const auto chosen = popupedit({"Art der Refraktion"}, rows, {.title = "Art der Refraktion wählen"});
    if (!chosen) return;
    const QString refday_nr = importessibox(session(), kinds[*chosen], QString::fromUtf8(readChosenFile(file)));
    const auto entry = session().find<Prtrefday>(Prtrefday::refday_nr == refday_nr);
    // Moves the caller's cursor to the protocol of the new entry. If the entry is not found, the
    // cursor stays where it was.
    if (entry) session().fileselect<Prtrefrak>().newseek(Prtrefrak::by_refrak_nr, (*entry)[Prtrefday::refrak_nr]);
  }

  // Kept by value, since the panel's buttons still need the system and target after the
  // constructor has returned.
  windows::DeviceImport request_;
  Mode mode_;
  VisuconsultPanel* panel_;
};

}  // namespace

// Ties the form to `windows::icomdaten`, the name under which `DoForm` opens it.
REGISTER_WINDOW(IcomImport, windows::icomdaten);

}  // namespace devices
