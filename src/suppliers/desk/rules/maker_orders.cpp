#include "suppliers/desk/rules/maker_orders.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <map>
#include <set>

#include "core/paths.h"
#include "core/text.h"
#include "data/procedures/workstations.h"

namespace suppliers {
namespace {

using B = Bestell;

QString here() { return folders().workstation; }

bool sameWorkstation(const QString& one, const QString& other) {
  return one.trimmed().compare(other.trimmed(), Qt::CaseInsensitive) == 0;
}

/// Whether the line is still open and carries the mark of the job's run: a line that another desk stamped, released or
/// marked for a run of its own meanwhile is no longer the job's.
bool carriesMark(const Row<B>& line, const MakerOrder& order) {
  return line[B::status] == "O" && line[B::ordernow] && sameWorkstation(line[B::orderedby], order.markedBy);
}

/// The numbers of the orders whose lines the job still holds, for the question that names them.
QStringList ordersHeld(const Session& session, const MakerOrder& order) {
  QStringList orders;
  for (const qint64 recno : order.lines) {
    const std::optional<Row<B>> line = session.findRecno<B>(recno);
    if (!line || !carriesMark(*line, order)) continue;
    if (const QString number = QString::number((*line)[B::lf_nr]); !orders.contains(number)) orders << number;
  }
  return orders;
}

/// A run's name: the maker, its first line and a random number, so that a run's late answer never settles another run
/// of the same lines, which a run given back leaves to the next.
QString subjectOf(const QString& maker, const RunLines& lines) {
  return QString("%1 %2 %3")
      .arg(maker)
      .arg(lines.front())
      .arg(QRandomGenerator::system()->generate(), 8, 16, QChar('0'));
}

/// Owes the order's job, begun with the open transaction.
outbox::Job oweBegun(Session& session, const MakerOrder& order) {
  return makerOrderKind.owe(session, subjectOf(order.maker, order.lines), order, outbox::Begin::AtCommit);
}

outbox::Doubt doubtOf(Session& session, const MakerOrder& order, const QString& cause) {
  const QStringList orders = ordersHeld(session, order);
  if (orders.isEmpty()) {
    // Another desk has stamped or released them meanwhile: nothing is left to ask, and settling touches no line.
    return outbox::SettleDone{
        QString("Die Positionen der Bestellung an %1 sind inzwischen bestellt oder wieder freigegeben.")
            .arg(order.maker)};
  }
  const QString why =
      !cause.isEmpty() ? cause
      : order.markedBy.isEmpty() || sameWorkstation(order.markedBy, here())
          ? QString(
                "Eine frühere Bestellung an %1 an diesem Arbeitsplatz wurde begonnen, aber nicht als "
                "abgeschlossen gespeichert.")
                .arg(order.maker)
          : QString(
                "Der Arbeitsplatz %1 hat Positionen für eine Bestellung an %2 markiert und sie nicht als "
                "abgeschlossen gespeichert: entweder bestellt er sie gerade, oder seine Bestellung wurde "
                "abgebrochen. Bitte fragen Sie dort nach.")
                .arg(order.markedBy, order.maker);
  return outbox::Ask{
      QString(
          "%1\r\n\r\nHat %2 die Positionen der Aufträge %3 erhalten?\r\n\r\nJa: sie werden als bestellt markiert.\r\n"
          "Nein: sie werden wieder zum Bestellen freigegeben.\r\nAbbrechen: sie bleiben für diese Bestellung "
          "markiert und werden nicht bestellt, bis das geklärt ist.")
          .arg(why, order.maker, orders.join(", ")),
      {{"&Ja", outbox::Answer::Done}, {"&Nein", outbox::Answer::Refused}, {"Abbrechen", outbox::Answer::Later}}};
}

/// Done, the job's lines are stamped as sent electronically, with the order id counted up where the run counts one;
/// refused, they are given back to the desk. Either way the job is forgotten: a refused order's lines go with the next
/// run, under its own job.
bool settlesOrder(Session& session, const outbox::Job&, const QString&, const MakerOrder& order,
                  const StepResult& result) {
  const StepState state = result.state;
  RunLines held;
  for (const Row<B>& line : openRunLines(session, order.lines))
    if (carriesMark(line, order)) held.push_back(line.recno());
  if (state == StepState::Done && !held.empty()) {
    const std::optional<Row<LiefGl>> counted =
        order.countedAccess != 0 ? session.findRecno<LiefGl>(order.countedAccess) : std::nullopt;
    stampElectronic(session, held, counted);
  } else if (state == StepState::Refused) {
    clearOrderMarks(session, held);
  }
  return false;
}

QString toldOf(const Session& session, const outbox::Job&, const QString&, const MakerOrder& order, StepState state) {
  const QString orders = ordersHeld(session, order).join(", ");
  if (state != StepState::Done) {
    return QString("Die Positionen der Aufträge %1 sind nicht wieder zum Bestellen freigegeben.").arg(orders);
  }
  const std::optional<Row<LiefGl>> counted =
      order.countedAccess != 0 ? session.findRecno<LiefGl>(order.countedAccess) : std::nullopt;
  return QString(
             "Die Bestellung ist an den Hersteller übermittelt, doch ihre Positionen sind nicht als bestellt "
             "markiert%1. Bitte bestellen Sie sie nicht erneut, sondern markieren Sie die Positionen dieser "
             "Aufträge als bestellt: %2.")
      .arg(
          counted
              ? QString(", und die Bestellnummer %1 ist nicht weitergezählt").arg((*counted)[LiefGl::orderid].trimmed())
              : QString(),
          orders);
}

[[maybe_unused]] const bool declared = outbox::declare({makerOrderKind});

}  // namespace

std::vector<MakerRun> makerRunsOf(const std::vector<outbox::Job>& jobs) {
  std::vector<MakerRun> runs;
  for (const outbox::Job& job : jobs)
    if (std::optional<MakerOrder> order = makerOrderKind.payloadOf(job)) runs.push_back({job, std::move(*order)});
  return runs;
}

RunLines heldLines(const Session& session, const MakerOrder& order) {
  RunLines held;
  for (const qint64 recno : order.lines)
    if (const std::optional<Row<B>> line = session.findRecno<B>(recno); line && carriesMark(*line, order))
      held.push_back(recno);
  return held;
}

outbox::Receiver<MakerOrderCodec> makerOrderReceiver(MakerOrderSend send) {
  return {
      .send = [send = std::move(send)](Session& session, const outbox::Job& job, const QString&,
                                       const MakerOrder& order,
                                       const outbox::User& user) { return send(session, job, order, user); },
      .doubt = [](Session& session, const outbox::Job&, const QString&, const MakerOrder& order, const QString& cause,
                  const outbox::User&) { return doubtOf(session, order, cause); },
      .again = outbox::nothing,
      // A job owed and never begun: its marking commit was in doubt and is known stored now, and nothing went to the
      // maker, so its lines are given back for the next run.
      .offer = [](Session&, const outbox::Job&, const QString&, const MakerOrder&,
                  const outbox::User&) -> outbox::Offered { return outbox::Answer::Refused; },
      .settles = settlesOrder,
      .locksFirst = outbox::nothing,
      .told = toldOf,
      // The user can look at once whether the maker has it, in its portal or its answer.
      .asked = outbox::Asked::AtOnce,
      .elsewhere = outbox::nothing,
  };
}

QString MakerOrderCodec::write(const MakerOrder& order) {
  QJsonArray lines;
  for (const qint64 line : order.lines) lines.append(line);
  return QString::fromUtf8(QJsonDocument(QJsonObject{{"maker", order.maker},
                                                     {"markedBy", order.markedBy},
                                                     {"countedAccess", order.countedAccess},
                                                     {"lines", lines},
                                                     {"access", order.access},
                                                     {"scope", int(order.scope)}})
                               .toJson(QJsonDocument::Compact));
}

std::optional<MakerOrder> MakerOrderCodec::read(const QString& text) {
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
  const QJsonObject stored = document.object();
  if (!document.isObject() || !stored["maker"].isString() || stored["maker"].toString().trimmed().isEmpty() ||
      !stored["lines"].isArray() || stored["lines"].toArray().isEmpty())
    return std::nullopt;
  const int scope = stored["scope"].toInt(int(MarkScope::All));
  if (scope < int(MarkScope::All) || scope > int(MarkScope::Unmarked)) return std::nullopt;
  MakerOrder order{stored["maker"].toString(),
                   stored["markedBy"].toString(),
                   qint64(stored["countedAccess"].toDouble()),
                   {},
                   qint64(stored["access"].toDouble()),
                   MarkScope(scope)};
  for (const QJsonValue& line : stored["lines"].toArray()) {
    if (!line.isDouble() || line.toDouble() < 1) return std::nullopt;
    order.lines.push_back(qint64(line.toDouble()));
  }
  return order;
}

std::optional<MakerRun> beginMakerOrder(Session& session, const Condition& lines, const QString& maker,
                                        const Row<LiefGl>& access, OrderId orderId, MarkScope scope) {
  Transaction transaction{session};
  const RunLines run = markForOrder(session, lines);
  if (run.empty()) return std::nullopt;
  const qint64 counted = orderId == OrderId::Counted ? access.recno() : 0;
  // Named, so that a commit in doubt that is known stored later owes the job again, never begun.
  transaction.names("Bestellung " + subjectOf(maker, run));
  const MakerOrder order{maker, here(), counted, run, access.recno(), scope};
  const outbox::Job owed = oweBegun(session, order);
  transaction.commit();
  return MakerRun{owed, order};
}

namespace {

/// The lines that this workstation's jobs and those of the workstations hold.
std::set<qint64> linesOfJobs(const Session& session, const QStringList& workstations) {
  std::set<qint64> lines;
  for (const QString& workstation : workstations)
    for (const MakerRun& run : makerRunsOf(outbox::jobsOf(session, makerOrderKind, workstation)))
      lines.insert(run.order.lines.begin(), run.order.lines.end());
  return lines;
}

bool holdsAny(const MakerRun& run, const std::set<qint64>& lines) {
  return std::ranges::any_of(run.order.lines, [&](qint64 line) { return lines.contains(line); });
}

}  // namespace

void askAboutEarlierOrders(Session& session, const Condition& scope, const QString& maker, const outbox::User& user) {
  std::map<QString, RunLines> marked;
  std::set<qint64> inScope;
  for (const Row<B>& line : session.rows<B>(scope && B::ordernow == true).all()) {
    marked[line[B::orderedby].trimmed()].push_back(line.recno());
    inScope.insert(line.recno());
  }
  QStringList workstations{here()};
  for (const auto& [workstation, lines] : marked)
    if (!workstation.isEmpty() && !sameWorkstation(workstation, here())) workstations << workstation;
  const std::set<qint64> known = linesOfJobs(session, workstations);
  for (const auto& [workstation, lines] : marked) {
    if (std::ranges::all_of(lines, [&](qint64 line) { return known.contains(line); })) continue;
    // Marked by a workstation that may be ordering them now: they are its own to ask about.
    if (!workstation.isEmpty() && !sameWorkstation(workstation, here()) && mayBeRunning(workstation)) continue;
    // Taken over in a transaction that holds them, so that of two desks only one takes each line over.
    Transaction transaction{session};
    const Rows<B> held = openRunLines(session, lines);
    const std::set<qint64> listed = linesOfJobs(session, workstations);
    RunLines unlisted;
    for (const Row<B>& line : held)
      if (sameWorkstation(line[B::orderedby], workstation) && !listed.contains(line.recno()))
        unlisted.push_back(line.recno());
    if (unlisted.empty()) continue;
    // Begun with no action named: it was begun by the older version, and is asked about, never done again.
    oweBegun(session, {maker, workstation, 0, unlisted});
    transaction.commit();
  }
  std::vector<outbox::Job> own;
  for (const MakerRun& run : makerRunsOf(outbox::owedJobs(session, {makerOrderKind})))
    if (run.order.maker == maker || holdsAny(run, inScope)) own.push_back(run.job);
  outbox::finish(session, own, {.user = user});
  std::vector<outbox::Job> ended;
  for (const QString& workstation : workstations.mid(1)) {
    // A run that may still be going there is never released here, whatever this user knows of it now: it is left to
    // that workstation, which asks about it itself once it has ended.
    const WorkstationRun run = mayBeRunning(workstation);
    for (const MakerRun& left : makerRunsOf(run ? outbox::jobsOf(session, makerOrderKind, workstation)
                                                : outbox::leftBy(session, makerOrderKind, workstation))) {
      if (!holdsAny(left, inScope)) continue;
      if (!run) {
        // Its program has ended there, so whatever it had begun is in doubt here, and is asked about by name.
        ended.push_back(left.job);
      } else if (const QStringList orders = ordersHeld(session, left.order); !orders.isEmpty()) {
        user.tell(joinFilled(
            {QString("Die Positionen der Aufträge %1 hat der Arbeitsplatz %2 für eine Bestellung an %3 markiert, "
                     "die dort vielleicht gerade läuft. Sie bleiben dieser Bestellung überlassen und werden "
                     "hier nicht bestellt; ist sie abgebrochen, fragt der Arbeitsplatz %2 selbst danach, oder "
                     "hier die nächste Bestellung, sobald das Programm dort beendet ist.")
                 .arg(orders.join(", "), workstation, left.order.maker),
             run.whereItEnded()}));
      }
    }
  }
  outbox::finish(session, ended, {.user = user});
}

}  // namespace suppliers
