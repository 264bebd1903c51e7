/*
 * Lays pages out in one column and draws those in sight at the current zoom. `setPages`, a new
 * zoom and a resize all lead to `arrange`, which recomputes the places, the scroll ranges and the
 * scroll position and empties the picture cache. Painting then asks `draw_` for a page's picture
 * when the cache lacks it. Scrolling and arranging end in `scrollContentsBy`, which repaints and
 * tells the listeners of `moved_`, such as the label with the page number.
 */
#include "frame/printing/page_view.h"

#include "frame/ui.h"

namespace {

constexpr int gap = 14;
// At zoom 1 an inch takes 96 pixels, so a page 210 mm wide is about 794 pixels wide.
constexpr double pixelsPerMm = 96 / 25.4;

}  // namespace

PageView::PageView() {
  setObjectName("pages");
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  verticalScrollBar()->setSingleStep(40);
  horizontalScrollBar()->setSingleStep(40);
}

void PageView::setPages(std::vector<QSizeF> sizes, Draw draw) {
  sizes_ = std::move(sizes);
  draw_ = std::move(draw);
  arrange();
}

void PageView::setDocument(const Document& document) {
  std::vector<QSizeF> sizes;
  for (const Page& page : document.pages) sizes.push_back(page.size);
  // The function keeps its own copy of the pages, so the document need not outlive this call. It
  // turns the wanted width into dots per inch: 794 pixels for 210 mm give about 96.
  setPages(sizes, [pages = document.pages](int page, QSize pixels) {
    return pages[page].image(pixels.width() * 25.4 / pages[page].size.width());
  });
}

std::vector<BarButton> PageView::addControlsTo(CommandBar& bar) {
  Label* position = ui::label()->named("lblSeite");
  setColours(position, {}, Qt::white);
  const auto tell = [=, this] {
    position->setText(
        QString("Seite %1 von %2   ·   %3 %").arg(currentPage() + 1).arg(pageCount()).arg(qRound(zoom() * 100)));
  };
  moved_.listen(position, tell);
  tell();
  bar.addWidget(position);
  return {{Cmd::Prior, "", "vorige Seite", [this] { turnTo(currentPage() - 1); }, "chevron-up"},
          {Cmd::Next, "", "nächste Seite", [this] { turnTo(currentPage() + 1); }, "chevron-down"},
          {Cmd::Lts01, "", "verkleinern", [this] { zoomBy(1 / 1.25); }, "zoom-out"},
          {Cmd::Lts02, "", "vergrößern", [this] { zoomBy(1.25); }, "zoom-in"}};
}

// At the very end the last page counts as current, even if it is too short to reach the middle of
// the view. Otherwise it is the first page that reaches below the middle: with a view 600 high
// scrolled to 750, a page that ends at 1013 is passed, as 1013 is not above 1050. Without pages
// the answer is -1, which the label shows as 0.
int PageView::currentPage() const {
  const QScrollBar& bar = *verticalScrollBar();
  if (bar.value() > 0 && bar.value() == bar.maximum()) return pageCount() - 1;
  const auto below = std::find_if(places_.begin(), places_.end(), [&](const QRect& place) {
    return place.bottom() > bar.value() + std::min(place.height(), viewport()->height()) / 2;
  });
  return std::min(int(below - places_.begin()), pageCount() - 1);
}

void PageView::turnTo(int page) {
  if (page >= 0 && page < pageCount()) verticalScrollBar()->setValue(places_[page].top() - gap);
}

double PageView::zoom() const {
  double widest = 1;
  for (const QSizeF& size : sizes_) widest = std::max(widest, size.width());
  // Without a chosen zoom the widest page fills the view's width less a gap on both sides, but is
  // enlarged to 1.25 at most.
  return chosenZoom_.value_or(std::clamp((viewport()->width() - 2 * gap - 1) / (widest * pixelsPerMm), 0.1, 1.25));
}

void PageView::zoomBy(double factor) {
  // From here on the zoom is fixed and no longer follows the width of the window.
  chosenZoom_ = std::clamp(zoom() * factor, 0.25, 4.0);
  arrange();
}

void PageView::arrange() {
  QScrollBar& bar = *verticalScrollBar();
  // The position is kept as a share of the old height and must be read before `places_` is
  // cleared; it is applied to the new height once the new range is set, since a scroll bar cuts
  // its value to its range.
  const double scrolled = places_.empty() ? 0 : double(bar.value()) / places_.back().bottom();
  const double scale = zoom() * pixelsPerMm;
  QSize whole(viewport()->width(), gap);
  places_.clear();
  for (const QSizeF& size : sizes_) {
    const QRect& place = places_.emplace_back(QPoint(0, whole.height()), (size * scale).toSize());
    whole = {std::max(whole.width(), place.width() + 2 * gap), place.bottom() + gap};
  }
  // Centring has to wait until the widest page is known.
  for (QRect& place : places_) place.moveLeft((whole.width() - place.width()) / 2);

  bar.setPageStep(viewport()->height());
  bar.setRange(0, std::max(0, whole.height() - viewport()->height()));
  bar.setValue(qRound(scrolled * (whole.height() - gap)));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setRange(0, whole.width() - viewport()->width());
  horizontalScrollBar()->setValue(horizontalScrollBar()->maximum() / 2);
  // The pictures were made for the old pages and sizes.
  pictures_.clear();
  // Called directly, because a scroll bar whose value did not change reports nothing, though the
  // zoom or the pages may have changed.
  scrollContentsBy(0, 0);
}

void PageView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), QColor(203, 209, 216));
  for (int page = 0; page < pageCount(); ++page) {
    const QRect place = places_[page].translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    if (!place.intersects(viewport()->rect())) continue;
    // The cache owns the picture and drops the least recently used ones beyond 12. On a screen
    // with a pixel ratio of 2 the picture gets twice the width and height, so that it stays sharp.
    if (!pictures_.contains(page)) pictures_.insert(page, new QImage(draw_(page, place.size() * devicePixelRatioF())));
    painter.fillRect(place.translated(2, 2), QColor(0, 0, 0, 50));
    painter.fillRect(place, Qt::white);
    painter.drawImage(place, *pictures_[page]);
  }
}

void PageView::resizeEvent(QResizeEvent*) { arrange(); }

void PageView::wheelEvent(QWheelEvent* event) {
  if (!event->modifiers().testFlag(Qt::ControlModifier)) return QAbstractScrollArea::wheelEvent(event);
  // A usual wheel notch is 120 units: one notch up enlarges by 1.1, one down divides by 1.1.
  zoomBy(std::pow(1.1, event->angleDelta().y() / 120.0));
}

void PageView::scrollContentsBy(int, int) {
  viewport()->update();
  moved_.announce();
}
