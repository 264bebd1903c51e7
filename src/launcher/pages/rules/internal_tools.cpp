/*
 * Holds separate maintenance jobs that do not call each other. Gathering care purchases, aligning
 * the rights and completing the device history each run in one transaction that is committed at
 * the end. The two that add rows also lock their table's topic before they compare with what is
 * stored, so that they can be run repeatedly. The remaining ones create tables, count customers in
 * a dBase file and list card readers under a test PIN.
 */
#include "launcher/pages/rules/internal_tools.h"

#include <QScopedValueRollback>

#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/database.h"
#include "data/dbase_rows.h"
#include "data/procedures/histories.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/launcher/cpkzuvor.h"
#include "data/tables/launcher/pwsource2.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/money/rechpos.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/plager.h"
#include "platform/signature_component.h"

namespace launcher {
namespace {

struct Kunden {
  FIELDS(Kunden);
  TEXT_FIELD(kurzname, 40);
  TEXT_FIELD(kategorie, 20);
};

using CustomerArticle = std::pair<qint64, qint64>;

/// How many pieces `cpkzuvor` already holds of each customer's article.
std::map<CustomerArticle, qint64> storedCarePurchases(Session& session) {
  std::map<CustomerArticle, qint64> stored;
  // The sum is named stk in the query, so that it can be read through the table's own field.
  for (const Row<Cpkzuvor>& row :
       session.sql<Cpkzuvor>("SELECT kd_nr, art_nr, SUM(stk) AS stk FROM {cpkzuvor} c GROUP BY kd_nr, art_nr")) {
    stored[{row[Cpkzuvor::kd_nr], row[Cpkzuvor::art_nr]}] = row[Cpkzuvor::stk];
  }
  return stored;
}

}  // namespace

// Returns the number of rows added, not of pieces. Each matching row of bonstati counts as one
// piece.
int gatherCarePurchases(Session& session, const std::function<void(qint64 done, qint64 total)>& progress) {
  const QString keys = "kd_nr, kurznam, gruppe, artikel, art_nr, name, vorname, plz";
  Rows<Cpkzuvor> purchases = session.sql<Cpkzuvor>(
      "SELECT " + keys + ", COUNT(*) AS stk FROM {bonstati} b WHERE kd_nr > 0 AND SUBSTR(kurznam, 1, 2) = ? GROUP BY " +
          keys,
      {"CP"});
  Transaction transaction{session};
  // One gathering at a time, so that a sale is added once.
  transaction.lock(topicOf<Cpkzuvor>(), QString());
  // Read after the lock, so that it includes what a gathering just before this one has committed.
  std::map<CustomerArticle, qint64> stored = storedCarePurchases(session);
  int added = 0;
  qint64 done = 0;
  for (Row<Cpkzuvor>& purchase : purchases) {
    progress(++done, std::ssize(purchases));
    const auto article = session.find<Plager>(Plager::art_nr == purchase[Cpkzuvor::art_nr]);
    // An article that is no longer found in stock is passed over without a message; it counts for
    // the progress but not for the result.
    if (!article) continue;
    // Pieces of earlier runs are counted off, so that only later sales add a row.
    qint64& earlier = stored[{purchase[Cpkzuvor::kd_nr], purchase[Cpkzuvor::art_nr]}];
    const qint64 pieces = purchase[Cpkzuvor::stk];
    // The query also groups by name and postcode, so one customer and article can have several
    // groups, which use up the stored pieces in turn. With 5 stored and groups of 3 and 4, the
    // first gives 0 fresh and leaves 2, the second gives 2 fresh and leaves 0: of 7 sold, 2 are
    // added.
    const qint64 fresh = std::max<qint64>(0, pieces - earlier);
    // Has to follow the line above, as it changes the map's entry for the next group.
    earlier = std::max<qint64>(0, earlier - pieces);
    if (fresh == 0) continue;
    // Text and price are those of the article now, and abdatum is the day of the gathering, not of
    // the sale.
    purchase.assign({Cpkzuvor::stk.to(fresh), Cpkzuvor::artikel.to((*article)[Plager::artikel]),
                     Cpkzuvor::bez.to((*article)[Plager::bez]), Cpkzuvor::ml.to((*article)[Plager::ml]),
                     Cpkzuvor::preis.to((*article)[Plager::vk_preis]), Cpkzuvor::abdatum.to(today())});
    session.insert(purchase);
    ++added;
  }
  transaction.commit();
  return added;
}

void alignRightsCatalogue(Session& session) {
  Transaction transaction{session};
  // Clears the flag everywhere first, so that only rights that have it in Pwsource carry it
  // afterwards.
  session.rows<Pwsource2>().update({Pwsource2::pwfrage.to(false)});
  QSet<qint64> knownPositions;
  for (const Row<Pwsource>& right : session.rows<Pwsource>().all()) {
    const auto reference = session.rows<Pwsource2>(Pwsource2::pwkurz.is(right[Pwsource::pwkurz]));
    // A right's place in em_pwcode is its record number less 1: record 1 belongs to the first
    // character.
    if (reference.exists()) knownPositions << right.recno() - 1;
    if (right[Pwsource::pwfrage]) reference.update({Pwsource2::pwfrage.to(true)});
  }
  for (Row<Employ>& employee : session.rows<Employ>().all()) {
    QString rights = employee[Employ::em_pwcode];
    for (qsizetype position = 0; position < rights.size(); ++position) {
      // Keeps a '1' only where the right is known in the reference table; other characters become
      // '0', and the length stays. With positions 0 and 2 known, "1111" turns into "1010".
      if (rights[position] != '1' || !knownPositions.contains(position)) rights[position] = '0';
    }
    session.update(employee.set(Employ::em_pwcode, rights));
  }
  transaction.commit();
}

int hghistorie_umbau(Session& session) {
  Transaction transaction{session};
  // One completion at a time, so that a device's entry is added once.
  transaction.lock(topicOf<Hghistorie>(), QString());
  int added = 0;
  session.rows<Hggeraet>(Hggeraet::kd_nr > 0 && Hggeraet::hg_nr.isFilled()).forEach([&](const Row<Hggeraet>& device) {
    const QString serial = device[Hggeraet::hg_nr];
    const qint64 customer = device[Hggeraet::kd_nr];
    const qint64 order = device[Hggeraet::lf_nr];
    // Leaves only this device's turn, not the whole run. A device counts as entered when customer
    // and serial number match, whatever the order.
    if (session.rows<Hghistorie>(Hghistorie::kd_nr == customer && Hghistorie::hg_nr == serial).exists()) return;
    // Right is the fallback: it is also taken when the order is not found or does not name this
    // serial number on the left.
    const bool isLeft = session.rows<Hgauftr>(Hgauftr::lf_nr == order && Hgauftr::hgl_nr == serial).exists();
    AddToHgHistorie(session, DeviceEvent::EnteredInOrder, device, isLeft ? Side::Left : Side::Right, customer, order);
    ++added;
  });
  transaction.commit();
  return added;
}

void view_reorganizer(Session& session) {
  for (const TablePtr& table : {tableOf<Bonstati>(), tableOf<Konto>(), tableOf<Rechnung>(), tableOf<Rechpos>()}) {
    session.database().createTable(table);
  }
}

qint64 countMakersCustomers(const Folder::Entry& file) {
  const Condition isShop =
      Kunden::kategorie.beginsWith("O") || Kunden::kategorie.beginsWith("A") || Kunden::kategorie.beginsWith("U");
  // The conditions are applied while reading, so the size is already the count. A row needs a
  // category that begins with one of the three letters and a kurzname that does not begin with
  // "ZZ".
  return std::ssize(readDbase<Kunden>(file, isShop && !Kunden::kurzname.beginsWith("ZZ")));
}

QStringList testSignatureCard() {
  const QString testPin =
      unsealed(localIni().value("DefaultsPCKassa", "TestCardPin"), localIni(), "DefaultsPCKassa", "TestCardPin");
  // Puts the test PIN into the shared settings for the duration of the call; the destructor
  // restores the former one, also when an exception is thrown.
  const QScopedValueRollback realPin(oSettings.CardPin, testPin);
  return GetCardReaders();
}

}  // namespace launcher
