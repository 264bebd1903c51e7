/*
 * Draws the shown customer's orders as a row of coloured tabs with two paging buttons beside it.
 * The bar holds no selection of its own: `showTabs` derives captions, colours and the current tab
 * from the desktop's order list, its page offset and the shown order. A click takes the opposite
 * way, through `choose` to the desktop, which saves first and may refuse. Colours and branch names
 * are read once, when the bar is built.
 */
#include "desktop/shell/windows/order_tab_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/settings.h"
#include "data/tables/desktop/orderprop.h"
#include "data/tables/frame/filialen.h"

namespace desktop {
namespace {

constexpr int iconWidth = 16;
constexpr int padding = 9;

/// The setting `OrdReiter`.
enum class TabCaption { Date = 1, DateAndBranch, BranchAndDate, Optician };

// Puts a mark before the date when the customer's record names this order as a current one, as in
// " <*> 05.03.24". Painting and measuring trim the leading blank again.
QString markedDate(const OrderEntry& order, const Cursor<Stamm>& stamm) {
  QString text = order.datum.toString("dd.MM.yy");
  for (const auto& current : {Stamm::aktlinse, Stamm::aktbrille, Stamm::akthg}) {
    if (stamm[current] == order.ref.lf_nr) text.prepend(" <*> ");
  }
  return text;
}

}  // namespace

QString iconOf(OrderKind kind) {
  switch (kind) {
    case OrderKind::Spectacles: return "eyeglasses";
    case OrderKind::ContactLenses: return "eye";
    case OrderKind::HearingAids: return "ear";
    default: return "wallet2";
  }
}

OrderTabBar::OrderTabBar(Desktop& desk) : desk_(desk) {
  setObjectName("pgfOrders");
  setExpanding(false);
  setDrawBase(false);
  setElideMode(Qt::ElideNone);
  setFocusPolicy(Qt::NoFocus);
  for (const Row<Orderprop>& kind : desk.session.rows<Orderprop>().all()) {
    colours_[orderKindOf(kind[Orderprop::orderart])] =
        QColor(int(kind[Orderprop::orderred]), int(kind[Orderprop::ordergreen]), int(kind[Orderprop::orderblue]));
  }
  for (const Row<Filialen>& branch : desk.session.rows<Filialen>(Filialen::fil_nr > 0).all()) {
    branches_[branch[Filialen::fil_nr]] = branch[Filialen::kurzname].trimmed();
  }
  ui::track(this, [this] { showTabs(); });
  connect(this, &QTabBar::tabBarClicked, this, [this](int tab) { guarded([&] { choose(tab); }); });
  ui::onRightClick(this, [this] { desk_.tabMenuRequested.announce(); });
}

OrderTabBar::Tab OrderTabBar::tabOf(const OrderEntry& order) const {
  const QString date = markedDate(order, desk_.stamm);
  // Orders of branch 99 go under the name of branch 1. A branch that was not read leaves the
  // tooltip without a branch line and the caption with the date alone.
  const auto branch = branches_.find(order.filiale == 99 ? 1 : order.filiale);
  const bool hasBranch = branch != branches_.end();
  Tab tab{
      date,
      "Auftragsdatum vom " + date + "\nangelegt um " + order.zeit + (hasBranch ? "\nFiliale " + branch->second : ""),
      colours_.contains(order.ref.kind) ? colours_.at(order.ref.kind) : theme().gnBlue03, iconOf(order.ref.kind)};
  const auto style = TabCaption(oSettings.OrdReiter);
  if (style == TabCaption::DateAndBranch && hasBranch) tab.caption = date + " - " + branch->second;
  if (style == TabCaption::BranchAndDate && hasBranch) tab.caption = branch->second + " - " + date;
  // This caption comes from the customer's record, so all his tabs read the same; only the tooltip
  // still tells the order's date.
  if (style == TabCaption::Optician) {
    tab.caption = "Optikernr: " + desk_.stamm[Stamm::opnr].trimmed() + " eingelesen am " +
                  formatDate(desk_.stamm[Stamm::einlesdat]);
  }
  return tab;
}

void OrderTabBar::showTabs() {
  const int first = desk_.tabs.movepage();
  std::vector<Tab> tabs;
  // Tab numbers count from the page offset: with an offset of 4, tab 2 is the order at index 6.
  // `choose` adds the same offset to get back.
  for (int index = 0; index < desk_.tabs.tabCount(); ++index) tabs.push_back(tabOf(desk_.orders().at(first + index)));
  if (tabs.empty()) {
    tabs.push_back(
        {"Kundenkonto Übersicht", "keine Aufträge für diesen Kunden!!!", {190, 90, 30}, iconOf(OrderKind::None)});
  }
  // The tabs are rebuilt only when something visible has changed; a mere change of the shown order
  // just moves the current index below.
  if (tabs != tabs_) {
    while (count() > 0) removeTab(count() - 1);
    for (const Tab& tab : tabs) {
      const int index = addTab(icon(tab.icon, tab.colour), tab.caption);
      setTabToolTip(index, tab.toolTip);
      setTabTextColor(index, tab.colour);
    }
    tabs_ = std::move(tabs);
  }
  setCurrentIndex(desk_.orders().find(desk_.order()).value_or(0) - first);
}

void OrderTabBar::choose(int tab) {
  // A click beside the tabs arrives as -1. The placeholder tab of a customer without orders passes
  // an empty reference.
  if (tab < 0) return;
  desk_.tabs.show(desk_.orders().empty() ? OrderRef() : desk_.orders().at(desk_.tabs.movepage() + tab).ref);
}

// The base class is not called, as it would select the tab at once, even when the desktop then
// refuses to leave the order.
void OrderTabBar::mousePressEvent(QMouseEvent* event) { Q_EMIT tabBarClicked(tabAt(event->pos())); }

// Measured in bold for every tab, so that the widths stay put when another tab becomes the shown
// one. A text of 80 pixels gives 80 + 16 + 27 = 123.
QSize OrderTabBar::tabSizeHint(int index) const {
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  return {metrics.horizontalAdvance(tabText(index).trimmed()) + iconWidth + 3 * padding, metrics.height() + 11};
}

void OrderTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int index = 0; index < count(); ++index) {
    const bool isShown = index == currentIndex();
    const QColor colour = tabTextColor(index);
    QColor tint = colour;
    tint.setAlpha(28);
    const QRect tab = tabRect(index).adjusted(1, 1, -1, 0);
    painter.setPen(isShown ? QPen(colour) : Qt::NoPen);
    painter.setBrush(isShown ? Qt::white : tint);
    // The lower corners lie outside the widget.
    painter.drawRoundedRect(QRectF(tab).adjusted(0.5, 0.5, -0.5, 8), 5, 5);
    tabIcon(index).paint(&painter, tab.left() + padding, tab.center().y() - iconWidth / 2 + 1, iconWidth, iconWidth);
    QFont face = font();
    face.setBold(isShown);
    painter.setFont(face);
    painter.setPen(colour);
    // The text is centred in what the icon leaves free: of a tab 123 wide, 121 remain after the
    // margins and 96 after icon and padding, so a bold text of 80 has 8 on either side.
    painter.drawText(tab.adjusted(iconWidth + padding, 0, 0, 0), Qt::AlignCenter, tabText(index).trimmed());
  }
}

QWidget* orderTabRow(Desktop& desk) {
  const auto pager = [&desk](const QString& name, const QString& icon, const QString& toolTip, int direction) {
    return ui::iconButton(name, icon, toolTip, [&desk, direction] { desk.tabs.step(direction); })
        ->look(Button::Look::Flat)
        ->enabledWhen([&desk] { return desk.orders().size() > 1; });
  };
  return ui::row(
      {pager("cmdTabBack", "caret-left-fill", "neuerer Auftrag (Alt+Bild auf)", -1)->hotKey(Qt::ALT | Qt::Key_PageUp),
       pager("cmdVor", "caret-right-fill", "älterer Auftrag (Alt+Bild ab)", 1)->hotKey(Qt::ALT | Qt::Key_PageDown),
       ui::grow(new OrderTabBar(desk))},
      2);
}

}  // namespace desktop
