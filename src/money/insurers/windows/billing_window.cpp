#include <QListWidget>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/procedures/invoice_number.h"
#include "data/tables/insurers/kadress.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/choices.h"
#include "frame/controls/date_range.h"
#include "frame/controls/list_box.h"
#include "frame/controls/text_box.h"
#include "frame/dialogs/progress.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "money/insurers/rules/claim_desk.h"
#include "money/insurers/windows/billing_prints.h"
#include "reports/printers.h"

namespace money {
namespace {

inline constexpr char noBranch[] = "Bitte zuvor eine Filiale wählen!";

/// Bills the claims that are ready, one invoice for each insurer and claim form of a billing branch, or prints and
/// writes an invoice again.
/// What a run does with the invoices: shows them, prints them, or only writes their file.
enum class Run { Shown, Printed, FileOnly, Cancelled };

Run runOf(const Destination& destination) {
  if (destination == Destination::screen()) return Run::Shown;
  return destination == Destination::dialog() ? Run::Printed : Run::Cancelled;
}

class BillingWindow : public Form {
 public:
  explicit BillingWindow(const windows::BillingArguments& arguments)
      : Form({.name = "wAbrechKk", .caption = "Kunden abrechnen", .size = {760, 520}, .modal = true}) {
    const QDate previous = today().addMonths(-1);
    period_ = ui::tscombomonth("comboMonat", previous.month());
    year_ = ui::comboInput("comboJahr", years())->withValue(previous.year());
    insurer_ = ui::comboInput("txtKasse", insurers())->withValue(arguments.kasse)->tip("Krankenkasse auswählen");
    form_ = ui::comboInput("comboFormular", forms())->withValue(0);
    branch_ = ui::comboInput("comboFiliale", {})->tip("Filiale");
    issued_ = ui::withCalendar(ui::dateInput("txtAusstellDatum", today()));
    copies_ = ui::numberInput("txtKopie", 1, 0)->withValue(1);
    reprint_ = ui::checkInput("chkRePrint", "Nachdrucken");
    numbers_ = ui::comboInput("comboRePrint", {})->tip("Nachdrucken")->enabledWhen([this] { return isReprint(); });
    split_ = ui::checkInput("chkSplit", "Filialen gesplittet")->enabledWhen([this] { return isReprint(); });
    eldaOnly_ = ui::checkInput("chkEldaOnly", "nur Elda Datei erstellen")->enabledWhen([this] { return isReprint(); });
    version_ = ui::comboInput("comboEldaVers", versions())->withValue(0)->tip("Elda Version wählen");
    insurer_->enabledWhen([this] { return !reprint_->value().toBool(); });
    form_->enabledWhen([this] { return !reprint_->value().toBool(); });
    reprint_->onChange([this] { reprintChanged(); });
    for (ComboBox* choice : {period_, year_, branch_}) choice->onChange([this] { listNumbers(); });
    numbers_->onChange([this] { numberChosen(); });
    setContent(ui::row({ui::fields({{"Zeitraum", period_},
                                    {"Jahr", year_},
                                    {"Kasse", ui::row({insurer_, insurerButton()})},
                                    {"Formular", form_},
                                    {"Filiale", branch_},
                                    {"nächste Rech.Nr.", ui::textInput("txtNextRechNr")->chars(12)->showing([this] {
                                       return Value(nextNumbers_.value(billingBranch()));
                                     })},
                                    {"Ausstellungsdatum", issued_},
                                    {"Anzahl der Kopien", copies_},
                                    {"", reprint_},
                                    {"Rechnungsnummer", numbers_},
                                    {"", split_},
                                    {"", eldaOnly_},
                                    {"ELDA Version", version_}}),
                        ui::grow(ui::group("Information: nächste Rech.Nr.", info_))}));
    setbuttons({{Cmd::Lts01, "Abrechnen", "abrechnen", [this] { start(); }, "check2-circle",
                 [this] { return !reprint_->value().toBool() || isReprint(); }},
                {Cmd::Close, "Schließen", "abbrechen"}});
    listBranches();
  }

