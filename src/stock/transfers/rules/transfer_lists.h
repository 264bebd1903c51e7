#pragma once

#include "stock/transfers/rules/list_tables.h"

// Stock that moves from one branch to another branch or to a customer, on the open list of source and target.

namespace stock {

/// A target below this is a branch, above it a customer; the number itself stands for a customer not yet chosen.
inline constexpr qint64 customerTargets = 500;

struct TransferList {
  const Stock& stock;
  qint64 source;
  qint64 target;
};

/// The open rows of the list, in the order of entry.
std::vector<Record> transferRows(Session& session, const TransferList& list);
/// The open lists of the source branch: each target with its rows and, for quantities, their pieces.
struct OpenTransfer {
  qint64 target;
  qint64 rows;
  qint64 pieces;
};
std::vector<OpenTransfer> openTransfers(Session& session, const Stock& stock, qint64 source);

/// Puts what was typed or scanned onto the list: a frame or device once, a quantity article with `pieces` more.
/// Refuses, with the message for the user, what is not in the source branch's stock or cannot go.
void addToTransfer(Session& session, const TransferList& list, const QString& entry, int pieces = 1);
/// A quantity article loses up to `pieces` from the list, and leaves it at 0; a frame or device leaves the list.
void takeOffTransfer(Session& session, const TransferList& list, const QString& entry, int pieces = 1);
/// Takes this open row of the list off.
void takeOffTransferRow(Session& session, const TransferList& list, qint64 recno);

struct TransferClosing : ClosedList {
  /// The numbers whose stock row was missing. A missing quantity row stops the closing before it.
  QStringList notFound;
};
/// Books the stock of the list's rows and closes them under the source branch's next delivery-note number.
TransferClosing closeTransfer(Session& session, const TransferList& list);

}  // namespace stock
