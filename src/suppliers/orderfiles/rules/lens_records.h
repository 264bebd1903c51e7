#pragma once

#include <QDate>

#include "data/session.h"
#include "data/tables/suppliers/bestell.h"

// The records of one order line in the makers' fixed files: the "AG" lens records that WinFit and Rupp+Hubrach read,
// and Essilor's "DX3" record. Each answers its bytes or refuses the line with a Refusal that names order and field.

namespace suppliers {

/// The "AG" records of the line, right lens before left, each 277 characters without a line break. The reference is
/// the running number followed by the order number, of which the last nine digits count; the due day is that of the
/// line's pair; the commission is written in code page 850 and cut at 30.
QByteArrayList lensRecords(const Row<Bestell>& line, int running, const QDate& dueDate, const QString& commission);

/// WinFit sends the commission text.
QString winFitCommission(const Row<Bestell>& line);
/// Rupp+Hubrach send what the line's commission kind says: 2 the number, 3 nothing, any other the text.
QString ruppCommission(const Row<Bestell>& line);

/// Essilor's "DX3" record of both lenses with the shop's access, 220 characters and CR LF; empty when neither lens is
/// ordered.
QByteArray dx3Record(const Row<Bestell>& line, const QString& kdnum, const QString& password);

}  // namespace suppliers
