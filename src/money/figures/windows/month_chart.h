#pragma once

#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QChartView>

#include "money/figures/rules/turnover.h"

namespace money {

/// Amounts over the twelve months, as bars side by side or as lines, on a scale of amounts or percentages. The scale
/// and the numbers at the bars are shown apart, since both tell amounts to whoever may see them.
class MonthChart : public QChartView {
 public:
  enum class Form { Bars, Lines, Percentages };
  struct Series {
    QString name;
    QColor colour;
    Months months;
  };

  MonthChart(const QString& name, const QString& title, Form form);

  void draw(const std::vector<Series>& series, bool withScale, bool withNumbers);
  /// The labels of the value axis, as they are shown; none while it is hidden.
  QStringList scale() const;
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
  void setScale(const std::vector<Series>& series, bool withScale);
  QString scaleText(double value) const;
  void placeNumbers(const std::vector<Series>& series);

  Form form_;
  QBarCategoryAxis* months_ = new QBarCategoryAxis(this);
  QCategoryAxis* scale_ = new QCategoryAxis(this);
  /// Drawn here, for the same reason as the labels of the scale.
  std::vector<Number> numbers_;
};

}  // namespace money
