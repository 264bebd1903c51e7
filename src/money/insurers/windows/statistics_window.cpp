/*
 * Collects a range of billing periods, a form, a sort order and a grouping, and turns them into a
 * printed list. The choices are packed into one range value, which the statistics rule evaluates
 * against the database; the grouping also picks the print layout. Several inputs carry plain
 * numbers as keys, so the order of their captions is part of the logic.
 */
#include "core/dates.h"
#include "data/tables/insurers/ka_ab.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/choices.h"
#include "frame/controls/date_range.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "money/insurers/rules/billing_statistics.h"
#include "money/insurers/rules/claim_desk.h"

namespace money {
namespace {

/// Sums the billed claims of a range of billing periods per invoice number and prints them as a list.
class StatisticsWindow : public Form {
 public:
  StatisticsWindow() : Form({.name = "wStatKk", .caption = "Statistik KK...", .size = {620, 300}}) {
    // The date arithmetic handles the turn of the year and short months: a day in January gives
    // 12, and 31 March gives 2.
    const int lastMonth = today().addMonths(-1).month();
    fromMonth_ = ui::tscombomonth("comboMonatVon", lastMonth);
    toMonth_ = ui::tscombomonth("comboMonatBis", lastMonth);
    fromYear_ = ui::comboInput("comboJahrVon", years());
    toYear_ = ui::comboInput("comboJahrBis", years());
    // Without any claims there are no years, and front() must not be called on an empty list; the
    // year boxes then have no preset.
    if (!years().empty()) {
      fromYear_->setValue(years().front().value);
      toYear_->setValue(years().front().value);
    }
    // The numbering of the choices starts at 0, so the key equals the form number: 0 stands for
    // all forms and 3 for "Formulare 3".
    QStringList forms{"Alle Formulare"};
    for (int form = 1; form <= 10; ++form) forms << QString("Formulare %1").arg(form);
    form_ = ui::comboInput("chkFormular", numberedChoices(forms, 0))->withValue(0);
    // Numbered from 1, so "Rechnungsnummer" is 2, the value that lts01() tests for. Swapping the
    // captions would swap the sort orders.
    sort_ = ui::optionInput("opgSort", numberedChoices({"Krankenkasse", "Rechnungsnummer"}))->withValue(1);
    // The key is cast to StatisticsGroups later, so these captions must stay in the order of that
    // enumeration's values.
    groups_ =
        ui::optionInput("opgGruppen",
                        numberedChoices({"Ohne Gruppierung", "Gruppierung nach Filialen", "Gruppierung nach Monat"}))
            ->withValue(1);
    setContent(ui::column({ui::fields({{"von", ui::row({fromMonth_, fromYear_, ui::stretch()})},
                                       {"bis", ui::row({toMonth_, toYear_, ui::stretch()})},
                                       {"Formulare:", form_},
                                       {"Sortierung:", sort_},
                                       {"", groups_}}),
                           ui::stretch()}));
    setbuttons(
        {{Cmd::Print, "ansehen und ausdrucken", "drucken", [this] { lts01(); }}, {Cmd::Back, "zurück", "zurück"}});
  }

 private:
  // Offers the years for which there are claims, in the order the rule returns them; the
  // constructor presets the first.
  Choices years() const {
    const std::vector<qint64> years = claimYears(session());
    Choices choices;
    for (const qint64 year : years) choices.push_back({year, QString::number(year)});
    return choices;
  }

  // Reads the inputs once into the range, so the query, the layout and the period in the heading
  // rest on the same values.
  void lts01() {
    const StatisticsRange range{.fromYear = int(fromYear_->value().toInt()),
                                .fromMonat = fromMonth_->value().toText(),
                                .toYear = int(toYear_->value().toInt()),
                                .toMonat = toMonth_->value().toText(),
                                .formular = int(form_->value().toInt()),
                                .byInvoiceNumber = sort_->value().toInt() == 2,
                                .groups = StatisticsGroups(groups_->value().toInt())};
    const Rows<ClaimInvoiceSum> rows = billingStatistics(session(), range);
    // An empty result ends with a message, so no blank list is printed.
    if (rows.empty()) {
      inform("Keine Daten vorhanden!", "Info");
      return;
    }
    // The four texts name the first and last period by month and year; the months are turned from
    // their keys into names for this.
    print(Report{statisticsLayout(range.groups), ReportData{{"rettext1", billingPeriodName(range.fromMonat)},
                                                            {"rettext2", QString::number(range.fromYear)},
                                                            {"rettext3", billingPeriodName(range.toMonat)},
                                                            {"rettext4", QString::number(range.toYear)}}
                                                     .set("rows", rows)},
          Destination::dialog());
  }

  ComboBox* fromMonth_;
  ComboBox* toMonth_;
  ComboBox* fromYear_;
  ComboBox* toYear_;
  ComboBox* form_;
  OptionGroup* sort_;
  OptionGroup* groups_;
};

}  // namespace

REGISTER_WINDOW(StatisticsWindow, windows::statkk);

}  // namespace money
