/*
 * Checks how hearing curves are read from and written to a fixed-size byte array of two-byte
 * values, in which each kind of curve has its own run of blocks. A small builder lays out such
 * arrays with known values, the reader turns them into curves for one ear or both, and the writer
 * puts edited curves back. Older data must come out in the same normal form as new data. Writing
 * has to keep what the user was not shown, and to refuse what has no room.
 */
#include "hearing/audiograms/rules/public_data.h"

#include "core/error.h"
#include "core/settings.h"
#include "support/test.h"

namespace hearing {
namespace {

/// Public data of format 200 (or 100) built value by value.
class Bytes {
 public:
  // The array has the full size of its format from the start and is filled with zeros, so a block
  // that no test builds has signal output 0.
  explicit Bytes(int format = 200) : format_(format), data_(format == 100 ? publicDataSize100 : publicDataSize200, 0) {}

  // Starts block k of a kind and makes it the target of the following point() calls. The header
  // goes to bytes 12, 16 and 64 of the block, then all its slots are filled with the empty
  // pattern, since zeros would count as measured values. kind_ and at_ have to be set before that,
  // because point() works from them. k is not checked against the number of blocks.
  Bytes& block(AudioKind kind, int k, int output, int aux = 0, int condition = 0) {
    at_ = geometryOf(kind, format_).offset + k * geometryOf(kind, format_).blockSize;
    kind_ = kind;
    slot_ = 0;
    writeValue(data_, at_ + 16, output);
    writeValue(data_, at_ + 12, aux);
    writeValue(data_, at_ + 64, condition);
    const bool speech = layoutOf(kind).art == AudioArt::Speech;
    for (int slot = 0; slot < layoutOf(kind).slots; ++slot) {
      // An empty tone point has 0 as its third value, not emptyValue; the writing test expects the
      // same pattern from savePublicData.
      point(speech ? std::initializer_list<int>{emptyValue, emptyValue, emptyValue, emptyValue}
                   : std::initializer_list<int>{emptyValue, emptyValue, 0, emptyValue, emptyValue});
    }
    // Filling has moved slot_ to the end; back at 0, the next point() overwrites the first empty
    // slot.
    slot_ = 0;
    return *this;
  }
  // Writes the values two bytes apart into the next slot of the current block. With points from
  // byte 206 and slots of 10 bytes, the third tone point starts at byte 226 of its block. Neither
  // the number of points nor that of values is checked, so too many would run into the bytes
  // behind.
  Bytes& point(std::initializer_list<int> values) {
    qsizetype offset = at_ + pointsStart(format_) + slot_++ * layoutOf(kind_).slotSize;
    // std::exchange hands out the current offset and moves it on to the next value.
    for (const int value : values) writeValue(data_, std::exchange(offset, offset + 2), value);
    return *this;
  }
  // The offset counts from the start of the data, not from the current block.
  Bytes& set(qsizetype offset, int value) {
    writeValue(data_, offset, value);
    return *this;
  }
  const QByteArray& data() const { return data_; }

