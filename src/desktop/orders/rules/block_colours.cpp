/*
 * Picks the background colours of the order pages from stored colour numbers. An invalid `QColor`
 * is the common answer for "no colour of its own", so callers have to test for it before painting.
 */
#include "desktop/orders/rules/block_colours.h"

#include "core/colours.h"
#include "core/text.h"
#include "data/tables/customers/category.h"
#include "data/tables/frame/layout.h"
#include "data/tables/orders/auftrag.h"
#include "desktop/shell/rules/soft_colours.h"

namespace desktop {

BlockColours showcolor(const Rows<Category>& palette, OrderKind kind, const Row<OrderHead>& order) {
  // The category is used directly as a row index, so the palette's row order matters. A number
  // outside the palette gives an invalid colour.
  const auto colour = [&](qint64 category, const Field<Category, qint64>& column) {
    return category >= 0 && category < std::ssize(palette) ? colourOfNumber(palette[category][column]) : QColor();
  };
  const qint64 cat1 = order[OrderHead::cat1];
  const qint64 cat2 = order[OrderHead::cat2];
  BlockColours colours;
  if (kind == OrderKind::Spectacles) {
    // An unused second pair is greyed.
    const bool isUnused = cat2 == 0 && order.value(Auftrag::fer_naeh2).isEmpty();
    // The unused pair takes row 1 of `catcolor2`, although its own category is 0.
    colours = {.first = colour(cat1, Category::catcolor1), .second = colour(isUnused ? 1 : cat2, Category::catcolor2)};
  } else if (kind == OrderKind::ContactLenses) {
    colours = {.first = colour(cat1, Category::catcl1), .second = colour(cat2, Category::catcl2)};
  } else {
    // Both blocks share one column, the second taking the next row: `cat2` 3 uses rows 3 and 4. On
    // the last row the second colour is invalid.
    colours = {.first = colour(cat2, Category::cathg2), .second = colour(cat2 + 1, Category::cathg2)};
  }
  colours.head = colours.first;
  // Comes after the default, so that an offer or complaint overrides the category in the head
  // while the blocks keep theirs.
  if (sameText(order[OrderHead::reklamatio], u"ANGEBOT")) colours.head = softened(Qt::green);
  if (sameText(order[OrderHead::reklamatio], u"REKLAMATION")) colours.head = softened(Qt::red);
  return colours;
}

QColor pageColour(const Session& session) {
  const auto row = session.findRecno<Layout>(14);
  return row ? colourOfNumber((*row)[Layout::backcolor]) : QColor();
}

QColor markerColour(qint64 xmem) {
  if (xmem == 2) return {255, 128, 0};
  return xmem == 3 ? QColor(255, 0, 0) : QColor();
}

}  // namespace desktop