 private:
  Choices years() const {
    Choices choices;
    std::vector<qint64> found = claimYears(session());
    if (found.empty())
      for (int back = 0; back <= 5; ++back) found.push_back(today().year() - back);
    for (const qint64 year : found) choices.push_back({year, QString::number(year)});
    return choices;
  }
  Choices insurers() const {
    Choices choices{{QString(), ALLBRILL_LOC}};
    for (const auto& insurer : session().rows<Kadress>().orderBy({Kadress::kr_nr, Kadress::kasse}).all())
      choices.push_back({insurer[Kadress::kasse], insurer[Kadress::kasse], {insurer[Kadress::name]}});
    return choices;
  }
  static Choices forms() {
    Choices choices{{0, ALLBRILL_LOC}};
    for (int form = 1; form <= 9; ++form) choices.push_back({form, QString::number(form)});
    return choices;
  }
  static Choices versions() {
    Choices choices;
    const auto all = eldaVersions(oSettings.KundeInfo2);
    for (size_t i = 0; i < all.size(); ++i) choices.push_back({qint64(i), all[i].caption, {all[i].validity}});
    return choices;
  }

  /// The insurers by kind, and by their `land` where a kind has several.
  Button* insurerButton() {
    return ui::button("cmdKasse", "Kasse...", [this] {
      Menu menu{{ALLBRILL_LOC, [this] { insurer_->setValue(QString()); }}};
      const auto take = [this](const QString& kasse) {
        return [this, kasse] {
          insurer_->setValue(kasse);
          form_->setFocus();
        };
      };
      const auto insurers = session().rows<Kadress>(Kadress::kassenart.isFilled()).orderBy({Kadress::kr_nr}).all();
      QStringList kinds;
      for (const auto& insurer : insurers)
        if (!kinds.contains(insurer[Kadress::kassenart])) kinds << insurer[Kadress::kassenart];
      for (const QString& kind : kinds) {
        auto ofKind = session().rows<Kadress>(Kadress::kassenart == kind).orderBy({Kadress::zeignummer}).all();
        QStringList lands;
        for (const auto& insurer : ofKind)
          if (!lands.contains(insurer[Kadress::land])) lands << insurer[Kadress::land];
        if (lands.size() <= 1) {
          menu.push_back({kind, take(ofKind.front()[Kadress::kasse])});
          continue;
        }
        Menu sub;
        for (const auto& insurer : ofKind) {
          if (!lands.removeOne(insurer[Kadress::land])) continue;
          sub.push_back({insurer[Kadress::land], take(insurer[Kadress::kasse])});
        }
        menu.push_back(submenu(kind, sub));
      }
      popup(menu);
    });
  }

  void listBranches() {
    Choices choices{{0, "Filiale wählen", {"mit", "nächste Rech.Nr."}}};
    nextNumbers_.clear();
    QStringList info;
    for (const Row<Filialen>& first : billingBranches(session())) {
      const int number = int(first[Filialen::abmit_nr]);
      QStringList members;
      for (const int member : branchesBilledBy(session(), number)) members << QString::number(member);
      const auto billing = session().find<Filialen>(Filialen::fil_nr == number).value_or(first);
      const QString next = nextInvoiceNumber(session(), billing);
      choices.push_back({number, first[Filialen::kurzname], {"mit " + members.join(", "), next}});
      nextNumbers_[number] = next;
      info << first[Filialen::kurzname] + "   " + next;
    }
    branch_->setChoices(choices);
    branch_->setValue(0);
    info_->setEntries(info);
  }

  int billingBranch() const { return int(branch_->value().toInt()); }
  bool isReprint() const { return reprint_->value().toBool() && !numbers_->value().toText().isEmpty(); }
  BillingChoice choice() const {
    return {period_->value().toText(), int(year_->value().toInt()), insurer_->value().toText(),
            int(form_->value().toInt()), billingBranch()};
  }
  InvoicePrint printOf(const QString& rechnr, bool reprint = false) const {
    return {rechnr,
            issued_->value().toDate(),
            period_->value().toText(),
            int(year_->value().toInt()),
            int(copies_->value().toInt()),
            reprint};
  }
  EldaVersion version() const { return eldaVersions(oSettings.KundeInfo2).at(size_t(version_->value().toInt())); }

