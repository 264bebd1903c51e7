/*
 * Lets the user choose a period, a branch, a folder and a kind of export, and starts the matching
 * export routine. The controls hold all the state: doexport() checks the rights, has chosenJob()
 * turn the controls into a Fibu, and then branches on the chosen Kind. A message at the end names
 * the folder or the file. For the BMD and RZL kinds it also lists what invoicesOffTheRegister()
 * returns, so that the user learns which invoices the export lacks.
 */
#include <QDir>

#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "frame/access/access.h"
#include "frame/access/purchase_prices.h"
#include "frame/contracts/money.h"
#include "frame/controls/branch_choice.h"
#include "frame/controls/date_range.h"
#include "frame/dialogs/progress.h"
#include "frame/form.h"
#include "money/exports/rules/bmd_export.h"
#include "money/exports/rules/daily_bookings.h"
#include "money/exports/rules/datev_export.h"
#include "money/exports/rules/fiscal_journal.h"
#include "money/exports/rules/rzl_export.h"

namespace money {
namespace {

// The numbers travel through the option group: offeredKinds() stores int(kind) as the value of a
// choice, and kind() casts it back. The order on the screen comes from offeredKinds(), not from
// here.
enum class Kind { Summary, Bmd, BmdByInvoice, Rzl, Datev, Daily, DailyWithoutCashBook, Journal };

// A shop of neither named firm sees just the five common choices; the firms' own ones are put
// before them.
Choices offeredKinds() {
  Choices kinds;
  const auto offer = [&](Kind kind, const QString& text) { kinds.push_back({int(kind), text}); };
  if (isFirm("VANTERO")) {
    offer(Kind::Daily, "Tagesbuchungen der Filiale mit Kassabuch");
    offer(Kind::DailyWithoutCashBook, "Tagesbuchungen der Filiale ohne Kassabuch");
  }
  if (isFirm("VOSKAM")) offer(Kind::Datev, "DATEV: Barbuchungen der Kassa 1");
  offer(Kind::Summary, "Summen je Warengruppe");
  offer(Kind::Bmd, "BMD: Rechnungen auf Ziel mit Kunden");
  offer(Kind::BmdByInvoice, "BMD: Rechnungen auf Ziel, Einzug laut Rechnungsart");
  offer(Kind::Rzl, "RZL: Zahlscheinrechnungen je Tagesabschluss");
  offer(Kind::Journal, "Fiskaljournal aller Filialen");
  return kinds;
}

// On Windows C:/fibu is shown as "C:\fibu", quotes included.
QString quoted(const QString& path) { return '"' + QDir::toNativeSeparators(path) + '"'; }

/// Names the folder, and the file in it apart from it.
void reportExported(const QString& type, const QString& folder, const QString& file = {}, const QString& more = {}) {
  // Without a file the sentence ends after the folder. The text in more follows the full stop
  // directly, so callers begin it with a space or with line breaks.
  inform("Die geforderten " + type + "-Daten wurden exportiert und liegen im Ordner " + quoted(folder) +
         (file.isEmpty() ? "." : ", in der Datei \"" + lastNameOf(file) + "\".") + more);
}

/// The invoices on account that the bookings lack, and how they get there.
QString offTheRegister(const Rows<Rechnung>& invoices) {
  // An empty list gives an empty text, so callers append the result without asking first.
  if (invoices.empty()) return {};
  QStringList lines;
  for (const Row<Rechnung>& invoice : invoices) {
    // One arg() call with all five values replaces the markers in a single pass. Chained calls
    // would take a "%4" inside a name for a marker. An lf_nr of 0 or less marks an invoice without
    // an order.
    lines << QString("%1 vom %2, %3, %4 €%5")
                 .arg(invoice[Rechnung::rechnum], formatDate(invoice[Rechnung::datumrech]),
                      joinFilled({invoice[Rechnung::name], invoice[Rechnung::vorname]}),
                      formatMoney(invoice[Rechnung::btto]), invoice[Rechnung::lf_nr] > 0 ? "" : " (ohne Auftrag)");
  }
  return "\n\nNicht in den Buchungen sind diese Rechnungen auf Ziel, die an der Kassa nicht gebucht sind:\n" +
         lines.join("\n") +
         "\n\nEine Rechnung auf Ziel kommt in die Buchhaltung, sobald ihr Auftrag an der Kassa mit der Zahlart der "
         "Rechnung kassiert ist: „Zahlschein“ für eine Zahlscheinrechnung, „Bank“ für eine Rechnung mit Bankeinzug. "
         "Eine Rechnung ohne Auftrag buchen Sie in der Buchhaltung selbst.";
}

/// The bookings of invoices on account: a file of none is no export.
void reportBookings(int bookings, const Fibu& job, const Rows<Rechnung>& missing) {
  if (bookings > 0) {
    const QString count =
        bookings == 1 ? QString(" Es ist eine Buchung.") : QString(" Es sind %1 Buchungen.").arg(bookings);
    return reportExported("BMD", job.ExportPath, {}, count + offTheRegister(missing));
  }
  // The list is appended after arg() has run, so a percent sign in a name stays as it is.
  inform(QString("Es wurde keine Buchung exportiert: vom %1 bis %2 ist an der Kassa keine Rechnung auf Ziel gebucht. "
                 "Die BMD-Dateien im Ordner %3 enthalten nur ihre Kopfzeile.")
             .arg(formatDate(job.period.from), formatDate(job.period.to), quoted(job.ExportPath)) +
         offTheRegister(missing));
}

/// Hands the register's bookings of a period to the accounting program.
class ExportWindow : public Form {
 public:
  ExportWindow() : Form({.name = "wExport2Fibu", .caption = "Export zur Buchhaltung"}) {
    // Runs before the controls below take their starting values from oSettings.
    oSettings.DefaultsKassaBuch();
    dates_ = new DateRange;
    // The month picker is constructed with dates_, so dates_ has to exist first. chosenJob() reads
    // the period from dates_ alone.
    auto* months = (new MonthYearRange(dates_))->SetMonth(MonthYearRange::Entry::MonthToToday);
    kind_ = ui::optionInput("optExport", offeredKinds())->stacked();
    if (containsText(oSettings.BuchhaltungSchnittstelle, u"RZL")) kind_->setValue(int(Kind::Rzl));
    // The goods receipt is the purchase value of what was sold.
    const QStringList summaries = showsPurchasePrices() ? QStringList{"Umsatz", "Wareneinsatz"} : QStringList{"Umsatz"};
    // Enabled for the two exports that doexport() hands summary() to, except where the shop's
    // summary form is bmdexport_ntcs. Without the right to purchase prices "Umsatz" is the only
    // entry.
    summary_ = ui::optionInput("Optiongroup1", numberedChoices(summaries))->enabledWhen([this] {
      return kind() == Kind::Datev || (kind() == Kind::Summary && summaryFormOfShop() != SummaryForm::bmdexport_ntcs);
    });
    // Starts with the shop's own branch. While it is disabled for the journal and DATEV it keeps
    // its value, and chosenJob() still puts that into the job.
    branch_ = ui::comboInput("comboFiliale", branchChoices(session(), AllBranches::Offered))
                  ->withValue(oSettings.ShopNumber)
                  ->enabledWhen([this] { return kind() != Kind::Journal && kind() != Kind::Datev; });
    folder_ = ui::textInput("txtExportPath")->chars(46)->wide()->withValue(oSettings.FibuExportSavepfad);
    // The picker opens at the folder that the typed text resolves to. An empty answer leaves the
    // field unchanged.
    folder_->withPicker("Ordner wählen", [this] {
      const QString chosen = chooseFolder("Exportordner", resolveFolder(folder_->text()));
      if (!chosen.isEmpty()) folder_->setValue(chosen);
    });

    setContent(ui::column(
        {ui::group("Auswahl", ui::fields({{"Zeitraum", ui::named("Contlostorzl2", ui::row({months, dates_}))},
                                          {"Filiale", branch_},
                                          {"Ordner", folder_}})),
         ui::group("Export", ui::column({kind_, ui::line(), ui::row({"Summen von", summary_})}))}));
    setbuttons({{Cmd::Lts01, "exportieren", "Daten exportieren", [this] { doexport(); }, "box-arrow-up-right"},
                {Cmd::Close, "Schließen", "Fenster verlassen"}});
  }

