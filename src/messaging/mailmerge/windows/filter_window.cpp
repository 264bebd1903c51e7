/*
 * Turns the criteria and options of a mailing into a result set that can be looked at and saved as
 * a data source. A run fills result_ and raises hasResult_, which enables the buttons for showing
 * and saving. Saving notes the path and row count in saved_, and closing hands that to the calling
 * window. Opening or renewing a filter lowers hasResult_ again, so a new run is needed before
 * anything can be shown or saved.
 */
#include <QApplication>
#include <QClipboard>

#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/frame/filialen.h"
#include "frame/access/access.h"
#include "frame/contracts/messaging.h"
#include "frame/controls/grid.h"
#include "frame/dialogs/progress.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/theme.h"
#include "messaging/mailmerge/rules/data_source.h"
#include "messaging/mailmerge/rules/mailing_fields.h"
#include "messaging/mailmerge/rules/selection.h"
#include "messaging/mailmerge/windows/criteria_grid.h"
#include "messaging/mailmerge/windows/data_source_files.h"
#include "messaging/mailmerge/windows/excel_copy.h"

namespace messaging {
namespace {

// Indexed by the preselection's number minus one, so the order must match the numbers in the
// lstVorauswahl box.
const QStringList preselectionCaptions = {"Allgemein", "Brillen", "Linsen", "Hörgeräte"};

/// Builds the data source of a mailing: the criteria and options, the selection run, its result and its saving.
class FilterWindow : public Dialog<windows::DataSourceChoice> {
 public:
  // The function given to the criteria grid reads preselection_, which is created further down, so
  // the grid must not call it while it is being constructed.
  FilterWindow()
      : Dialog({.name = "wFiltermail", .caption = "Filter", .size = {1340, 700}}),
        criteria_(new CriteriaGrid(session(), [this] { return preselection(); })) {
    branches_ = ui::comboInput("lstFilialen", branchChoices())->withValue(oSettings.ShopNumber);
    branches_->onChange([this] { chooseBranch(); });
    preselection_ =
        ui::comboInput("lstVorauswahl", {{1, "Allgemein"}, {2, "Brillen"}, {3, "Linsen"}, {4, "Hörgeräte"}});
    preselection_->onChange([this] { followPreselection(); });
    mode_ = ui::optionInput("optVorwahl", {{1, "Mailing"}, {2, "Letzter Auftrag"}, {3, "Statistik"}});
    ui::enabledWhen(mode_, [this] { return preselection() != Preselection::General; });
    werbung_ = ui::optionInput("optWerbung", {{1, "Werbung Ja"}, {2, "Werbung Nein"}, {3, "Werbung Alle"}});
    werbsms_ =
        ui::optionInput("optwerbsms", {{1, "Werb-SMS Ja"}, {2, "Werb SMS Nein"}, {3, "Werb SMS Alle"}})->withValue(3);
    fields_ = ui::optionInput("optFelder", {{1, "alle Daten"}, {2, "Adressdaten"}})->withValue(2);
    everyone_ = ui::checkInput("chkAlle", "Alle");
    everyone_->onChange([this] { presetEveryone(); });
    excel_ = ui::checkInput("chkXLS", "nicht erstellen");
    // The box's own text tells what its state means: "erstellen" when ticked, "nicht erstellen"
    // otherwise.
    excel_->onChange([this] { excel_->setText(excel_->value().toBool() ? "erstellen" : "nicht erstellen"); });
    results_ = new Grid("Grid1");
    ui::visibleWhen(results_, [this] { return showingResults_; });
    setContent(ui::column({ui::row({ui::group("Auftragsfilter", ui::column({branches_, preselection_, mode_})),
                                    ui::group("Werbungsfilter", ui::column({werbung_, werbsms_})),
                                    ui::group("Verwendungsfilter", ui::column({fields_, everyone_})), ui::stretch()}),
                           ui::label()->named("lblAnzeige")->showing([this] { return summary(); }),
                           ui::grow(ui::group("Filter", ui::column({ui::grow(criteria_), filterButtons()}))),
                           ui::group("Ergebnisse", resultArea()), ui::grow(results_)}));
    setbuttons({{Cmd::Close, "Schließen", "Schließen"}});
    // Brings the mode and field options into line with the initial preselection. It touches mode_
    // and fields_, so it has to come after both are created.
    followPreselection();
  }

