/*
 * Runs a campaign selection while the form is being initialised and reports the result in
 * messages. Init checks the date and hands over to run, which announces the period for some
 * campaigns, has the table written and names its file. The voucher campaign branches off to
 * runVoucher, since it yields several files.
 */
#include "core/clock.h"
#include "frame/contracts/marketing.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "messaging/mailmerge/rules/campaigns.h"

namespace messaging {
namespace {

// These campaigns announce the first and last day of their period, and their closing message
// leaves out the number of rows.
bool isTimro(Campaign campaign) {
  return campaign == Campaign::YearlyService || campaign == Campaign::SecondPairs ||
         campaign == Campaign::ContactLenses;
}
// These announce only the month and year in which the period begins, and also close without the
// number of rows.
bool isKalvo(Campaign campaign) {
  return campaign == Campaign::HearingAidsAfterWeeks || campaign == Campaign::HearingAidsAfterThreeYears ||
         campaign == Campaign::HearingAidsAfterFiveYears;
}

/// Runs one of the campaign selections of the CRM page and tells where its table went. It shows no window of its own.
class CampaignRun : public Form {
 public:
  explicit CampaignRun(const windows::CampaignArguments& arguments)
      : Form({.name = "kampagne", .caption = "Kampagne"}), arguments_(arguments) {}

 private:
  bool Init() override {
    if (!arguments_.reference.isValid()) {
      warn("Bitte ein gültiges Datum eingeben.");
      return false;
    }
    guarded([this] { run(); });
    // The answer is false after a successful run too, since the work is already done here.
    return false;
  }

  void run() {
    const Campaign campaign = arguments_.campaign;
    if (campaign == Campaign::Voucher) return runVoucher();
    // The period serves only the announcements; runCampaign gets the reference date and month
    // themselves.
    const Period period = campaignPeriod(campaign, arguments_.reference, arguments_.month);
    if (isTimro(campaign))
      waitwindow("von: " + period.from.toString("dd.MM.yyyy") + " bis " + period.to.toString("dd.MM.yyyy"));
    if (isKalvo(campaign))
      informBriefly(QString("Monat %1 Jahr %2").arg(period.from.month()).arg(period.from.year()), 5000);
    const CampaignResult result = runCampaign(session(), campaign, arguments_.reference, arguments_.month, now());
    if (result.file.isEmpty()) return inform("Die Auswertung hat keine Daten ergeben!", "Info");
    // The remaining campaigns put the count in front: 42 rows give "42 Daten wurden ...".
    const bool frambel = !isTimro(campaign) && !isKalvo(campaign);
    inform((frambel ? QString::number(result.rows) + " " : QString()) + "Daten wurden in das Verzeichnis/Tabelle : \n" +
               QDir::toNativeSeparators(result.file) + " gespeichert!",
           "Info");
  }

  void runVoucher() {
    const QStringList written = runVoucherCampaign(session(), arguments_.reference, arguments_.month, now());
    if (written.isEmpty()) return inform("Die Auswertung hat keine Daten ergeben!", "Info");
    inform("Daten wurden in das Verzeichnis/Tabelle : \n" + voucherSetName(arguments_.reference) + " gespeichert!",
           "Info");
  }

  windows::CampaignArguments arguments_;
};

}  // namespace

REGISTER_WINDOW(CampaignRun, windows::kampagne);

}  // namespace messaging
