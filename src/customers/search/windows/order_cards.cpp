/*
 * Shows a customer's newest orders on a fixed set of cards and reports the order of a
 * double-clicked one. The constructor builds the cards once; showauftrag stores new orders,
 * refills as many cards as there are orders and hides the others. A double click reads the same
 * stored orders, so cards and orders_ have to change together. As content_ sits in no layout,
 * resizeEvent and the two size hints do that work by hand.
 */
#include "customers/search/windows/order_cards.h"

#include <QPainter>

#include "core/numbers.h"
#include "core/variants.h"
#include "frame/ui.h"

namespace customers {
namespace {

struct KindLook {
  const char* icon;
  QColor colour;
};
constexpr KindLook looks[] = {{"eyeglasses", {204, 230, 255}}, {"eye", {255, 217, 179}}, {"ear", {217, 255, 179}}};

constexpr int cascadeStep = 5;

}  // namespace

/// Paints its colour itself: a style sheet would be too slow for every keystroke.
class OrderCards::Card : public QWidget {
 public:
  explicit Card(int position) {
    const auto look = position == 0 ? Label::Look::Strong : Label::Look::Plain;
    std::vector<ui::Item> items;
    for (const KindLook& kind : looks) items.push_back(icons_.emplace_back(ui::picture(kind.icon, 18)));
    items.push_back(ui::label({}, look)->named("lblDatum")->keep(date_));
    items.push_back(ui::grow(ui::label({}, look)->named("lblArt")->keep(article_)));
    items.push_back(ui::picture("cash-coin", 18, QColor(190, 30, 45))->named("lblOffenText")->keep(open_));
    items.push_back(ui::picture("card-text", 16)->named("imgKarteiblatt"));
    // The width of a long article text is ignored, so it can't push the card wider; the tooltip is
    // set beside it.
    article_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setObjectName(QString("square%1").arg(position + 1));
    // Left and right margin add up to (shownOrders - 1) * 5 on each card, so all are equally wide:
    // the card at position 2 starts 10 pixels in.
    setContentsMargins(position * cascadeStep, 0, (shownOrders - 1 - position) * cascadeStep, 0);
    ui::fill(this, ui::row(items), 8);
  }

  void showOrder(const OrderSummary& summary) {
    // Kinds count from 1 in the order of looks: kind 2 gives index 1, the eye. The caller must
    // pass a kind from 1 to 3, as colour_ is read from looks by this index.
    const size_t kind = size_t(summary.order.kind) - 1;
    for (size_t icon = 0; icon < icons_.size(); ++icon) icons_[icon]->setVisible(icon == kind);
    colour_ = looks[kind].colour;
    date_->setText(formatDate(summary.datum));
    article_->setText(summary.art);
    article_->setToolTip(summary.toolTip);
    open_->setVisible(summary.offensum > 0 && !isFirm("SERWANT"));
    open_->setToolTip("Offener Betrag: " + formatMoney(summary.offensum));
    update();
  }

 private:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour_.darker(125));
    painter.setBrush(colour_);
    // Half a pixel inwards, the thin outline falls on pixel centres. contentsRect leaves the
    // margins unpainted, which makes the cascade visible.
    painter.drawRoundedRect(QRectF(contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  }

  QColor colour_;
  std::vector<Label*> icons_;
  Label* date_ = nullptr;
  Label* article_ = nullptr;
  Label* open_ = nullptr;
};

OrderCards::OrderCards(const std::function<void(OrderRef)>& chosen)
    : further_(ui::label({}, Label::Look::Note)->named("lblauf")) {
  std::vector<ui::Item> items;
  for (int position = 0; position < shownOrders; ++position) {
    Card* card = cards_.emplace_back(new Card(position));
    // The order is looked up at the moment of the click, so the handler stays right after
    // showauftrag has replaced orders_.
    ui::onDoubleClick(card, [=, this] { chosen(orders_.newest.at(position).order); });
    items.push_back(card);
  }
  items.insert(items.end(), {further_, ui::stretch()});
  // Placed by hand, not by a layout: the cards change with every keystroke in the search, and a layout would pass
  // that on up to the window, which then paints itself whole.
  content_ = ui::column(items, 3);
  content_->setParent(this);
  setMinimumWidth(310);
  showauftrag({});
}

QSize OrderCards::sizeHint() const { return content_->sizeHint().expandedTo(content_->minimumSizeHint()); }

QSize OrderCards::minimumSizeHint() const { return content_->minimumSizeHint(); }

void OrderCards::resizeEvent(QResizeEvent*) { content_->setGeometry(rect()); }

void OrderCards::showauftrag(CustomerOrders orders) {
  orders_ = std::move(orders);
  for (size_t position = 0; position < cards_.size(); ++position) {
    const bool isUsed = position < orders_.newest.size();
    if (isUsed) cards_[position]->showOrder(orders_.newest[position]);
    cards_[position]->setVisible(isUsed);
  }
  further_->setText(orders_.further);
}

}  // namespace customers
