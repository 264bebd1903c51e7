#pragma once

#include "data/session.h"
#include "data/tables/orders/order_kind.h"
#include "frame/controls/grid.h"
#include "frame/ui.h"
#include "reports/report.h"

// What the windows of the invoices share.

namespace money {

/// For a list whose rows have the field `storno`: cancelled ones are light red.
CellLook cancellationLook(const Record& row);
/// The picture of a row's `basisprint`.
GridColumn orderKindColumn();

/// A box that only shows an amount.
TextBox* amountDisplay(const QString& name, std::function<Decimal()> amount);
/// Lines of an address, named "tstextbox" with their numbers from 1, in the order given; empty ones take no room.
QWidget* addressLines(const std::vector<int>& numbers, const std::function<QStringList()>& lines);

Choices paymentKindChoices(const Session& session);
Choices settlementChoices(const Session& session);

/// Asks where to keep the report as a PDF file, and writes it.
void saveAsPdf(const Report& report);

/// "Huber Franz · Brillenauftrag 100009".
QString customerAndOrder(const Session& session, qint64 kd_nr, OrderRef order);

}  // namespace money
