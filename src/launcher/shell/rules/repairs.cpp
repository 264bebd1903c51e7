/*
 * Holds separate repairs that go through stored rows and write back values derived from other
 * fields, tables or files. None relies on another, so they can run in any order. Each opens its
 * transaction before the first change and commits at the very end, so an exception in between
 * never reaches the commit.
 */
#include "launcher/shell/rules/repairs.h"

#include "core/folder.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/order_head.h"
#include "data/tables/orders/order_kind.h"
#include "data/tables/stock/clartik.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/slager.h"
#include "hearing/orders/rules/device_sale.h"

namespace launcher {

void linkLensPictures(Session& session) {
  const QString folder = "Linsenbilder_dazorezer";
  QSet<QString> files;
  // Without the folder the set stays empty and no article is changed. Names are held in capitals
  // because the comparison below must ignore case.
  const std::optional<Folder> there = programFolder().folder(folder);
  for (const QString& file : there ? there->files() : QStringList()) files << file.toUpper();

  Transaction transaction{session};
  session.rows<Clartik>(Clartik::articleid.isFilled()).forEach([&](Row<Clartik> article) {
    // The order decides when an article has several pictures: with 4711.bmp and 4711.jpg present,
    // .BMP is tried first and the return ends the search. The stored path uses the spelling from
    // this list, not that of the file.
    for (const char* extension : {".BMP", ".JPG", ".TIF", ".TIFF", ".PNG"}) {
      const QString file = article[Clartik::articleid].trimmed() + extension;
      if (files.contains(file.toUpper()))
        return session.update(article.set(Clartik::bmpfile, '\\' + folder + '\\' + file));
    }
  });
  transaction.commit();
}

void sellPaidTrialDevices(Session& session) {
  Transaction transaction{session};
  // distinct gives each order once, even if two of its devices are on trial.
  for (const qint64 lf_nr : session.rows<Hggeraet>(Hggeraet::hg_retour.contains("PROBE")).distinct(Hggeraet::lf_nr)) {
    const auto invoice = session.find<Rechnung>(Rechnung::lf_nr == lf_nr && Rechnung::rechorkv == "Rechnung");
    if (!invoice) continue;
    const auto sold = hearing::sellOnPayment(session, lf_nr, (*invoice)[Rechnung::bezdat], DeviceEvent::PaymentCarried);
    // The order's state changes only if sellOnPayment really sold something.
    if (!sold.empty()) session.rows<Hgauftr>(Hgauftr::lf_nr == lf_nr).update(hearing::soldStates(sold));
  }
  transaction.commit();
}

void fillFrameSizes(Session& session) {
  Transaction transaction{session};
  for (const TablePtr& table : {tableOf<Lager>(), tableOf<Slager>()}) {
    session.rows<FrameArticle>(table, FrameArticle::breite.isFilled()).forEach([&](Row<FrameArticle> frame) {
      // Only breite has to be filled: 52, 18 and 40 give 52/18-40, while 52 alone gives 52/-.
      const QString size = frame[FrameArticle::breite].trimmed() + '/' + frame[FrameArticle::azg].trimmed() + '-' +
                           frame[FrameArticle::hohe].trimmed();
      session.update(frame.set(FrameArticle::fa_grosse, size));
    });
  }
  transaction.commit();
}

ClearedSlots clearCompletedSlots(Session& session) {
  Transaction transaction{session};
  // Counts all slots, including those whose modul lies outside 1 to 3 and which the loop never
  // looks at.
  ClearedSlots result{.of = session.rows<Aktiv>().count()};
  for (Row<Aktiv>& slot : session.rows<Aktiv>(Aktiv::modul.between(1, 3)).all()) {
    // The slot's modul selects the order table to search, and lf_nr the order in it. An order with
    // an invoice date but no zahlcode keeps its slot.
    const Condition completed =
        OrderHead::lf_nr == slot[Aktiv::lf_nr] && OrderHead::datumrech.isFilled() && OrderHead::zahlcode.isFilled();
    if (!session.rows<OrderHead>(orderTable(orderKindOf(slot[Aktiv::modul])), completed).exists()) continue;
    // The row is emptied, not deleted. Copying a blank row also wipes aknummer, so it is set again
    // from the record number: slot 12 gets 12.
    slot.copyFrom(Row<Aktiv>());
    session.update(slot.set(Aktiv::aknummer, slot.recno()));
    ++result.cleared;
  }
  transaction.commit();
  return result;
}

}  // namespace launcher
