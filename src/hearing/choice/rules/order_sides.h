#pragma once

#include "data/session.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/side.h"
#include "data/tables/stock/hgartik.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/otoartik.h"

// Takes devices and ear moulds of the lists into a side of a hearing-aid order. The order's fields stay pending; the
// devices are written only when the order is saved, all in one transaction.

namespace hearing {

/// "Aurison Vivo 5 Komfort Beige" from kind, make, model, designation and colour.
QString deviceSummary(const Cursor<Hgauftr>& order, Side side);
/// Form, material, extra, colour, venting, horn, surface, canal, cerumen protection and sound tube, joined by ", ".
QString earMouldSummary(const Cursor<Hgauftr>& order, Side side);
void sethoer(const Cursor<Hgauftr>& order, Side side);
void setotoplast(const Cursor<Hgauftr>& order, Side side);

/// Whether the stock device is the other side's. It cannot be worn in both ears.
bool isOnOtherSide(const Cursor<Hgauftr>& order, Side side, const Row<Hggeraet>& device);
/// The stock device that the side describes now, when taking another one would put it back.
std::optional<Row<Hggeraet>> deviceToReplace(const Session& session, const Cursor<Hgauftr>& order, Side side);

void takeStockDevice(const Cursor<Hgauftr>& order, Side side, const Row<Hggeraet>& device);
void takeCatalogueDevice(const Cursor<Hgauftr>& order, Side side, const Row<Hgartik>& article);
/// In Germany the article number becomes the ear mould's number, elsewhere its position number.
void takeEarMouldArticle(const Cursor<Hgauftr>& order, Side side, const Row<Otoartik>& article);

/// What saving the order does to the stock.
struct DeviceChanges {
  /// The side's device number was typed or taken in this window.
  bool numberChanged[2] = {false, false};
  /// The side's device is sold now and gets today as its sale date.
  bool soldToday[2] = {false, false};
  /// The devices that the window replaced; they go back to stock.
  QStringList backToStock;
  /// The stock device of the side as the list showed it when it was taken. Saving gives it to the order only while
  /// it is still so, since another workstation may have given it to another order meanwhile.
  std::optional<Row<Hggeraet>> chosen[2];
};

/// Whether saving would set the side's device to "verkauft" without a sale date, so that the user is to be asked.
bool lacksSaleDate(const Session& session, const Cursor<Hgauftr>& order, Side side, const DeviceChanges& changes);
/// Stores the order and gives it the devices of the changed sides, with their history. A Refusal, and nothing stored,
/// when a chosen device has been given to another order since it was chosen, when a typed one is with another order,
/// or when another workstation has changed what the window changed of the order since it was read.
void saveOrderDevices(Session& session, const Cursor<Hgauftr>& order, const DeviceChanges& changes);

}  // namespace hearing
