/*
 * Lays the body out as one long text and cuts it into pages. The constructor takes the layout's
 * own elements out of the HTML, and what is left is the body. For each part between page breaks,
 * addBody measures the header and footer, repeats table and group heads and lets pageEnd choose
 * the cuts. Only when all parts are cut is the number of pages known, so addSurroundings adds
 * headers, boxes and footers last. addLabel skips all this and fits the body into one rectangle.
 */
#include "reports/layout/composer.h"

#include "core/error.h"
#include "reports/layout/qt_html.h"

namespace {

/// Between the body and a header or footer.
constexpr double bandGap = 3;

// An element without `pages` follows `usually`; an unknown word there matches no page.
bool isOnPage(const Element& element, const QString& usually, int number, int count) {
  const QString pages = element.has("pages") ? element["pages"] : usually;
  return pages == "all" || (pages == "first" && number == 1) || (pages == "later" && number > 1) ||
         (pages == "last" && number == count);
}

/// The last place from `from` on at which a page that shows up to `limit` may end. What is to stay whole (a group of
/// rows, else a row) goes to the next page, where it would fit on one whole, rather than be cut.
TextFlow::Break pageEnd(const std::vector<TextFlow::Break>& breaks, double from, double limit, double room) {
  const auto before = [&](double y) {
    // Searching from the back finds the last break, provided that `breaks` ascends.
    return std::find_if(breaks.rbegin(), breaks.rend(), [&](const TextFlow::Break& b) { return b.y <= y; });
  };
  const auto fitting = before(limit);
  // With no break more than 3 past the start, the page is filled up to the limit, so the text
  // still moves on.
  if (fitting == breaks.rend() || fitting->y <= from + 3) return {limit};
  const double head = fitting->tableHead ? fitting->tableHead->height() : 0;
  for (const Span& kept : fitting->kept) {
    // A page from 0 with room for 250 finds a break at 240, inside a group from 180 to 300. Under
    // a head of 10 the group's 120 would fit on one page, so this page ends at 180.
    if (kept.height() > room - head) continue;
    const auto above = before(kept.top + 0.01);
    if (above != breaks.rend() && above->y > from + 3) return *above;
  }
  return *fitting;
}

/// How much of a page the heads that repeat on it may take at most.
constexpr double headShare = 0.5;

}  // namespace

// setup_ is read out of body_, so body_ has to be declared before it.
Composer::Composer(QString html, const Pictures& pictures)
    : body_(std::move(html)), pictures_(pictures), setup_(takeElements(body_, "page")) {
  for (const Element& style : takeElements(body_, "style")) css_ += styleForQt(style.content);
  // Boxes are taken first, so a box written inside a header or footer becomes a box of the page.
  boxes_ = takeElements(body_, "box");
  headers_ = takeElements(body_, "header");
  footers_ = takeElements(body_, "footer");
}

namespace {

QString withPageNumbers(QString html, int page, int pages) {
  return html.replace(pageNumberMark, QString::number(page)).replace(pageCountMark, QString::number(pages));
}

}  // namespace

std::shared_ptr<TextFlow> Composer::flow(QString html, double width, int page, int pages) const {
  return std::make_shared<TextFlow>(withPageNumbers(std::move(html), page, pages), css_, pictures_, width);
}

std::pair<std::shared_ptr<TextFlow>, double> Composer::band(const std::vector<Element>& choices, int page,
                                                            int pages) const {
  // The last match wins: a header for the first page must stand after the general one to replace
  // it.
  const auto chosen = std::find_if(choices.rbegin(), choices.rend(),
                                   [&](const Element& choice) { return isOnPage(choice, "all", page, page); });
  if (chosen == choices.rend()) return {nullptr, 0};
  // The text width is the same for all bands, so the text alone will do as key.
  std::shared_ptr<TextFlow>& text = bands_[withPageNumbers(chosen->content, page, pages)];
  if (!text) text = flow(chosen->content, setup_.textWidth(), page, pages);
  return {text, std::max(text->isBlank() ? 0 : text->height() + bandGap, chosen->number("height"))};
}

