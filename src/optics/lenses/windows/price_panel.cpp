/*
 * Shows the prices of both lenses side by side and adds up what the pair costs. Sales prices are
 * editable and report each change to LensChoice, which recalculates; the totals are read back from
 * it. Purchase figures share one switch, showsPurchase_, which the button sets after asking for
 * the right to see them. Each line supplies its cells in the column order caption, right, left,
 * purchase right, purchase left.
 */
#include "optics/lenses/windows/price_panel.h"

#include "core/numbers.h"
#include "frame/access/access.h"

namespace optics {

LensPricePanel::LensPricePanel(LensChoice& choice) : choice_(choice) {
  const OrderedLensFields &right = orderedLensFields(Side::Right), &left = orderedLensFields(Side::Left);
  const auto heading = [this](const char* text) { return forPurchaseView(ui::label(text, Label::Look::Caption)); };
  const auto extra = [&](ExtraSlot slot, const QString& caption, const QString& subject) {
    return itemLine(caption, subject, right.extra(slot), left.extra(slot));
  };
  auto* prices = ui::table(
      {{{}, "rechts", "links", heading("EK rechts"), heading("EK links")},
       itemLine("Glas", "Glaspreis", right, left),
       extra(ExtraSlot::Coating, "ET", "ET-Preis"),
       extra(ExtraSlot::Colour, "Farbe", "Preis für Farbe"),
       extra(ExtraSlot::HardCoat, "Hart", "Hartschichtpreis"),
       extra(ExtraSlot::Surcharge1, "Zu. 1", "Preis Zuschlag 1"),
       extra(ExtraSlot::Surcharge2, "Zu. 2", "Preis Zuschlag 2"),
       extra(ExtraSlot::Surcharge3, "Zu. 3", "Preis Zuschlag 3"),
       ownPriceLine(),
       salesPriceLine(),
       purchaseLine("Einkaufspreis", "txtEkPreis", [this](Side side) { return choice_.lens(side).purchaseTotal(); }),
       purchaseLine("Bonus in %", "txtBewertung", [this](Side side) { return choice_.bonus(side); }),
       purchaseLine("EK netto", "txtEkNtto", [this](Side side) { return choice_.netPurchasePrice(side); })},
      3);
  // The answer goes straight into the switch, so a refusal hides the purchase figures again if
  // they were showing.
  auto* purchase = ui::button("cmdEkPreise", "EK-Preise", [this] { showsPurchase_ = granted("bonitat"); });
  auto* sum =
      ui::label({}, Label::Look::Large)->named("lblGesamt")->showing([this] { return formatMoney(pairPrice()); });
  ui::fill(this, ui::group("Preise",
                           ui::column({ui::grow(prices), ui::line(),
                                       ui::row({purchase->withIcon("lock"), ui::stretch(), "Gläser gesamt", sum})})));
}

// Serves the lens itself and its extras alike, since both kinds of fields have a price and a
// purchasePrice. A changed price is handed out for its own side, while the purchase price is for
// display only.
template <class Item>
LensPricePanel::Line LensPricePanel::itemLine(const QString& caption, const QString& subject, const Item& right,
                                              const Item& left) {
  const auto price = [&](const Item& item, Side side) {
    return priceBox(choice_.line, item.price, side, subject)->onChange([this, side] { choice_.feldzuteilen(side); });
  };
  const auto purchase = [this](const Item& item) {
    return forPurchaseView(ui::display(choice_.line, item.purchasePrice)->chars(7)->blankZero());
  };
  return {caption, price(right, Side::Right), price(left, Side::Left), purchase(right), purchase(left)};
}

LensPricePanel::Line LensPricePanel::ownPriceLine() {
  const auto box = [this](Side side) { return priceBox(choice_.quote, LensQuote::ownPrice(side), side, "Preis Glas"); };
  // The two sides differ: the right box goes through takeOwnPrice, the left one only recalculates.
  return {"eigener Glaspreis", box(Side::Right)->onChange([this] { choice_.takeOwnPrice(); }),
          box(Side::Left)->onChange([this] { choice_.preisberech(); })};
}

LensPricePanel::Line LensPricePanel::salesPriceLine() {
  Line line{ui::label("Verkaufspreis", Label::Look::Strong)};
  for (const Side side : bothSides) {
    line.push_back(priceBox(choice_.quote, LensQuote::salesPrice(side), side, "Preis Glas")->onChange([this] {
      choice_.preisberech();
    }));
  }
  return line;
}

LensPricePanel::Line LensPricePanel::purchaseLine(const QString& caption, const QString& name,
                                                  std::function<Decimal(Side)> amount) {
  // The two empty cells stand under the sales columns, so that the amounts land under the purchase
  // headings.
  Line line{forPurchaseView(ui::label(caption, Label::Look::Caption)), {}, {}};
  for (const Side side : bothSides) {
    auto* box = ui::numberInput(name + sideLetter(side))->chars(7);
    // The callback outlives this call and therefore holds its own copy of amount. While the
    // purchase view is off it yields 0 without computing the amount.
    line.push_back(forPurchaseView(box->showing([=, this] { return showsPurchase_ ? amount(side) : 0; })));
  }
  return line;
}

TextBox* LensPricePanel::priceBox(const AnyCursor& cursor, const FieldInfo& field, Side side, const QString& subject) {
  return ui::edit(cursor, field)
      ->chars(8)
      ->blankZero()
      ->tip(subject + (side == Side::Right ? " rechts" : " links"))
      ->enabledWhen([this, side] { return choice_.line[orderedLensFields(side).isOrdered]; });
}

QWidget* LensPricePanel::forPurchaseView(QWidget* widget) {
  // Keeps the keyboard from stopping at figures that are only for reading. The widget is returned
  // so that the call can wrap a cell in place.
  widget->setFocusPolicy(Qt::NoFocus);
  ui::visibleWhen(widget, [this] { return showsPurchase_; });
  return widget;
}

Decimal LensPricePanel::pairPrice() const {
  Decimal sum;
  for (const Side side : bothSides) {
    // With sales prices of 120 on the right and 80 on the left the sum is 200, but 120 if the left
    // lens is not ordered. With neither ordered it stays zero.
    if (choice_.line[orderedLensFields(side).isOrdered]) sum += choice_.quote[LensQuote::salesPrice(side)];
  }
  return sum;
}

}  // namespace optics