 private:
  Kind kind() const { return Kind(kind_->value().toInt()); }
  Summary summary() const { return Summary(summary_->value().toInt()); }

  // Throws a Refusal unless both dates are valid, the end is not before the start and a folder is
  // given; a single day, with both dates equal, passes. The folder is resolved here once, so that
  // the export and the message afterwards use the same ExportPath.
  Fibu chosenJob() const {
    const Period period = dates_->period();
    if (!period.from.isValid() || !period.to.isValid() || period.to < period.from) throw Refusal(DATENO_LOC);
    if (folder_->value().isEmpty()) throw Refusal("Bitte wählen Sie den Ordner für den Export.");
    Fibu job = Fibu::of(period, branch_->value().toInt());
    job.ExportPath = resolveFolder(folder_->value().toText());
    return job;
  }

  // The order matters: rights come first, then chosenJob(), which throws on bad input before a
  // wait window is shown or an export has begun.
  void doexport() {
    // These bookings carry the cash book's entries, which another branch's cash book guards once more.
    if (kind() == Kind::Daily) {
      if (!granted("kabuch")) return;
      // In shop 1, branch 1 needs just the first right, while branch 5 needs both.
      if (branch_->value().toInt() != oSettings.ShopNumber && !granted("kabufilum")) return;
    }
    const Fibu job = chosenJob();
    if (kind() == Kind::Summary && summaryFormOfShop() == SummaryForm::bmdexport_standard) waitwindow("BMD Standard");
    waitwindow(kind() == Kind::Rzl ? "RZL - Übertragsdatei wird erstellt,..." : "Datei wird erstellt,...",
               Wait::Nowait);
    // There is no default, so a compiler can warn when a new Kind lacks its case.
    switch (kind()) {
      case Kind::Summary: {
        QStringList damage;
        // Entries that the export leaves in damage do not stop the report: they follow it, one to
        // a line.
        const QString file = exportSummary(session(), job, summaryFormOfShop(), summary(), &damage);
        return reportExported("BMD", job.ExportPath, file, damage.isEmpty() ? QString() : "\n\n" + damage.join('\n'));
      }
      case Kind::Datev: return reportExported("DATEV", job.ExportPath, datevexport_voskam(session(), job, summary()));
      case Kind::Journal: return reportExported("Journal", job.ExportPath, exportfiskaljournal(session(), job));
      // C++ leaves open which of the two arguments is evaluated first, so neither call may count
      // on the other having run.
      case Kind::Bmd: return reportBookings(exportbmd(session(), job), job, invoicesOffTheRegister(session(), job));
      case Kind::BmdByInvoice:
        return reportBookings(exportbmdneu(session(), job), job, invoicesOffTheRegister(session(), job));
      case Kind::Rzl: {
        // RZL takes the closed receipts paid by paying-in form; a direct debit goes by BMD alone.
        Rows<Rechnung> missing = invoicesOffTheRegister(session(), job);
        std::erase_if(missing, [](const Row<Rechnung>& invoice) { return invoice[Rechnung::printtype] != "ZS"; });
        // A count of 0 gives the "no data" message instead, with the same list of missing
        // invoices.
        if (exportrzl(session(), job) > 0) return reportExported("RZL", job.ExportPath, {}, offTheRegister(missing));
        return inform(QString(NODATAFOUND_LOC) + offTheRegister(missing));
      }
      case Kind::Daily:
      case Kind::DailyWithoutCashBook:
        return inform("Die Daten wurde in die Datei: " + exportDays(job) + " gespeichert!", "Info");
    }
  }

  // Both routines take the same arguments, so the condition picks the function and one call serves
  // both. The progress window is local: it is destroyed before doexport() shows its message, and
  // also when the export throws.
  QString exportDays(const Fibu& job) {
    Progress progress("Tagesbuchungen werden exportiert");
    const auto show = [&](int percent) { progress.setProgressValue(percent); };
    return QDir::toNativeSeparators(
        (kind() == Kind::Daily ? exportbmdvantero : exportdata_vantero)(session(), job, show));
  }

  DateRange* dates_;
  OptionGroup* kind_;
  OptionGroup* summary_;
  ComboBox* branch_;
  TextBox* folder_;
};

}  // namespace

REGISTER_WINDOW(ExportWindow, windows::export2fibu);

}  // namespace money
