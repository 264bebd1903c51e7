/*
 * Turns a `<list>` into an HTML table that is still a layout: it holds tags such as `{{#rows}}`
 * instead of values, which are filled in later. ListWriter takes the columns and groups out of the
 * element, then table() joins the head, the nested group sections, the total and whatever else the
 * list contains. Columns with `when` may be missing from the printed table, so every kind of row
 * must show or leave out their cells under the same condition.
 */
#include "reports/layout/list_element.h"

#include "core/error.h"
#include "reports/layout/markup.h"

namespace {

class ListWriter {
 public:
  explicit ListWriter(Element list) : list_(std::move(list)) {
    // Takes columns out wherever they stand in the list, even inside a group. What remains in the
    // content is printed by table().
    columns_ = takeElements(list_.content, "column");
    groups_ = takeElements(list_.content, "group");
    if (columns_.empty()) throw Error("Eine Liste braucht mindestens eine Spalte.");
  }

  QString table() const {
    const QString rows = list_.has("of") ? list_["of"] : "rows";
    // An empty `total` attribute gives an empty caption; only a missing one gives the default. The
    // section around the total leaves it out when the list has no rows.
    const QString total = sums("total", list_.has("total") ? list_["total"] : "Gesamt", rows);
    // What else stands in the list, such as rows for tax or a remark, follows the total.
    return "<table class=\"list\">" + head() + body(rows, 0) + section(rows + " | any", total) + list_.content +
           "</table>";
  }

 private:
  static QString section(const QString& tag, const QString& content) {
    return "{{#" + tag + "}}" + content + "{{/" + tag + "}}";
  }
  // The field "vk_preis" with the format "signed" becomes `{{vk_preis | signed}}`.
  static QString valueTag(const QString& value, const Element& element) {
    return "{{" + value + (element["format"].isEmpty() ? "" : " | " + element["format"]) + "}}";
  }
  // Content written in the element goes before its field.
  static QString contentOf(const Element& element) {
    return element.content.trimmed().isEmpty() && element.has("field") ? valueTag(element["field"], element)
                                                                       : element.content;
  }
  static QString classOf(const Element& column) {
    if (column.has("sum") || column.has("right")) return " class=\"right\"";
    return column.has("center") ? " class=\"center\"" : column.has("nowrap") ? " class=\"nowrap\"" : "";
  }

  /// A column `when="name"` is printed only where that name is true, its cell in every row with it.
  static QString ifShown(const Element& column, const QString& cell) {
    return column.has("when") ? section(column["when"], cell) : cell;
  }

  /// A cell over the columns from `begin` to `end`: it spans those that are always printed, and those printed only
  /// when asked get an empty cell each. Nothing when all of them are of that kind.
  static QString spanning(std::vector<Element>::const_iterator begin, std::vector<Element>::const_iterator end,
                          const QString& content) {
    qsizetype always = 0;
    QString optional;
    for (auto column = begin; column != end; ++column) {
      if (column->has("when")) {
        optional += ifShown(*column, "<td></td>");
      } else {
        ++always;
      }
    }
    // Of three columns, the second with `when`, the cell spans 2 and one optional cell follows, so
    // the row has 2 or 3 columns like the head. The content is put in last, so that a "%1" in it
    // is not taken for a place to fill.
    return (always > 0 ? QString(R"(<td colspan="%1">%2</td>)").arg(always).arg(content) : QString()) + optional;
  }

  static bool isAlways(const Element& column) { return !column.has("when"); }

  QString head() const {
    QString cells;
    for (const Element& column : columns_) {
      const QString width = column.has("width") ? " width=\"" + column["width"] + '"' : "";
      cells += ifShown(column, "<th" + classOf(column) + width + '>' + column["caption"] + "</th>");
    }
    return "<thead><tr>" + cells + "</tr></thead>";
  }

  // Calls itself once per group level. Inside a group section, `rows` means the rows of that
  // group, so deeper levels and the sum read from there. With one group by "lieferant" this gives
  // `{{#rows | group lieferant}}`, the heading, `{{#rows}}` with the cells, and the sum.
  QString body(const QString& rows, size_t level) const {
    if (level == groups_.size()) {
      QString cells;
      for (const Element& column : columns_)
        cells += ifShown(column, "<td" + classOf(column) + '>' + contentOf(column) + "</td>");
      return section(rows, "<tr>" + cells + "</tr>\n");
    }
    const Element& group = groups_[level];
    const QString heading =
        QString(R"(<tr class="%1">%2</tr>)")
            .arg(level == 0 ? "group" : "subgroup", spanning(columns_.begin(), columns_.end(), contentOf(group)));
    // The caption can name the group after its rows, because a group also carries the fields of
    // its first row.
    return section(rows + " | group " + group["field"],
                   heading + body("rows", level + 1) + sums("sum", "Summe " + contentOf(group), "rows"));
  }

  /// Nothing when no column is summed. The caption takes the columns before the first sum.
  QString sums(const QString& style, const QString& caption, const QString& rows) const {
    const auto first = std::find_if(columns_.begin(), columns_.end(), [](const Element& c) { return c.has("sum"); });
    if (first == columns_.end()) return {};
    QString cells = spanning(columns_.begin(), first, caption);
    // When no column that is always printed stands before the first sum, the caption goes to the
    // first such column without a sum after it. If there is none, it is left out.
    bool captioned = std::any_of(columns_.begin(), first, isAlways);
    for (auto column = first; column != columns_.end(); ++column) {
      if (column->has("sum")) {
        // The sum is taken first and then formatted, as in `{{rows | sum betrag | blank}}`.
        cells += ifShown(*column,
                         "<td class=\"right\">" + valueTag(rows + " | sum " + (*column)["field"], *column) + "</td>");
      } else {
        const bool takesCaption = !captioned && isAlways(*column);
        captioned |= takesCaption;
        cells += ifShown(*column, "<td>" + (takesCaption ? caption : QString()) + "</td>");
      }
    }
    return "<tr class=\"" + style + "\">" + cells + "</tr>\n";
  }

  Element list_;
  std::vector<Element> columns_;
  std::vector<Element> groups_;
};

}  // namespace

QString withListsAsTables(const QString& layout) {
  return replaceElements(layout, "list", [](const Element& list) { return ListWriter(list).table(); });
}
