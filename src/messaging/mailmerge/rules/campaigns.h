#pragma once

#include "core/dates.h"
#include "data/session.h"
#include "data/tables/messaging/campaign.h"

// The ready-made selections of the firms' marketing campaigns. Each writes its customers as a new dBase table into
// the folder "yolauswertungen" of the program folder, named by its prefix, the reference date and the time.

namespace messaging {

/// The period of a campaign for a reference date; `month` is the first day of the month that the user chose.
Period campaignPeriod(Campaign campaign, QDate reference, QDate month = {});
/// The name of a campaign's table without folder: "Timro_Jahresservice150320241035.dbf".
QString campaignFileName(const QString& prefix, QDate reference, const QDateTime& now);

struct CampaignResult {
  /// Empty when nothing was written.
  QString file;
  qint64 rows = 0;
};

/// Runs one campaign except the voucher. Without rows no table is written, except for the one that removes rows
/// afterwards, which writes its table even when it is left empty.
CampaignResult runCampaign(const Session& session, Campaign campaign, QDate reference, QDate month,
                           const QDateTime& now);

/// The voucher campaign: four tables for the two months that `month` begins, in the four years before the reference
/// year, a customer of a later year cancelling one row of an earlier one. A window without rows writes no table.
/// Answers the tables written.
QStringList runVoucherCampaign(const Session& session, QDate reference, QDate month, const QDateTime& now);
/// The name under which the message names the four tables.
QString voucherSetName(QDate reference);

}  // namespace messaging
