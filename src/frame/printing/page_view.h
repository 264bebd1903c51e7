#pragma once

#include <QAbstractScrollArea>
#include <QCache>

#include "frame/command_bar.h"
#include "reports/document.h"

/// Sheets of paper one below the other, to be scrolled and zoomed. Only the visible ones are drawn.
class PageView : public QAbstractScrollArea {
 public:
  /// Makes the picture of a page in that many pixels.
  using Draw = std::function<QImage(int page, QSize pixels)>;

  PageView();

  /// The sizes are millimetres.
  void setPages(std::vector<QSizeF> sizes, Draw draw);
  void setDocument(const Document& document);

  /// Puts the page number and the zoom buttons into the bar, and answers the buttons that turn the pages.
  std::vector<BarButton> addControlsTo(CommandBar& bar);
  QSize sizeHint() const override { return {600, 420}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  int pageCount() const { return int(sizes_.size()); }
  int currentPage() const;
  void turnTo(int page);
  /// 1 is the paper's true size.
  double zoom() const;
  void zoomBy(double factor);
  void arrange();

  std::vector<QSizeF> sizes_;
  Draw draw_;
  /// Nothing as long as the pages follow the window's width.
  std::optional<double> chosenZoom_;
  /// Where the pages lie in the scrolled area.
  std::vector<QRect> places_;
  QCache<int, QImage> pictures_{12};
  Event<> moved_;
};
