#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "core/ini_file.h"
#include "data/session.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/orders/order_kind.h"
#include "devices/hub/rules/measurement.h"

// The phoropters' exchange files: what the COM-port server passes to the APH 550 and captures from it, and the
// result files of the Nidek RT-3100 and the Visionix VX65.

namespace devices {

/// The models of `PhorSystem` that the phoropter import serves, in the order in which a setting is matched.
enum class PhoropterModel { Aph550, Phoromat2000, NidekRt6100, NidekRt3100, VisionixVx65, TopconCv5000s, Other };
/// The first model whose name the setting begins with.
PhoropterModel phoropterModel(const QString& setting);

/// "- 1.25", "+ 0.00", "-12.50", " 12.50": the six-character dioptres of the APH 550, always with the point.
QString aph550Dioptres(Decimal value);
/// The keys of the section "APH550_PC" for an entry, in the order in which they are written.
IniEntries aph550Section(const Row<Prtrefday>& entry);
/// Writes the entry into the handshake file `InterfaceControl.ini` in `folder` and marks the job as pending.
void createaph550(const Row<Prtrefday>& entry, const QString& folder);

/// What the Nidek RT-6100 is given of an entry: an objective measurement (autorefractor values) or a subjective one.
enum class Rt6100Kind { Objective = 0, Subjective = 1 };
/// The section ("AutoRefraktometer" or "LENSMETER") and its keys for an entry, in the order in which they are written.
std::pair<QString, IniEntries> nidekRt6100Section(const Row<Prtrefday>& entry, Rt6100Kind kind);
/// Writes the entry into the handshake file `InterfaceControl.ini` in `folder`, then the job's status "1" or "2".
void createnidekrt6100(const Row<Prtrefday>& entry, Rt6100Kind kind, const QString& folder);

// A reader of a result file below says whether it holds a measurement, and throws a `FileFault` for a row or group
// that ends before its last field: the file is still being written, or was cut off.

/// Into the first correction, cleared first: the values of an APH 550 capture file `comdata.dat`: each group from the
/// first place of its marker; a group whose marker is missing stays 0. False without any group of an eye.
bool readAph550Capture(const QString& text, Measurement& values);
/// The section "TAP-2000" that the Phoromat 2000 is given besides, whatever the kind.
IniEntries tap2000Section(const Row<Prtrefday>& entry);
/// As `createnidekrt6100`, with the section "TAP-2000" before the job's status.
void createphoromat2000(const Row<Prtrefday>& entry, Rt6100Kind kind, const QString& folder);
/// Into the first correction, cleared first: every row of a Phoromat 2000 data file, the left eye first. False without
/// a row of the spheres.
bool readPhoromat2000(const QByteArray& bytes, Measurement& values);

/// Into the first correction, cleared first: the refractor block of a Nidek RT-6100 data file. False when the file
/// has no such block, or the block no far refraction.
bool readRt6100(const QByteArray& bytes, Measurement& values);
/// Into the first correction, cleared first: the far refraction and PDs of a Nidek RT-3100 result file. False without
/// a row of the far refraction.
bool readRt3100(const QByteArray& bytes, Measurement& values);

/// Into the first correction, cleared first: the subjective measurement of a Visionix VX65 result file, with the
/// resulting prism's amount and base angle; the unit's company and model name as `einheit`. False, with nothing read,
/// when the file is no XML or holds no subjective far sphere.
bool readVx65(const QByteArray& bytes, Measurement& values);

}  // namespace devices
