/*
 * Builds the window that moves one customer's data between the shop and either a centring system
 * or a topographer. Both directions go through run(), which picks the preparing or the executing
 * step; each keeps its own progress in state_, while one text box serves both. For the
 * topographer, preparing fills the box and, on import, values_; the second step uses these and
 * marks the direction done. The centring system's data goes through two other windows, and here
 * its measured file is only shown. Init has to succeed first, because later steps dereference
 * customer_.
 */
#include <QFontDatabase>

#include "core/clock.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/database.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/order_key.h"
#include "data/tables/orders/sonparam.h"
#include "devices/hub/rules/file_faults.h"
#include "devices/hub/windows/device_files.h"
#include "devices/keratographs/rules/topographer_results.h"
#include "devices/keratographs/windows/medmont_exchange.h"
#include "devices/keratographs/windows/topographer_import.h"
#include "devices/lintavo/rules/lintavo_exchange.h"
#include "devices/measuring/rules/oma_file.h"
#include "frame/contracts/devices.h"
#include "frame/controls/text_box.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/ui.h"

namespace devices {
namespace {

/// Exchanges the customer with the shop's Visioffice centring system or its Medmont topographer in two steps each
/// way: a preparation that shows what goes out or came in, and the step that hands it over or stores it.
class LintavoWindow : public Form {
 public:
  explicit LintavoWindow(const windows::CustomerOrder& shown)
      : Form({.name = "lintavo_vc", .caption = "Lintavo Geräteanbindung", .size = {760, 620}, .modal = true}),
        shown_(shown) {
    // The choices come from this workstation's two device settings and may be empty, in which case
    // Init returns false.
    devices_ =
        ui::comboInput("congeraetebez", textChoices(lintavoDevices(oSettings.MesSystem, oSettings.KeratometerSystem)));
    text_ = ui::memoInput("tseditbox1")->visibleWhen([this] { return textShown_; });
    // The values stand in columns.
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setContent(ui::column(
        {ui::row({ui::label("Gerät"), devices_, ui::space(24),
                  ui::label("Medmont-Ordner: " + oSettings.KombiUrl.trimmed(), Label::Look::Note), ui::stretch()}),
         ui::named("contlintavo", ui::row({direction(Way::Out), direction(Way::In)})), ui::grow(text_, 20),
         ui::stretch()}));
    setbuttons({{Cmd::Back, "zurück", "Fenster schließen"}});
  }

 private:
  enum class Way { Out, In };

  /// What each direction shows and has done.
  struct Direction {
    // Open means nothing is ready, so the second step prepares first; Prepared lets it run; Done
    // makes the topographer's second step return at once until a new preparation.
    ExchangeStep step = ExchangeStep::Open;
    bool buttonShown = true;
    QString success;
  };

  QWidget* direction(Way way) {
    const bool out = way == Way::Out;
    // The lambdas below keep this reference, which holds as long as the window does because state_
    // is a member array. It is already initialised when the constructor's body calls this method.
    Direction& state = state_[int(way)];
    auto* heading = ui::label(out ? "Export" : "Import", Label::Look::Heading)->named(out ? "TSLABEL1" : "Tslabel2");
    auto* prepare = ui::button(out ? "cmdprepareexport" : "cmdprepareimport",
                               out ? "Export vorbereiten" : "Import vorbereiten", [this, way] { run(way, true); });
    auto* go = ui::button(out ? "cmdexport" : "cmdimport", out ? "export" : "import", [this, way] { run(way, false); })
                   ->withIcon(out ? "arrow-right" : "arrow-left")
                   ->primary()
                   ->visibleWhen([&state] { return state.buttonShown; });
    auto* success = ui::label()
                        ->named(out ? "tslabelsuccedexport" : "tslabelsuccedimport")
                        ->showing([&state] { return state.success; })
                        ->wrapped()
                        ->visibleWhen([&state] { return !state.success.isEmpty(); });
    success->setStyleSheet("background-color: rgb(196, 255, 196); padding: 4px;");
    return ui::group({}, ui::column({heading, ui::row({prepare, go, ui::stretch()}), success}));
  }

