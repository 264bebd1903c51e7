#pragma once

#include <QStringList>
#include <vector>

#include "core/settings.h"
#include "data/session.h"

namespace devices {

/// One kind of device that a workstation can have connected, and the seven keys of its connection. The second
/// combined unit is a kind of its own, with keys of its own.
struct DeviceKind {
  /// Short, for a page; the title says it in full.
  QString page;
  QString title;
  QString Settings::*system;
  QString Settings::*program;
  /// The file or folder through which the hand-over runs.
  QString Settings::*controlPath;
  /// The folder where the device leaves its results.
  QString Settings::*dataPath;
  int Settings::*direction;
  int Settings::*start;
  QString Settings::*menuFlags;
  /// The device names that the program knows for this kind.
  QStringList names;
  /// Whether a row of `peripherie` can describe a device of this kind.
  bool readsDeviceRows = false;
};

/// The measuring system, the two combined units, keratometer, autorefractor, tonometer, phoropter, lensmeter and
/// camera, in this order.
const std::vector<DeviceKind>& deviceKinds();

/// Where a kind's device is offered within the program: "1,0,1", three flags in this order.
struct MenuPlaces {
  bool customer = false;
  bool measurement = false;
  bool fitting = false;

  static MenuPlaces of(const QString& flags);
  QString text() const;
  bool operator==(const MenuPlaces&) const = default;
};

/// The seven values of one kind's connection, as the panel shows and stores them.
struct DeviceConnection {
  QString system;
  QString program;
  QString controlPath;
  QString dataPath;
  int direction = 0;
  int start = 0;
  MenuPlaces places;

  static DeviceConnection of(const DeviceKind& kind, const Settings& settings = oSettings);
  bool operator==(const DeviceConnection&) const = default;
};

/// Writes the kind's seven keys into the workstation's file and its settings, texts trimmed, and touches no key of
/// another kind. A menu built afterwards offers the device as stored.
void saveConnection(const DeviceKind& kind, const DeviceConnection& connection);

/// The names to choose from for a kind: the known ones, then the devices of `peripherie` where the kind reads them.
QStringList systemNames(Session& session, const DeviceKind& kind);

}  // namespace devices
