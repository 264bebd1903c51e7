/*
 * Collects the places where a laid-out document may be cut, together with what a page that begins
 * there repeats and what should stay whole. BreakFinder walks the outermost paragraphs and tables
 * from top to bottom, so the breaks come in that order. The classes that steer the tables are read
 * from the HTML and matched to the document's tables by their order alone.
 */
#include "reports/layout/page_breaks.h"

#include "reports/layout/qt_html.h"

namespace {

/// A row higher than this may be cut between its lines.
constexpr double tallRow = 60 * unitsPerMm;

/// The classes of an outermost table and of its rows, which QTextDocument does not keep.
struct TableClasses {
  QStringList table;
  QList<QStringList> rows;
};

QList<TableClasses> tableClassesOf(const QString& html) {
  // Matches start tags of rows and both tags of tables, in small letters and with the class in
  // double quotes.
  static const QRegularExpression tag(R"re(<(/?table|tr)\b(?:[^>]*class="([^"]*)")?)re");
  QList<TableClasses> tables;
  int depth = 0;
  for (const auto& match : tag.globalMatch(html)) {
    const QStringList classes = match.captured(2).split(' ');
    if (match.captured(1) == "table") {
      if (++depth == 1) tables.append({classes});
    } else if (match.captured(1) == "/table") {
      depth = std::max(0, depth - 1);
    } else if (depth == 1) {
      // Rows of a table inside a cell lie deeper and are left out, so the index of an entry is the
      // row of the outer table.
      tables.last().rows.append(classes);
    }
  }
  // find() counts the document's tables, so an entry without rows would shift the classes of the
  // tables after it.
  tables.removeIf([](const TableClasses& table) { return table.rows.isEmpty(); });
  return tables;
}

class BreakFinder {
 public:
  BreakFinder(const QTextDocument& document, const QString& html)
      : document_(document), layout_(*document.documentLayout()), classes_(tableClassesOf(html)) {}

  std::vector<TextFlow::Break> find() {
    int tables = 0;
    for (auto part = document_.rootFrame()->begin(); !part.atEnd(); ++part) {
      if (auto* table = qobject_cast<QTextTable*>(part.currentFrame())) {
        addTable(*table, classes_.value(tables++));
      } else if (part.currentBlock().isValid()) {
        addParagraph(part.currentBlock());
      }
    }
    // Moves the result out, so a finder serves for one call.
    return std::move(breaks_);
  }

 private:
  std::vector<Span> linesOf(const QTextBlock& block) const {
    const double top = layout_.blockBoundingRect(block).top();
    std::vector<Span> lines;
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
      const QRectF line = block.layout()->lineAt(i).rect();
      // A line's rectangle counts from its block, the breaks from the top of the document.
      lines.push_back({top + line.top(), top + line.bottom()});
    }
    return lines;
  }

  /// Leaves no single line of a paragraph alone on a page.
  void addParagraph(const QTextBlock& block) {
    // An empty block has only its separator. Leaving here keeps afterHeading_, so an empty
    // paragraph does not part a heading from what follows.
    if (block.length() <= 1) return;
    const std::vector<Span> lines = linesOf(block);
    for (size_t i = 0; i < lines.size(); ++i) {
      // At least two lines stay on either side: a paragraph of 3 lines is not cut, one of 4 only
      // after the second.
      if (i == 0 ? !afterHeading_ : i >= 2 && i + 2 <= lines.size()) breaks_.push_back({lines[i].top});
    }
    afterHeading_ = block.userState() == headingState;
  }

  double rowTop(const QTextTable& table, int row) const {
    double top = std::numeric_limits<double>::max();
    for (int column = 0; column < table.columns(); ++column) {
      const QTextTableCell cell = table.cellAt(row, column);
      // This cell began in a row above and says nothing about the top of this one.
      if (cell.row() != row) continue;
      const QTextBlock first = document_.findBlock(cell.firstPosition());
      top = std::min(top, layout_.blockBoundingRect(first).top() - cell.format().toTableCellFormat().topPadding());
    }
    return top;
  }

  void addTable(QTextTable& table, const TableClasses& classes) {
    const QRectF frame = layout_.frameBoundingRect(&table);
    std::vector<double> tops;
    for (int row = 0; row < table.rows(); ++row) tops.push_back(rowTop(table, row));
    // One entry more than rows, so that tops[row + 1] is also valid for the last row.
    tops.push_back(frame.bottom());
    // Room for the border above the first row.
    tops.front() -= 0.3 * unitsPerMm;
    if (!std::exchange(afterHeading_, false)) breaks_.push_back({tops.front()});
    // The break before the table is then its only one.
    if (classes.table.contains("keep")) return;

    const int headRows = std::min(table.format().headerRowCount(), table.rows());
    const auto head = headRows > 0 ? std::optional(Span{tops.front(), tops[headRows]}) : std::nullopt;
    // In a table of class "together", a group row and the rows below it up to the next group stay together.
    const bool together = classes.table.contains("together");
    int groupRow = -1;
    std::optional<Span> group;
    for (int row = headRows; row < table.rows(); ++row) {
      // For row 0 the index is -1, for which value() answers an empty list.
      const QStringList own = classes.rows.value(row), above = classes.rows.value(row - 1);
      if (together && own.contains("group")) {
        groupRow = row;
        group = Span{tops[row], tops[endOfGroup(classes, row, table.rows())]};
      }
      TextFlow::Break within{.tableHead = head};
      if (group) {
        // The group comes before the row, as the composer tries to keep whole what comes first.
        within.kept.push_back(*group);
        if (row > groupRow) within.groupHead = Span{tops[groupRow], tops[groupRow + 1]};
      }
      // With rows head, group, A, B, sum, group, C, total, only B and the second group get a
      // break: a heading keeps its first row, and a sum or total the row before it.
      const bool joined = row == headRows || above.contains("group") || above.contains("subgroup") ||
                          own.contains("sum") || own.contains("total") || own.contains("more");
      // A cut before a group row splits no group, so only the table head goes with it.
      if (!joined) breaks_.push_back(at(tops[row], row == groupRow ? TextFlow::Break{.tableHead = head} : within));
      const Span place{tops[row], tops[row + 1]};
      if (place.height() > tallRow) {
        // The row is then cut only if a page cannot hold it whole.
        if (own.contains("keep")) within.kept.push_back(place);
        addLinesOfRow(table, row, within);
      }
    }
  }

  static TextFlow::Break at(double y, TextFlow::Break place) {
    place.y = y;
    return place;
  }

  /// The row after the last of the group that begins at `groupRow`.
  static int endOfGroup(const TableClasses& classes, int groupRow, int rows) {
    // The last group runs to the end of the table, a total included.
    int row = groupRow + 1;
    while (row < rows && !classes.rows.value(row).contains("group")) ++row;
    return row;
  }

  /// The places between the lines of a row, each like `place`.
  void addLinesOfRow(const QTextTable& table, int row, const TextFlow::Break& place) {
    std::vector<Span> lines;
    const int end = table.cellAt(row, table.columns() - 1).lastPosition();
    for (QTextBlock block = document_.findBlock(table.cellAt(row, 0).firstPosition());
         block.isValid() && block.position() <= end; block = block.next()) {
      for (const Span& line : linesOf(block)) lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end(), [](Span a, Span b) { return a.top < b.top; });
    double bottom = lines.empty() ? 0 : lines.front().bottom;
    for (const Span& line : lines) {
      // A cut must miss the lines of every cell. With lines from 0 to 10 and 10 to 20 in two
      // cells, the first line at 10 gives a break (10 >= 9); the second does not, as the bottom is
      // 20 by then.
      if (line.top >= bottom - 1) breaks_.push_back(at(line.top, place));
      bottom = std::max(bottom, line.bottom);
    }
  }

  const QTextDocument& document_;
  const QAbstractTextDocumentLayout& layout_;
  const QList<TableClasses> classes_;
  std::vector<TextFlow::Break> breaks_;
  bool afterHeading_ = false;
};

}  // namespace

// `html` must be the text that `document` was made from, or the classes go to the wrong tables.
std::vector<TextFlow::Break> pageBreaks(const QTextDocument& document, const QString& html) {
  return BreakFinder(document, html).find();
}
