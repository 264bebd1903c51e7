#pragma once

#include <optional>

#include "data/outbox/dispatch.h"
#include "suppliers/desk/rules/b2b_exchange.h"

// A maker's order run at the lens-order desk is a job of the outbox (`makerOrderKind`): the run marks its lines and
// owes its job begun in one commit, before anything goes to the maker, and the job settles with its lines. Done, they
// are stamped as ordered, with the order id that the order went under counted up; refused, they are given back to the
// desk. A run cut off, or whose sending got no answer, is asked about by name ("Hat AO die Positionen der Aufträge …
// erhalten?") before its lines go again; its receiver is enrolled with the outbox here.

namespace suppliers {

/// What a run's job holds beside its name: the maker, the workstation whose mark its lines carry (`orderedby`), the
/// access row whose order id its order went under (0 where it counts none up), and its lines.
struct MakerOrder {
  QString maker;
  QString markedBy;
  qint64 countedAccess = 0;
  RunLines lines;
};
/// A run's job as stored: JSON of its maker, marking workstation, access row and lines. One without a maker or a line,
/// or with a line that is no record number, does not read.
struct MakerOrderCodec {
  using Payload = MakerOrder;
  static QString write(const MakerOrder& order);
  static std::optional<MakerOrder> read(const QString& text);
};
inline constexpr outbox::Kind<MakerOrderCodec> makerOrderKind{"MakerOrder"};
/// The run of a job, as its codec reads it; one that does not read holds no line (the outbox refuses such a job before
/// any receiver has it).
MakerOrder makerOrderOf(const outbox::Job& job);

/// Marks the lines of the condition that no other run has marked as this run's (`markForOrder`) and owes the run's job
/// begun with them, in one transaction; none where no line was free. With `counted`, the job counts up that access
/// row's order id once the maker has the order.
std::optional<outbox::Job> beginMakerOrder(Session& session, const Condition& lines, const QString& maker,
                                           const std::optional<Row<LiefGl>>& counted);

/// Asks by name about the maker's earlier runs whose jobs hold lines, before any line of the scope goes again: this
/// workstation's by `outbox::finishOwed` (one owed and never begun gives its lines back, since nothing went), and
/// those of the workstations whose runs marked lines of the scope, which may be ordering them right now, with their
/// names (`outbox::askAbout`). Lines of the scope that older versions marked without a job, or that a run of another
/// branch holds, whose job this one cannot settle, are taken over first, each workstation's as a job begun here that
/// names who marked them, so that they are asked about as every run is.
void askAboutEarlierOrders(Session& session, const Condition& scope, const QString& maker, const outbox::User& user);

}  // namespace suppliers