std::vector<Page> Composer::pages() const {
  static const QRegularExpression pageBreak(R"(<pagebreak\s*/?>)");
  std::vector<Page> pages;
  for (const QString& part : body_.split(pageBreak)) {
    const auto body = flow(part, setup_.textWidth());
    if (!body->isBlank()) addBody(pages, body);
  }
  // An empty layout still gets one page for its headers and boxes.
  if (pages.empty()) addBody(pages, flow({}, setup_.textWidth()));
  for (size_t i = 0; i < pages.size(); ++i) addSurroundings(pages[i], int(i) + 1, int(pages.size()));
  return pages;
}

void Composer::addBody(std::vector<Page>& pages, const std::shared_ptr<TextFlow>& body) const {
  const QMarginsF& margins = setup_.margins;
  const std::vector<TextFlow::Break> breaks = body->breaks();
  const double end = body->height();
  TextFlow::Break from{0};
  double top = 0, below = 0;
  // The first pass runs even when the body has no height.
  for (bool measured = false; !measured || from.y < end; measured = true) {
    const int number = int(pages.size()) + 1;
    // All later pages have the same header and footer.
    if (!measured || number == 2) {
      // The total is not known yet, so the page's own number stands in for it.
      top = margins.top() + band(headers_, number, number).second;
      below = margins.bottom() + band(footers_, number, number).second;
    }
    Page& page = pages.emplace_back(Page{setup_.paper});
    // On a roll the paper grows with the text, which puts the limit below past `end`: the body is
    // not cut.
    if (setup_.isRoll) page.size.setHeight(std::max(top + end + below, page.size.width()) + 1);
    const double bottom = page.size.height() - below;
    if (bottom - top < 3) throw Error("Kopf und Fuß lassen auf der Seite keinen Platz.");

    double y = top;
    for (const std::optional<Span>& head : {from.tableHead, from.groupHead}) {
      // With room for 200, a table head of 20 is repeated, but a group head of 85 after it is not:
      // 105 is more than half.
      if (!head || y - top + head->height() >= (bottom - top) * headShare) continue;
      page.pieces.push_back({body, *head, {margins.left(), y}});
      y += head->height();
    }
    // The limit is a place in the body, not on the page: from 250, with 240 left under the heads,
    // it is 490.
    const double limit = from.y + bottom - y;
    TextFlow::Break to{std::min(end, limit)};
    if (limit < end) to = pageEnd(breaks, from.y, limit, bottom - top);
    page.pieces.push_back({body, {from.y, to.y}, {margins.left(), y}});
    from = to;
  }
}

void Composer::addSurroundings(Page& page, int number, int count) const {
  const QMarginsF& margins = setup_.margins;
  if (const auto header = band(headers_, number, count).first) {
    page.pieces.insert(page.pieces.begin(), {header, {0, header->height()}, {margins.left(), margins.top()}});
  }
  for (const Element& box : boxes_) {
    if (isOnPage(box, "first", number, count)) addBox(page, box, {{}, page.size}, number, count);
  }
  if (const auto footer = band(footers_, number, count).first) {
    const double y = page.size.height() - margins.bottom() - footer->height();
    page.pieces.push_back({footer, {0, footer->height()}, {margins.left(), y}});
  }
}

void Composer::addBox(Page& page, const Element& box, const QRectF& within, int number, int count) const {
  const QPointF corner(box.number("x"), box.number("y"));
  const auto text = flow(box.content, std::max(1.0, box.number("width", within.width() - corner.x())), number, count);
  if (box.has("height")) text->shrinkTo(box.number("height"));
  const double height = std::min(text->height(), box.number("height", text->height()));
  page.pieces.push_back({text, {0, height}, within.topLeft() + corner, box.number("rotate")});
}

void Composer::addLabel(Page& sheet, const QRectF& label) const {
  const QRectF room = label.marginsRemoved(setup_.labelPadding);
  const auto text = flow(body_, std::max(1.0, room.width()));
  text->shrinkTo(room.height());
  const double height = std::min(text->height(), room.height());
  // Centres the text in the room; what is still too high after shrinking is cut off. Boxes count
  // from the label's edge, without the padding.
  sheet.pieces.push_back({text, {0, height}, {room.left(), room.center().y() - height / 2}});
  for (const Element& box : boxes_) addBox(sheet, box, label, 1, 1);
}
