#include "core/clock.h"
#include "core/messages.h"
#include "data/tables/frame/repolist.h"
#include "data/tables/insurers/ka_ab.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/date_range.h"
#include "frame/controls/list_box.h"
#include "frame/form.h"
#include "frame/printing/print.h"
#include "money/insurers/rules/insurer_letters.h"
#include "reports/layout_files.h"

namespace money {
namespace {

const QString noNumber = "Keine Rech.Nr.";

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
    month_ = ui::tscombomonth("comboMonat", today().month() == 1 ? 12 : today().month() - 1)
                 ->enabledWhen(numbered)
                 ->onChange([this] { listNumbers(); });
    number_ = ui::comboInput("comboRePrint", {})->enabledWhen(numbered);
    auto* next = ui::button("cmdContinue", "Weiter", [this] { tsprint(); })->primary()->enabledWhen([this] {
      return current() && !current()->value(Repolist::cdosname).toText().trimmed().isEmpty() &&
             (!byNumber_->isChecked() || number_->value().toText() != noNumber);
    });
    setContent(ui::row(
        {ui::column({ui::group("Ausdruckart auswählen", kind_), ui::group("Ausdrucke", reports_)}),
         ui::column({output_, edit_, byNumber_,
                     ui::fields({{"Jahr", year_}, {"Zeitraum", month_}, {"Rech.Nr.", number_}}), ui::stretch(), next})},
        16));
    setbuttons({{Cmd::Print, "drucken", "drucken", [this] { tsprint(); }}, {Cmd::Back, "zurück", "zurück"}});
    listReports();
    listNumbers();
  }

 private:
  Choices years() const {
    QList<qint64> found = session().rows<KaAb>(KaAb::jahr > 0).distinct(KaAb::jahr);
    std::ranges::sort(found);
    Choices choices;
    for (const qint64 year : found) choices.push_back({year, QString::number(year)});
    return choices;
  }
  void listReports() {
    const int kind = int(kind_->value().toInt());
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
    return row >= 0 && row < int(shown_.size()) ? std::optional(shown_[row]) : std::nullopt;
  }
  void listNumbers() {
    QStringList numbers = session()
                              .rows<KaAb>(KaAb::monat == month_->value().toText() &&
                                          KaAb::jahr == year_->value().toInt() && KaAb::rechnr.isFilled())
                              .distinct(KaAb::rechnr);
    std::ranges::sort(numbers, std::greater<>());
    if (numbers.isEmpty()) numbers << noNumber;
    number_->setChoices(textChoices(numbers));
    number_->setValue(numbers.first());
  }

  /// The claims to print, ordered by year, period, insurer, form, group and name.
  std::vector<ReportData> printselect(bool withInsurerColumn) const {
    const Condition chosen = byNumber_->isChecked() ? Condition(KaAb::rechnr == number_->value().toText()) : filterset_;
    std::vector<ReportData> rows;
    for (const Record& claim :
         session()
             .rows<KaAb>(chosen)
             .orderBy({KaAb::jahr, KaAb::monat, KaAb::kasse, KaAb::formular, KaAb::gruppe, KaAb::kaname})
             .records()) {
      ReportData row = claimData(claim);
      if (withInsurerColumn) row.set("kasse_a", claim.value(KaAb::kasse));
      rows.push_back(row);
    }
    return rows;
  }
  void tsprint() {
    const auto report = current();
    if (!report || !layoutExists((*report)[Repolist::cdosname])) {
      warn(REPORTNOTFOUND_LOC);
      return;
    }
    Report printed{.layout = (*report)[Repolist::cdosname]};
    if (edit_->isChecked()) {
      editLayout(printed);
    } else {
      printed.data.set("rows", printselect((*report)[Repolist::optvalue] == 2));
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
  Rows<Repolist> shown_;
};

}  // namespace

REGISTER_WINDOW(ClaimsPrintWindow, windows::reportskk);

}  // namespace money