 private:
  int format_;
  QByteArray data_;
  qsizetype at_ = 0;
  AudioKind kind_ = AudioKind::ToneTHR;
  int slot_ = 0;
};

// The keys hold the header values and the kind, so one comparison of lists checks selection, order
// and header together.
QStringList keys(const std::vector<AudioCurve>& curves) {
  QStringList keys;
  for (const AudioCurve& curve : curves) keys << curve.key();
  return keys;
}

TEST(AudioValues, EncodeAndDecodeTwoBytes) {
  // Values are little-endian and signed, except that 32768 and 32769 stay positive: hex 8001 reads
  // as 32769, while 8002 is 32770 - 65536 = -32766.
  const struct {
    QByteArray bytes;
    int value;
  } cases[] = {{QByteArray::fromHex("0180"), 32769},  {QByteArray::fromHex("0080"), 32768},
               {QByteArray::fromHex("0280"), -32766}, {QByteArray::fromHex("FFFF"), -1},
               {QByteArray::fromHex("9CFF"), -100},   {QByteArray::fromHex("0500"), 5}};
  for (const auto& [bytes, value] : cases) {
    EXPECT_EQ(readValue(bytes, 0), value) << bytes.toHex().toStdString();
    if (value != 32768) {
      EXPECT_EQ(valueBytes(value), bytes);
    }
  }
  // Only the low 16 bits are kept: 65541 - 65536 = 5.
  EXPECT_EQ(valueBytes(65541), QByteArray::fromHex("0500"));
  EXPECT_EQ(readValue(QByteArray("\x07"), 0), 7) << "a missing high byte counts as 0";
  EXPECT_EQ(readValue(QByteArray(), 4), 0);
}

TEST(AudioValues, GeometryFollowsFromBlocksAndSizes) {
  for (const int format : {100, 200}) {
    int end = 0;
    // The kinds stand in the order of their blocks in the data. Each has to begin where the one
    // before ended, and the last has to end at the size of the format, so neither a gap nor an
    // overlap can go unnoticed.
    for (const AudioKind kind :
         {AudioKind::ToneTHR, AudioKind::ToneMCL, AudioKind::ToneUCL, AudioKind::ABLB, AudioKind::Stenger,
          AudioKind::DLI, AudioKind::DLF, AudioKind::SiSi, AudioKind::Decay, AudioKind::SpeechDL, AudioKind::SpeechSRT,
          AudioKind::SpeechMCL, AudioKind::SpeechUCL}) {
      const BlockGeometry geometry = geometryOf(kind, format);
      EXPECT_EQ(geometry.offset, end) << layoutOf(kind).member << " in " << format;
      // The size of an ABLB block does not follow from its slots, but it still counts in the chain
      // of offsets.
      if (kind != AudioKind::ABLB) {
        EXPECT_EQ(geometry.blockSize, pointsStart(format) + layoutOf(kind).slots * layoutOf(kind).slotSize)
            << layoutOf(kind).member;
      }
      end = geometry.offset + geometry.blocks * geometry.blockSize;
    }
    EXPECT_EQ(end, format == 100 ? publicDataSize100 : publicDataSize200);
  }
}

TEST(AudioValues, ScoresGoToFiveOrTenPercent) {
  // Scores are stored in hundredths of a percent. 8333 goes to 8000 although 8500 is nearer, so
  // rounding is to full tens; a score already on a five, such as 9500, stays as it is.
  for (const auto& [stored, rounded] : std::vector<std::pair<int, int>>{
           {8333, 8000}, {8750, 9000}, {9500, 9500}, {6667, 7000}, {emptyValue, emptyValue}, {0, 0}})
    EXPECT_EQ(roundScore(stored), rounded) << stored;
}

TEST(PublicDataReading, PicksTheBlocksOfTheHostsEarAndSortsByFrequencyOrLevel) {
  // Points are entered from high to low frequency and level, so that the order expected below can
  // only come from sorting.
  Bytes bytes;
  bytes.block(AudioKind::ToneTHR, 0, 3).point({1000, 400, 0, emptyValue, 1}).point({500, 300, 0, emptyValue, 1});
  bytes.point({250, 200, 0, emptyValue, 1});
  bytes.block(AudioKind::ToneTHR, 1, 6).point({1000, 100, 0, 0, 3});
  bytes.block(AudioKind::ToneTHR, 2, 2).point({1000, 500, 0, emptyValue, 1});
  // Signal output 1 appears in none of the lists below, not even for both ears.
  bytes.block(AudioKind::ToneTHR, 3, 1).point({1000, 500, 0, emptyValue, 1});
  bytes.block(AudioKind::SpeechDL, 0, 3, 2, 2).point({650, emptyValue, 8333, 20}).point({500, emptyValue, 4000, 20});

  // The host's 3 picks the outputs 3 and 6 here; its 4 stands for both ears and adds output 2.
  const auto right = readPublicData(bytes.data(), 200, 0, {AudioArt::Tone, 3});
  EXPECT_EQ(keys(right), QStringList({"3_3_THR", "3_6_THR"}));
  std::vector<int> frequencies;
  for (const AudioPoint& point : right.front().points) frequencies.push_back(point.freq1);
  EXPECT_EQ(frequencies, (std::vector<int>{250, 500, 1000}));
  EXPECT_EQ(keys(readPublicData(bytes.data(), 200, 0, {AudioArt::Tone, 4})),
            QStringList({"3_3_THR", "3_6_THR", "2_2_THR"}));

  const auto speech = readPublicData(bytes.data(), 200, 0, {AudioArt::Speech, 4});
  ASSERT_EQ(keys(speech), QStringList({"3_3_2_2_SDL"}));
  ASSERT_EQ(speech.front().points.size(), 2u);
  EXPECT_EQ(speech.front().points.front().intensity1, 500) << "measured after 65 dB";
  EXPECT_EQ(speech.front().points.back().scorepct, 8000);
  // An unknown format or missing data gives no curves instead of an error.
  EXPECT_TRUE(readPublicData(bytes.data(), 300, 0, {AudioArt::Tone, 4}).empty());
  EXPECT_TRUE(readPublicData({}, 200, 0, {AudioArt::Tone, 4}).empty());
}

TEST(PublicDataReading, BothEarSpeechBlocksReachOnlyAHostOfBothEars) {
  Bytes bytes;
  bytes.block(AudioKind::SpeechSRT, 0, 7, 7, 2).point({300, emptyValue, 5000, 0});
  EXPECT_EQ(keys(readPublicData(bytes.data(), 200, 0, {AudioArt::Speech, 4})), QStringList({"7_7_7_2_SRT"}));
  EXPECT_TRUE(readPublicData(bytes.data(), 200, 0, {AudioArt::Speech, 3}).empty());
}

TEST(PublicDataReading, OldDataAndModulesComeInTheNormalForm) {
  Bytes old(100);
  // In this old point the second intensity of 200 becomes 0 and status 2 becomes 3.
  old.block(AudioKind::ToneTHR, 0, 3).point({0, 0, 0, 0, 0}).point({500, 300, 0, 200, 2});
  const auto tone = readPublicData(old.data(), 100, 0, {AudioArt::Tone, 3});
  ASSERT_EQ(tone.size(), 1u);
  ASSERT_EQ(tone.front().points.size(), 1u) << "frequency 0 is an empty slot in format 100";
  EXPECT_EQ(tone.front().points.front().intensity2, 0);
  EXPECT_EQ(tone.front().points.front().status, 3);

  Bytes modern;
  modern.block(AudioKind::ToneTHR, 0, 3).point({0, 300, 0, emptyValue, 1}).point({500, 300, 0, -100, 2});
  const auto fromNew = readPublicData(modern.data(), 200, 2031660, {AudioArt::Tone, 3});
  ASSERT_EQ(fromNew.front().points.size(), 2u) << "format 200 keeps frequency 0, which sorts first";
  EXPECT_EQ(fromNew.front().points.front().freq1, 0);
  EXPECT_EQ(fromNew.front().points.back().intensity2, 0);
  EXPECT_EQ(fromNew.front().points.back().status, 2) << "only the old module's 2 means no response";

  Bytes speech(100);
  // An auxiliary value of 7 turns this block into an SRT curve, while the block with 2 below stays
  // SDL. Condition 1 becomes 2 in both keys.
  speech.block(AudioKind::SpeechDL, 0, 3, 7, 1).point({300, 0, 5000, 5}).point({400, 100, 7000, 5});
  // The point at 600 lies behind an empty one and must not be read.
  speech.point({emptyValue, 0, 0, 0}).point({600, 0, 9000, 5});
  speech.block(AudioKind::SpeechDL, 1, 3, 2, 1).point({500, 0, 8000, 5});
  const auto curves = readPublicData(speech.data(), 100, 0, {AudioArt::Speech, 3});
  ASSERT_EQ(keys(curves), QStringList({"3_3_7_2_SRT", "3_3_2_2_SDL"}));
  ASSERT_EQ(curves.front().points.size(), 2u) << "the first empty point ends an old curve";
  // In old speech data a second level of 100 marks where it begins: a 0 before it becomes
  // emptyValue, and the 100 itself becomes 0.
  EXPECT_EQ(curves.front().points[0].intensity2, emptyValue) << "0 before the first level of 100";
  EXPECT_EQ(curves.front().points[1].intensity2, 0);
}

TEST(PublicDataReading, TheFourthLeftBlockIsSkippedForOneFirm) {
  Bytes bytes;
  for (int k = 0; k < 4; ++k) bytes.block(AudioKind::ToneTHR, k, 2).point({1000, 100 * k, 0, emptyValue, 1});
  bytes.block(AudioKind::ToneTHR, 4, 3).point({1000, 100, 0, emptyValue, 1});
  ASSERT_EQ(readPublicData(bytes.data(), 200, 0, {AudioArt::Tone, 4}).size(), 5u);
  // The settings are global, so the code is cleared again at the end; otherwise it would reach the
  // tests that run later.
  oSettings.ClientToCode = "XANDROV";
  EXPECT_EQ(readPublicData(bytes.data(), 200, 0, {AudioArt::Tone, 4}).size(), 4u);
  oSettings.ClientToCode.clear();
}

class PublicDataWriting : public testing::Test {
 protected:
  PublicDataWriting() {
    // These are bytes of the first threshold block, because that kind starts at offset 0. block()
    // leaves them alone, as it writes its header elsewhere.
    stored.set(2, 77).set(18, 99);  // condition fields that every rebuilt block takes over
    stored.block(AudioKind::ToneTHR, 0, 9).point({1000, 300, 0, emptyValue, 1});  // free field
    stored.block(AudioKind::ToneTHR, 1, 3).point({1000, 300, 0, emptyValue, 1});
    stored.block(AudioKind::Decay, 0, 3).point({4000, 100, 4000, 100, 7, 9});
    stored.block(AudioKind::SpeechDL, 0, 3, 2, 2).point({650, emptyValue, 8000, 25});
  }
  // The curves as a host of both ears gets them, without those of the free field. Saving them
  // therefore shows whether the writer keeps the free-field block by itself.
  std::vector<AudioCurve> editable() const {
    std::vector<AudioCurve> curves;
    for (AudioArt art : {AudioArt::Tone, AudioArt::Speech})
      for (AudioCurve& curve : readPublicData(stored.data(), 200, 0, {art, 4}))
        if (curve.signalOutput != 9) curves.push_back(curve);
    return curves;
  }
  Bytes stored;
};

TEST_F(PublicDataWriting, RebuildsTheShownCurvesInOrderAndKeepsTheRest) {
  // The left curve is added last but one and must still come first in the written data.
  std::vector<AudioCurve> curves = editable();
  curves.push_back({.kind = AudioKind::ToneTHR,
                    .site = 2,
                    .signalOutput = 2,
                    .curve = "_THR",
                    .points = {{.freq1 = 500, .intensity1 = 400, .intensity2 = 0, .status = 3}}});
  curves.push_back({.kind = AudioKind::ToneTHR,
                    .site = 3,
                    .signalOutput = 6,
                    .curve = "_THR",
                    .points = {{.freq1 = 250, .intensity1 = 100, .status = 1}}});
  const QByteArray written = savePublicData(stored.data(), 200, curves);
  ASSERT_EQ(written.size(), publicDataSize200);

  const BlockGeometry threshold = geometryOf(AudioKind::ToneTHR, 200);
  std::vector<int> outputs;
  for (int k = 0; k < threshold.blocks; ++k) outputs.push_back(readValue(written, k * threshold.blockSize + 16));
  // The blocks left over carry output 1, which the reader offers to no host.
  EXPECT_EQ(outputs, (std::vector<int>{2, 3, 6, 9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}))
      << "the free-field block stays behind the rebuilt ones";
  EXPECT_EQ(readValue(written, 2), 77);
  EXPECT_EQ(readValue(written, 18), 99) << "signaloutput2 is that of the first block";
  // The free-field block was the first and is now the fourth, byte for byte the same.
  EXPECT_TRUE(written.mid(3 * threshold.blockSize, threshold.blockSize) == stored.data().left(threshold.blockSize));
  // The second point of the first block: points start at 206 and a tone point takes 10 bytes. The
  // new left curve has a single point, so this one has to be empty.
  const int emptied = 206 + 10;
  EXPECT_EQ(written.mid(emptied, 10), valueBytes(emptyValue) + valueBytes(emptyValue) + valueBytes(0) +
                                          valueBytes(emptyValue) + valueBytes(emptyValue));

  const BlockGeometry decay = geometryOf(AudioKind::Decay, 200);
  // No Decay curve was passed on, so that kind's blocks are expected unchanged.
  EXPECT_TRUE(written.mid(decay.offset, decay.blockSize * 2) == stored.data().mid(decay.offset, decay.blockSize * 2));

  const BlockGeometry discrimination = geometryOf(AudioKind::SpeechDL, 200);
  EXPECT_EQ(readValue(written, discrimination.offset + 206 + 6), 0) << "an edited speech point has no word count";
  // The 77 stood in a threshold block alone, yet the rebuilt speech block has it too.
  EXPECT_EQ(readValue(written, discrimination.offset + 2), 77);
  EXPECT_EQ(written.mid(discrimination.offset + 206 + 8, 8), valueBytes(emptyValue).repeated(4));

  const auto back = readPublicData(written, 200, 0, {AudioArt::Tone, 2});
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back.front().points, curves[curves.size() - 2].points);
}

TEST_F(PublicDataWriting, ChangesNothingWhenNothingWasEdited) {
  // The first save may still change bytes, such as the word count of 25 that becomes 0. The second
  // is therefore compared with the first and not with the stored data.
  const QByteArray expected = savePublicData(stored.data(), 200, editable());
  std::vector<AudioCurve> again;
  for (AudioArt art : {AudioArt::Tone, AudioArt::Speech})
    for (AudioCurve& curve : readPublicData(expected, 200, 0, {art, 4})) again.push_back(curve);
  EXPECT_TRUE(savePublicData(expected, 200, again) == expected);
}

TEST_F(PublicDataWriting, RefusesWhatDoesNotFit) {
  // The data has the length that format 100 asks for, so it is the format itself that is refused.
  EXPECT_THROW(savePublicData(stored.data().left(publicDataSize100), 100, {}), Refusal);
  EXPECT_THROW(savePublicData(stored.data().left(1000), 200, {}), Refusal);
  AudioCurve crowded{.kind = AudioKind::SpeechMCL,
                     .site = 3,
                     .signalOutput = 3,
                     .auxparm = 2,
                     .condition = 2,
                     .curve = "_SMC",
                     .points = {{.intensity1 = 300, .scorepct = 0}, {.intensity1 = 400, .scorepct = 0}}};
  EXPECT_THROW(savePublicData(stored.data(), 200, {crowded}), Refusal);
  std::vector<AudioCurve> many;
  // There are 18 threshold blocks, enough for these curves alone, but the kept free-field block
  // takes one of them.
  for (int k = 0; k < 18; ++k)
    many.push_back({.kind = AudioKind::ToneTHR,
                    .site = 3,
                    .signalOutput = 3,
                    .curve = "_THR",
                    .points = {{.freq1 = 1000, .intensity1 = 100, .status = 1}}});
  EXPECT_THROW(savePublicData(stored.data(), 200, many), Refusal) << "17 rebuilt and the kept free-field block";
}

}  // namespace
}  // namespace hearing