  void reprintChanged() {
    if (reprint_->value().toBool() && billingBranch() == 0) {
      inform(noBranch, "Info");
      reprint_->setValue(false);
    }
    if (!reprint_->value().toBool()) reset();
    listNumbers();
  }
  void listNumbers() {
    if (!reprint_->value().toBool()) return;
    const QStringList numbers =
        issuedInvoiceNumbers(session(), period_->value().toText(), int(year_->value().toInt()), billingBranch());
    Choices choices;
    for (const QString& number : numbers) choices.push_back({number, number});
    if (choices.empty()) choices.push_back({QString(), "Keine Rech.Nr."});
    numbers_->setChoices(choices);
    numbers_->setValue(choices.front().value);
    numberChosen();
  }
  /// Shows the insurer and form of the invoice; another billing branch may have given the same number.
  void numberChosen() {
    const QString number = numbers_->value().toText();
    if (number.trimmed().isEmpty()) return;
    for (const Row<KaAb>& claim : session().rows<KaAb>(KaAb::rechnr == number).all()) {
      if (billingBranchOf(session(), claim[KaAb::filiale]) != billingBranch()) continue;
      insurer_->setValue(claim[KaAb::kasse]);
      form_->setValue(claim[KaAb::formular]);
      return;
    }
  }
  void reset() {
    issued_->setValue(today());
    insurer_->setValue(QString());
    period_->setValue(billingPeriods().at(size_t(today().addMonths(-1).month() - 1)).value);
    numbers_->setChoices({});
    split_->setValue(false);
    eldaOnly_->setValue(false);
  }

  /// Every start with a billing branch ends with a closing message: the billing done, or that nothing was billed.
  void start() {
    if (billingBranch() == 0) return inform(noBranch, "Info");
    const bool reprint = reprint_->value().toBool();
    billed_ = 0;
    previewed_.clear();
    chosenMode_.reset();
    incompleteLeft_ = false;
    filesLeft_.clear();
    run(reprint);
    if (reprint) {
      reprint_->setValue(false);
      reset();
    } else {
      listBranches();
    }
    inform(closingText(), "Info");
  }

  /// Why nothing was billed, where no message has said it before.
  QString closingText() const {
    if (billed_ > 0 && !filesLeft_.isEmpty())
      return QString(
                 "KK-Abrechung wurde durchgeführt\n\nDie ELDA-Datei %1 wurde nicht noch einmal geschrieben: Sie "
                 "liegt seit dem Ausstellen im Sendeordner des ELDA-Programms. Fehlt sie dort und hat das "
                 "ELDA-Programm sie nicht gesendet, schreibt sie „nur Elda Datei erstellen“ noch einmal.")
          .arg(filesLeft_.join(", "));
    if (billed_ > 0) return "KK-Abrechung wurde durchgeführt";
    const QString nothing = "Es wurde nichts abgerechnet";
    if (!chosenMode_ && incompleteLeft_) return nothing + ": die Verordnungen dieser Auswahl sind unvollständig.";
    if (!chosenMode_) return nothing + ": für diese Auswahl gibt es keine Verordnungen zur Abrechnung.";
    switch (*chosenMode_) {
      case Run::Shown: return nothing + ": die Abrechnung wurde nur angezeigt.";
      case Run::Printed: return nothing + " und keine Rechnung ausgestellt.";
      case Run::FileOnly: return "Es wurde keine ELDA-Datei geschrieben.";
      case Run::Cancelled: break;
    }
    return nothing + ": die Abrechnung wurde abgebrochen.";
  }

  void run(bool reprint) {
    const std::vector<InsurerInvoice> invoices =
        reprint ? invoiceToReprint(session(), numbers_->value().toText(), billingBranch())
                : invoicesToBill(session(), choice());
    if (!reprint && !billedWithoutIncomplete(invoices.empty())) return;
    if (invoices.empty()) return warn(NOABGDATA_LOC);
    const Run mode = eldaOnly_->value().toBool() ? Run::FileOnly : runOf(askDestination("die Abrechnung"));
    chosenMode_ = mode;
    if (mode == Run::Cancelled) return;
    // Asked before the progress window shows: an insurer without layouts is told and left out.
    const std::vector<InsurerInvoice> chosen = printable(invoices, mode);
    // Shown while the invoices are issued and printed; each of them is whole or not at all.
    Progress progress("Die Abrechnung wird durchgeführt, bitte warten...");
    progress_ = &progress;
    const auto detach = qScopeGuard([this] { progress_ = nullptr; });
    for (const InsurerInvoice& invoice : chosen)
      guarded([&] { reprint ? printAgain(invoice, mode) : bill(invoice, mode); });
  }

