#pragma once

#include <optional>

#include "data/outbox/dispatch.h"
#include "suppliers/desk/rules/b2b_exchange.h"

// A maker's order run at the lens-order desk is a job of the outbox (`makerOrderKind`): the run marks its lines and
// owes its job begun in one commit, before anything goes to the maker, and its receiver sends the order by the maker's
// channel; the job settles with its lines. Done, they are stamped as ordered, with the order id that the order went
// under counted up; refused, they are given back to the desk. A run cut off, or whose sending got no answer, is asked
// about by name ("Hat AO die Positionen der Aufträge … erhalten?") before its lines go again. The receiver's parts are
// here; its sending, which drives the maker's channel at the desk, is enrolled with them by the desk's windows.

namespace suppliers {

/// What a run's job holds beside its name: the maker, the workstation whose mark its lines carry (`orderedby`), the
/// access row whose order id its order went under (0 where it counts none up), its lines, and what its sending needs:
/// the maker's access row (0 in a job of an older version, which is only asked about) and the desk's mark filter.
struct MakerOrder {
  QString maker;
  QString markedBy;
  qint64 countedAccess = 0;
  RunLines lines;
  qint64 access = 0;
  MarkScope scope = MarkScope::All;
};
/// A run's job as stored: JSON of its maker, marking workstation, access rows, lines and mark filter. One without a
/// maker or a line, or with a line that is no record number, does not read; one without the access or the filter (of an
/// older version) reads with none and all.
struct MakerOrderCodec {
  using Payload = MakerOrder;
  static QString write(const MakerOrder& order);
  static std::optional<MakerOrder> read(const QString& text);
};
inline constexpr outbox::Kind<MakerOrderCodec> makerOrderKind{"MakerOrder"};
/// A run's job with its order, as it was owed or as its codec read it, for the desk that holds it outside its receiver.
struct MakerRun {
  outbox::Job job;
  MakerOrder order;
};
/// The runs of the jobs, as their codec reads them; one that does not read is left out (the outbox refuses such a job
/// before any receiver has it).
std::vector<MakerRun> makerRunsOf(const std::vector<outbox::Job>& jobs);

/// Whether a run's order counts up the order id of the maker's access row once the maker has it.
enum class OrderId { Counted, Kept };
/// The run's lines that still carry its mark, which its sending writes and sends: another desk may have stamped or
/// given back some meanwhile, or marked them for a run of its own.
RunLines heldLines(const Session& session, const MakerOrder& order);

/// Marks the lines of the condition that no other run has marked as this run's (`markForOrder`) and owes the run's job
/// begun with them, in one transaction, for `outbox::finish` to send; none where no line was free.
std::optional<MakerRun> beginMakerOrder(Session& session, const Condition& lines, const QString& maker,
                                        const Row<LiefGl>& access, OrderId orderId, MarkScope scope = MarkScope::All);
/// The receiver of the maker's orders with its sending, which the desk's windows enroll: it asks about a run in doubt
/// by name, gives back the lines of one that never began, and settles a job with its lines.
using MakerOrderSend =
    outbox::Part<StepResult(Session&, const outbox::Job&, const MakerOrder& order, const outbox::User&)>;
outbox::Receiver<MakerOrderCodec> makerOrderReceiver(MakerOrderSend send);

/// Asks by name about the maker's earlier runs whose jobs hold lines, before any line of the scope goes again, by
/// `outbox::finish`: this workstation's (one owed and never begun gives its lines back, since nothing went), and,
/// as in doubt, those of the workstations whose runs marked lines of the scope, with their names, once their program
/// runs no more (`mayBeRunning`); one that may be ordering them right now is left to its workstation, and told. Lines
/// of the scope that older versions marked without a job, or that a run of another branch holds, whose job this one
/// cannot settle, are taken over first, each workstation's as a job begun here that names who marked them, so that they
/// are asked about as every run is.
void askAboutEarlierOrders(Session& session, const Condition& scope, const QString& maker, const outbox::User& user);

}  // namespace suppliers
