#pragma once

#include <QString>
#include <array>
#include <optional>

#include "core/ini_file.h"

// The frame tracer is served by the COM-port server tool, which owns the serial port. We meet it in its folder: its
// ComportServer.ini names the tracer and carries the ready flag, and it leaves the trace in comportserver.dat.

namespace devices {

/// The tool's folder, as the workstation's setting names it, resolved from the program folder.
QString tracerFolder();

/// The tool's two files in one folder.
class TracerLink {
 public:
  explicit TracerLink(QString folder) : folder_(std::move(folder)) {}

  enum class Start { NoTool, NoDevice, Waiting };
  /// Resets the ready flag, unless there is no tool or it has no tracer configured.
  Start start() const;
  /// The configured tracer; empty when there is none.
  QString deviceName() const;
  /// The tool has replaced the flag that `start` wrote.
  bool isReady() const;
  /// The whole data file, none when there is none.
  std::optional<QString> data() const;

 private:
  /// ComportServer.ini in the folder as it stands now; none where the folder is missing.
  std::optional<IniFile> ini() const;

  QString folder_;
};

/// One lens of a trace: its radii in hundredths of a millimetre, counter-clockwise, the last one at 0 degrees.
struct TraceRecord {
  std::vector<double> radii;
};

/// The two lenses of a trace, right first, and the distance between the lenses in millimetres.
struct TracerData {
  double dbl = 0;
  std::array<TraceRecord, 2> lenses;
};

/// Reads the data file. A file with fewer than two lenses, a lens without points or with more than any tracer
/// takes, or a radius that is missing (the file is still being written) or no number, is refused with a message
/// that names the lens and the radius.
TracerData readTracerData(const QString& text);
/// Radii of fixed width from a line of `lens`; every one must be there and be a whole number.
std::vector<double> tracerRadii(const QString& line, int count, int width, const QString& lens);

}  // namespace devices
