/*
 * Turns a layout's HTML and CSS into a form that QTextDocument renders as meant, working on the
 * text with regular expressions. htmlForQt and styleForQt belong together: the first makes
 * headings into paragraphs with classes such as "h2", the second points the heading rules at those
 * classes, and both convert lengths to the same layout units. rulesThatCanApply then thins out a
 * converted sheet and has to be given the converted HTML, since the heading classes appear only
 * there.
 */
#include "reports/layout/qt_html.h"

#include <QSet>

#include "reports/layout/markup.h"
#include "reports/layout/recent.h"

namespace {

QString inUnits(const QString& number, const QString& unit) {
  const double mm = number.toDouble() * (unit == "mm" ? 1 : unit == "pt" ? 25.4 / 72 : 25.4 / 96);
  return QString::number(qRound(mm * unitsPerMm));
}

QString styleInUnits(const QString& css) {
  // The lookbehind skips digits that continue a word, a colour or a class name. A minus sign stays
  // in front of the match, so -2mm becomes -40px.
  static const QRegularExpression length(R"((?<![\w#.])(\d*\.?\d+)(mm|pt|px)\b)");
  return replaceMatches(css, length, [](const QRegularExpressionMatch& match) {
    return inUnits(match.captured(1), match.captured(2)) + "px";
  });
}

QString htmlInUnits(const QString& html) {
  static const QRegularExpression tag(R"(<table[^>]*>|<\w+ [^>]*\b(?:style|width|height)=[^>]*>)");
  static const QRegularExpression size(
      R"re(\b(width|height|border|cellpadding|cellspacing)="(\d*\.?\d+)(mm|pt|px)?")re");
  return replaceMatches(html, tag, [](const QRegularExpressionMatch& found) {
    // Attributes go first and lose their unit, so that styleInUnits passes over them. The other
    // way round, width="20mm" would become 400px and then be converted a second time, to 2117.
    // Percentages match neither expression and stay.
    QString converted = styleInUnits(replaceMatches(found.captured(), size, [](const QRegularExpressionMatch& match) {
      return match.captured(1) + "=\"" + inUnits(match.captured(2), match.captured(3)) + '"';
    }));
    if (converted.startsWith("<table")) {
      if (!converted.contains(" width=")) converted.insert(6, " width=\"100%\"");
      if (!converted.contains(" cellspacing=")) converted.insert(6, " cellspacing=\"0\"");
    }
    // Removed last: until here width="auto" keeps the table from being given the 100% above.
    return converted.remove(" width=\"auto\"");
  });
}

/// Qt sizes a real heading by its level, whatever its style says.
QString headingsAsParagraphs(QString html) {
  // The original classes and attributes survive: <h2 class="big"> becomes <p class="heading h2
  // big">.
  static const QRegularExpression start(R"re(<(h[1-6])\b([^>]*?)(?: class="([^"]*)"([^>]*))?>)re"), end("</h[1-6]>");
  return html.replace(start, R"(<p class="heading \1 \3"\2\4>)").replace(end, "</p>");
}

/// Qt drops the borders that a cell has from the style sheet when the cell has a style of its own.
QString cellStylesAsRules(const QString& html) {
  static const QRegularExpression styledCell(R"re((<t[dh]\b[^>]*?) style="([^"]*)")re");
  QStringList styles;
  const QString cells = replaceMatches(html, styledCell, [&](const QRegularExpressionMatch& match) {
    // Cells with the same style share one id and one rule, which keeps the sheet short in long
    // tables. An id outranks classes, so the style still wins over the class rules as it did in
    // the cell.
    if (!styles.contains(match.captured(2))) styles << match.captured(2);
    return match.captured(1) + QString(" id=\"cell%1\"").arg(styles.indexOf(match.captured(2)));
  });
  QString rules;
  for (int i = 0; i < styles.size(); ++i) rules += QString("#cell%1 {%2}").arg(QString::number(i), styles[i]);
  return "<head><style>" + rules + "</style></head><body>" + cells + "</body>";
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '-'; }

/// Every word of a text in lower case: its class names among them.
QSet<QString> wordsOf(QStringView text) {
  QSet<QString> words;
  for (qsizetype at = 0; at < text.size();) {
    if (!isWordChar(text[at])) {
      ++at;
      continue;
    }
    const qsizetype start = at;
    while (at < text.size() && isWordChar(text[at])) ++at;
    words.insert(text.mid(start, at - start).toString().toLower());
  }
  return words;
}

/// Whether one of the comma-separated selectors names no class that is missing from the words.
bool someSelectorCanApply(QStringView selectors, const QSet<QString>& words) {
  // A selector without a class is always possible. "td.sum, th" therefore stays even if "sum" is
  // nowhere, while "td.sum" alone goes.
  for (const QStringView selector : selectors.split(',')) {
    bool possible = true;
    for (qsizetype dot = selector.indexOf('.'); possible && dot >= 0; dot = selector.indexOf('.', dot + 1)) {
      qsizetype end = dot + 1;
      while (end < selector.size() && isWordChar(selector[end])) ++end;
      possible = words.contains(selector.mid(dot + 1, end - dot - 1).toString().toLower());
    }
    if (possible) return true;
  }
  return false;
}

}  // namespace

QString rulesThatCanApply(const QString& css, const QString& html) {
  if (css.contains(QLatin1String("/*")) || css.contains('\\')) return css;
  const QSet<QString> words = wordsOf(html);
  QString kept;
  kept.reserve(css.size());
  qsizetype from = 0;
  while (from < css.size()) {
    const qsizetype open = css.indexOf('{', from);
    if (open < 0) break;
    const QStringView selectors = QStringView(css).mid(from, open - from);
    // With these characters a missing class proves nothing: td:not(.sum) applies just where "sum"
    // is absent. A stray brace or an at-rule would also upset the search for the end of the rule.
    for (const QChar unsure : {u'@', u'[', u'"', u'\'', u'}', u'(', u'!'})
      if (selectors.contains(unsure)) return css;
    // The declarations end at the first brace outside quotes.
    qsizetype close = open + 1;
    for (QChar quote; close < css.size() && (!quote.isNull() || css[close] != '}'); ++close) {
      if (!quote.isNull()) {
        if (css[close] == quote) quote = QChar();
      } else if (css[close] == '"' || css[close] == '\'') {
        quote = css[close];
      } else if (css[close] == '{') {
        return css;
      }
    }
    if (close == css.size()) return css;
    // Rules are copied unchanged and in their order, on which the cascade depends.
    if (someSelectorCanApply(selectors, words)) kept += QStringView(css).mid(from, close + 1 - from);
    from = close + 1;
  }
  return kept + css.mid(from);
}

QString styleForQt(const QString& css) {
  // Turns the element h2 into the class .h2; the lookbehind leaves names alone that already are a
  // class or an id.
  static const QRegularExpression heading(R"((?<![\w#.])(h[1-6])\b)");
  // Every printout brings the same few style sheets.
  thread_local Recent<QString> converted;
  return converted.of(css, [](const QString& sheet) {
    return styleInUnits(sheet).replace(heading, R"(.\1)") +
           QString(".heading { -qt-user-state: %1; }").arg(headingState);
  });
}

QString htmlForQt(QString html) {
  // In a line that is set to the right, such blanks would show as an indent.
  static const QRegularExpression blanksAtLineEnd(R"(\s+(?=<br>|</td>|</p>|</div>))");
  // cellStylesAsRules has to come last: htmlInUnits looks only inside tags and would miss lengths
  // already moved into the style element.
  return cellStylesAsRules(htmlInUnits(headingsAsParagraphs(html.remove(blanksAtLineEnd).trimmed())));
}
