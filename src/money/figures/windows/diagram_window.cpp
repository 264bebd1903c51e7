/*
 * Draws monthly turnover in three charts: bars by year, running totals by year and growth over the
 * year before. Choosing a branch or ticking the box for numbers runs draw, which fetches the data
 * again and either fills all three charts through drawYears or, for the comparison of branches,
 * goes to drawfildiagram and empties the lower two. Whether amounts and scales appear depends on
 * the box and on an access right, both asked at every drawing.
 */
#include "frame/access/access.h"
#include "frame/contracts/money.h"
#include "frame/controls/branch_choice.h"
#include "frame/form.h"
#include "money/figures/windows/month_chart.h"

namespace money {
namespace {

using Palette = std::array<QColor, 5>;
constexpr Palette yearColours{{{255, 128, 0}, {128, 128, 255}, {5, 240, 45}, {128, 0, 64}, {255, 255, 0}}};
constexpr Palette branchColours{{{0, 0, 255}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {255, 0, 255}}};
constexpr QColor growthColour{232, 232, 0};

/// The entry of the branch list that sets the branches side by side.
constexpr qint64 comparingBranches = -1;

std::vector<MonthChart::Series> coloured(const MonthSeries& all, const QString& prefix, const Palette& palette) {
  std::vector<MonthChart::Series> series;
  // The colour goes by position, and series.size() is still the index of the new entry here. From
  // the fifth series on the last colour repeats: index 6 is cut to 4.
  for (const auto& [key, months] : all)
    series.push_back({prefix + QString::number(key), palette[std::min(series.size(), palette.size() - 1)], months});
  return series;
}

/// The register's turnover of three years by month, summed up, and as growth over the year before.
class DiagramWindow : public Form {
 public:
  DiagramWindow() : Form({.name = "wdiagramm", .caption = "Diagramm", .size = {1280, 690}}) {
    Choices choices{{0, ALLBRILL_LOC}, {comparingBranches, "Alle Filialen"}};
    for (const Choice& branch : branchChoices(session()))
      choices.push_back({branch.value, branch.text, {branch.value.toText()}});
    branch_ = ui::comboInput("comboFiliale", choices)->tip("Filiale")->onChange([this] { draw(); });
    numbers_ = ui::checkInput("Check1", "Zahlen zeigen")->onChange([this] {
      // Without the right the tick is taken back and this call draws nothing, so the amounts stay
      // hidden.
      if (zahlenzeig() && !granted("statistk")) return numbers_->setValue(false);
      draw();
    });
    setContent(ui::column(
        {ui::row({"Filiale", branch_, ui::space(12), numbers_}), ui::grow(ui::group("", ui::grow(bars_))),
         ui::grow(ui::row({ui::grow(ui::group("", ui::grow(sums_))), ui::grow(ui::group("", ui::grow(growth_)))}))}));
    setbuttons({{Cmd::Close, "Schließen", "Schließen"}});
    // The opening picture covers branch 0 and leaves growth empty, with a title that asks for a
    // branch; draw replaces that title at the first choice.
    drawYears(turnoverByYear(session(), firstYear(), 0));
    growth_->chart()->setTitle("Zuwachs zum Vorjahr: bitte eine Filiale wählen");
    growth_->draw({}, false, false);
  }

 private:
  // Two years back, so that three years count with the current one: in 2024 it gives 2022.
  static int firstYear() { return today().year() - 2; }
  bool zahlenzeig() const { return numbers_->value().toBool(); }
  /// The scale tells amounts as well, so it needs the same right, but not the box.
  bool showsScale() const { return zahlenzeig() || grantedWithoutAsking("statistk"); }

  void draw() {
    growth_->chart()->setTitle("Zuwachs zum Vorjahr in %");
    const qint64 nfiliale = branch_->value().toInt();
    if (nfiliale == comparingBranches) return drawfildiagram();
    MonthSeries years = turnoverByYear(session(), firstYear(), nfiliale);
    drawYears(years);
    const int year = today().year();
    // Compares the current year with the one before; the oldest of the three years serves only the
    // other two charts.
    growth_->draw({{"Zuwachs", growthColour, growthOver(years[year - 1], years[year])}}, showsScale(), zahlenzeig());
  }

  void drawYears(const MonthSeries& years) {
    auto series = coloured(years, "Jahr ", yearColours);
    bars_->chart()->setTitle("Umsatz je Monat");
    bars_->draw(series, showsScale(), zahlenzeig());
    // Overwrites the monthly amounts in place, so the bars must be drawn first. Months of 100, 50
    // and 70 become 100, 150 and 220.
    for (MonthChart::Series& year : series) year.months = runningTotals(year.months);
    sums_->draw(series, showsScale(), zahlenzeig());
  }

  void drawfildiagram() {
    // The title and the query both use firstYear(), so they have to be changed together.
    bars_->chart()->setTitle(QString("Umsatz der Filialen im Jahr %1").arg(firstYear()));
    bars_->draw(coloured(turnoverByBranch(session(), firstYear()), "Filiale ", branchColours), showsScale(),
                zahlenzeig());
    // Emptied because these charts would otherwise go on showing the branch chosen before.
    sums_->draw({}, false, false);
    growth_->draw({}, false, false);
  }

  // The charts are created by these initialisers, so they already exist when the constructor body
  // places them in the layout and draws.
  MonthChart* bars_ = new MonthChart("sphDiagramm", {}, MonthChart::Form::Bars);
  MonthChart* sums_ = new MonthChart("sphDiagrammSumme", "Umsatz seit Jahresbeginn", MonthChart::Form::Lines);
  MonthChart* growth_ = new MonthChart("sphDiagramm3", {}, MonthChart::Form::Percentages);
  ComboBox* branch_ = nullptr;
  CheckBox* numbers_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(DiagramWindow, windows::diagramm);

}  // namespace money
