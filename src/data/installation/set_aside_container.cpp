/*
 * Keeps a shop from booking in two places once its data have moved to a server. A `ServerMove` row
 * in the container marks it as the state before the move; setting aside writes that mark and
 * taking back removes it, each together with a switch of the settings. The two refusals read the
 * mark when the shop's database is opened: one stops work on a marked container, the other stops
 * work on the server beside an unmarked one.
 */
#include "data/installation/set_aside_container.h"

#include "core/clock.h"
#include "core/dates.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/session.h"
#include "data/tables/frame/server_move.h"

namespace {

const QString ending = " Das Programm wird beendet.";

QString containerFile() { return QDir::toNativeSeparators(folders().gcDatabase); }
QString mainFile() { return QDir::toNativeSeparators(mainIni().path()); }

// The change to the container is committed before the settings are switched. A run that breaks off
// in between leaves mark and settings in disagreement, which the refusals below stop at the next
// start, whichever way the move went.
void changeThenSwitch(Database& container, const std::function<void(Session&)>& change,
                      const std::function<void(Session&)>& undo, const std::function<void()>& switchSettings) {
  Session session(container);
  const auto inTransaction = [&](const std::function<void(Session&)>& work) {
    Transaction transaction{session};
    work(session);
    transaction.commit();
  };
  inTransaction(change);
  try {
    switchSettings();
  } catch (...) {
    // The undo needs a transaction of its own, as the change is already committed. It restores the
    // container alone: `switchSettings` has to put back the files it wrote before it throws.
    inTransaction(undo);
    throw;
  }
}

}  // namespace

QString serverName(const ServerLogin& login) {
  // Gives, for example, "host:5432/shop". The mark stores this text and messages show it, so user
  // and password stay out of it.
  return QString("%1:%2/%3").arg(login.host).arg(login.port).arg(login.database);
}

void setAsideContainer(Database& container, const ServerLogin& login, const std::function<void()>& switchSettings) {
  std::optional<Row<ServerMove>> mark;
  changeThenSwitch(
      container,
      [&](Session& session) {
        // The inserted row is kept so that the undo removes this mark and no other.
        mark = session.insert(Row<ServerMove>{ServerMove::server.to(serverName(login)), ServerMove::moved.to(now())});
      },
      [&](Session& session) { session.remove(*mark); }, switchSettings);
}

void takeBackContainer(Database& container, const std::function<void()>& switchSettings) {
  Rows<ServerMove> marks;
  changeThenSwitch(
      container,
      [&](Session& session) {
        // Read before they are removed, because the undo inserts these rows again.
        marks = session.rows<ServerMove>().all();
        session.rows<ServerMove>().remove();
      },
      [&](Session& session) {
        for (const Row<ServerMove>& mark : marks) session.insert(mark);
      },
      switchSettings);
}

void refuseSetAside(Database& container) {
  const std::optional<Row<ServerMove>> mark = Session(container).rows<ServerMove>().last();
  if (!mark) return;
  const QDateTime moved = (*mark)[ServerMove::moved];
  // An installation that the move did not know of names no server: it must learn where the shop lies now.
  const QString remedy =
      mainIni().read().value("PostgreSQL", "pgServer").trimmed().isEmpty()
          ? QString(
                "Die Datei %1 nennt unter [PostgreSQL] keinen Server: Diese Installation ist beim Umzug nicht "
                "umgestellt worden. Bitte übernehmen Sie die Einträge unter [PostgreSQL] aus der Datei YolMain.ini "
                "einer Installation, die auf dem Server arbeitet; ihr Schlüssel yolzelto.key muss derselbe sein.")
                .arg(mainFile())
          : QString("Bitte prüfen Sie in der Datei %1 unter [PostgreSQL] den Eintrag UsePostGreSql: er muss 1 lauten.")
                .arg(mainFile());
  throw Error(QString("Die Daten dieses Geschäfts liegen seit dem %1 um %2 auf dem Server %3; die Datei %4 ist ihr "
                      "Stand von damals und wird nicht mehr geöffnet. %5")
                  .arg(formatDate(moved.date()), moved.time().toString("hh:mm"), (*mark)[ServerMove::server],
                       containerFile(), remedy) +
              ending);
}

void refuseContainerBeside(const ServerLogin& login) {
  // Without a container in the data folder nothing can be booked there by mistake.
  if (!hasChosenFile(folders().gcDatabase)) return;
  const auto container =
      Database::openContainer(folders().gcDatabase, Create::No, {.tables = std::vector{tableOf<ServerMove>()}});
  if (Session(*container).rows<ServerMove>().exists()) return;
  throw Error(QString("Die Daten dieses Geschäfts liegen laut der Datei %1 auf dem Server %2, doch im Datenordner "
                      "liegt auch die Datei %3, die nicht als Stand vor dem Umzug auf den Server gekennzeichnet ist. "
                      "Damit dort nicht aus Versehen gebucht wird, benennen Sie sie bitte um oder entfernen Sie sie.")
                  .arg(mainFile(), serverName(login), containerFile()) +
              ending);
}
