#include "reports/layout/text_flow.h"

#include "core/paths.h"
#include "core/pictures.h"
#include "core/shop_folders.h"
#include "reports/layout/page_breaks.h"
#include "reports/layout/qt_html.h"

namespace {

/// Finds its pictures in the data, or else below the program folder.
class IllustratedDocument : public QTextDocument {
 public:
  explicit IllustratedDocument(const QString& html, const Pictures& pictures) {
    static const QRegularExpression source(R"re(<img src="(picture:\d+)")re");
    for (const auto& match : source.globalMatch(html)) pictures_[match.captured(1)] = pictures[match.captured(1)];
  }

 protected:
  QVariant loadResource(int, const QUrl& name) override {
    QImage& picture = pictures_[name.toString()];
    if (picture.isNull()) picture = readPicture(chosenFile(resolvePath(name.path())));
    return picture;
  }

 private:
  Pictures pictures_;
};

/// The border of one side of a cell, 0 where it has none.
double borderOf(const QTextTableCellFormat& cell, QTextFormat::Property width, QTextFormat::Property style) {
  if (cell.hasProperty(style) && cell.intProperty(style) == QTextFrameFormat::BorderStyle_None) return 0;
  return cell.doubleProperty(width);
}

/// Without spacing, two neighbouring cells that both have a border on the edge between them would each draw it, one
/// beside the other. The wider one stays, that of the upper or left cell where they are alike, as if the borders had
/// collapsed; the table itself then need not weigh the neighbours' borders each time it is laid out and painted. A cell
/// that spans several neighbours keeps its border unless it is the narrower one beside all of them.
void giveEachEdgeToOneCell(QTextTable& table) {
  struct Side {
    QTextFormat::Property width, style;
  };
  constexpr Side top{QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle},
      bottom{QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle},
      left{QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle},
      right{QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle};
  struct Cell {
    QTextTableCell cell;
    QTextTableCellFormat format;
    // Where the cell ends, asked once: the table finds them anew each time.
    int lastRow, lastColumn;
    // For each side: beside how many neighbours it is drawn, and beside how many the neighbour's border is drawn.
    std::map<QTextFormat::Property, std::pair<int, int>> tally;
  };
  std::map<int, Cell> cells;
  const auto at = [&](int row, int column) -> Cell& {
    const QTextTableCell cell = table.cellAt(row, column);
    auto [found, added] = cells.try_emplace(cell.firstPosition());
    if (added) {
      const QTextTableCellFormat format = cell.format().toTableCellFormat();
      const int rowSpan = format.tableCellRowSpan(), columnSpan = format.tableCellColumnSpan();
      // A cell of one row and one column is where it was asked for; finding a cell's place is slow in a long table.
      const bool single = rowSpan == 1 && columnSpan == 1;
      found->second = {cell,
                       format,
                       (single ? row : cell.row()) + rowSpan - 1,
                       (single ? column : cell.column()) + columnSpan - 1,
                       {}};
    }
    return found->second;
  };
  // The first keeps the edge where the borders are alike.
  const auto weigh = [&](Cell& first, Side firstSide, Cell& second, Side secondSide) {
    const double a = borderOf(first.format, firstSide.width, firstSide.style);
    const double b = borderOf(second.format, secondSide.width, secondSide.style);
    if (a > 0) (a >= b ? first.tally[firstSide.width].first : first.tally[firstSide.width].second)++;
    if (b > 0) (b > a ? second.tally[secondSide.width].first : second.tally[secondSide.width].second)++;
  };
  for (int row = 0; row < table.rows(); ++row) {
    for (int column = 0; column < table.columns(); ++column) {
      Cell& cell = at(row, column);
      if (row + 1 < table.rows() && cell.lastRow == row) weigh(cell, bottom, at(row + 1, column), top);
      if (column + 1 < table.columns() && cell.lastColumn == column) {
        weigh(cell, right, at(row, column + 1), left);
      }
    }
  }
  for (auto& [position, cell] : cells) {
    bool changed = false;
    for (const auto& [width, tally] : cell.tally) {
      if (tally.first == 0 && tally.second > 0) cell.format.setProperty(width, 0.0), changed = true;
    }
    if (changed) cell.cell.setFormat(cell.format);
  }
}

void giveEachEdgeToOneCell(QTextFrame& frame) {
  for (QTextFrame* inner : frame.childFrames()) giveEachEdgeToOneCell(*inner);
  auto* table = qobject_cast<QTextTable*>(&frame);
  if (table && !table->format().borderCollapse() && table->format().cellSpacing() == 0) giveEachEdgeToOneCell(*table);
}

QFont bodyFont() {
  QFont font(QStringList{"Segoe UI", "Open Sans"});
  font.setPixelSize(qRound(9.5 * 25.4 / 72 * unitsPerMm));
  font.setHintingPreference(QFont::PreferNoHinting);
  // Any letter spacing turns ligatures off, which would keep a search from finding "Auflage" in the PDF.
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
  return font;
}

}  // namespace

