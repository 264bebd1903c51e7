#pragma once

#include "reports/report_data.h"

/// The pictures of a filled layout by the names in its `<img src>`.
using Pictures = QHash<QString, QImage>;

/// What `{{page}}` and `{{pages}}` leave in the HTML until the pages are counted.
inline const QString pageNumberMark = "<pagenumber>";
inline const QString pageCountMark = "<pagecount>";

/// A layout's text with its Mustache tags, ready to be filled with data any number of times. Whatever comes from the
/// data is escaped. A fault in the tags is an Error.
class Template {
 public:
  /// `text` has its partials in place already.
  explicit Template(const QString& text);
  ~Template();

  /// The HTML for the data; a name is looked for in the last of `scopes` first.
  QString fill(const std::vector<ReportData>& scopes);

  const Pictures& pictures() const { return pictures_; }
  /// The names that were to be printed and that the data did not have.
  const QStringList& unknownNames() const { return unknownNames_; }

 private:
  class Context;
  struct Parsed;

  static std::shared_ptr<Parsed> parsed(const QString& text);

  /// Shared with the layouts parsed before, see the source.
  std::shared_ptr<Parsed> parsed_;
  Pictures pictures_;
  QStringList unknownNames_;
};
