#include <random>

#include "bench/bench_shop.h"
#include "data/database.h"
#include "data/engine/connection.h"
#include "data/engine/schema.h"
#include "data/tables/calendar/raumdata.h"
#include "data/tables/calendar/termin.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/employ.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/orders/order_key.h"
#include "frame/controls/date_range.h"
#include "messaging/mailmerge/rules/mailing_fields.h"

// The appointments, notifications and claims of the bench shop. One block of each is written through the data layer;
// the large shop repeats it by SQL, each repetition with its days moved on, so that every week of the ten years has
// its share.

namespace {

/// Day 0 lies this many days before today; the days run on to 49 days after it.
constexpr int daysBefore = 3600;
constexpr int days = 3650;
/// Entries older than this many days have been sent and settled.
constexpr int openDays = 30;
/// Each repetition of a block moves its days on by so many.
constexpr int dayStep = 37;

const QStringList staffCodes = {"AB", "MH", "TS", "EL", "PK", "RS", "JW", "CL", "FM", "UB", "NG", "SO"};
const QStringList rooms = {"Anpassraum 1", "Anpassraum 2", "Messkabine", "Refraktionsraum"};

QDate dayOf(int number) { return today().addDays(number - daysBefore); }
QString storedDay(QDate day) { return day.toString("yyyy-MM-dd"); }

/// The day numbers with the stored date and the text of a notification's term, for the repetitions.
void makeDayTable(Connection& connection) {
  connection.execute("CREATE TEMP TABLE bench_days (n INTEGER NOT NULL, day TEXT NOT NULL, term TEXT NOT NULL)");
  for (int number = 0; number < days; ++number) {
    const QDate day = dayOf(number);
    connection.write(
        {"INSERT INTO bench_days VALUES (?, ?, ?)", {qint64(number), storedDay(day), day.toString("dd.MM.yyyy")}});
  }
}

/// Repeats the rows from `firstRecno` on `blocks - 1` times. `column` gives a column's value in a repetition; the
/// source row is `t`, its day `od` (joined by `dayJoin`) and the day of the repetition `nd`.
void repeatBlock(Database& database, const TablePtr& table, qint64 firstRecno, int blocks, const QString& dayJoin,
                 const std::function<QString(const QString& name, qint64 shift)>& column) {
  const auto layout = database.schema().layoutOf(table);
  Connection& connection = database.connection();
  const qint64 lastRecno = connection.readInt("SELECT MAX(_recno) FROM " + layout->name);
  const qint64 rows = lastRecno - firstRecno + 1;
  for (int block = 1; block < blocks; ++block) {
    QStringList columns = layout->insertList.split(", ");
    for (QString& quoted : columns) {
      const QString name = QString(quoted).remove('"');
      if (name == "_recno" || name.startsWith("_number_")) {
        quoted = QString("t.%1 + %2").arg(quoted).arg(rows * block);
        continue;
      }
      const QString value = column(QString(name).remove("_folded_"), rows * block);
      if (value.isEmpty())
        quoted = "t." + quoted;
      else
        quoted = name.startsWith("_folded_") ? "zelto_folded(" + value + ")" : value;
    }
    connection.execute(
        QString("INSERT INTO %1 (%2) SELECT %3 FROM %1 t JOIN bench_days od ON od.%4 JOIN bench_days nd ON nd.n = "
                "(od.n + %5) % %6 WHERE t._recno BETWEEN %7 AND %8")
            .arg(layout->name, layout->insertList, columns.join(", "), dayJoin)
            .arg(block * dayStep)
            .arg(days)
            .arg(firstRecno)
            .arg(lastRecno));
  }
}

qint64 nextRecno(const Session& session, const TablePtr& table) {
  const auto last = session.rows<OrderKey>(table).last();
  return last ? last->recno() + 1 : 1;
}

/// Spreads the bench customers, who all live at one address, over the country's post codes, so that a selection by a
/// range of them takes a share. The full-text index learns the new code too.
void spreadPostCodes(Database& database) {
  const QString table = database.schema().layoutOf(tableOf<Stamm>())->name;
  const QString code = "CAST(1000 + (kd_nr * 7919) % 9000 AS TEXT)";
  database.connection().write({QString("UPDATE %1 SET plz = %2, _folded_plz = %2, _fulltext = replace(_fulltext, ?, ? "
                                       "|| %2 || ?) WHERE kd_nr % 100000 > 1000")
                                   .arg(table, code),
                               {QString("\n4020\n"), QString("\n"), QString("\n")}});
}

class SecondHalfBlock {
 public:
  SecondHalfBlock(Session& session, int blocks) : session_(session), blocks_(blocks) {}

