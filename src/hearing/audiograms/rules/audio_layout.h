#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// The block layout of an audiometry action's public data: thirteen kinds of blocks, each a condition part and point
// slots of 2-byte values, in format 100 (19472 bytes) or format 200 (35312 bytes).

namespace hearing {

/// The kinds in the order in which they are read and written, which is not their order in the data.
enum class AudioKind {
  SpeechDL,
  SpeechMCL,
  SpeechSRT,
  SpeechUCL,
  ABLB,
  Decay,
  DLF,
  DLI,
  SiSi,
  Stenger,
  ToneMCL,
  ToneTHR,
  ToneUCL
};
inline constexpr int audioKindCount = 13;

/// 1 tone audiometry, 8 speech audiometry.
enum class AudioArt { Tone = 1, Speech = 8 };

struct KindLayout {
  AudioKind kind;
  const char* member;
  /// "_THR" and the like; empty for the kinds that are carried but never read.
  const char* curve;
  AudioArt art;
  int blocks100, blockSize100, offset100;
  int blocks200, blockSize200, offset200;
  /// Point slots of one block, and the bytes of one slot.
  int slots, slotSize;
};

struct BlockGeometry {
  int blockSize = 0;
  int offset = 0;
  int blocks = 0;
};

const KindLayout& layoutOf(AudioKind kind);
/// Format 100 has its own geometry; every other code takes that of format 200.
BlockGeometry geometryOf(AudioKind kind, int formatCode);
/// The byte where the points of a block begin.
int pointsStart(int formatCode);

inline constexpr int publicDataSize100 = 19472;
inline constexpr int publicDataSize200 = 35312;

/// The value of a slot without a point, a missing masking level or a missing score.
inline constexpr int emptyValue = 32769;

/// A 2-byte value, low byte first; beyond the end counts as 0, and only a result above 32769 is negative.
int readValue(const QByteArray& bytes, qsizetype offset);
/// The low 16 bits in two's complement, low byte first.
QByteArray valueBytes(int value);
void writeValue(QByteArray& bytes, qsizetype offset, int value);

/// A score that is a multiple of 5 stays, any other goes to the nearest multiple of 10; the empty value stays.
int roundScore(int value, int divisor = 100);
/// A level in tenths to the nearest 5 dB, halves away from zero; the empty value becomes 32750.
int roundLevel(int tenths);
/// Whether a masking value stands for a masked point: only the empty one (rounded or not) is unmasked.
bool isMasked(int intensity2);

/// The ear of a signal output: 5 and 8 are left (2), 6 and 9 right (3), 10 both (4); the others stand for themselves.
int sideOfOutput(int signalOutput);
/// The ear of a signal output by its group of three: 2 left, 3 right, 4 both; 0 for 0 and 1 and unknown codes.
int earOfOutput(int signalOutput);

}  // namespace hearing