TextFlow::TextFlow(const QString& html, const QString& css, const Pictures& pictures, double width)
    : html_(html), document_(std::make_unique<IllustratedDocument>(html, pictures)), width_(width) {
  document_->setUndoRedoEnabled(false);
  document_->setUseDesignMetrics(true);
  document_->setDocumentMargin(0);
  document_->setIndentWidth(6 * unitsPerMm);
  document_->setDefaultFont(bodyFont());
  const QString qtHtml = htmlForQt(html);
  document_->setDefaultStyleSheet(rulesThatCanApply(css, qtHtml));
  document_->setHtml(qtHtml);
  giveEachEdgeToOneCell(*document_->rootFrame());
  // The sheet has done its work once the text has its formats. Parsed, each text would keep it: some 70 KB, four
  // times the laid-out label itself, and 70 MB for a sheet of a thousand labels.
  document_->setDefaultStyleSheet(QString());
  layOut(1);
  const double needed = document_->size().width() * mmPerUnit_;
  if (needed > width + 0.5) layOut(width / needed);
}

void TextFlow::layOut(double scale) {
  paragraphs_.reset();
  mmPerUnit_ = scale / unitsPerMm;
  document_->setTextWidth(width_ / mmPerUnit_);
}

void TextFlow::shrinkTo(double room) {
  constexpr double smallest = 0.6;
  while (height() > room && mmPerUnit_ * unitsPerMm > smallest) layOut(mmPerUnit_ * unitsPerMm * 0.95);
}

double TextFlow::height() const { return isBlank() ? 0 : document_->size().height() * mmPerUnit_; }

bool TextFlow::isBlank() const { return document_->isEmpty(); }

std::vector<TextFlow::Break> TextFlow::breaks() const {
  std::vector<Break> found = pageBreaks(*document_, html_);
  for (Break& place : found) {
    place.y *= mmPerUnit_;
    const auto inMm = [this](Span span) { return Span{span.top * mmPerUnit_, span.bottom * mmPerUnit_}; };
    for (auto* span : {&place.tableHead, &place.groupHead}) {
      if (*span) *span = inMm(**span);
    }
    for (Span& span : place.kept) span = inMm(span);
  }
  return found;
}

void TextFlow::paint(QPainter& painter, Span span) const {
  const double overhang = unitsPerMm;
  const QRectF area(-overhang, span.top / mmPerUnit_, width_ / mmPerUnit_ + 2 * overhang, span.height() / mmPerUnit_);
  painter.save();
  painter.scale(mmPerUnit_, mmPerUnit_);
  painter.translate(0, -area.top());
  // The border above a table's first row reaches a little over the top of the flow.
  painter.setClipRect(area.adjusted(0, span.top == 0 ? -overhang : 0, 0, 0), Qt::IntersectClip);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette.setColor(QPalette::Text, Qt::black);
  // Narrower than what shows, so that the neighbouring rows do not get into a PDF as hidden text.
  context.clip = area.adjusted(0, unitsPerMm / 2, 0, -unitsPerMm / 2);
  // Of a paragraph that began on the page before, the layout would also draw the last line that is above the clip:
  // hidden there, but in the PDF's text. Those paragraphs draw their lines here, each only where it shows.
  const std::vector<QTextBlock> begun = blocksAcross(context.clip.top());
  for (QTextBlock block : begun) block.setVisible(false);
  document_->documentLayout()->draw(&painter, context);
  painter.setPen(Qt::black);
  for (QTextBlock block : begun) {
    block.setVisible(true);
    const QPointF origin = document_->documentLayout()->blockBoundingRect(block).topLeft();
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
      const QTextLine line = block.layout()->lineAt(i);
      const QRectF place = line.rect().translated(origin);
      if (place.bottom() > context.clip.top() && place.top() <= context.clip.bottom()) line.draw(&painter, origin);
    }
  }
  painter.restore();
}

std::vector<QTextBlock> TextFlow::blocksAcross(double y) const {
  if (!paragraphs_) {
    paragraphs_.emplace();
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
      if (block.layout()->lineCount() < 2) continue;
      const QRectF place = document_->documentLayout()->blockBoundingRect(block);
      paragraphs_->push_back({{place.top(), place.bottom()}, block});
    }
  }
  std::vector<QTextBlock> across;
  for (const auto& [place, block] : *paragraphs_) {
    if (place.top < y && place.bottom > y) across.push_back(block);
  }
  return across;
}
