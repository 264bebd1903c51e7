#pragma once

#include <QWidget>

#include "data/tables/subscriptions/abo.h"
#include "frame/contracts/subscriptions.h"

// The side panels of a package, which the panel window shows on the subscription window's package record.

namespace contactlenses {

using MainPanelHandler = std::function<void(const QString& control, const Value& value)>;

/// The dates, term, wear months, beginning and choices of the package (`contabopanelmain`) together with its remark
/// and state (`contabobemaktiv`). Each change is run by the main panel's control of the same name.
QWidget* optionsPanel(Session& session, const Cursor<Abo>& package, bool konzept, MainPanelHandler mainPanel);
/// Delivery address and contact data (`contabokontaktdaten`).
QWidget* contactPanel(Session& session, const Cursor<Abo>& package);
/// One of nine delivery modes (`contabowarenlieferung`).
QWidget* deliveryPanel(const Cursor<Abo>& package);
/// Direct debit, payment kind and bank (`contabobezahlung`).
QWidget* paymentPanel(Session& session, const Cursor<Abo>& package);
/// The lens values of both eyes (`contabolinsendaten`).
QWidget* lensValuesPanel(const Cursor<Abo>& package);
/// The lenses of the package at a glance (`contabolinsenkurz`); a double click anywhere on it asks for the full lens
/// values (`showlinsendaten`).
QWidget* shortLensView(const Cursor<Abo>& package, std::function<void()> showlinsendaten);

}  // namespace contactlenses
