/*
 * Holds the text of lock topics to literals: each row of a list pairs a topic, built in one of
 * several ways, with the text it must give, and one loop compares the two. A topic for a whole
 * table gives the table's name in lower case, one for a field gives table and field joined by a
 * dot, and named constants give texts of their own. No session or database takes part, so a
 * failure comes from a table, field or constant definition or from the way a topic is put
 * together. Two workstations can lock each other out only if both arrive at the same text.
 */
#include "data/lock_topic.h"

#include "data/tables/accounts/aktiv.h"
#include "data/tables/accounts/guthaben.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/calendar/loschtermine.h"
#include "data/tables/calendar/teiltermin.h"
#include "data/tables/calendar/termin.h"
#include "data/tables/contactlenses/clpflege.h"
#include "data/tables/contactlenses/lotnummern.h"
#include "data/tables/contactlenses/prtanpass.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/customers/adress.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/desktop/letztdat.h"
#include "data/tables/devices/interfaceguidstore.h"
#include "data/tables/devices/keratron.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/frame/formlabel.h"
#include "data/tables/frame/memdat.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/hearing/otofax.h"
#include "data/tables/hearing/sessions.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/insurers/kkmeist.h"
#include "data/tables/insurers/tarif.h"
#include "data/tables/launcher/cpkzuvor.h"
#include "data/tables/launcher/evaluation.h"
#include "data/tables/messaging/mailinfo.h"
#include "data/tables/messaging/telgrupp.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/money/buch.h"
#include "data/tables/money/kassenabrech.h"
#include "data/tables/money/lastid32.h"
#include "data/tables/money/rechkreis.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/optics/fsgdaten.h"
#include "data/tables/optics/prtrefrak.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/staff/timeplan.h"
#include "data/tables/staff/zeiterfass.h"
#include "data/tables/stock/clartik.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/inventur.h"
#include "data/tables/subscriptions/abo.h"
#include "data/tables/subscriptions/abomonth.h"
#include "data/tables/suppliers/cfax.h"
#include "data/tables/suppliers/eigpreis.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/firmfil.h"
#include "data/tables/suppliers/vertreter.h"
#include "support/test.h"

// The server hashes a topic's text, and workstations of an older and a newer version work side by side, so each
// topic in use keeps its text to the byte.
TEST(LockTopic, EveryTopicInUseKeepsItsText) {
  // Because the expected texts are literals, renaming a table or field in its header does not
  // carry over to them and the comparison fails. The list is kept by hand, so a topic newly taken
  // into use is checked once it has a row here. For example, topicOf<Buch>() gives "buch" and
  // topicOf(Rechnung::ordmark) gives "rechnung.ordmark", but a LockTopic built from the field
  // Terminal::orderlock alone gives "orderlock", without its table. A constant's text need not
  // resemble its name: customerPhoto gives "file", so the name may change but the text may not.
  const std::vector<std::pair<LockTopic, QString>> topics{
      {topicOf<Abo>(), "abo"},
      {topicOf<Abomonth>(), "abomonth"},
      {topicOf<Adress>(), "adress"},
      {topicOf<Aktiv>(), "aktiv"},
      {topicOf<Aufpreis>(), "aufpreis"},
      {topicOf(Bonstati::kassa_nr), "bonstati.kassa_nr"},
      {topicOf(Bonstati::stornob), "bonstati.stornob"},
      {topicOf<Buch>(), "buch"},
      {topicOf<Cfax>(), "cfax"},
      {topicOf<Clartik>(), "clartik"},
      {topicOf<Clpflege>(), "clpflege"},
      {topicOf<Cpkzuvor>(), "cpkzuvor"},
      {topicOf<Eigpreis>(), "eigpreis"},
      {topicOf<Employ>(), "employ"},
      {topicOf<Evaluation>(), "evaluation"},
      {topicOf<Filialen>(), "filialen"},
      {topicOf(Filialen::rechvalue), "filialen.rechvalue"},
      {topicOf<Firmen>(), "firmen"},
      {topicOf<Firmfil>(), "firmfil"},
      {topicOf<Formlabel>(), "formlabel"},
      {topicOf<Fsgdaten>(), "fsgdaten"},
      {topicOf<Guthaben>(), "guthaben"},
      {topicOf<Hghistorie>(), "hghistorie"},
      {topicOf<Interfaceguidstore>(), "interfaceguidstore"},
      {topicOf<Inventur>(), "inventur"},
      {topicOf<Kadress>(), "kadress"},
      {topicOf<Kassenabrech>(), "kassenabrech"},
      {topicOf<Keratron>(), "keratron"},
      {topicOf<Kkmeist>(), "kkmeist"},
      {topicOf<Konto>(), "konto"},
      {topicOf<Lastid32>(), "lastid32"},
      {topicOf<Letztdat>(), "letztdat"},
      {topicOf<Loschtermine>(), "loschtermine"},
      {topicOf<Lotnummern>(), "lotnummern"},
      {topicOf<Mailinfo>(), "mailinfo"},
      {topicOf<Memdat>(), "memdat"},
      {topicOf<Otofax>(), "otofax"},
      {topicOf<Popdat>(), "popdat"},
      {topicOf<Prtanpass>(), "prtanpass"},
      {topicOf<Prtanpday>(), "prtanpday"},
      {topicOf<Prtrefrak>(), "prtrefrak"},
      {topicOf<Rechkreis>(), "rechkreis"},
      {topicOf(Rechnung::ordmark), "rechnung.ordmark"},
      {topicOf<Sessions>(), "sessions"},
      {topicOf(Stamm::parent), "stamm.parent"},
      {topicOf<Tarif>(), "tarif"},
      {topicOf<Teiltermin>(), "teiltermin"},
      {topicOf<Telgrupp>(), "telgrupp"},
      {topicOf<Termin>(), "termin"},
      {topicOf<Terminal>(), "terminal"},
      {topicOf<Timeplan>(), "timeplan"},
      {topicOf<Vertreter>(), "vertreter"},
      {topicOf<Zeiterfass>(), "zeiterfass"},
      {LockTopics::customerPhoto, "file"},
      {LockTopics::claimTexts, "kaabmemo"},
      {LockTopics::insurerKinds, "kassensort"},
      {LockTopics::platformClient, "zizo"},
      // A stock table chosen at run time, with a field of its group; a workstation's own lock field.
      {LockTopic{*tableOf<Hggeraet>(), StockFields::barcode}, "hggeraet.barcode"},
      {LockTopic{*tableOf<Hggeraet>(), Hggeraet::hg_nr}, "hggeraet.hg_nr"},
      {LockTopic{Terminal::orderlock}, "orderlock"},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports each listed topic whose
  // text has changed. The comparison is exact, as the hash needs it to be: a different letter case
  // or a missing dot makes another topic.
  for (const auto& [topic, text] : topics) EXPECT_EQ(topic.text(), text);
}
