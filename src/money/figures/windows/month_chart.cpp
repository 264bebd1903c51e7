/*
 * Draws up to twelve months of one or more series as bars, lines or percentages, with its own
 * scale labels and numbers. The two axes are made once in the constructor and stay, while draw
 * replaces the series, fits the scale to them, attaches the axes and then stores the numbers to be
 * written. Qt calls drawForeground at each repaint, and it paints the stored numbers on top of the
 * chart.
 */
#include "money/figures/windows/month_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QValueAxis>

#include "core/dates.h"
#include "core/numbers.h"
#include "frame/theme.h"

namespace money {
namespace {

/// The share of a month's column that its bars fill.
constexpr double barsWidth = 0.85;

/// Months stand at 0 to 11 on the axis.
double placeOf(int month) { return month - 1; }

}  // namespace

MonthChart::MonthChart(const QString& name, const QString& title, Form form) : form_(form) {
  setObjectName(name);
  setRenderHint(QPainter::Antialiasing);
  setFrameShape(NoFrame);
  setFocusPolicy(Qt::NoFocus);
  setBackgroundBrush(Qt::white);
  QFont heading = font();
  heading.setBold(true);
  chart()->setTitle(title);
  chart()->setTitleFont(heading);
  chart()->setTitleBrush(theme().gnBlue03);
  chart()->setMargins({6, 6, 6, 2});
  chart()->layout()->setContentsMargins(0, 0, 0, 0);
  chart()->legend()->setAlignment(Qt::AlignRight);
  chart()->legend()->setVisible(form == Form::Bars);

  // Bars carry month names, the other forms just the numbers 1 to 12. All twelve categories are
  // needed, since placeOf counts on January being at 0.
  for (int month = 1; month <= 12; ++month)
    months_->append(form_ != Form::Bars ? QString::number(month) : shopMonthName(month));
  // Puts a label at its tick; a category axis would otherwise centre it in the space between two
  // ticks.
  scale_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  chart()->addAxis(months_, Qt::AlignBottom);
  chart()->addAxis(scale_, Qt::AlignLeft);
}

void MonthChart::draw(const std::vector<Series>& series, bool withScale, bool withNumbers) {
  chart()->removeAllSeries();
  if (form_ == Form::Bars) {
    addBars(series);
  } else {
    for (const Series& line : series) addLine(line);
  }
  // Has to follow the adding of the series, because it attaches the axes to those the chart then
  // holds. Showing numbers brings the scale with it.
  setScale(series, withScale || withNumbers);
  placeNumbers(withNumbers ? series : std::vector<Series>());
  viewport()->update();
}

void MonthChart::addBars(const std::vector<Series>& series) {
  auto* bars = new QBarSeries;
  bars->setBarWidth(barsWidth);
  for (const Series& one : series) {
    auto* set = new QBarSet(one.name);
    set->setColor(one.colour);
    // A month without an amount still gets a 0, otherwise later bars would slide to the wrong
    // month.
    for (int month = 1; month <= 12; ++month)
      *set << (one.months.contains(month) ? one.months.at(month).toDouble() : 0);
    bars->append(set);
  }
  chart()->addSeries(bars);
}

void MonthChart::addLine(const Series& series) {
  // Without this exit, begin() below would be read from an empty map.
  if (series.months.empty()) return;
  auto* line = new QLineSeries;
  line->setPen(QPen(series.colour, 2));
  // Lets the line rise from zero half a month before its first value; one that starts in January
  // begins at -0.5.
  line->append(placeOf(series.months.begin()->first) - 0.5, 0);
  for (const auto& [month, amount] : series.months) line->append(placeOf(month), amount.toDouble());
  chart()->addSeries(line);
}

void MonthChart::setScale(const std::vector<Series>& series, bool withScale) {
  // Starting from 0 and 1 keeps the zero line in view and gives a usable range even when there are
  // no amounts.
  double lowest = 0, highest = 1;
  for (const Series& one : series) {
    for (const auto& [month, amount] : one.months) {
      lowest = std::min(lowest, amount.toDouble());
      highest = std::max(highest, amount.toDouble());
    }
  }
  // Makes the percentage scale symmetric, with zero in the middle: values from -30 to 12 give -30
  // to 30.
  if (form_ == Form::Percentages) lowest = -(highest = std::max(highest, -lowest));
  constexpr double roomForNumbers = 1.12;
  // A scratch axis that is never added to the chart; it only works out round limits and a tick
  // count. The 12 percent on top leaves space for the numbers, so a highest value of 1000 asks for
  // 1120 before rounding.
  QValueAxis nice;
  nice.setRange(lowest * roomForNumbers, highest * roomForNumbers);
  nice.applyNiceNumbers();

  // The chart's own labels know neither the shop's separators nor a thousands group, so each tick is labelled here.
  for (const QString& label : scale_->categoriesLabels()) scale_->remove(label);
  scale_->setRange(nice.min(), nice.max());
  scale_->setStartValue(nice.min());
  // Five ticks from 0 to 1200 have four gaps and a step of 300. The lower bound of 1 prevents a
  // division by zero if there is a single tick.
  const double step = (nice.max() - nice.min()) / std::max(nice.tickCount() - 1, 1);
  for (int tick = 0; tick < nice.tickCount(); ++tick) {
    const double value = nice.min() + tick * step;
    scale_->append(scaleText(value), value);
  }
  scale_->setLabelsVisible(withScale && !series.empty());

  // Every draw creates new series, and these know nothing of the axes until they are attached.
  for (QAbstractSeries* drawn : chart()->series()) {
    drawn->attachAxis(months_);
    drawn->attachAxis(scale_);
  }
  // Keeps the whole year in view even if the series cover just a few months.
  months_->setRange(months_->categories().front(), months_->categories().back());
}

QString MonthChart::scaleText(double value) const {
  const Decimal amount = Decimal::fromDouble(value, 2);
  return form_ == Form::Percentages ? formatNumber(amount, 0) + " %" : formatMoney(amount, 0);
}

QStringList MonthChart::scale() const { return scale_->labelsVisible() ? scale_->categoriesLabels() : QStringList(); }

void MonthChart::placeNumbers(const std::vector<Series>& series) {
  numbers_.clear();
  QStringList spoken;
  const bool inPercent = form_ == Form::Percentages;
  for (size_t place = 0; place < series.size(); ++place) {
    const Series& one = series[place];
    // Shifts a number from the middle of the month to the middle of its own bar. With three series
    // the offsets are about -0.28, 0 and 0.28; points on lines need none.
    const double beside = form_ == Form::Bars ? barsWidth * ((place + 0.5) / series.size() - 0.5) : 0;
    for (const auto& [month, amount] : one.months) {
      const QString text = inPercent ? formatNumber(amount, 2) : formatMoney(amount, 0);
      numbers_.push_back(
          {{placeOf(month) + beside, amount.toDouble()}, text, inPercent ? QColor(Qt::red) : one.colour.darker(150)});
      spoken << one.name + ", " + monthName(month) + ": " + text;
    }
  }
  // Gives screen readers the same numbers as the picture. An empty list of series clears this text
  // along with numbers_, so hidden amounts are not read out either.
  setAccessibleDescription(spoken.join('\n'));
}

void MonthChart::drawForeground(QPainter* painter, const QRectF&) {
  QFont small = font();
  small.setPointSizeF(7.5);
  small.setBold(form_ == Form::Percentages);
  painter->setFont(small);
  for (const Number& number : numbers_) {
    // Positions are worked out at each repaint from chart values, so the numbers follow when the
    // chart is resized.
    const QPointF point = chart()->mapToScene(chart()->mapToPosition(number.at));
    painter->setPen(number.colour);
    // The box is 100 wide, centred on the point, and ends 2 units above it, so the text sits just
    // over its bar or line.
    painter->drawText(QRectF(point - QPointF(50, 22), QSizeF(100, 20)), Qt::AlignHCenter | Qt::AlignBottom,
                      number.text);
  }
}

}  // namespace money