  bool Init() override {
    customer_ = session().find<Stamm>(Stamm::kd_nr == shown_.kd_nr);
    if (!customer_) return inform(NODATAFOUND_LOC), false;
    if (devices_->choices().empty()) {
      inform("An diesem Arbeitsplatz ist weder Visioffice noch ein Medmont-Topograph eingerichtet.");
      return false;
    }
    devices_->setValue(devices_->choices().front().value);
    // Also moves the session's customer cursor to this customer, because device readers that
    // receive just the session take the customer from there.
    session().fileselect<Stamm>().newseek(Stamm::by_kd_nr, shown_.kd_nr);
    return true;
  }

  QString device() const { return devices_->value().toText(); }
  bool medmont() const { return device() == "MEDMONT"; }

  void run(Way way, bool preparing) {
    guarded([&] {
      if (way == Way::Out) {
        preparing ? prepareExport() : exportData();
      } else {
        preparing ? prepareImport() : importData();
      }
    });
    // Stands after the guarded step, so the early returns inside the steps still reach the
    // refresh.
    RefreshForm();
  }

  void show(const QString& text) {
    text_->setValue(text);
    textShown_ = true;
  }
  // Ends a direction: its button hides until prepared() shows it again, and the shared box is
  // emptied, whichever direction filled it.
  void succeed(Way way, const QString& text) {
    Direction& state = state_[int(way)];
    state.step = ExchangeStep::Done;
    state.success = text;
    state.buttonShown = false;
    text_->setValue(QString());
    textShown_ = false;
  }
  void prepared(Way way) {
    Direction& state = state_[int(way)];
    state.step = ExchangeStep::Prepared;
    state.buttonShown = true;
    state.success.clear();
  }

  void prepareExport() {
    if (!medmont()) return visiofficeStart();
    const auto document = medmontPatient(session(), *customer_);
    if (!document) return;
    show(QString::fromUtf8(*document));
    prepared(Way::Out);
  }

  void exportData() {
    // The hand-over tells the user itself whether the data went over.
    if (!medmont()) return visiofficeStart();
    // A reference, so the checks below see what prepareExport changes: from Open it either becomes
    // Prepared and goes on, or stays Open and ends here without a hand-over.
    Direction& state = state_[int(Way::Out)];
    if (state.step == ExchangeStep::Done) return;
    if (state.step == ExchangeStep::Open) prepareExport();
    if (state.step != ExchangeStep::Prepared) return;
    // What goes out is the box's present content, not a newly built document; the import writes to
    // the same box, so the content is checked before it leaves.
    const QString text = text_->value().toText().trimmed();
    if (!isWellFormedXml(text)) {
      return warn("Die Patientendaten sind kein gültiges XML; es wurde nichts an MEDMONT übergeben.");
    }
    handMedmontOver(text.toUtf8());
    succeed(Way::Out, "Export zu " + device() + " erfolgreich ausgeführt!");
  }

  void prepareImport() {
    if (!medmont()) {
      if (!fetchvisioffice()) return;
      return prepared(Way::In);
    }
    // Starts from empty values, so nothing of an earlier preparation mixes with the new reading.
    // The reader writes into values_ through the request, and importData stores them from there.
    values_ = Measurement();
    DeviceRead read{values_, session()};
    const bool found = importTopographer(read, {shown_.order, resolveFolder(oSettings.KombiUrl.trimmed()), true});
    if (!read.message.isEmpty()) inform(read.message);
    if (!found) {
      // What an earlier preparation showed is gone with its file; "import" has to read anew.
      state_[int(Way::In)].step = ExchangeStep::Open;
      textShown_ = false;
      return;
    }
    show(keratometryText(values_, decimalSeparator()));
    prepared(Way::In);
  }

