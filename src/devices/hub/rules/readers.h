#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "data/session.h"
#include "devices/hub/rules/measurement.h"

// The device kinds that the hub reads ("SCHEITBRECH", "AUTOREFRAK", "TONOMETER" ...). Each kind's reader registers
// itself from its own file; a kind without one is a device that is not connected yet.

namespace devices {

/// One read of a device into the hub's values.
struct DeviceRead {
  Measurement& values;
  Session& session;
  /// The measurement, for a kind that is handed its file.
  QString file = {};
  /// Into a refraction entry rather than an order. Some devices then keep their own entries.
  bool intoEntry = false;
  /// Why nothing was read, for the user; empty when the reader has said so itself.
  QString message = {};
  /// What a reader found step by step, shown one after another before its values are taken.
  QStringList notices = {};
  /// Set by a reader that has stored what it read itself, so that the hub takes nothing more into the current entry
  /// and offers no preview of an order.
  bool storedItself = false;
  /// Set by a reader that has measured pressures only: the entry keeps its refraction.
  bool pressuresOnly = false;
  /// Set with `message` by a reader that refused a damaged file, or one still being written: the message is shown,
  /// and nothing is offered or stored.
  bool refused = false;
  /// What is done once the values were taken (a capture file cut back, an offer to delete the file); nothing when
  /// the user cancels.
  std::vector<std::function<void()>> whenTaken = {};
};

/// Fills `read.values`; false when there is nothing to take over.
using DeviceReader = std::function<bool(DeviceRead& read)>;

bool registerReader(const QString& kind, DeviceReader reader);
/// Null for a kind that no reader serves.
const DeviceReader* readerFor(const QString& kind);

/// A reader of one model of a kind, chosen by the start of the model's name in the kind's setting
/// ("TOPCON KR-1" of `KombiSystem`), written as registered unless the kind's setting is read in any case. The kind's
/// own reader asks for it.
bool registerModelReader(const QString& kind, const QString& modelPrefix, DeviceReader reader);
/// Null when no model reader of the kind fits the model.
const DeviceReader* modelReaderFor(const QString& kind, const QString& model,
                                   Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

/// The message for a device that is not connected yet.
QString notConnected(const QString& kind);
/// "Es Sind keine Daten für Name Vorname vorhanden."
QString noDataFor(const QString& surname, const QString& firstName);
/// The same for the session's current customer; without names when it stands on none.
QString noDataFor(Session& session);

/// `REGISTER_DEVICE_READER("SCHEITBRECH", scheitbrech);` in the reader's file.
#define REGISTER_DEVICE_READER(kind, reader) \
  [[maybe_unused]] static const bool ZELTO_DEVICE_JOIN(deviceReader, __LINE__) = ::devices::registerReader(kind, reader)
/// `REGISTER_MODEL_READER("KOMBISYSTEM", "TOPCON KR-1", importtopconkr1);`
#define REGISTER_MODEL_READER(kind, model, reader)                              \
  [[maybe_unused]] static const bool ZELTO_DEVICE_JOIN(modelReader, __LINE__) = \
      ::devices::registerModelReader(kind, model, reader)
#define ZELTO_DEVICE_JOIN(a, b) ZELTO_DEVICE_JOIN_EXPANDED(a, b)
#define ZELTO_DEVICE_JOIN_EXPANDED(a, b) a##b

}  // namespace devices