 private:
  Choices branchChoices() const {
    // Number 0 stands for all branches; summary() and presetEveryone() rely on it.
    Choices choices = {{0, QString(ALLBRILL_LOC).trimmed() + " Filialen"}};
    for (const Row<Filialen>& branch : session().rows<Filialen>().orderBy({Filialen::fil_nr}).all()) {
      // Branches without a short name are not offered.
      if (!branch[Filialen::kurzname].trimmed().isEmpty())
        choices.push_back({branch[Filialen::fil_nr], branch[Filialen::kurzname].trimmed()});
    }
    return choices;
  }

  // Clamps to the four known choices: 0 becomes 1 and 7 would become 4. Because this hides an
  // empty choice, runSelection() tests the raw value instead.
  Preselection preselection() const { return Preselection(std::clamp<qint64>(preselection_->value().toInt(), 1, 4)); }

  QWidget* filterButtons() {
    return ui::row({ui::button("cmdFilterOpen", "Filter Öffnen", [this] { openFilter(); })->withIcon("folder2-open"),
                    ui::button("cmdSaveUnder", "Filter speichern", [this] { criteria_->saveAs(); })->withIcon("save"),
                    ui::button("cmdFilterNew", "Filter Neu", [this] { newFilter(); })->withIcon("file-earmark"),
                    ui::label()->named("lblFilterName")->showing([this] { return criteria_->fileCaption(); }),
                    ui::stretch(), ui::button("cmdAllsum", "'Gesamtsummen' und 'letzter Besuch' aktualisieren", [this] {
                                     updateFields();
                                   })->visibleWhen([this] { return !resultsShownOnce_; })});
  }

  QWidget* resultArea() {
    run_ = ui::button("cmdFilterSet", "Abfrage ausführen", [this] { runSelection(); })->primary();
    return ui::row(
        {run_, ui::label()->named("lblInfo1")->showing([this] { return info1_; }), ui::space(16),
         ui::label()->named("lblInfo2")->showing([this] { return info2_; }), ui::stretch(),
         ui::button("cmdMonitor", "anzeigen", [this] { showResults(); })->enabledWhen([this] { return hasResult_; }),
         ui::button("cmdDataSaveUnder", "speichern", [this] { saveResult(); })->enabledWhen([this] {
           return hasResult_;
         }),
         ui::group("Exceldatei", excel_)});
  }

  // Puts the current options into one line. Branch 0 with the values 2 for preselection, 1 for
  // Werbung, 3 for Werb-SMS and 2 for the mode ends in "// Brillen // Werbung ja // Werb-SMS alle
  // // nur letzter Auftrag".
  QString summary() const {
    const qint64 branch = branches_->value().toInt();
    QString text = "Für " + (branch == 0 ? QString(" Alle Filialen") : "Filiale " + branches_->currentText());
    text += " // " + (preselection() == Preselection::General ? QString("Stammdaten")
                                                              : preselectionCaptions[int(preselection()) - 1]);
    // Option numbers start at 1 and list positions at 0, hence the minus one; the group must hold
    // a value from 1 to 3 here.
    text += " // " + QStringList{"Werbung ja", "Werbung nein", "Werbung alle"}[int(werbung_->value().toInt()) - 1];
    text += " // " + QStringList{"Werb-SMS ja", "Werb-SMS nein", "Werb-SMS alle"}[int(werbsms_->value().toInt()) - 1];
    text += " // ";
    // The mode is left out for the general preselection, where its options are disabled too.
    if (preselection() != Preselection::General)
      text += QStringList{"Mailing", "nur letzter Auftrag", "alle Datensätze"}[int(mode_->value().toInt()) - 1];
    return text;
  }

