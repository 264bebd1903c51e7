/*
 * Completes a branch that already has its number: one function tops up its rows in other tables,
 * the other fills gaps in its drawer settings from another branch. Each works in one transaction
 * of its own, and a value or place that the branch already has is kept.
 */
#include "data/installation/new_branch.h"

#include "core/numbers.h"
#include "data/counters.h"
#include "data/tables/desktop/letztdat.h"
#include "data/tables/frame/filialen.h"

namespace {

constexpr int recentCustomersPerBranch = 20;

}  // namespace

void prepareBranch(Session& session, qint64 fil_nr) {
  Transaction transaction{session};
  // Under the key that the branch's recent customers are written under, so that its places are made once.
  transaction.lock(topicOf<Letztdat>(), fil_nr);
  const qint64 places = session.rows<Letztdat>(Letztdat::filiale == fil_nr).count();
  // Only the difference is added: a branch with 15 places gets 5 more, one with 20 or more gets
  // none.
  for (qint64 place = places; place < recentCustomersPerBranch; ++place) {
    session.insert(Row<Letztdat>{Letztdat::filiale.to(fil_nr)});
  }
  setUpVoucherCounter(session, fil_nr);
  transaction.commit();
}

QString takeDrawerSettings(Session& session, qint64 fil_nr, qint64 from) {
  Transaction transaction{session};
  auto branch = session.rows<Filialen>(Filialen::fil_nr == fil_nr).firstHeld();
  const auto source = session.find<Filialen>(Filialen::fil_nr == from);
  // If either branch has no row, this leaves before the commit and nothing is changed.
  if (!branch || !source) return {};
  QStringList taken;
  // Each of the three values is judged by itself: a float of 0 takes the source's 200, while one
  // of 150 stays even if the text and account are taken.
  if ((*branch)[Filialen::wechslgeld].isZero() && !(*source)[Filialen::wechslgeld].isZero()) {
    branch->set(Filialen::wechslgeld, (*source)[Filialen::wechslgeld]);
    taken << "Wechselgeld " + formatMoney((*source)[Filialen::wechslgeld]);
  }
  if ((*branch)[Filialen::cwechsltxt].isEmpty() && !(*source)[Filialen::cwechsltxt].isEmpty()) {
    branch->set(Filialen::cwechsltxt, (*source)[Filialen::cwechsltxt]);
    taken << QString("Text einer Differenz „%1“").arg((*source)[Filialen::cwechsltxt]);
  }
  if ((*branch)[Filialen::wechslktnr] == 0 && (*source)[Filialen::wechslktnr] != 0) {
    branch->set(Filialen::wechslktnr, (*source)[Filialen::wechslktnr]);
    taken << QString("Konto einer Differenz %1").arg((*source)[Filialen::wechslktnr]);
  }
  // Without a value taken there is nothing to write or to report.
  if (taken.isEmpty()) return {};
  session.update(*branch);
  transaction.commit();
  return QString(
             "Die Filiale %1 übernimmt von der Filiale %2: %3. Zu ändern in der Installation der Filiale unter "
             "Programmeinstellungen, Seite „PC-Kassa“, Karte „Diese Filiale“.")
      .arg(fil_nr)
      .arg(from)
      .arg(taken.join(", "));
}
