#pragma once

#include <QHash>
#include <QString>
#include <vector>

// The little that the engine itself reads of a layout's HTML: its own elements.

/// One of the engine's own elements, such as `<box x="20" y="45">...</box>`. They do not nest in their own kind.
struct Element {
  QHash<QString, QString> attributes;
  QString content;

  bool has(const QString& name) const { return attributes.contains(name); }
  QString operator[](const QString& name) const { return attributes.value(name); }
  /// The numbers of an attribute such as "3x8" or "15 10.5".
  std::vector<double> numbers(const QString& name) const;
  double number(const QString& name, double otherwise = 0) const;
};

/// Puts what `replacement` answers in the place of each element of that name. An end tag is optional.
QString replaceElements(const QString& html, const QString& name,
                        const std::function<QString(const Element&)>& replacement);
/// Removes the elements of that name and answers them in their order.
std::vector<Element> takeElements(QString& html, const QString& name);
QString replaceMatches(const QString& text, const QRegularExpression& pattern,
                       const std::function<QString(const QRegularExpressionMatch&)>& replacement);

/// Plain text as HTML that holds neither elements nor layout tags; line breaks are kept, and a line of right-to-left
/// letters is isolated from its neighbours.
QString escapedText(const QString& text);
