/*
 * Locates the blocks of audiometry data and converts the 2-byte values in them. The table gives
 * block count, block size and offset of a kind for both formats; geometryOf picks the set for the
 * format code, and pointsStart tells where the slots begin inside a block. The rounding, masking
 * and ear functions then interpret values that readValue has returned.
 */
#include "hearing/audiograms/rules/audio_layout.h"

#include <cmath>

namespace hearing {
namespace {

using enum AudioKind;
using enum AudioArt;

// Rows must stand in the order of AudioKind, because layoutOf uses the enum value as index. Block
// size covers the condition part and the slots: for SpeechDL in format 100, 68 + 24 * 8 = 260.
constexpr std::array<KindLayout, audioKindCount> layouts{{
    {SpeechDL, "oSpeechDLAudiogram", "_SDL", Speech, 12, 260, 11408, 12, 398, 20624, 24, 8},
    {SpeechMCL, "oSpeechMCLAudiogram", "_SMC", Speech, 12, 76, 17648, 12, 214, 30176, 1, 8},
    {SpeechSRT, "oSpeechSRTAudiogram", "_SRT", Speech, 12, 260, 14528, 12, 398, 25400, 24, 8},
    {SpeechUCL, "oSpeechUCLAudiogram", "_SUC", Speech, 12, 76, 18560, 12, 214, 32744, 1, 8},
    {ABLB, "oTABLBAudiogram", "", Tone, 1, 1988, 5544, 1, 2126, 13380, 129, 10},
    {Decay, "oTDecayAudiogram", "", Tone, 2, 668, 10072, 2, 806, 19012, 50, 12},
    {DLF, "oTDLFAudiogram", "", Tone, 2, 356, 8552, 2, 494, 16940, 24, 12},
    {DLI, "oTDLIAudiogram", "", Tone, 2, 356, 7840, 2, 494, 15952, 24, 12},
    {SiSi, "oTSiSiAudiogram", "", Tone, 2, 404, 9264, 2, 542, 17928, 24, 14},
    {Stenger, "oTStengerAudiogram", "", Tone, 1, 308, 7532, 1, 446, 15506, 24, 10},
    {ToneMCL, "oTToneMCLAudiogram", "_MCL", Tone, 6, 308, 1848, 6, 446, 8028, 24, 10},
    {ToneTHR, "oTToneTHRAudiogram", "_THR", Tone, 6, 308, 0, 18, 446, 0, 24, 10},
    {ToneUCL, "oTToneUCLAudiogram", "_UCL", Tone, 6, 308, 3696, 6, 446, 10704, 24, 10},
}};

}  // namespace

const KindLayout& layoutOf(AudioKind kind) { return layouts.at(std::size_t(kind)); }

BlockGeometry geometryOf(AudioKind kind, int formatCode) {
  const KindLayout& layout = layoutOf(kind);
  if (formatCode == 100) return {layout.blockSize100, layout.offset100, layout.blocks100};
  return {layout.blockSize200, layout.offset200, layout.blocks200};
}

int pointsStart(int formatCode) { return formatCode == 100 ? 68 : 206; }

int readValue(const QByteArray& bytes, qsizetype offset) {
  const auto byte = [&bytes](qsizetype at) { return at >= 0 && at < bytes.size() ? quint8(bytes.at(at)) : 0; };
  const int value = byte(offset) + 256 * byte(offset + 1);
  // 32769 itself must stay positive to be recognized as the empty value; 65486 becomes -50.
  return value > emptyValue ? value - 65536 : value;
}

QByteArray valueBytes(int value) {
  // The mask turns -50 into 65486, stored as the bytes CE FF.
  const auto word = quint16(value & 0xFFFF);
  return QByteArray{1, char(word & 0xFF)} + char(word >> 8);
}

// Two bytes replace two, so a write inside the data leaves the offsets of later blocks unchanged.
void writeValue(QByteArray& bytes, qsizetype offset, int value) { bytes.replace(offset, 2, valueBytes(value)); }

int roundScore(int value, int divisor) {
  if (value == emptyValue) return value;
  const double quotient = double(value) / divisor;
  const double nearestFive = std::round(quotient / 5) * 5;
  // The tolerance absorbs floating-point error. With divisor 100, 3500 stays, while 3700 goes on
  // to become 4000.
  if (std::abs(quotient - nearestFive) < 1e-9) return int(nearestFive) * divisor;
  return int(std::round(quotient / 10) * 10) * divisor;
}

int roundLevel(int tenths) { return int(std::round(tenths / 50.0)) * 50; }

bool isMasked(int intensity2) { return intensity2 != emptyValue && roundLevel(intensity2) != 32750; }

int sideOfOutput(int signalOutput) {
  switch (signalOutput) {
    case 5:
    case 8: return 2;
    case 6:
    case 9: return 3;
    case 10: return 4;
    default: return signalOutput;
  }
}

// Differs from sideOfOutput for some codes: 7 gives 4 here, since (7 - 2) % 3 = 2, but stays 7
// there.
int earOfOutput(int signalOutput) {
  if (signalOutput < 2 || signalOutput > 13) return 0;
  return 2 + (signalOutput - 2) % 3;
}

}  // namespace hearing