  /// A claim that lacks what its billing needs is named and left out; whether the others are billed is asked.
  bool billedWithoutIncomplete(bool nothingElse) {
    const QStringList incomplete = incompleteToBill(session(), choice());
    if (incomplete.isEmpty()) return true;
    incompleteLeft_ = nothingElse;
    const QString text = "Diese Verordnungen sind unvollständig und werden nicht abgerechnet:\n" +
                         incomplete.mid(0, 10).join("\n") +
                         (incomplete.size() > 10 ? QString("\n… und %1 weitere").arg(incomplete.size() - 10) : "");
    if (nothingElse) {
      warn(text);
      return false;
    }
    if (paraclass(text + "\n\nDie übrigen abrechnen?", {"Ohne sie abrechnen", "Abbrechen"}) == 1) return true;
    chosenMode_ = Run::Cancelled;
    return false;
  }

  /// The invoices that can be printed or shown, after a message for each insurer that names none of its layouts; all
  /// when only the file is written.
  /// An invoice that would print without one of its printouts is asked about before it is issued.
  std::vector<InsurerInvoice> printable(const std::vector<InsurerInvoice>& invoices, Run mode) const {
    if (mode == Run::FileOnly) return invoices;
    std::vector<InsurerInvoice> result;
    for (const InsurerInvoice& invoice : invoices)
      if (guarded([&] { requirePrintouts(session(), invoice); }) && printsWithGaps(invoice, mode))
        result.push_back(invoice);
    return result;
  }
  bool printsWithGaps(const InsurerInvoice& invoice, Run mode) const {
    const QStringList missing = missingPrintouts(session(), invoice);
    if (missing.isEmpty()) return true;
    const QString what = mode == Run::Shown ? "angezeigt" : "gedruckt";
    return paraclass(QString("Die Krankenkasse %1 nennt unter „Ausdrucke festlegen“ kein Formular für: %2. Die "
                             "Rechnung von Formular %3 würde ohne %4 %5.")
                         .arg(invoice.kasse.trimmed(), missing.join(", "))
                         .arg(std::clamp(invoice.formular, 1, 9))
                         .arg(missing.size() == 1 ? "diesen Ausdruck" : "diese Ausdrucke", what),
                     {"Trotzdem " + QString(mode == Run::Shown ? "anzeigen" : "abrechnen"), "Auslassen"}) == 1;
  }

  /// A new invoice. A preview shows the number that the run would give it, after the invoices shown before it, and
  /// uses none; each of its pages says that it is a preview. The invoice is issued before it is printed, for its
  /// printouts carry its number; a printout that fails leaves it issued, and the user is told to print it again.
  void bill(const InsurerInvoice& invoice, Run mode) {
    if (mode == Run::Shown) {
      const Row<Filialen> branch = billingBranchRow(session(), invoice.billingBranch);
      int& before = previewed_[invoice.billingBranch];
      InvoicePrint preview = printOf(nextInvoiceNumber(session(), branch, before));
      preview.preview = true;
      for (const Report& report : invoiceReports(session(), invoice, preview))
        print({report.layout, report.data}, Destination::screen());
      ++before;
      return;
    }
    std::optional<PrintTarget> target = Printers::current().choose(this);
    if (!target) return;
    beforeFile(invoice);
    pulse();
    const IssuedInvoice issued = issueInvoice(session(), invoice, choice(), issued_->value().toDate(), version());
    ++billed_;
    afterFile();
    if (!printAll(*target, invoiceReports(issued.group, issued.invoice, printOf(issued.rechnr))))
      warn(QString("Die Rechnung %1 ist ausgestellt und ihre ELDA-Datei geschrieben, aber nicht vollständig "
                   "gedruckt.\nBitte drucken Sie sie mit \"Nachdrucken\" noch einmal.")
               .arg(issued.rechnr));
  }

