/*
 * Writes the branch's subscriptions into a text file, once for each month and only on
 * installations listed in the settings. crmaufbereit checks the listing, makes the folders and
 * writes the file if it is not there yet. No other record of the export is kept: the file's
 * presence, under a name made of shop key and month, is what stops a second one.
 */
#include "launcher/shell/rules/subscription_export.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "data/tables/subscriptions/abo.h"
#include "formats/outgoing_text.h"
#include "formats/separated_text.h"

namespace launcher {
namespace {

bool isExporting() {
  // Anything but digits separates, so "12, 40;7" gives 12, 40 and 7. Whole numbers are compared,
  // so a 4 does not match the 40.
  const QStringList numbers = oSettings.CrmAboExportNumbers.split(QRegularExpression("\\D+"), Qt::SkipEmptyParts);
  // Branch 2 of this firm writes no file of its own, since subscriptionsText adds its rows to that
  // of branch 1.
  if (numbers.isEmpty() || (isFirm("WESTRAGO") && oSettings.ShopNumber == 2)) return false;
  return numbers.contains(QString::number(oSettingSeek(&Settings::crm)));
}

/// "BRILGRAZ03".
QString folderKey() {
  // Cut first, then freed of dots, so a part can be shorter than four letters: "St.Veit" gives
  // STV.
  const auto part = [](const QString& text) { return text.left(4).remove('.').toUpper(); };
  return safeFileName(part(oSettings.kurzname) + part(oSettings.Location) + zeroPadded(oSettings.ShopNumber, 2));
}

QString subscriptionsText(const Session& session) {
  // This order sets both the header and the columns of each row, so the two cannot drift apart.
  const std::vector<FieldInfo> fields{Abo::abo_nr, Abo::filiale, Abo::kd_nr,  Abo::name,   Abo::abonam, Abo::agreed,
                                      Abo::datum,  Abo::erstdat, Abo::betrag, Abo::re_bez, Abo::li_bez};
  Condition branch = Abo::filiale == oSettings.ShopNumber;
  if (isFirm("WESTRAGO") && oSettings.ShopNumber == 1) branch |= Abo::filiale == 2;
  QStringList header;
  for (const FieldInfo& field : fields) header << field.name;
  QString text = separatedLine(header);
  session.rows<Abo>(branch).forEach([&](const Row<Abo>& subscription) {
    QStringList values;
    // The CRM reads the file line by line: a line break in a name must not start a record.
    for (const FieldInfo& field : fields) values << outgoingText(subscription.value(field).display(field.decimals), {});
    text += separatedLine(values);
  });
  return text;
}

}  // namespace

void crmaufbereit(const Session& session) {
  if (!isExporting()) return;
  const QString key = folderKey();
  const Folder exports = dataFolder().madeFolder(key);
  for (const char* folder : {"crmabo", "dbf"}) exports.madeFolder(folder);
  // On 10 March 2026 the day ahead is 25 March and the name holds 032026; on 20 March it is 4
  // April and the name holds 042026.
  const QString file = key + today().addDays(15).toString("MMyyyy") + "crmabo.csv";
  if (exports.hasFile(file)) return;
  // The text is complete before the file is written, so a failing query leaves no file and the
  // next call tries again.
  exports.write(file, toWindowsText(subscriptionsText(session)));
  // An existing file is emptied; a missing one is not created.
  if (const Folder program = programFolder(); program.hasFile("updatelauft.txt")) program.write("updatelauft.txt", {});
}

}  // namespace launcher
