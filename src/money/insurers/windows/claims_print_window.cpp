/*
 * Prints label and list layouts for claims, either for the filter handed over by the desk or for
 * one invoice chosen by year and period. The kind fills the report list from Repolist, while year
 * and period fill the invoice list from KaAb. tsprint() takes the chosen report, lets
 * printselect() collect the rows and closes the form after printing or opening the layout. Both
 * lists are offered by position, so shown_ and invoices_ have to keep the order in which their
 * entries were given to the controls.
 */
#include "core/clock.h"
#include "core/messages.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/frame/repolist.h"
#include "data/tables/insurers/ka_ab.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/date_range.h"
#include "frame/controls/list_box.h"
#include "frame/form.h"
#include "frame/printing/print.h"
#include "money/insurers/rules/claim_desk.h"
#include "money/insurers/rules/insurer_letters.h"
#include "reports/layout_files.h"

namespace money {
namespace {

const QString noNumber = "Keine Rech.Nr.";

// Two claims belong to the same invoice when all three parts agree; the defaulted comparison is
// what listNumbers() uses to drop repeats.
struct Invoice {
  QString rechnr, kasse;
  int billingBranch = 0;
  bool operator==(const Invoice&) const = default;
};

/// The billing branch of each branch, read once for a list; 0 for a branch that has none.
class BillingBranches {
 public:
  explicit BillingBranches(const Session& session) {
    for (const Row<Filialen>& branch : session.rows<Filialen>().all())
      of_[branch[Filialen::fil_nr]] = int(branch[Filialen::abmit_nr]);
  }
  // Asks contains() first, as at() would throw for a branch number that isn't in the table.
  int of(qint64 branch) const { return of_.contains(branch) ? of_.at(branch) : 0; }

 private:
  std::map<qint64, int> of_;
};

/// Prints labels and lists of the claims that the desk selects, or of one invoice number.
class ClaimsPrintWindow : public Form {
 public:
  explicit ClaimsPrintWindow(const windows::ClaimPrintArguments& arguments)
      : Form({.name = "wReportsKk", .caption = "Druckmenü KK...", .modal = true}), filterset_(arguments.filterset) {
    kind_ = ui::optionInput("opgOutput", numberedChoices({"Etiketten", "Listen"}))->onChange([this] {
      listReports();
      reports_->setFocus();
    });
    reports_ = new ListBox("lstReports", 30);
    reports_->onDoubleClick([this] { tsprint(); });
    output_ = ui::optionInput("optPrintPreview", numberedChoices({"Drucken", "Ansicht"}))->enabledWhen([this] {
      return !edit_->isChecked();
    });
    edit_ = ui::checkInput("chkRepEdit", "Ausdruck bearbeiten");
    byNumber_ = ui::checkInput("chkRechNr", "für Rech.Nr.")->onChange([this] {
      listNumbers();
      if (byNumber_->isChecked()) year_->setFocus();
    });
    const auto numbered = [this] { return byNumber_->isChecked(); };
    year_ = ui::comboInput("comboJahr", years())->enabledWhen(numbered)->onChange([this] { listNumbers(); });
    // Starts at the month before the current one: March gives 3 - 1 = 2, and January gives 12
    // instead of 0.
    month_ = ui::tscombomonth("comboMonat", today().month() == 1 ? 12 : today().month() - 1)
                 ->enabledWhen(numbered)
                 ->onChange([this] { listNumbers(); });
    number_ = ui::comboInput("comboRePrint", {})->enabledWhen(numbered);
    // Needs a report with a layout name and, when printing by number, a real invoice. The double
    // click and the Print button don't share this condition, so tsprint() and printselect() make
    // checks of their own.
    auto* next = ui::button("cmdContinue", "Weiter", [this] { tsprint(); })->primary()->enabledWhen([this] {
      return current() && !current()->value(Repolist::cdosname).toText().trimmed().isEmpty() &&
             (!byNumber_->isChecked() || chosenInvoice());
    });
    setContent(ui::row(
        {ui::column({ui::group("Ausdruckart auswählen", kind_), ui::group("Ausdrucke", reports_)}),
         ui::column({output_, edit_, byNumber_,
                     ui::fields({{"Jahr", year_}, {"Zeitraum", month_}, {"Rech.Nr.", number_}}), ui::stretch(), next})},
        16));
    setbuttons({{Cmd::Print, "drucken", "drucken", [this] { tsprint(); }}, {Cmd::Back, "zurück", "zurück"}});
    // Both lists are filled last, because they read the kind, year and period controls and write
    // to the list and number controls created above.
    listReports();
    listNumbers();
  }