  // Any number other than the own shop's needs the right "filchange", and that includes 0 for all
  // branches. Without it the box returns to the own shop. Setting that value cannot start a loop,
  // since the first condition is then false.
  void chooseBranch() {
    if (branches_->value().toInt() != oSettings.ShopNumber && !granted("filchange"))
      branches_->setValue(oSettings.ShopNumber);
  }

  // The general preselection works with address data only: it forces "Adressdaten" and "Mailing"
  // and locks "alle Daten". The other preselections start with "alle Daten", which the user may
  // still change.
  void followPreselection() {
    if (preselection() == Preselection::General) {
      fields_->setValue(2);
      mode_->setValue(1);
    } else {
      fields_->setValue(1);
    }
    // Button 0 is "alle Daten". It is locked after the value has moved to 2, so the locked button
    // is not the selected one.
    fields_->button(0)->setEnabled(preselection() != Preselection::General);
  }

  void presetEveryone() {
    // Unticking restores nothing; the options stay as the tick left them.
    if (!everyone_->value().toBool()) return;
    if (branches_->value().toInt() != 0) {
      branches_->setValue(0);
      // Checks the right directly, so the outcome does not depend on setValue reporting a change.
      // Without the right the branch ends up as the own shop, and "Alle" then covers that shop
      // alone.
      chooseBranch();
      if (branches_->value().toInt() != 0) branches_->setValue(oSettings.ShopNumber);
    }
    preselection_->setValue(1);
    followPreselection();
    werbung_->setValue(3);
    werbsms_->setValue(3);
    fields_->setValue(2);
  }

  void openFilter() {
    if (const auto chosen = criteria_->open()) {
      // The stored filter brings its own preselection, and the dependent options have to follow
      // it.
      preselection_->setValue(int(*chosen));
      followPreselection();
      // The rows in result_ belong to the former criteria; lowering the flag locks showing and
      // saving until the next run.
      hasResult_ = false;
    }
  }

  void newFilter() {
    criteria_->renew();
    hasResult_ = false;
  }

  void runSelection() {
    if (preselection_->value().toInt() < 1) return waitwindow("Dieser Filter ist nicht ausführbar!");
    // Must precede the removal of incomplete rows, so that the preset criteria are among those
    // checked and read for the run.
    if (everyone_->value().toBool()) criteria_->presetAllCustomers();
    if (!criteria_->dropRowsWithoutCriterion()) return;
    // The button numbers are cast straight to the enumerations, so the numbers in the constructor
    // and the enumerators must be changed together.
    const SelectionOptions options{.preselection = preselection(),
                                   .mode = Mode(mode_->value().toInt()),
                                   .fields = FieldChoice(fields_->value().toInt()),
                                   .werbung = Consent(werbung_->value().toInt()),
                                   .werbsms = Consent(werbsms_->value().toInt()),
                                   .branch = branches_->value().toInt()};
    // Busy in red while the run lasts, ready in green afterwards.
    setColours(run_, QColor(255, 0, 0), Qt::white);
    run_->setText("wird ausgeführt, bitte warten...");
    // The selection runs within this call, so the button is painted at once; a normal update would
    // wait until control returns to the event loop.
    run_->repaint();
    // Resets the button even when the selection throws.
    const auto ready = qScopeGuard([this] {
      setColours(run_, QColor(0, 255, 0), Qt::black);
      run_->setText("Filter ausführen...");
    });
    QElapsedTimer timer;
    timer.start();
    // The inner function limits the life of the progress display to the selection itself. If the
    // selection throws, result_ is not assigned and keeps its former rows.
    result_ = [&] {
      Progress progress("wird ausgeführt, bitte warten...");
      return selectRecipients(session(), filterRowsOf(criteria_->rows().records()), options,
                              [&](int percent) { progress.setProgressValue(percent); });
    }();
    // The time is shown in seconds with a decimal comma: 1234 ms become "1,23".
    info1_ = QString("Ergebnisse: %1 Datensätze in %2 Sekunden")
                 .arg(result_.records().size())
                 .arg(QString::number(double(timer.elapsed()) / 1000, 'f', 2).replace('.', ','));
    info2_ = "Anzahl der Felder: " + QString::number(result_.table().fields().size());
    hasResult_ = true;
    results_->setSource(result_, {});
    informBriefly("Die Selektion wurde erfolgreich ausgeführt.", 5000);
  }

