#pragma once

#include "reports/document.h"
#include "reports/layout_files.h"
#include "reports/report_data.h"

/// A layout with the data that it prints. By custom the data's list is "rows", its heading "title", and the line that
/// tells the selection "subtitle". See docs/reports.md.
struct Report {
  /// A name for `findLayout`.
  QString layout;
  ReportData data = {};
  /// The place on the first sheet, counted row by row from 1, that takes the first label.
  int firstLabel = 1;
  /// 0 leaves the number to the layout.
  int copies = 0;
  Partials partials = {};
};

/// A missing layout, or letters or labels without a row, are a Refusal; a fault in the layout is an Error.
Document layOut(const Report& report);
/// The same with a text in place of the report's layout file.
Document layOut(const Report& report, const QString& layoutText);
/// The title of its document: its data's "title", else "Ausdruck".
QString titleOf(const Report& report);