  void addStaffAndRooms() {
    for (int index = 0; index < int(staffCodes.size()); ++index) {
      const QString code = staffCodes[index];
      if (session_.find<Employ>(Employ::em_kurz == code)) continue;
      session_.insert<Employ>({Employ::em_kurz.to(code), Employ::sortnum.to(index + 1), Employ::em_name.to(name()),
                               Employ::em_vorname.to("Kim"), Employ::em_main.to(1 + index % 2),
                               Employ::em_cfil.to(QString("%1;").arg(1 + index % 2)), Employ::inkalend.to(true)});
    }
    for (const QString& room : rooms) {
      if (!session_.find<Raumdata>(Raumdata::raum == room)) session_.insert<Raumdata>({Raumdata::raum.to(room)});
    }
  }

  /// 1,000 appointments in each block, half an hour or an hour between 8 and 18 o'clock.
  void addAppointments() {
    const qint64 first = nextRecno(session_, tableOf<Termin>());
    for (int index = 0; index < 1000; ++index) {
      const int number = below(days);
      const int start = 8 * 60 + 30 * below(19);
      const int code = below(int(staffCodes.size()));
      const QDate day = dayOf(number);
      session_.insert<Termin>({Termin::kd_nr.to(benchCustomer(below(500))), Termin::name.to(name()),
                               Termin::filiale.to(1 + code % 2), Termin::begindat.to(day), Termin::enddat.to(day),
                               Termin::begintim.to(clock(start)), Termin::endtim.to(clock(start + 30 * (1 + below(2)))),
                               Termin::ttitel.to(name()), Termin::tart.to(below(2) ? "Refraktion" : "Anpassung"),
                               Termin::tort.to(rooms[below(int(rooms.size()))]),
                               Termin::tstatus.to(number < daysBefore ? "erledigt" : "vereinbart"),
                               Termin::tkurz.to(staffCodes[code]), Termin::temploy.to(staffCodes[code])});
    }
    repeatBlock(session_.database(), tableOf<Termin>(), first, blocks_, "day = t.begindat",
                [](const QString& name, qint64 shift) -> QString {
                  if (name == "termin_nr") return QString("CAST(t._number_termin_nr + %1 AS TEXT)").arg(shift);
                  if (name == "begindat" || name == "enddat") return "nd.day";
                  return {};
                });
  }

  /// 2,000 notifications in each block: a term on a day, sent and settled unless it is recent.
  void addNotifications() {
    const qint64 first = nextRecno(session_, tableOf<Kontrolle>());
    for (int index = 0; index < 2000; ++index) {
      const int number = below(days);
      const QDate day = dayOf(number);
      const bool done = number < daysBefore - openDays;
      session_.insert<Kontrolle>(
          {Kontrolle::kd_nr.to(benchCustomer(below(500))), Kontrolle::filiale.to(1 + below(2)),
           Kontrolle::kennung.to("Kontrolle"), Kontrolle::name.to(name()), Kontrolle::vorname.to("Kim"),
           Kontrolle::plz.to("4020"), Kontrolle::ort.to("Linz"), Kontrolle::via.to("Brief"),
           Kontrolle::schreiben.to("kontrolle"), Kontrolle::termin.to(day.toString("dd.MM.yyyy")),
           Kontrolle::gesendet.to(done ? day : QDate()), Kontrolle::erledigt.to(done ? day : QDate()),
           Kontrolle::status.to(done ? "erledigt" : "")});
    }
    const QString done = QString("nd.n < %1").arg(daysBefore - openDays);
    repeatBlock(session_.database(), tableOf<Kontrolle>(), first, blocks_, "term = t.termin",
                [done](const QString& name, qint64) -> QString {
                  if (name == "termin") return "nd.term";
                  if (name == "gesendet" || name == "erledigt")
                    return QString("CASE WHEN %1 THEN nd.day ELSE '' END").arg(done);
                  if (name == "status") return QString("CASE WHEN %1 THEN 'erledigt' ELSE '' END").arg(done);
                  if (name == "_key_by_sort1")
                    return "substr(nd.day, 1, 4) || substr(nd.day, 6, 2) || substr(nd.day, 9, 2)";
                  return {};
                });
  }

  /// The insurer of the claims prints its cover sheet, invoice and claim list with the delivered layouts.
  void nameInsurerLayouts() {
    session_.rows<Kadress>(Kadress::kasse == "ÖGK")
        .update({Kadress::ber1.to("kk_abr"), Kadress::liste.to("kk_liste"), Kadress::deckblatt.to("kk_deckbl")});
  }

