/*
 * Turns the curve blocks of an action's public data into AudioCurve values and puts edited curves
 * back as blocks. Reading goes kind by kind: readKind cuts out the blocks and filters them by
 * output and ear, then decodePoints brings older codes to one form. Writing collects the edited
 * curves of a kind, orders them, adds the stored blocks that were not shown and fills up with
 * empty ones. The block numbers that reading leaves in a curve tell the writer which stored blocks
 * were shown, so an editor must carry them along.
 */
#include "hearing/audiograms/rules/public_data.h"

#include <set>

#include "core/error.h"
#include "core/variants.h"

namespace hearing {
namespace {

constexpr qint64 moduleOld = 1312721;
constexpr qint64 moduleNew = 2031660;

/// The steering codes of a block are the low bytes of their fields.
int lowByte(const QByteArray& block, int at) { return at < block.size() ? quint8(block.at(at)) : 0; }

// In tonePoint and speechPoint a format code of 100 decides before the new module id does;
// applySpeechRules tests the new module id whatever the format.
struct Reading {
  int formatCode;
  qint64 moduleId;
};

AudioPoint tonePoint(const QByteArray& block, int at, Reading reading) {
  AudioPoint point{.freq1 = readValue(block, at),
                   .intensity1 = readValue(block, at + 2),
                   .freq2 = readValue(block, at + 4),
                   .intensity2 = readValue(block, at + 6),
                   .status = readValue(block, at + 8)};
  if (reading.formatCode == 100) {
    // Format 100 leaves 0 in an unused slot; as emptyValue the slot fails the point test in
    // decodePoints and is dropped.
    if (point.freq1 == 0) point.freq1 = emptyValue;
    if (point.intensity2 == 0) point.intensity2 = emptyValue;
  }
  const bool oldStyle = reading.formatCode == 100 || reading.moduleId == moduleOld;
  // Must follow the zero test above: a stored 200 becomes a 0 that stays, while in the other order
  // format 100 would turn it into emptyValue.
  if (oldStyle && point.intensity2 == 200) point.intensity2 = 0;
  if (oldStyle && point.status == 2) point.status = 3;
  if (reading.formatCode != 100 && reading.moduleId == moduleNew &&
      (point.intensity2 == -100 || point.intensity2 == 200))
    point.intensity2 = 0;
  return point;
}

/// Old data end a speech curve at its first empty point and mark unmasked levels by the first level of 100.
struct SpeechMarkers {
  bool ended = false;
  bool level100 = false;
};

// The slots of a block must come in stored order with the same markers, because in format 100 a
// slot's meaning depends on the slots before it.
AudioPoint speechPoint(const QByteArray& block, int at, Reading reading, SpeechMarkers& markers) {
  AudioPoint point{.intensity1 = readValue(block, at),
                   .intensity2 = readValue(block, at + 2),
                   .scorepct = roundScore(readValue(block, at + 4)),
                   .words = readValue(block, at + 6)};
  if (reading.formatCode == 100) {
    // Once a slot has neither level nor score, later slots of the block are emptied too, even if
    // they hold values.
    if ((point.intensity1 == emptyValue && point.scorepct == 0) || markers.ended) {
      point.intensity1 = point.scorepct = emptyValue;
      markers.ended = true;
    }
    // Until the first 100 a stored 0 means no level, from then on a real 0. Stored values 0, 100,
    // 0 in three slots read as emptyValue, 0, 0.
    if (point.intensity2 == 100) {
      point.intensity2 = 0;
      markers.level100 = true;
    }
    if (point.intensity2 == 0 && !markers.level100) point.intensity2 = emptyValue;
  } else if (reading.moduleId == moduleOld && point.intensity2 == 100) {
    point.intensity2 = 0;
  } else if (reading.moduleId == moduleNew && (point.intensity2 == -100 || point.intensity2 == 200)) {
    point.intensity2 = 0;
  }
  return point;
}

void decodePoints(AudioCurve& curve, const QByteArray& block, Reading reading) {
  const KindLayout& layout = layoutOf(curve.kind);
  const int start = pointsStart(reading.formatCode);
  // Fresh for each block, so that the end of one curve does not cut off the next.
  SpeechMarkers markers;
  for (int slot = 0; slot < layout.slots; ++slot) {
    const int at = start + slot * layout.slotSize;
    const AudioPoint point =
        curve.isSpeech() ? speechPoint(block, at, reading, markers) : tonePoint(block, at, reading);
    // A gap is skipped and does not end the loop, so points behind it are still read. Speech is
    // judged by its level, tone by its first frequency.
    const bool hasPoint = curve.isSpeech() ? point.intensity1 != emptyValue : point.freq1 != emptyValue;
    if (hasPoint) curve.points.push_back(point);
  }
  // A speech curve is measured in any order of levels, and drawn, printed and written in theirs.
  std::ranges::stable_sort(curve.points, {}, curve.isSpeech() ? &AudioPoint::intensity1 : &AudioPoint::freq1);
}

/// The speech rules for material, condition and the curve code, which old data switch between SDL and SRT.
void applySpeechRules(AudioCurve& curve, QString& switchedCurve, Reading reading) {
  // These mappings must precede the switch below, which tests for 7 and 2 only. A 10 counts as 2
  // for any module.
  if (reading.moduleId == moduleNew && curve.auxparm == 3) curve.auxparm = 7;
  if (reading.moduleId == moduleNew && curve.auxparm == 1) curve.auxparm = 2;
  if (curve.auxparm == 10) curve.auxparm = 2;
  if (curve.condition == 1) curve.condition = 2;
  if (reading.formatCode == 100) {
    // The code carries over from block to block. In a "_SDL" kind, blocks with auxparm 7, 7, 2
    // read as "_SRT", "_SRT", "_SDL"; another auxparm takes the code that the block before it
    // left.
    if (curve.auxparm == 7 && switchedCurve == "_SDL")
      switchedCurve = "_SRT";
    else if (curve.auxparm == 2 && switchedCurve == "_SRT")
      switchedCurve = "_SDL";
  }
  curve.curve = switchedCurve;
}

void readKind(std::vector<AudioCurve>& curves, AudioKind kind, const QByteArray& data, Reading reading,
              AudioHost host) {
  const KindLayout& layout = layoutOf(kind);
  if (QString(layout.curve).isEmpty() || layout.art != host.art) return;
  const BlockGeometry geometry = geometryOf(kind, reading.formatCode);
  QString switchedCurve = layout.curve;
  for (int k = 0; k < geometry.blocks; ++k) {
    // Beyond the end of short data this is a short or empty array; lowByte then gives 0 as the
    // output and the block is skipped below.
    const QByteArray block = data.mid(geometry.offset + k * geometry.blockSize, geometry.blockSize);
    AudioCurve curve{.kind = kind,
                     .blocks = {k + 1},
                     .signalOutput = lowByte(block, 16),
                     .auxparm = lowByte(block, 12),
                     .condition = lowByte(block, 64),
                     .curve = layout.curve};
    // Outputs 0 and 1 both mark an unused block; rebuiltBlock writes 1 for an empty one.
    if (curve.signalOutput == 0 || curve.signalOutput == 1) continue;
    // Stands before the ear test, so a block of the other ear still moves the switched code for
    // the blocks behind it.
    if (host.art == AudioArt::Speech) applySpeechRules(curve, switchedCurve, reading);
    const int side = sideOfOutput(curve.signalOutput);
    // Site 4 takes the side of the block itself, so the next test passes. With site 3 a block of
    // side 2 is left out.
    curve.site = host.site == 4 ? side : host.site;
    if (curve.site != side) continue;
    // A block skipped here is in no curve's block list, so saving treats it as not shown and keeps
    // it.
    if (isFirm("XANDROV") && k == 3 && curve.site == 2) continue;
    if (reading.formatCode != 100 && reading.formatCode != 200) continue;
    decodePoints(curve, block, reading);
    curves.push_back(std::move(curve));
  }
}

// Writing.

QByteArray pointBytes(const AudioPoint& point, bool speech) {
  // The field order must mirror speechPoint and tonePoint, which read the same slots back.
  if (speech) {
    return valueBytes(point.intensity1) + valueBytes(point.intensity2) + valueBytes(point.scorepct) +
           valueBytes(point.words);
  }
  return valueBytes(point.freq1) + valueBytes(point.intensity1) + valueBytes(point.freq2) +
         valueBytes(point.intensity2) + valueBytes(point.status);
}

// An empty speech slot has emptyValue as its word count too, unlike a default AudioPoint with 0.
AudioPoint emptySlot(bool speech) {
  if (speech) return {.intensity1 = emptyValue, .intensity2 = emptyValue, .scorepct = emptyValue, .words = emptyValue};
  return {};
}

/// The order of the rebuilt blocks: signal output, and for speech also ear, material and condition as one number.
qint64 groupOrder(const AudioCurve& curve) {
  // For speech the codes are joined as digits: site 3, output 9, auxparm 2 and condition 3 give
  // 3923, which sorts behind 2923 of the other ear.
  if (!curve.isSpeech()) return curve.signalOutput;
  return QString("%1%2%3%4")
      .arg(curve.site)
      .arg(curve.signalOutput)
      .arg(curve.auxparm)
      .arg(curve.condition)
      .toLongLong();
}

QByteArray rebuiltBlock(const QByteArray& original, const AudioCurve* curve, const KindLayout& layout) {
  const bool speech = layout.art == AudioArt::Speech;
  // The leading bytes come from the start of the whole public data, not from the block that the
  // curve was read from; only the fields written below differ between rebuilt blocks.
  QByteArray block = original.left(206);
  writeValue(block, 16, curve ? curve->signalOutput : 1);
  if (speech) {
    writeValue(block, 12, curve ? curve->auxparm : 1);
    writeValue(block, 64, curve ? curve->condition : 1);
  }
  std::vector<AudioPoint> points = curve ? curve->points : std::vector<AudioPoint>{};
  std::ranges::stable_sort(points, {}, speech ? &AudioPoint::intensity1 : &AudioPoint::freq1);
  // Pads with empty slots. It would also cut off surplus points, which is why rebuildKind refuses
  // them first.
  points.resize(layout.slots, emptySlot(speech));
  for (AudioPoint& point : points) {
    if (speech && point.intensity1 != emptyValue) point.words = 0;
    block += pointBytes(point, speech);
  }
  return block;
}

void rebuildKind(QByteArray& data, const QByteArray& original, AudioKind kind, const std::vector<AudioCurve>& edited) {
  const KindLayout& layout = layoutOf(kind);
  const BlockGeometry geometry = geometryOf(kind, 200);
  std::vector<const AudioCurve*> groups;
  std::set<int> shownBlocks;
  for (const AudioCurve& curve : edited) {
    if (curve.kind != kind) continue;
    // Stands before the test for points: a curve that was emptied still marks its blocks as shown,
    // so they are not kept. A curve missing from the list leaves its stored block in place.
    shownBlocks.insert(curve.blocks.begin(), curve.blocks.end());
    if (curve.points.empty()) continue;
    if (int(curve.points.size()) > layout.slots) {
      throw Refusal(QString("Die Kurve %1 hat %2 Punkte, gespeichert werden können höchstens %3.")
                        .arg(curve.key())
                        .arg(curve.points.size())
                        .arg(layout.slots));
    }
    groups.push_back(&curve);
  }
  // Stable, so curves with equal codes stay in the order of the list.
  std::ranges::stable_sort(groups, {}, [](const AudioCurve* curve) { return groupOrder(*curve); });
  std::vector<QByteArray> blocks;
  for (const AudioCurve* curve : groups) blocks.push_back(rebuiltBlock(original, curve, layout));
  // Blocks that no editor could show (free field, other materials) are kept as they were.
  for (int k = 0; k < geometry.blocks; ++k) {
    const QByteArray block = original.mid(geometry.offset + k * geometry.blockSize, geometry.blockSize);
    const int output = lowByte(block, 16);
    if (output > 1 && !shownBlocks.contains(k + 1)) blocks.push_back(block);
  }
  // Kept blocks count as well: three edited curves and two kept blocks do not fit a kind of four.
  if (int(blocks.size()) > geometry.blocks) {
    throw Refusal(QString("Für %1 Kurven der Art %2 ist kein Platz: es gibt nur %3 Blöcke.")
                      .arg(blocks.size())
                      .arg(QString(layout.curve).mid(1))
                      .arg(geometry.blocks));
  }
  while (int(blocks.size()) < geometry.blocks) blocks.push_back(rebuiltBlock(original, nullptr, layout));
  // A replacement must have exactly the block size, or all bytes behind it would shift.
  for (int k = 0; k < geometry.blocks; ++k)
    data.replace(geometry.offset + k * geometry.blockSize, geometry.blockSize, blocks[k]);
}

}  // namespace

QString AudioCurve::key() const {
  // Built from codes without the block number, so two blocks with the same codes share a key.
  if (isSpeech()) return QString("%1_%2_%3_%4%5").arg(site).arg(signalOutput).arg(auxparm).arg(condition).arg(curve);
  return QString("%1_%2%3").arg(site).arg(signalOutput).arg(curve);
}

std::vector<AudioCurve> readPublicData(const QByteArray& data, int formatCode, qint64 moduleId, AudioHost host) {
  std::vector<AudioCurve> curves;
  for (int kind = 0; kind < audioKindCount; ++kind)
    readKind(curves, AudioKind(kind), data, {formatCode, moduleId}, host);
  return curves;
}

bool canSavePublicData(const QByteArray& data, int formatCode) {
  return formatCode == 200 && data.size() >= publicDataSize200;
}

QByteArray savePublicData(const QByteArray& original, int formatCode, const std::vector<AudioCurve>& edited) {
  if (!canSavePublicData(original, formatCode)) {
    throw Refusal(oldFormatText);
  }
  // Changes go into a copy while blocks are read from the untouched original; a refusal halfway
  // leaves the caller's data as they were.
  QByteArray data = original;
  for (int kind = 0; kind < audioKindCount; ++kind) {
    if (!QString(layoutOf(AudioKind(kind)).curve).isEmpty()) rebuildKind(data, original, AudioKind(kind), edited);
  }
  return data;
}

}  // namespace hearing
