#include "devices/tracers/rules/tracer_link.h"

#include <QRegularExpression>

#include "core/error.h"
#include "core/ini_file.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"

namespace devices {
namespace {

const QString section = "GLOBAL";
const QString readyFlag = "DataReceived";
const QString recordTag = "TRCFMT";

/// The line that begins at `start`, without its line break.
QString lineAt(const QString& text, qsizetype start) {
  qsizetype end = text.indexOf('\n', start);
  if (end < 0) end = text.size();
  QString line = text.mid(start, end - start);
  if (line.endsWith('\r')) line.chop(1);
  return line;
}

/// More points than any tracer takes of a lens; they take a few hundred to a few thousand.
constexpr int mostPoints = 10'000;

/// The number of points of a record line: the whole number in the field after the first ";". A count that is no
/// whole number, or that no lens has, is refused before anything is made for it; its digits are weighed as text,
/// since a number of any length can stand there.
int pointCount(const QString& line) {
  static const QRegularExpression wholeNumber(R"(^\+?0*(\d+)$)");
  const QString field = line.section(';', 1, 1).trimmed();
  const QRegularExpressionMatch count = wholeNumber.match(field);
  if (!count.hasMatch())
    throw Refusal(QString("Die Tracer-Daten nennen für ein Glas keine Zahl der Messpunkte von 0 bis %1, sondern „%2“.")
                      .arg(mostPoints)
                      .arg(field.left(20)));
  const QString digits = count.captured(1);
  if (digits.size() > 5 || digits.toInt() > mostPoints)
    throw Refusal(
        QString("Die Tracer-Daten nennen für ein Glas mehr Messpunkte, als ein Tracer je misst (mehr als %1).")
            .arg(mostPoints));
  return digits.toInt();
}

}  // namespace

QString tracerFolder() { return resolveFolder(oSettings.TracerPath); }

std::optional<IniFile> TracerLink::ini() const {
  const std::optional<Folder::Entry> file = chosenFile(pathWithin(folder_, "ComportServer.ini"));
  return file ? std::optional(IniFile(*file)) : std::nullopt;
}

QString TracerLink::deviceName() const {
  const std::optional<IniFile> ini = this->ini();
  return ini ? ini->value(section, "DeviceName") : QString();
}

TracerLink::Start TracerLink::start() const {
  const std::optional<IniFile> ini = this->ini();
  if (!ini || !ini->exists()) return Start::NoTool;
  if (ini->value(section, "DeviceName").isEmpty()) return Start::NoDevice;
  ini->write(section, readyFlag, "0");
  return Start::Waiting;
}

bool TracerLink::isReady() const {
  const std::optional<IniFile> ini = this->ini();
  return !ini || ini->value(section, readyFlag) != "0";
}

std::optional<QString> TracerLink::data() const {
  const std::optional<Folder::Entry> file = chosenFile(pathWithin(folder_, "comportserver.dat"));
  const std::optional<QByteArray> data = file ? file->folder.readIfThere(file->name) : std::nullopt;
  if (!data) return std::nullopt;
  return QString::fromLatin1(*data);
}

std::vector<double> tracerRadii(const QString& line, int count, int width, const QString& lens) {
  static const QRegularExpression radius(R"(^ *\d+$)");
  std::vector<double> radii(std::size_t(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    const QString field = line.mid(i * width, width);
    const QString place = QString("%1, Radius %2 von %3").arg(lens).arg(i + 1).arg(count);
    if (field.size() < width)
      throw Refusal("Die Tracer-Daten sind noch nicht vollständig geschrieben: " + place +
                    " fehlt. Holen Sie die Daten noch einmal.");
    if (!radius.match(field).hasMatch())
      throw Refusal("Die Tracer-Daten sind beschädigt: " + place + " ist keine Zahl („" + field + "“).");
    radii[std::size_t(i)] = field.toDouble();
  }
  return radii;
}

TracerData readTracerData(const QString& text) {
  TracerData data;
  if (const qsizetype dbl = text.indexOf("DBL="); dbl >= 0) {
    data.dbl = leadingNumber(lineAt(text, dbl + 4)).toDouble();
  }
  qsizetype from = 0;
  for (std::size_t lens = 0; lens < data.lenses.size(); ++lens) {
    const qsizetype record = text.indexOf(recordTag, from);
    if (record < 0) {
      throw Refusal(QString("Die Tracer-Daten enthalten nicht beide Gläser: der Satz „TRCFMT“ des %1 Glases fehlt.")
                        .arg(lens == 0 ? "rechten" : "linken"));
    }
    const QString line = lineAt(text, text.lastIndexOf('\n', record) + 1);
    const qsizetype next = text.indexOf('\n', record);
    const int count = pointCount(line);
    if (count <= 0) throw Refusal("Die Tracer-Daten enthalten ein Glas ohne Messpunkte.");
    data.lenses[lens].radii = tracerRadii(next < 0 ? QString() : lineAt(text, next + 1), count, 4,
                                          lens == 0 ? "rechtes Glas" : "linkes Glas");
    from = record + recordTag.size();
  }
  // The tool ends every line; a last line without its end is still being written.
  if (!text.endsWith('\n')) {
    throw Refusal(QString("Die Tracer-Daten sind noch nicht vollständig geschrieben: Zeile %1 ist nicht beendet. "
                          "Holen Sie die Daten noch einmal.")
                      .arg(text.count('\n') + 1));
  }
  return data;
}

}  // namespace devices
