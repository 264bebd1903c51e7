#include "launcher/shell/rules/repairs.h"

#include <QDir>

#include "core/paths.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/orders/order_head.h"
#include "data/tables/orders/order_kind.h"
#include "data/tables/stock/clartik.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/slager.h"

namespace launcher {

void linkLensPictures(Session& session) {
  const QString folder = "Linsenbilder_dazorezer";
  QSet<QString> files;
  for (const QString& file : QDir(programPath(folder)).entryList(QDir::Files)) files << file.toUpper();

  Transaction transaction{session};
  session.rows<Clartik>(Clartik::articleid.isFilled()).forEach([&](Row<Clartik> article) {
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
  for (Row<Hggeraet>& device : session.rows<Hggeraet>(Hggeraet::hg_retour.contains("PROBE")).all()) {
    const auto invoice =
        session.find<Rechnung>(Rechnung::kd_nr == device[Hggeraet::kd_nr] &&
                               Rechnung::lf_nr == device[Hggeraet::lf_nr] && Rechnung::rechorkv == "Rechnung");
    if (!invoice || !(*invoice)[Rechnung::bezdat].isValid()) continue;
    session.update(device.set(Hggeraet::hg_retour, "verkauft").set(Hggeraet::hg_vkdat, (*invoice)[Rechnung::bezdat]));
  }
  transaction.commit();
}

void fillFrameSizes(Session& session) {
  Transaction transaction{session};
  for (const TablePtr& table : {tableOf<Lager>(), tableOf<Slager>()}) {
    session.rows<FrameArticle>(table, FrameArticle::breite.isFilled()).forEach([&](Row<FrameArticle> frame) {
      const QString size = frame[FrameArticle::breite].trimmed() + '/' + frame[FrameArticle::azg].trimmed() + '-' +
                           frame[FrameArticle::hohe].trimmed();
      session.update(frame.set(FrameArticle::fa_grosse, size));
    });
  }
  transaction.commit();
}

ClearedSlots clearCompletedSlots(Session& session) {
  Transaction transaction{session};
  ClearedSlots result{.of = session.rows<Aktiv>().count()};
  for (Row<Aktiv>& slot : session.rows<Aktiv>(Aktiv::modul.between(1, 3)).all()) {
    const Condition completed =
        OrderHead::lf_nr == slot[Aktiv::lf_nr] && OrderHead::datumrech.isFilled() && OrderHead::zahlcode.isFilled();
    if (!session.rows<OrderHead>(orderTable(orderKindOf(slot[Aktiv::modul])), completed).exists()) continue;
    slot.copyFrom(Row<Aktiv>());
    session.update(slot.set(Aktiv::aknummer, slot.recno()));
    ++result.cleared;
  }
  transaction.commit();
  return result;
}

}  // namespace launcher
