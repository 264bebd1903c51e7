/*
 * Draws order lines as cards inside a grid column, using a few hidden widgets as stencils instead
 * of one widget for each row. For a row, the delegate picks a card, fills it with the line and
 * either asks for its size or renders it into a picture that it paints into the cell. The cards
 * are shared by all rows, so what a card holds is good only until the next line is drawn.
 */
#include "suppliers/allfax/windows/order_line_control.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include "frame/controls/grid.h"

namespace suppliers {
namespace {

QString dateText(QDate day) { return day.isValid() ? day.toString("dd.MM.yyyy") : QString("-"); }

}  // namespace

// Lays the parts out in three rows and eight columns. Column 6 holds no part alone and takes the
// spare width, which keeps the pieces in column 7 at the right edge.
OrderLineControl::OrderLineControl(const QString& name, Variant variant, QWidget* parent)
    : QFrame(parent), variant_(variant) {
  setObjectName(name);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setHorizontalSpacing(12);
  layout->setVerticalSpacing(0);
  article_ = label("txtArtikel", true);
  pieces_ = label("txtStk");
  supplier_ = label("txtLieferant");
  customer_ = label("txtKommission");
  side_ = label("txtSeite");
  datum_ = label("txtDatum");
  auto* orderedCaption = label("lblBestDat");
  orderedCaption->setText("bestellt");
  bestdat_ = label("txtBestDat");
  auto* datesCaption = label("lblDatum");
  datesCaption->setText("erwartet / geliefert");
  erwdat_ = label("txtErwDat");
  liefdat_ = label("txtLiefDat");
  liefern_ = new QCheckBox("geliefert", this);
  liefern_->setObjectName("chkLiefern");
  // The tick only displays the delivery; it is not an input.
  liefern_->setEnabled(false);
  pieces_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  layout->addWidget(article_, 0, 0, 1, 7);
  layout->addWidget(pieces_, 0, 7);
  layout->addWidget(supplier_, 1, 0, 1, 2);
  layout->addWidget(customer_, 1, 2, 1, 2);
  layout->addWidget(side_, 1, 4);
  layout->addWidget(datum_, 1, 5);
  layout->addWidget(orderedCaption, 2, 0);
  layout->addWidget(bestdat_, 2, 1);
  layout->addWidget(datesCaption, 2, 2);
  layout->addWidget(erwdat_, 2, 3);
  layout->addWidget(liefdat_, 2, 4);
  layout->addWidget(liefern_, 2, 5);
  layout->setColumnStretch(6, 1);
  // The card itself is never shown, only drawn; its parts are shown for that.
  const std::initializer_list<QWidget*> dated{orderedCaption, bestdat_, datesCaption, erwdat_, liefdat_, liefern_};
  // In the compact card all of row 2 is hidden. A layout gives hidden widgets no room, so the
  // card's size hint becomes lower too.
  for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    part->setVisible(variant == Variant::Full || std::ranges::find(dated, part) == dated.end());
  }
}

QLabel* OrderLineControl::label(const QString& name, bool bold) {
  auto* label = new QLabel(this);
  label->setObjectName(name);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

// Sets every part, even to an empty text, because the card still holds the line drawn before.
void OrderLineControl::fill(const LineCard& card) {
  article_->setText(card.article);
  pieces_->setText(card.pieces.isEmpty() ? QString() : card.pieces + " Stk.");
  supplier_->setText(card.supplier);
  customer_->setText(card.customer);
  side_->setText(card.side);
  datum_->setText("vom " + dateText(card.datum));
  bestdat_->setText(dateText(card.bestdat));
  erwdat_->setText(dateText(card.erwdat));
  liefdat_->setText(dateText(card.liefdat));
  liefern_->setChecked(card.liefern);
}

OrderLineCards::OrderLineCards(Grid& grid, std::vector<OrderLineControl*> cards, Pick pick, Fill fill)
    : QStyledItemDelegate(&grid),
      grid_(grid),
      cards_(std::move(cards)),
      pick_(std::move(pick)),
      fill_(std::move(fill)) {
  for (OrderLineControl* card : cards_) {
    card->setParent(&grid);
    // Hiding it explicitly keeps the card from appearing when the grid, now its parent, is shown.
    card->hide();
  }
}

// The pick must return a card, never null, as the result is dereferenced unchecked.
OrderLineControl& OrderLineCards::drawing(const Record& line) const {
  OrderLineControl& card = *pick_(line);
  card.fill(fill_(line));
  return card;
}

void OrderLineCards::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const Record* line = grid_.rows().record(index.row());
  const QPalette& palette = option.palette;
  painter->fillRect(option.rect, index.row() % 2 ? palette.alternateBase() : palette.base());
  // The tint is translucent and laid over the stripe, so odd and even rows stay distinguishable
  // when selected.
  if (option.state.testFlag(QStyle::State_Selected)) {
    QColor tint = palette.color(QPalette::Highlight);
    tint.setAlphaF(0.3F);
    painter->fillRect(option.rect, tint);
  }
  QColor rule = palette.text().color();
  rule.setAlphaF(0.12F);
  painter->fillRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1, rule);
  // A row without a record keeps its background and rule but gets no card.
  if (!line) return;
  OrderLineControl& card = drawing(*line);
  card.resize(option.rect.size());
  // A hidden widget's layout is not updated by itself, so the new size and texts are applied here
  // before rendering.
  card.layout()->activate();
  // Drawn on a picture of its own: the grid may itself be drawn into a picture just now.
  const qreal scale = painter->device()->devicePixelRatioF();
  // Sized in device pixels: a cell of 400 by 60 at scale 1.5 needs 600 by 90.
  QPixmap picture(option.rect.size() * scale);
  picture.setDevicePixelRatio(scale);
  picture.fill(Qt::transparent);
  // Rendering only the children leaves the card's own background out, so stripe and tint show
  // through.
  card.render(&picture, {}, {}, QWidget::DrawChildren);
  painter->drawPixmap(option.rect.topLeft(), picture);
}

QSize OrderLineCards::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const Record* line = grid_.rows().record(index.row());
  return line ? drawing(*line).sizeHint() : QStyledItemDelegate::sizeHint(option, index);
}

}  // namespace suppliers
