/*
 * Merges the attributes of all page elements into one set and derives from it the paper, margins,
 * copies and, for label sheets, the rectangle of each label. The constructor settles the paper
 * first, because margins and labels are measured against it. Sizes, margins and label grids that
 * do not work out end in refuse(), which throws an Error with the attribute's name and text, so no
 * half-built PageSetup gets out.
 */
#include "reports/layout/page_setup.h"

#include "core/error.h"

namespace {

[[noreturn]] void refuse(const Element& page, const QString& name) {
  throw Error(QString("Die Seitenangabe %1=\"%2\" ist ungültig.").arg(name, page[name]));
}

QSizeF sizeOf(const Element& page, const QString& name) {
  const auto numbers = page.numbers(name);
  if (numbers.size() != 2 || numbers[0] < 1 || numbers[1] < 1) refuse(page, name);
  return {numbers[0], numbers[1]};
}

QSizeF paperOf(const Element& page) {
  static const QHash<QString, QSizeF> known{
      {"A3", {297, 420}}, {"A4", {210, 297}}, {"A5", {148, 210}}, {"A6", {105, 148}}};
  const QString name = page["paper"].toUpper();
  return known.contains(name) ? known[name] : sizeOf(page, "paper");
}

/// One, two or four numbers as in a style sheet: top, right, bottom, left.
QMarginsF marginsOf(const Element& page, const QString& name, QMarginsF otherwise) {
  if (!page.has(name)) return otherwise;
  const auto n = page.numbers(name);
  if (n.size() != 1 && n.size() != 2 && n.size() != 4) refuse(page, name);
  // QMarginsF takes left, top, right, bottom. The remainder repeats short lists: with "10 5", left
  // is n[3 % 2] = 5, top 10, right 5 and bottom n[2 % 2] = 10.
  return {n[3 % n.size()], n[0], n[1 % n.size()], n[2 % n.size()]};
}

/// Without margins the grid lies in the middle of the sheet; without a size the labels share what the margins leave.
std::vector<QRectF> labelsOf(const Element& page, QSizeF paper) {
  // sizeOf refuses numbers below 1, so the grid has at least one cell and labels.back() below
  // exists.
  const QSize grid = sizeOf(page, "labels").toSize();
  const QMarginsF margins = marginsOf(page, "margins", {});
  const auto gaps = page.numbers("gap");
  const QSizeF gap = gaps.empty() ? QSizeF(0, 0) : QSizeF(gaps.front(), gaps.back());
  // One gap is added because n labels have only n - 1 gaps between them. Three columns on 210 mm
  // with a gap of 3 give a room of 213, a pitch of 71 and labels 68 wide: 3 * 68 + 2 * 3 = 210.
  const QSizeF room = paper.shrunkBy(margins) + gap;
  const QSizeF pitch = page.has("label") ? sizeOf(page, "label") + gap
                                         : QSizeF(room.width() / grid.width(), room.height() / grid.height());
  const QSizeF spare = room - QSizeF(pitch.width() * grid.width(), pitch.height() * grid.height());
  if (pitch.width() < 1 || pitch.height() < 1) refuse(page, "labels");
  const QPointF origin =
      page.has("margins") ? QPointF(margins.left(), margins.top()) : QPointF(spare.width(), spare.height()) / 2;

  std::vector<QRectF> labels;
  for (int row = 0; row < grid.height(); ++row) {
    for (int column = 0; column < grid.width(); ++column) {
      labels.emplace_back(origin + QPointF(column * pitch.width(), row * pitch.height()), pitch - gap);
    }
  }
  // The last label reaches furthest right and down, so it stands for the others; up to 1 mm beyond
  // the sheet is tolerated for rounded measures.
  if (!QRectF({}, paper + QSizeF(1, 1)).contains(labels.back())) refuse(page, "labels");
  return labels;
}

}  // namespace

PageSetup::PageSetup(const std::vector<Element>& pageElements) {
  Element page;
  for (const Element& element : pageElements) page.attributes.insert(element.attributes);

  if (page.has("paper")) paper = paperOf(page);
  if (page["orientation"] == "landscape") paper.transpose();
  isRoll = page.has("roll");
  // Set after the transposition, so that "landscape" cannot turn the width of the roll into its
  // height.
  if (isRoll) paper.setWidth(page.number("roll", 80));
  margins = marginsOf(page, "margins", isRoll ? QMarginsF(4, 3, 4, 8) : margins);
  copies = std::clamp(int(page.number("copies", 1)), 1, 99);
  if (page.has("labels")) {
    // labelsOf reads the margins attribute itself: the defaults in the member would keep a grid
    // without margins from being centred.
    labels = labelsOf(page, paper);
    labelPadding = marginsOf(page, "padding", {3, 2, 3, 2});
  } else if (textWidth() < 5 || paper.shrunkBy(margins).height() < 5) {
    refuse(page, "margins");
  }
}
