#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/contactlenses/prtanpass.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/contactlenses/prtkontrl.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/customers/prtanam.h"
#include "data/tables/customers/prtanamday.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prtrefrak.h"
#include "data/tables/orders/order_kind.h"
#include "desktop/protocols/rules/pending_stock.h"

namespace desktop {

/// What the detail pages of the protocol window share with it. The pages write into the current records of its
/// cursors, which stay pending until the window stores them.
class ProtocolHost {
 public:
  virtual ~ProtocolHost() = default;

  virtual Session& protocolSession() const = 0;
  virtual qint64 customer() const = 0;
  /// The order that the window shows.
  virtual OrderRef shownOrder() const = 0;
  /// The order of that kind that the window showed last; 0 for none.
  virtual qint64 currentOrder(OrderKind kind) const = 0;
  /// Stores what is pending before another window opens on the same records; false when that failed.
  virtual bool storeFirst() = 0;
  /// Reads the protocols again into the tree, which returns to the order page.
  virtual void rebuildTree() = 0;
  virtual PendingStock& pendingStock() = 0;

  /// The employee that a protocol window opened from here stamps; the last editor of the protocol.
  QString cBearbeiter;
};

/// The cursors on the protocols that the tree makes current.
struct ProtocolCursors {
  Cursor<Prtanam> anamnesis;
  Cursor<Prtanamday> answers;
  Cursor<Prtrefrak> refraction;
  Cursor<Prtrefday> refractionEntry;
  Cursor<Prtanpass> fitting;
  Cursor<Prtanpday> fittingSession;
  Cursor<Prtkontrl> control;
  Cursor<Prtnachk> repurchase;
};

/// Whether the protocol belongs to the current order of one of these kinds, so that its own window may open; otherwise
/// asks for an order that it is given, and false. The protocol's `lf_nr` takes the chosen order, pending.
bool belongsToShownOrder(ProtocolHost& host, const AnyCursor& protocol, const QString& table, QDate wann,
                         const std::vector<OrderKind>& kinds);

/// Opens a protocol's own window with `open`, or first lets the user give it an order; then the tree is read again.
/// The protocol's last editor becomes the host's `cBearbeiter`.
void editProtocol(ProtocolHost& host, const AnyCursor& protocol, const QString& table, QDate wann,
                  const std::vector<OrderKind>& kinds, const std::function<void()>& open);

QWidget* anamnesisPage(ProtocolHost& host, const ProtocolCursors& cursors);
QWidget* refractionPage(ProtocolHost& host, const ProtocolCursors& cursors);
QWidget* fittingPage(ProtocolHost& host, const ProtocolCursors& cursors);
QWidget* controlPage(ProtocolHost& host, const ProtocolCursors& cursors);
QWidget* repurchasePage(ProtocolHost& host, const ProtocolCursors& cursors);

}  // namespace desktop
