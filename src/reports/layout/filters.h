#pragma once

#include "reports/report_data.h"

/// Applies one step of a tag such as `{{rows | sum betrag | blank}}`: a filter's name and its arguments. An unknown
/// filter is an Error. docs/reports.md lists the filters.
ReportItem applyFilter(const ReportItem& input, const QString& step);
