#pragma once

#include <QChartView>

#include "money/figures/rules/turnover.h"

namespace money {

/// Amounts over the twelve months, as bars side by side or as lines. Without its numbers it shows no scale either.
class MonthChart : public QChartView {
 public:
  enum class Form { Bars, Lines, Percentages };
  struct Series {
    QString name;
    QColor colour;
    Months months;
  };

  MonthChart(const QString& name, const QString& title, Form form);

  void draw(const std::vector<Series>& series, bool withNumbers);
  QSize sizeHint() const override { return {400, 220}; }

 protected:
  void drawForeground(QPainter* painter, const QRectF& exposed) override;

 private:
  struct Number {
    QPointF at;
    QString text;
    QColor colour;
  };

  void addBars(const std::vector<Series>& series);
  void addLine(const Series& series);
  void addAxes(const std::vector<Series>& series, bool withNumbers);
  void placeNumbers(const std::vector<Series>& series);

  Form form_;
  /// Drawn here, since the chart's own labels know neither the shop's separator nor large whole numbers.
  std::vector<Number> numbers_;
};

}  // namespace money