  /// An invoice issued before, printed as a copy, the printouts as a whole or by branch. Its file is written again
  /// only where the first was never handed over, for the transmission program may have sent that one already; where
  /// only the file is asked for, the user decides, having looked there.
  void printAgain(const InsurerInvoice& invoice, Run mode) {
    const QString rechnr = numbers_->value().toText();
    std::optional<PrintTarget> target;
    if (mode == Run::Printed && !(target = Printers::current().choose(this))) return;
    const IssuedEldaFile file = issuedEldaFile(session(), invoice, version());
    const QString name = lastNameOf(file.path);
    const bool again = !file.handedOver || (mode == Run::FileOnly && askWriteAgain(name, rechnr));
    if (again) {
      beforeFile(invoice);
      rewriteEldaFile(session(), invoice, choice(), issued_->value().toDate(), version());
      afterFile();
    }
    if (mode == Run::FileOnly) {
      if (!again) return;
      ++billed_;
      return warn(ONLYELDADATA_LOC);
    }
    ++billed_;
    if (!again) filesLeft_ << name;
    for (const InsurerInvoice& part : split_->value().toBool() ? byBranch(invoice) : std::vector{invoice}) {
      const auto reports = invoiceReports(session(), part, printOf(rechnr, true));
      if (target)
        printAll(*target, reports);
      else
        for (const Report& report : reports) print({report.layout, report.data}, Destination::screen());
    }
  }

  /// Whether to write a file that was handed over once again, after the user has looked into the transmission program.
  static bool askWriteAgain(const QString& name, const QString& rechnr) {
    return paraclass(QString("Die ELDA-Datei %1 der Rechnung %2 wurde beim Ausstellen in den Sendeordner gelegt, aus "
                             "dem das ELDA-Programm sie übernimmt. Ob es sie schon an die Kasse gesendet hat, ist "
                             "hier nicht bekannt; eine neue Datei würde die Rechnung dann ein zweites Mal übergeben. "
                             "Bitte sehen Sie im ELDA-Programm nach.")
                         .arg(name, rechnr),
                     {"Neu schreiben", "Nicht schreiben"}) == 1;
  }

  std::vector<InsurerInvoice> byBranch(const InsurerInvoice& invoice) const {
    std::map<qint64, InsurerInvoice> parts;
    for (const Row<KaAb>& claim : invoice.claims) {
      InsurerInvoice& part = parts[claim[KaAb::filiale]];
      part = {int(claim[KaAb::filiale]), invoice.kasse, invoice.formular, part.claims};
      part.claims.push_back(claim);
    }
    std::vector<InsurerInvoice> result;
    for (auto& [branch, part] : parts) result.push_back(std::move(part));
    return result;
  }

  /// Some firms check the account that the file names, and a billing branch of many branches takes a while.
  void beforeFile(const InsurerInvoice& invoice) const {
    if (branchesBilledBy(session(), invoice.billingBranch).size() > 75) informBriefly("So viele Filialen??", 1500);
    if (!isFirm("ORBETT") || version().number.toInt() <= 17) return;
    const auto branch = session().find<Filialen>(Filialen::fil_nr == invoice.billingBranch);
    if (branch) waitwindow("IBAN: " + ibanInGroups((*branch)[Filialen::iban1]));
  }
  static void afterFile() {
    if (!eldaProgramFound()) warn(NOELDA_LOC);
  }
  /// Cover sheet, invoice and list with their copies; a file holds each once. False when one of them failed.
  bool printAll(PrintTarget& target, const std::vector<Report>& reports) const {
    std::vector<Report> printed;
    for (const Report& report : reports)
      if (report.copies > 0) printed.push_back(report);
    if (!target.file.isEmpty()) return printed.empty() || print(printed, target).printed();
    bool all = true;
    for (const Report& report : printed) {
      pulse();
      all = print(report, Destination::printer(target.printer)).printed() && all;
    }
    return all;
  }
  /// The run's progress window, between its steps.
  void pulse() const {
    if (progress_) progress_->pulse();
  }

  ComboBox* period_;
  ComboBox* year_;
  ComboBox* insurer_;
  QMap<int, QString> nextNumbers_;
  ComboBox* form_;
  ComboBox* branch_;
  TextBox* issued_;
  TextBox* copies_;
  CheckBox* reprint_;
  ComboBox* numbers_;
  CheckBox* split_;
  CheckBox* eldaOnly_;
  ComboBox* version_;
  ListBox* info_ = new ListBox("lstInfo", 30);
  Progress* progress_ = nullptr;
  /// Of the present start: the invoices issued or written again, and the way the user chose to print them.
  int billed_ = 0;
  /// The invoices shown so far of each billing branch, which the next preview's number comes after.
  std::map<int, int> previewed_;
  std::optional<Run> chosenMode_;
  bool incompleteLeft_ = false;
  /// The files of invoices printed again that were handed over before and not written again.
  QStringList filesLeft_;
};

}  // namespace

REGISTER_WINDOW(BillingWindow, windows::abrechkk);

}  // namespace money