  /// 200 claims in each block, 5 of them ready for billing last month; the others billed over the years.
  void addClaims() {
    const qint64 first = nextRecno(session_, tableOf<KaAb>());
    const QDate billed = today().addMonths(-1);
    for (int index = 0; index < 200; ++index) {
      const bool ready = index < 5;
      const int number = ready ? daysBefore - 20 : below(daysBefore - 60);
      const QDate day = dayOf(number);
      const QDate period = ready ? billed : day;
      session_.insert<KaAb>({KaAb::lf_nr.to(0),
                             KaAb::filiale.to(1),
                             KaAb::formular.to(1),
                             KaAb::status.to(ready ? "ZAB" : "ABG"),
                             KaAb::scheinart.to("Verordnung"),
                             KaAb::monat.to(billingPeriods().at(size_t(period.month() - 1)).value.toText()),
                             KaAb::jahr.to(period.year()),
                             KaAb::datum.to(day),
                             KaAb::vodatum.to(day.addDays(-6)),
                             KaAb::abgabdat.to(day.addDays(7)),
                             KaAb::vpnrarzt.to(900101),
                             KaAb::kasse.to("ÖGK"),
                             KaAb::gruppe.to("9001"),
                             KaAb::selbsver.to(true),
                             KaAb::kagesch.to(1 + below(2)),
                             KaAb::kaname.to(name()),
                             KaAb::kavorname.to("Kim"),
                             KaAb::kastrasse.to("Kastanienweg 17"),
                             KaAb::kaplz.to("4020"),
                             KaAb::kaort.to("Linz"),
                             KaAb::kavers_nr.to(QString::number(1000 + below(9000))),
                             KaAb::kagebdat.to(QDate(1964, 6, 21)),
                             KaAb::pos_1.to("M100"),
                             KaAb::anz_1.to(1),
                             KaAb::vart_1.to("00"),
                             KaAb::postxt1.to("Brille"),
                             KaAb::netto1.to(Decimal(50)),
                             KaAb::btto.to(Decimal(60)),
                             KaAb::ntto.to(Decimal(50)),
                             KaAb::mwst.to(Decimal(10)),
                             KaAb::mwstsatz.to(20),
                             KaAb::za_betrag.to(Decimal(60)),
                             KaAb::nza_betrag.to(Decimal(50)),
                             KaAb::uza_betrag.to(Decimal(10)),
                             KaAb::rechnr.to(ready ? "" : QString("S%1").arg(index, 9, 10, QChar('0'))),
                             KaAb::rechdat.to(ready ? QDate() : day.addDays(30))});
    }
    repeatBlock(session_.database(), tableOf<KaAb>(), first, blocks_, "day = t.datum",
                [](const QString& name, qint64 shift) -> QString {
                  if (name == "ka_ab_id") return QString("t.ka_ab_id + %1").arg(shift);
                  return {};
                });
    // A chain's blocks of claims go to its branches in turn, and each branch bills its own.
    if (benchBranches() <= 4) return;
    session_.database().connection().execute(
        QString("UPDATE %1 SET filiale = 1 + ((_recno - %2) / 200) % %3 WHERE _recno >= %2")
            .arg(session_.database().schema().layoutOf(tableOf<KaAb>())->name)
            .arg(first)
            .arg(benchBranches()));
  }

 private:
  int below(int count) { return int(random_() % unsigned(count)); }
  QString name() {
    static const QStringList names = {"Auer",   "Bauer",   "Eder",    "Fuchs",   "Gruber", "Hofer",
                                      "Huber",  "Lang",    "Leitner", "Mayr",    "Moser",  "Pichler",
                                      "Reiter", "Steiner", "Wagner",  "Wallner", "Weiß",   "Wimmer"};
    return names[below(int(names.size()))];
  }
  static QString clock(int minutes) {
    return QString("%1:%2").arg(minutes / 60, 2, 10, QChar('0')).arg(minutes % 60, 2, 10, QChar('0'));
  }

  Session& session_;
  int blocks_;
  std::mt19937 random_{40};
};

}  // namespace

BENCH_SHOP_PART(second_half_a) {
  makeDayTable(session.database().connection());
  SecondHalfBlock block(session, blocks);
  block.addStaffAndRooms();
  block.addAppointments();
  block.addNotifications();
  block.nameInsurerLayouts();
  block.addClaims();
  spreadPostCodes(session.database());
  // The shop has brought its customers' mailing fields up to date before; the first run rewrites every customer.
  messaging::updateMailingFields(session);
  session.database().connection().execute("DROP TABLE bench_days");
}
