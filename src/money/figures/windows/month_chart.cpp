#include "money/figures/windows/month_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QValueAxis>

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
}

void MonthChart::draw(const std::vector<Series>& series, bool withNumbers) {
  chart()->removeAllSeries();
  for (QAbstractAxis* axis : chart()->axes()) {
    chart()->removeAxis(axis);
    delete axis;
  }
  if (form_ == Form::Bars) {
    addBars(series);
  } else {
    for (const Series& line : series) addLine(line);
  }
  addAxes(series, withNumbers);
  placeNumbers(withNumbers ? series : std::vector<Series>());
  viewport()->update();
}

void MonthChart::addBars(const std::vector<Series>& series) {
  auto* bars = new QBarSeries;
  bars->setBarWidth(barsWidth);
  for (const Series& one : series) {
    auto* set = new QBarSet(one.name);
    set->setColor(one.colour);
    for (int month = 1; month <= 12; ++month)
      *set << (one.months.contains(month) ? one.months.at(month).toDouble() : 0);
    bars->append(set);
  }
  chart()->addSeries(bars);
}

void MonthChart::addLine(const Series& series) {
  if (series.months.empty()) return;
  auto* line = new QLineSeries;
  line->setPen(QPen(series.colour, 2));
  line->append(placeOf(series.months.begin()->first) - 0.5, 0);
  for (const auto& [month, amount] : series.months) line->append(placeOf(month), amount.toDouble());
  chart()->addSeries(line);
}

void MonthChart::addAxes(const std::vector<Series>& series, bool withNumbers) {
  auto* months = new QBarCategoryAxis;
  for (int month = 1; month <= 12; ++month)
    months->append(form_ != Form::Bars ? QString::number(month) : month == 1 ? "Jänner" : monthName(month));

  double lowest = 0, highest = 1;
  for (const Series& one : series) {
    for (const auto& [month, amount] : one.months) {
      lowest = std::min(lowest, amount.toDouble());
      highest = std::max(highest, amount.toDouble());
    }
  }
  if (form_ == Form::Percentages) lowest = -(highest = std::max(highest, -lowest));
  constexpr double roomForNumbers = 1.12;
  auto* scale = new QValueAxis;
  scale->setLabelFormat("%.0f");
  scale->setLabelsVisible(withNumbers && !series.empty());

  chart()->addAxis(months, Qt::AlignBottom);
  chart()->addAxis(scale, Qt::AlignLeft);
  for (QAbstractSeries* drawn : chart()->series()) {
    drawn->attachAxis(months);
    drawn->attachAxis(scale);
  }
  months->setRange(months->categories().front(), months->categories().back());
  scale->setRange(lowest * roomForNumbers, highest * roomForNumbers);
  scale->applyNiceNumbers();
}

void MonthChart::placeNumbers(const std::vector<Series>& series) {
  numbers_.clear();
  QStringList spoken;
  const bool inPercent = form_ == Form::Percentages;
  for (size_t place = 0; place < series.size(); ++place) {
    const Series& one = series[place];
    const double beside = form_ == Form::Bars ? barsWidth * ((place + 0.5) / series.size() - 0.5) : 0;
    for (const auto& [month, amount] : one.months) {
      const QString text = formatNumber(amount, inPercent ? 2 : 0);
      numbers_.push_back(
          {{placeOf(month) + beside, amount.toDouble()}, text, inPercent ? QColor(Qt::red) : one.colour.darker(150)});
      spoken << one.name + ", " + monthName(month) + ": " + text;
    }
  }
  setAccessibleDescription(spoken.join('\n'));
}

void MonthChart::drawForeground(QPainter* painter, const QRectF&) {
  QFont small = font();
  small.setPointSizeF(7.5);
  small.setBold(form_ == Form::Percentages);
  painter->setFont(small);
  for (const Number& number : numbers_) {
    const QPointF point = chart()->mapToScene(chart()->mapToPosition(number.at));
    painter->setPen(number.colour);
    painter->drawText(QRectF(point - QPointF(50, 22), QSizeF(100, 20)), Qt::AlignHCenter | Qt::AlignBottom,
                      number.text);
  }
}

}  // namespace money
