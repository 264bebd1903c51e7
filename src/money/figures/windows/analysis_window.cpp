/*
 * Sets up the turnover analysis form and keeps its state in one record, analysis_, from which the
 * target panel is built. Choosing a branch runs takeBranch, which loads that branch's target and
 * ends in monthchange. A new time span, or the callback given to the panel, enters at monthchange
 * directly. That method derives the period, the working days and the figures from whatever
 * analysis_ and the branch box hold at that moment.
 */
#include "core/settings.h"
#include "frame/contracts/money.h"
#include "frame/controls/branch_choice.h"
#include "frame/form.h"
#include "money/figures/windows/sales_target_panel.h"

namespace money {
namespace {

/// Sets the turnover of a month, quarter or year against the branch's target and the year before.
class AnalysisWindow : public Form {
 public:
  AnalysisWindow()
      : Form({.name = "wAnalyseNew", .caption = "Umsatzanalyse", .right = "analyse"}),
        analysis_{session().fileselect<Filialen>()} {
    branch_ = ui::comboInput("comboFilialen", branchChoices(session(), AllBranches::Offered))
                  ->withValue(oSettings.ShopNumber)
                  ->onChange([this] { takeBranch(); });
    auto* span =
        ui::comboInput("combozielmonat", numberedChoices({"Monat", "Quartal", "Jahr bis heute", "Ganzes Jahr"}));
    // The choice's number is cast straight to TargetSpan, so the order of the captions must follow
    // the values of that enum.
    span->onChange([=, this] {
      analysis_.span = TargetSpan(span->value().toInt());
      monthchange();
    });
    days_ = ui::numberInput("txtarbTage", 2, 0)
                ->chars(4)
                ->blankZero()
                ->tip("Montag bis Samstag; Feiertage bitte abziehen")
                ->editableWhen([this] { return !coversYear(analysis_.span); })
                ->onChange([this] { analysis_.workingDays = int(days_->value().toInt()); });
    auto* period = ui::label({}, Label::Look::Strong)->showing([this] {
      return formatDate(period_.from) + " bis " + formatDate(period_.to);
    });
    setContent(ui::column(
        {ui::group("Auswahl",
                   ui::fields({{"Filiale", branch_}, {"Zeitraum", ui::row({span, period})}, {"Arbeitstage", days_}})),
         new SalesTargetPanel(analysis_, [this] { monthchange(); })}));
    setbuttons({{Cmd::SaveBack, "speichern", "Ziele speichern und zurück"},
                {Cmd::Back, "zurück", "Änderungen verwerfen und zurück"}});
    // Has to come after the controls are built, because it reads branch_ and writes to days_.
    takeBranch();
  }

 private:
  /// All branches together start from the sum of their monthly values.
  void takeBranch() {
    const auto& branch = analysis_.branch;
    // Number 0 skips the search and lands in the else branch, as does a number for which no branch
    // is found.
    if (const qint64 number = branch_->value().toInt(); number && branch.newseek(Filialen::by_fil_nr, number)) {
      analysis_.target = {branch[Filialen::zielart] != "PROZ", branch[Filialen::zielwert], branch[Filialen::zielproz]};
    } else {
      branch.goEof();
      analysis_.target = {.perMonth = branch.sum(Filialen::zielwert)};
    }
    monthchange();
  }

  void monthchange() {
    // Working days that the user has typed hold as long as the period does.
    if (const Period period = periodOf(analysis_.span, analysis_.month); period != period_) {
      period_ = period;
      // For both year spans the days are counted over the year so far, while the box is set to 0,
      // which it shows as blank and keeps locked.
      analysis_.workingDays =
          workingDays(coversYear(analysis_.span) ? periodOf(TargetSpan::YearSoFar, analysis_.month) : period);
      days_->setValue(coversYear(analysis_.span) ? 0 : analysis_.workingDays);
    }
    // Recomputed even if the period stayed the same, since the branch or its target may have
    // changed.
    analysis_.figures =
        salesFigures(session(), analysis_.span, analysis_.month, branch_->value().toInt(), analysis_.target);
  }

  Analysis analysis_;
  Period period_;
  ComboBox* branch_ = nullptr;
  TextBox* days_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(AnalysisWindow, windows::analysenew);

}  // namespace money