  void importData() {
    if (!medmont()) return openVisioffice();
    Direction& state = state_[int(Way::In)];
    if (state.step == ExchangeStep::Done) return;
    if (state.step == ExchangeStep::Open) prepareImport();
    if (state.step != ExchangeStep::Prepared) return;
    // Storing comes first: if it throws, the direction is not marked done and the file is not
    // offered for deletion.
    storeKeratometry(session(), values_, shown_.order);
    succeed(Way::In, "Dateimport von " + device() + " erfolgreich ausgeführt!");
    RefreshForm();
    offerToDelete(values_.xmlfilename);
  }

  void visiofficeStart() {
    // Orders other than spectacles count as 0 here; the test for 0 below then keeps a row stored
    // under that number from supplying its job.
    const qint64 lf_nr = shown_.order.kind == OrderKind::Spectacles ? shown_.order.lf_nr : 0;
    QString job;
    if (const auto row = session().find<Sonparam>(Sonparam::lf_nr == lf_nr); row && lf_nr != 0)
      job = (*row)[Sonparam::umsjob].trimmed();
    DoForm(windows::visiofficestart, {shown_.kd_nr, lf_nr, job});
  }

  /// Shows what Visioffice has measured of the customer; false when there is nothing.
  bool fetchvisioffice() {
    // An empty folder path gives no Folder and so an empty list; once files are found, measures
    // therefore holds a value and can be dereferenced below. Customer 100001 is looked up as
    // MeasureToPms_100001.oma.
    const QString folder = resolveFolder(oSettings.MesUrl.trimmed());
    const std::optional<Folder> measures = folder.isEmpty() ? std::nullopt : chosenFolder(folder);
    const QStringList found =
        measures ? measures->files({QString("MeasureToPms_%1.oma").arg(shown_.kd_nr)}) : QStringList();
    if (folder.isEmpty() || found.isEmpty()) {
      inform("Es Sind keine Visioffice-Daten für " + (*customer_)[Stamm::name].trimmed() + " " +
             (*customer_)[Stamm::vorname].trimmed() + " vorhanden.");
      return false;
    }
    // A local measurement, since this is a preview: values_ stays untouched, and a file that is
    // refused half-way leaves none of its values behind.
    Measurement values;
    const QString file = pathWithin(folder, found.front());
    try {
      readOmaFile(measures->read(found.front()), values);
    } catch (const FileFault& fault) {
      inform(refusalMessage(file, fault));
      return false;
    }
    show(visiofficeText(values, decimalSeparator()));
    return true;
  }

  void openVisioffice() {
    if (shown_.order.kind != OrderKind::Spectacles)
      return inform("Visioffice-Messungen gehören zu einem Brillenauftrag; bitte einen Brillenauftrag aufrufen.");
    // The result is not needed: the measuring window opens either way, with the order's stored
    // record or 0.
    fetchvisioffice();
    RefreshForm();
    DoForm(windows::visioffice,
           {.target = shown_.order, .session = &session(), .file = {}, .record = storedMeasurement()});
  }

  /// The order's first stored Visioffice measurement, where the shop keeps them; else 0.
  qint64 storedMeasurement() {
    const Database& database = session().database();
    if (!database.hasTable("visiofficedata")) return 0;
    const auto row =
        session().rows<OrderKey>(database.table("visiofficedata"), OrderKey::lf_nr == shown_.order.lf_nr).first();
    return row ? row->recno() : 0;
  }

  windows::CustomerOrder shown_;
  std::optional<Row<Stamm>> customer_;
  ComboBox* devices_;
  MemoBox* text_;
  // Set by show() and cleared by succeed() or by a topographer import that finds nothing; the
  // box's visibility follows it alone.
  bool textShown_ = false;
  Direction state_[2];
  // The topographer's reading between prepareImport and importData; the centring system's preview
  // does not fill it.
  Measurement values_;
};

}  // namespace

REGISTER_WINDOW(LintavoWindow, windows::lintavo_vc, [] {
  return windows::CustomerOrder{100001, {OrderKind::Spectacles, 100009}};
});

}  // namespace devices
