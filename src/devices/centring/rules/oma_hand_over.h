#pragma once

#include <QByteArray>

#include "core/decimal.h"
#include "data/row.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/auftrag.h"

// The OMA file that hands a customer and the prescription of a spectacle order to the centring systems Visioffice
// and VOX, and the small text and number rules of their exchange.

namespace devices {

/// The number rounded to `places`, always with a point and without a plus sign: "-1.25", "90.00", "0.00".
QString MakeNum(Decimal value, int places);
/// Trimmed, in Windows-1252, with each of ÄÖÜäöüß as the two bytes of its UTF-8 form; all else stays one byte. A
/// letter beyond Windows-1252 becomes its closest one, a control character or a ";" a blank.
QByteArray Unicode2UTF8(const QString& text);
/// "MÄNNLICH" for 1, "WEIBLICH" for 2, else empty: the coding of `stamm.gesch`.
QString FindGender(int gesch);
/// The first four bytes as an unsigned little-endian number; bytes missing at the end count 0.
quint32 str2long(const QByteArray& bytes);

/// The sixteen lines of the hand-over, each ended by CR LF.
QByteArray omaHandOver(const Row<Stamm>& customer, const Row<Auftrag>& order);

/// Visioffice gets a file for each customer, VOX always the one file.
enum class CentringSystem { Visioffice, Vox };
QString omaFileName(CentringSystem system, qint64 kd_nr);

}  // namespace devices
