#pragma once

#include "money/exports/rules/fibu.h"

namespace money {

/// What is summed for each goods group and branch: the net revenues with their VAT, or the purchase values.
enum class Summary { Sales = 1, GoodsReceipt };

/// The forms in which firms take the summary. They differ in columns, default accounts and cost centres; the last two
/// know only the sales summary.
enum class SummaryForm { bmdexport_oldversion, bmdexport_standard, bmdexport_timro, bmdexport_rospel, bmdexport_ntcs };

/// The form for this installation's firm and accounting interface.
SummaryForm summaryFormOfShop();
/// "yolbmdexporter" or "yolbmdexportwe".
QString summaryFileName(Summary summary);

/// Prepares the period's receipt lines and writes their summary for BMD, with a table copy beside it. Answers the file;
/// what it found damaged in the month's document numbers, and how it went on, it adds to `damage`.
QString exportSummary(Session& session, const Fibu& job, SummaryForm form, Summary summary,
                      QStringList* damage = nullptr);

}  // namespace money
