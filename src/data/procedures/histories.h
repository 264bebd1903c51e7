#pragma once

#include "data/session.h"
#include "data/tables/orders/side.h"

struct Artikel;
struct Hggeraet;

// The logs of what happened to a customer and to a hearing aid. An entry is stored at once; within a transaction it
// stands or falls with that.

/// The codes of `khistext` that the program writes, with what their remark holds.
enum class CustomerEvent {
  OrderListedAsActive = 100009,
  LensDataCleared = 100012,
  AudiogramPdf = 100052,  // the file's name below the folder Pdf
  SmsSent = 100080,  // the mobile number
  MailSent = 100081,  // the recipients
  PhoneCall = 100082,  // the number dialled
  ActiveStatusChanged = 100090  // the new status
};

/// `lf_nr` is 0 when no order is concerned. Without a customer nothing is written.
void AddToKHistorie(Session& session, qint64 kd_nr, qint64 lf_nr, CustomerEvent event, const QString& remark = {});

enum class DeviceEvent {
  PaymentEntered,  // "Eingang", from the payment dialog
  PaymentCarried,  // "Eingang", carried from the order's invoice
  EnteredInOrder,  // "Kartei5re", "Kartei5li"
  BackInStock,  // "auf Lager"
  OrderCompleted,  // "Finale"
  OnTrial  // "zur Probe"
};

/// Notes the event with the device's data and status as `device` has them.
void AddToHgHistorie(Session& session, DeviceEvent event, const Row<Hggeraet>& device, Side side, qint64 kd_nr,
                     qint64 lf_nr, const QString& replacedDevice = {});

enum class AccessoryEvent { Booked, Removed, BackInStock };

/// The same for a hearing-technology article of an order's account. Without a device number nothing is written.
void AddToHgHistorie(Session& session, AccessoryEvent event, const Row<Artikel>& article, qint64 kd_nr, qint64 lf_nr);
/// What a history entry tells of such an article.
std::vector<Assignment> accessoryHistoryFields(const Row<Artikel>& article);