  void showResults() {
    std::vector<GridColumn> columns;
    for (const FieldInfo& field : result_.table().fields()) columns.push_back({.caption = field.name, .field = field});
    results_->setSource(result_, columns);
    // Makes the grid visible and changes what closing does: the next close only hides the grid,
    // see tsclose().
    showingResults_ = true;
    resultsShownOnce_ = true;
  }

  void saveResult() {
    if (!granted("excelexport")) return;
    const QString path = chooseMailMergeTarget("Datenquellen", "dbf", "Datenquelle");
    if (path.isEmpty()) return;
    // The data source is written before the Excel copy. A failed copy into the Excel folder is
    // reported by copyToExcel and does not undo the saving, so its answer is not needed here.
    saveSelection(path, result_);
    if (excel_->value().toBool()) {
      waitwindow("erstelle Excel-Datei - bitte einen Moment warten,...", Wait::Nowait);
      copyToExcel(result_, path, ExcelTarget::Filter);
    }
    // Each save replaces the former one, so the calling window receives the last saved file.
    saved_ = {path, qint64(result_.records().size())};
    const QString folder = QDir::toNativeSeparators(folderPathOf(path));
    // Replaces whatever the clipboard held with the folder, ready to be pasted.
    QApplication::clipboard()->setText(folder);
    informBriefly("Die Datei wurde erfolgreich exportiert und befindet sich im Ordner " + folder, 5000);
  }

  void updateFields() {
    if (!confirm("Dieser Vorgang dient zur Aktualisierung der Directmaling relevanten Datum- und Preisfelder und kann "
                 "einige Zeit in Anspruch nehmen. Soll er durchgeführt werden?"))
      return;
    Progress progress("'Gesamtsummen' und 'letzter Besuch' werden aktualisiert");
    updateMailingFields(session(), [&](int percent) { progress.setProgressValue(percent); });
    informBriefly("Die Aktualisierung wurde erfolgreich durchgeführt!", 2000);
  }

  void FirstActivate() override { criteria_->beginInput(); }

  // Closes in two stages: with the results on show it only hides them, and the next close leaves
  // the window. Without a saved file the window is released with no answer; otherwise the saved
  // path and count are handed back.
  void tsclose() override {
    if (showingResults_) {
      showingResults_ = false;
      return;
    }
    if (saved_.path.isEmpty()) return Release();
    finish(saved_);
  }

  CriteriaGrid* criteria_;
  ComboBox* branches_ = nullptr;
  ComboBox* preselection_ = nullptr;
  OptionGroup* mode_ = nullptr;
  OptionGroup* werbung_ = nullptr;
  OptionGroup* werbsms_ = nullptr;
  OptionGroup* fields_ = nullptr;
  CheckBox* everyone_ = nullptr;
  CheckBox* excel_ = nullptr;
  Button* run_ = nullptr;
  Grid* results_ = nullptr;
  AnyCursor result_;
  QString info1_ = "Ergebnisse:";
  QString info2_ = "Anzahl der Felder:";
  // Tells whether result_ fits the current filter. result_ itself is not emptied when a filter is
  // opened or renewed, so this flag is the one to test.
  bool hasResult_ = false;
  bool showingResults_ = false;
  // Never reset: once results were shown, the button for updating the fields stays hidden while
  // this window lives.
  bool resultsShownOnce_ = false;
  // An empty path means that nothing has been saved yet.
  windows::DataSourceChoice saved_;
};

}  // namespace

REGISTER_WINDOW(FilterWindow, windows::filtermail);

}  // namespace messaging
