#pragma once

#include "data/session.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/order_kind.h"
#include "devices/hub/rules/measurement.h"

// Measured values into an order or a refraction entry, and back out of an earlier order or entry. All changes stay
// pending in the cursors given; the caller stores them.

namespace devices {

/// The eyes that a transfer writes: 1 the right one, 2 the left one, 3 both.
enum class Eyes { None = 0, Right = 1, Left = 2, Both = 3 };
bool includes(Eyes eyes, Side side);

/// What the value preview answers: which pairs, or the contact-lens dioptres, the values go to; 4 cancels. The
/// digits after the first tell the variant that the preview has already applied.
struct PreviewCode {
  int code = 4;

  static constexpr int cancelled = 4;
  bool isCancelled() const { return code == cancelled; }
  bool names(Pair pair) const;
  bool namesLensDioptres() const;
};

/// The code for pairs taken, each with its variant digit (1 as measured, 2 near, 3 without addition).
PreviewCode previewCode(bool first, int firstVariant, bool second, int secondVariant);
PreviewCode lensDioptresCode(int variant);

/// How the preview changes the values of a pair before they are taken: as measured, as near values (the addition
/// into the sphere), or without the addition.
enum class Variant { Measured = 1, Near = 2, WithoutAddition = 3 };
void applyVariant(Measurement& values, Pair pair, Variant variant);

/// Into the spectacle order; axes lose their fraction, PDs are never written.
void impinauftrag(const Measurement& values, PreviewCode code, Eyes eyes, const Cursor<Auftrag>& order);
/// Into the contact-lens order; `add1` and `add2` take the right eye's addition.
void impincauftrag(const Measurement& values, PreviewCode code, Eyes eyes, const Cursor<Cauftrag>& order);

/// Into a refraction entry: the measured values with date, time, kind and device.
void impinprtrefday(const Measurement& values, const Cursor<Prtrefday>& entry);
/// What a tonometer has measured, and nothing else, into a refraction entry.
void takePressures(const Measurement& values, const Cursor<Prtrefday>& entry);

/// The refraction of an earlier spectacle or contact-lens order, with both pairs. False when there is no such order.
/// No cursor of the session moves.
bool presentorder(const Session& session, OrderRef source, const QString& defaultKind, Measurement& values);
/// The values of a stored refraction entry; false when there is none with that key.
bool refprotokol(const Session& session, const QString& refday_nr, Measurement& values);

/// The order of the session's current refraction entry, for a reading that becomes an entry of its own; none when
/// the entry belongs to no spectacle or contact-lens order, or to another customer than the session's.
OrderRef entryOrder(Session& session);
/// A device's result as a new refraction entry of today for the session's customer and `order`, with `also`
/// besides; the key of the entry, on which the session's entry cursor stays.
QString storeDeviceEntry(Session& session, const Measurement& values, const std::vector<Assignment>& also = {},
                         OrderRef order = {});
/// The session's current refraction entry; a new one of today for the session's customer when there is none. At its
/// end when the session stands on no customer.
Cursor<Prtrefday> currentOrNewEntry(Session& session);
/// The examiner and the distance of the order into `refraktion` and `fer_naeh`: a spectacle order's salesman and
/// distance, a contact-lens order's examiner; both stay as they are for no order.
void takeExaminer(const Session& session, OrderRef order, Measurement& values);

}  // namespace devices
