#include "reports/layout/markup.h"

#include "core/text.h"

namespace {

QHash<QString, QString> attributesOf(const QString& tag) {
  static const QRegularExpression attribute(R"re(([\w-]+)(?:\s*=\s*"([^"]*)")?)re");
  QHash<QString, QString> attributes;
  for (const auto& match : attribute.globalMatch(tag)) attributes[match.captured(1).toLower()] = match.captured(2);
  return attributes;
}

}  // namespace

std::vector<double> Element::numbers(const QString& name) const {
  static const QRegularExpression number(R"(-?\d+(?:[.,]\d+)?)");
  std::vector<double> found;
  const QString text = attributes.value(name);
  for (const auto& match : number.globalMatch(text)) found.push_back(match.captured().replace(',', '.').toDouble());
  return found;
}

double Element::number(const QString& name, double otherwise) const {
  const auto found = numbers(name);
  return found.empty() ? otherwise : found.front();
}

QString replaceMatches(const QString& text, const QRegularExpression& pattern,
                       const std::function<QString(const QRegularExpressionMatch&)>& replacement) {
  QString result;
  qsizetype done = 0;
  for (const auto& match : pattern.globalMatch(text)) {
    result += QStringView(text).mid(done, match.capturedStart() - done);
    result += replacement(match);
    done = match.capturedEnd();
  }
  return result += QStringView(text).mid(done);
}

namespace {

/// Compiling the pattern costs more than matching it on a whole layout, and the layouts ask for a handful of names.
const QRegularExpression& elementPattern(const QString& name) {
  thread_local std::map<QString, QRegularExpression> patterns;
  QRegularExpression& pattern = patterns[name];
  if (pattern.pattern().isEmpty()) {
    pattern.setPattern(
        QString(R"re(<%1(?=[\s/>])((?:"[^"]*"|[^">])*+)>(?:((?:[^<]++|<(?!/?%1[\s/>]))*+)</%1>)?)re").arg(name));
  }
  return pattern;
}

}  // namespace

QString replaceElements(const QString& html, const QString& name,
                        const std::function<QString(const Element&)>& replacement) {
  if (!html.contains('<' + name)) return html;
  return replaceMatches(html, elementPattern(name), [&](const QRegularExpressionMatch& match) {
    return replacement({attributesOf(match.captured(1)), match.captured(2)});
  });
}

std::vector<Element> takeElements(QString& html, const QString& name) {
  std::vector<Element> elements;
  html = replaceElements(html, name, [&](const Element& element) {
    elements.push_back(element);
    return QString();
  });
  return elements;
}

namespace {

bool isRightToLeft(char32_t code) {
  const QChar::Direction direction = QChar::direction(code);
  return direction == QChar::DirR || direction == QChar::DirAL;
}

/// A line that holds right-to-left letters is isolated, so that it turns nothing around it: a street in Arabic script
/// would otherwise take the post code on the next line of its paragraph into its direction ("90-002" as "002-90").
QString isolated(const QString& line) {
  const QList<uint> codes = line.toUcs4();
  if (std::ranges::none_of(codes, isRightToLeft)) return line;
  return QChar(0x2068) + line + QChar(0x2069);
}

}  // namespace

QString escapedText(const QString& text) {
  QStringList lines;
  for (const QString& line : withUnixLineBreaks(text).split('\n'))
    lines << isolated(line.toHtmlEscaped().replace('\'', "&#39;").replace('{', "&#123;"));
  return lines.join("<br>");
}