 private:
  Choices years() const {
    std::vector<qint64> found = claimYears(session());
    std::ranges::reverse(found);
    Choices choices;
    for (const qint64 year : found) choices.push_back({year, QString::number(year)});
    return choices;
  }
  void listReports() {
    const int kind = int(kind_->value().toInt());
    // Kind 1 stands for labels and 2 for lists. A report has to match in its type and also in
    // optvalue, which tsprint() reads again later.
    shown_ = session()
                 .rows<Repolist>(Repolist::ctype == QString(kind == 1 ? "ETIK" : "LIST") &&
                                 Repolist::basisprint == QString("KK") && Repolist::optvalue == kind)
                 .all();
    QStringList names;
    for (const auto& row : shown_) names << row[Repolist::cfullname];
    reports_->setEntries(names);
  }
  std::optional<Row<Repolist>> current() const {
    const int row = reports_->currentRow();
    // No selection gives a row below 0, which is answered with nothing, as is a row beyond the
    // list.
    return row >= 0 && row < int(shown_.size()) ? std::optional(shown_[row]) : std::nullopt;
  }
  /// The period's invoices, newest number first. An invoice is its number with its insurer and its billing branch:
  /// two billing branches whose layout leaves out the branch may give one number, and such a number names them.
  void listNumbers() {
    invoices_.clear();
    const BillingBranches billing(session());
    for (const Row<KaAb>& claim : session()
                                      .rows<KaAb>(KaAb::monat == month_->value().toText() &&
                                                  KaAb::jahr == year_->value().toInt() && KaAb::rechnr.isFilled())
                                      .all()) {
      // Trimmed here so that padding can't make two invoices out of one.
      const Invoice invoice{claim[KaAb::rechnr].trimmed(), claim[KaAb::kasse].trimmed(),
                            billing.of(claim[KaAb::filiale])};
      // Many claims carry the same invoice, so each invoice is taken up once.
      if (std::ranges::find(invoices_, invoice) == invoices_.end()) invoices_.push_back(invoice);
    }
    std::ranges::sort(invoices_, std::greater<>(), &Invoice::rechnr);
    const auto count = [&](auto same) { return std::ranges::count_if(invoices_, same); };
    Choices choices;
    for (size_t i = 0; i < invoices_.size(); ++i) {
      const Invoice& invoice = invoices_[i];
      QString text = invoice.rechnr;
      // The label grows only as far as needed to tell invoices apart. Number 17 used once reads
      // "17"; used for insurers A and B it reads "17 A" and "17 B"; if A has it from billing
      // branches 1 and 3, those two read "17 A (Abrechnungsfiliale 1)" and "17 A
      // (Abrechnungsfiliale 3)".
      if (count([&](const Invoice& other) { return other.rechnr == invoice.rechnr; }) > 1) {
        text += " " + invoice.kasse;
        if (count([&](const Invoice& other) {
              return other.rechnr == invoice.rechnr && other.kasse == invoice.kasse;
            }) > 1)
          text += QString(" (Abrechnungsfiliale %1)").arg(invoice.billingBranch);
      }
      // The value is the place in invoices_, since the number alone may stand for several
      // invoices. The sorting therefore has to be finished before this loop.
      choices.push_back({qint64(i), text});
    }
    // The entry for an empty period has the value -1, which chosenInvoice() turns into nothing,
    // and that keeps the Weiter button disabled.
    if (choices.empty()) choices.push_back({qint64(-1), noNumber});
    number_->setChoices(choices);
    number_->setValue(choices.front().value);
  }
  std::optional<Invoice> chosenInvoice() const {
    const qint64 index = number_->value().toInt();
    return index >= 0 && index < qint64(invoices_.size()) ? std::optional(invoices_[size_t(index)]) : std::nullopt;
  }

  /// The claims to print, ordered by year, period, insurer, form, group and name.
  std::vector<ReportData> printselect(bool withInsurerColumn) const {
    const std::optional<Invoice> invoice = byNumber_->isChecked() ? chosenInvoice() : std::nullopt;
    std::vector<ReportData> rows;
    // Without this return a missing invoice would fall through to filterset_ below and print the
    // desk's whole selection.
    if (byNumber_->isChecked() && !invoice) return rows;
    const Condition chosen = invoice ? KaAb::rechnr == invoice->rechnr && KaAb::kasse.is(invoice->kasse) : filterset_;
    const BillingBranches billing(session());
    for (const Record& claim :
         session()
             .rows<KaAb>(chosen)
             .orderBy({KaAb::jahr, KaAb::monat, KaAb::kasse, KaAb::formular, KaAb::gruppe, KaAb::kaname})
             .records()) {
      // The billing branch belongs to the branch and isn't a column of the claim, so it is
      // compared here row by row and not in the condition. This separates invoices that share
      // number and insurer.
      if (invoice && billing.of(claim.value(KaAb::filiale).toInt()) != invoice->billingBranch) continue;
      ReportData row = claimData(claim);
      if (withInsurerColumn) row.set("kasse_a", claim.value(KaAb::kasse));
      rows.push_back(row);
    }
    return rows;
  }
  void tsprint() {
    const auto report = current();
    // The form stays open after the warning, so another report can be chosen.
    if (!report || !layoutExists((*report)[Repolist::cdosname])) {
      warn(REPORTNOTFOUND_LOC);
      return;
    }
    Report printed{.layout = (*report)[Repolist::cdosname]};
    // Editing opens the layout without collecting any claims.
    if (edit_->isChecked()) {
      editLayout(printed);
    } else {
      // Reports with optvalue 2, the lists, get the extra column kasse_a; labels do without it.
      printed.data.set("rows", printselect((*report)[Repolist::optvalue] == 2));
      // Choice 2 shows the result on screen, any other value goes through the print dialog.
      print(printed, output_->value().toInt() == 2 ? Destination::screen() : Destination::dialog());
    }
    Release();
  }

  Condition filterset_;
  OptionGroup* kind_;
  ListBox* reports_;
  OptionGroup* output_;
  CheckBox* edit_;
  CheckBox* byNumber_;
  ComboBox* year_;
  ComboBox* month_;
  ComboBox* number_;
  /// The period's invoices that `number_` offers, by their place.
  std::vector<Invoice> invoices_;
  // The reports behind the list box, by row; replaced together with its entries in listReports().
  Rows<Repolist> shown_;
};

}  // namespace

REGISTER_WINDOW(ClaimsPrintWindow, windows::reportskk);

}  // namespace money
