/*
 * Keeps the notebook's pages up to date with as little work as possible: only the page in front
 * fetches the order, and pages added with `addLater` are made when they are first shown. Every tab
 * has a sheet with a layout from the start, and `showOrder` fills it if its maker is still waiting
 * in `unmade_`. Turning a page by hand leads to `showOrder` too, while `turnTo` suppresses that.
 * `mark` keeps a tab's colour in its data, from where the tab bar paints it.
 */
#include "desktop/orders/windows/lower_pages.h"

#include <QtWidgets>

#include "desktop/orders/windows/block.h"
#include "desktop/shell/rules/soft_colours.h"

namespace desktop {
namespace {

/// Each tab holds its colour as its data.
class ColouredTabs : public QTabBar {
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int tab = 0; tab < count(); ++tab) {
      const auto colour = tabData(tab).value<QColor>();
      if (!colour.isValid()) continue;
      painter.setBrush(softened(colour));
      painter.drawRoundedRect(tabRect(tab).adjusted(2, 2, -2, -3), 4, 4);
    }
    // Qt allows one active painter on a widget at a time, so this one must end before the base
    // class paints the tabs over the coloured backgrounds.
    painter.end();
    QTabBar::paintEvent(event);
  }
};

QWidget* emptySheet() {
  auto* sheet = new QWidget;
  (new QVBoxLayout(sheet))->setContentsMargins(0, 3, 0, 0);
  return sheet;
}

}  // namespace

LowerPages::LowerPages(const QString& name) {
  setObjectName(name);
  setTabBar(new ColouredTabs);
  onChange([this] {
    // Without a parent the notebook is still being built and there is nothing to fetch yet.
    if (parentWidget() && !turning_) showOrder();
  });
}

void LowerPages::add(const QString& caption, QWidget* page) {
  // Filled after it is a tab, so that the first page, which the tabs show at once, is polished only in its window.
  QWidget* sheet = emptySheet();
  addTab(sheet, caption);
  sheet->layout()->addWidget(page);
}

void LowerPages::addLater(const QString& caption, std::function<QWidget*()> make) {
  // The tab's index is the key, so it stays right only as long as tabs are added at the end and
  // none is removed or moved.
  unmade_[addTab(emptySheet(), caption)] = std::move(make);
}

void LowerPages::addSlot(const QString& caption, Slot slot, Desktop& desk, OrderKind kind) {
  addLater(caption, [slot, &desk, kind] { return slotOrNote(slot, desk, kind); });
}

void LowerPages::showOrder() {
  QLayout* sheet = currentWidget()->layout();
  // `extract` takes the maker out of the map, so the page is made once; later calls find no entry
  // and go straight to fetching.
  if (const auto unmade = unmade_.extract(currentIndex())) {
    QWidget* page = unmade.mapped()();
    // It makes do with the room that the first pages have.
    page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    sheet->addWidget(page);
  }
  // Pages that are not blocks, such as the note for an empty slot, have no order to fetch.
  if (auto* block = dynamic_cast<Block*>(sheet->itemAt(0)->widget())) block->showOrder();
}

void LowerPages::turnTo(int page) {
  // Goes back to its former value when the function is left, after the change of page has been
  // signalled.
  const QScopedValueRollback turning(turning_, true);
  setCurrentIndex(page);
}

void LowerPages::mark(int page, bool hasContent, const QColor& colour) {
  // The old mark is removed first, so repeated calls do not pile up: "Memo !" becomes "Memo" and
  // then "Memo !" again.
  const QString caption = tabText(page).remove(" !") + (hasContent ? " !" : "");
  const QColor shown = colour.isValid() || !hasContent ? colour : QColor(180, 230, 30);
  // An unchanged tab is not set again, which spares a new layout and painting.
  if (caption == tabText(page) && shown == tabColour(page)) return;
  tabBar()->setTabData(page, shown);
  setTabText(page, caption);
}

QColor LowerPages::tabColour(int page) const { return tabBar()->tabData(page).value<QColor>(); }

QWidget* slotOrNote(Slot slot, Desktop& desk, OrderKind kind) {
  QWidget* controls = makeSlot(slot, desk, {kind});
  return controls ? controls : ui::label(NOMODULE_LOC, Label::Look::Note)->aligned(Qt::AlignCenter);
}

}  // namespace desktop
