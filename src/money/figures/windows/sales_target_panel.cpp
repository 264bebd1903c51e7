/*
 * Shows computed sales figures and lets the user edit the target and the month they are computed
 * for. The panel keeps no figures of its own: its displays read the shared `Analysis` through
 * closures, so the analysis must outlive the panel. An input writes its value into the analysis
 * first and then calls `monthchange_`, which computes the figures again from it. The other way
 * round, the tracked closure in `target()` carries values of the analysis back into the inputs.
 */
#include "money/figures/windows/sales_target_panel.h"

#include "core/numbers.h"
#include "core/settings.h"
#include "money/figures/rules/turnover.h"

namespace money {
namespace {

// The option input takes and gives these numbers, so their order must stay that of the two texts
// in `target()`.
enum class TargetKind { Value = 1, YearBefore };

QString monthText(QDate month) { return monthName(month.month()) + ' ' + QString::number(month.year()); }
bool isHeadBranch() { return oSettings.ShopNumber == 1; }

TextBox* shown(const char* name, int places, std::function<Value()> value) {
  return ui::numberInput(name, 14, places)->chars(12)->showing(std::move(value));
}

}  // namespace

Choices analysisMonths() {
  Choices months;
  // Both ends count, which gives thirteen months: in March 2024 the list runs from March 2024 back
  // to March 2023. Starting from the first of the month keeps a date such as the 31st from being
  // clamped in shorter months.
  for (int back = 0; back <= 12; ++back) {
    const QDate month = firstOfMonth(today()).addMonths(-back);
    months.push_back({month, monthText(month), {monthText(month.addYears(-1))}});
  }
  return months;
}

SalesTargetPanel::SalesTargetPanel(Analysis& analysis, std::function<void()> monthchange)
    : analysis_(analysis), monthchange_(std::move(monthchange)) {
  setObjectName("contanalyse");
  ui::fill(this, ui::column({figures(), target()}));
}

QWidget* SalesTargetPanel::figures() {
  using Figure = Decimal SalesFigures::*;
  const auto amount = [this](const char* name, Figure figure) {
    return shown(name, 2, [=, this] { return analysis_.figures.*figure; });
  };
  // Without working days, as before an analysis is computed, the result is zero instead of a
  // division by zero. With 1000 over 3 days and two places it is 333.33.
  const auto perDay = [this](const char* name, Figure figure, int places) {
    return shown(name, places, [=, this] {
      return analysis_.workingDays > 0 ? (analysis_.figures.*figure / analysis_.workingDays).rounded(places)
                                       : Decimal();
    });
  };
  const auto growth = [this](const char* name, Figure base) {
    return ui::textInput(name)->chars(10)->showing([=, this] {
      const auto percent = growthInPercent(analysis_.figures.turnover, analysis_.figures.*base);
      return percent ? formatSigned(*percent) + " %" : QString("-");
    });
  };
  const auto year = [this](TargetSpan span) {
    return [=, this] { return workingDays(periodOf(span, analysis_.month)); };
  };
  // Hides only the growth over the year before, and only while all branches are analysed in a shop
  // other than number 1.
  const auto showsGrowth = [this] { return !analysis_.branch.eof() || isHeadBranch(); };
  return ui::group("Info / Summen #",
                   ui::table({{{}, "Summe", "Umsatz/Arbeitstag", "Steigerung"},
                              {"Umsatz im Zeitraum", amount("txtkenn01", &SalesFigures::turnover),
                               perDay("txtkennat01", &SalesFigures::turnover, 0)},
                              {"Zielvorgabe + % Aufschlag", amount("txtkenn02", &SalesFigures::target),
                               perDay("txtkennat02", &SalesFigures::target, 2),
                               growth("txtsteigerung_vorgabe", &SalesFigures::target)},
                              {"Umsatz im Vorjahr", amount("txtkenn03", &SalesFigures::yearBefore),
                               perDay("txtkennat03", &SalesFigures::yearBefore, 2),
                               growth("txtsteigerung", &SalesFigures::yearBefore)->visibleWhen(showsGrowth)},
                              {ui::space(8)},
                              {"Arbeitstage /Jahr", shown("txtarbtageimjahr", 0, year(TargetSpan::Year))},
                              {"davon bis heute", shown("txtarbtagebisheute", 0, year(TargetSpan::YearSoFar))}},
                             6));
}

QWidget* SalesTargetPanel::target() {
  SalesTarget& target = analysis_.target;
  auto* kind =
      ui::optionInput("opgzielorumsatz", numberedChoices({"Zielvorgabe/Monat", "Umsatz im Vergleich zum Vorjahr"}));
  kind->onChange([=, this, &target] {
    target.byValue = TargetKind(kind->value().toInt()) == TargetKind::Value;
    changed(Filialen::zielart.to(target.byValue ? "WERT" : "PROZ"));
  });
  auto* value = ui::numberInput("txtzielwert", 11)->chars(12)->visibleWhen([&target] { return target.byValue; });
  // The assignment inside the argument sets the target before `changed` has the figures computed
  // from it.
  value->onChange([=, this, &target] { changed(Filialen::zielwert.to(target.perMonth = value->value().toDecimal())); });
  auto* before = shown("Tstextbox4", 2, [this] { return analysis_.figures.yearBefore; })->visibleWhen([&target] {
    return !target.byValue;
  });

  auto* percent = new QDoubleSpinBox;
  percent->setObjectName("spVorgabeplus");
  percent->setLocale(QLocale(decimalSeparator() == ',' ? QLocale::German : QLocale::C));
  percent->setRange(-100, 999.5);
  percent->setSingleStep(0.5);
  percent->setAlignment(Qt::AlignRight);
  // Reports a typed number once it is finished; otherwise typing 12.5 would store and compute the
  // steps on the way to it too.
  percent->setKeyboardTracking(false);
  connect(percent, &QDoubleSpinBox::valueChanged, this, [this, &target](double entered) {
    guarded([&] { changed(Filialen::zielproz.to(target.percent = Decimal::fromDouble(entered, 2))); });
  });
  auto* month = ui::comboInput("comboMonat", analysisMonths());
  month->onChange([=, this] {
    analysis_.month = month->value().toDate();
    monthchange_();
  });

  ui::track(this, [=, this, &target] {
    // Setting the spin box emits `valueChanged` as typing does. Unblocked, merely showing another
    // branch's percentage would write it to that branch as an edit and start a new computation.
    const QSignalBlocker notByTheUser(percent);
    kind->setValue(int(target.byValue ? TargetKind::Value : TargetKind::YearBefore));
    if (value->value() != Value(target.perMonth)) value->setValue(target.perMonth);
    if (Decimal::fromDouble(percent->value(), 2) != target.percent) percent->setValue(target.percent.toDouble());
    month->setValue(analysis_.month);
  });
  const auto caption = [](const char* name, std::function<QString()> text) {
    return ui::label({}, Label::Look::Caption)->named(name)->showing(std::move(text));
  };
  return ui::group(
      "Ziel",
      ui::column({kind, ui::table({{caption("Tslabel5", [this] { return targetCaption(); }), ui::row({value, before})},
                                   {caption("lblProzentedazu", [this] { return percentCaption(); }),
                                    ui::row({percent, ui::stretch()})},
                                   {"Monat", ui::row({month})}},
                                  6)}));
}

QString SalesTargetPanel::targetCaption() const {
  if (analysis_.branch.eof()) return analysis_.target.byValue ? "Zielwert" : "Umsatz Zeitraum";
  return analysis_.target.byValue ? "Zielvorgabe für ein Monat"
                                  : "Umsatz Vergleichsmonat " + monthText(analysis_.month.addYears(-1));
}

// The percentage is added to the monthly target only when a value is the target and the span does
// not cover a year; otherwise the caption names the year before, even with `byValue` set.
QString SalesTargetPanel::percentCaption() const {
  const bool onValue = analysis_.target.byValue && !coversYear(analysis_.span);
  return onValue ? "% Aufschlag zur monatl Umsatzvorgabe" : "% Aufschlag zum Vorjahr";
}

// With all branches chosen there is no record to take the assignment, so the edit lives in the
// analysis alone; the figures are computed again in both cases.
void SalesTargetPanel::changed(const Assignment& ofBranch) {
  if (!analysis_.branch.eof()) analysis_.branch.assign({ofBranch});
  monthchange_();
}

}  // namespace money
