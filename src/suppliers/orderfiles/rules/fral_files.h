#pragma once

#include "core/ini_file.h"
#include "data/session.h"
#include "data/tables/suppliers/bestell.h"

// The small INI order files in the "Fral" folder that the ordering programs of Reize, Optovision, Knecht and Swiss
// EasyOrder read: one file for each order line and pair, or for each order with EasyOrder.

namespace suppliers {

/// "FRL_001000301.DAT": order and pair number, filled with zeros to nine digits, never cut.
QString fralFileName(const Row<Bestell>& line);
/// "FRAL00100030.INI": the order number, filled with zeros to eight digits, never cut.
QString easyOrderFileName(const Row<Bestell>& line);

/// Puts the line's ordered lenses into the file's text: a side that is not ordered loses its keys, so that writing a
/// line again leaves nothing of a lens that is no longer ordered. False when no lens is ordered.
bool putFralOrder(IniText& text, const Row<Bestell>& line);

/// Where the file lies: in the "Fral" folder of the supplier's folder; an Error when that folder is missing.
QString fralOrderPath(const QString& supplierFolder, const QString& fileName);
/// What the file is to hold: the line's ordered lenses put into what it holds now (`lying`, empty where there is
/// none). Nothing when no lens is ordered.
std::optional<QByteArray> fralOrderText(const QByteArray& lying, const Row<Bestell>& line);

}  // namespace suppliers
