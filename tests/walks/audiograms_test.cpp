#include <QFileInfo>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>

#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/customers/khistorie.h"
#include "data/tables/hearing/action.h"
#include "data/tables/hearing/actionpublic.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "hearing/audiograms/rules/public_data.h"
#include "hearing/audiograms/windows/audiogram_chart.h"
#include "platform/waiting.h"
#include "support/folders.h"

namespace {

using hearing::AudiogramChart;

/// A hearing measurement from the ZIZO daemon to the printed audiogram, on Franz Huber's hearing-aid order.
class AudiogramWalk : public WindowTest {
 protected:
  // Dereferences the found row unchecked, so the action must already have its public data stored.
  QByteArray stored(qint64 actionid) const {
    return (*session.find<Actionpublic>(Actionpublic::actionid == actionid))[Actionpublic::publicdata];
  }
  // Turns chart values into a pixel to click; the point must lie where the chart can place it, as
  // the result is dereferenced.
  QPoint at(const Screen& screen, const QString& chart, double x, double y) const {
    return screen.get<AudiogramChart>(chart).pixelOf(x, y)->toPoint();
  }

  QTemporaryDir daemon;
};

TEST_F(AudiogramWalk, MeasuresEditsAndPrints) {
  oSettings.Zizo30 = 1;
  oSettings.exportpath = daemon.path();
  const Screen desktop = open(windows::desktop, {100001, {OrderKind::HearingAids, 10002}});
  QProcess daemonProgram;
  daemonProgram.start("python3", {sourcePath("tests/standins/zizo_daemon.py"), daemon.path(), "20"});
  ASSERT_TRUE(daemonProgram.waitForStarted());

  desktop.click("cmdZizo");
  const Screen info = window("zizoinfo4");
  EXPECT_TRUE(info.text("edtzizoinfo").endsWith("ZIZO wurde gestartet"));
  EXPECT_TRUE(waitUntil([&] { return info.text("edtzizoinfo").endsWith("Zizo wurde ordnungsgemäß beendet"); },
                        std::chrono::seconds(10)));
  daemonProgram.waitForFinished();
  info.close();

  desktop.page("Audiogrammdaten");
  auto& tabs = desktop.get<QTabBar>("pgfsessions");
  ASSERT_EQ(tabs.count(), 2);
  EXPECT_EQ(desktop.get<AudiogramChart>("toneaudiogrammre").curves().size(), 1u) << "the daemon's new measurement";
  // The edit below lands on this earlier measurement, because its tab stays selected; its bytes
  // are those read back.
  tabs.setCurrentIndex(1);
  EXPECT_EQ(desktop.get<AudiogramChart>("toneaudiogrammre").curves().size(), 3u) << "the earlier one shows its own";

  desktop.click("cmdAudiogrammBearbeiten");
  desktop.clickAt("toneaudiogrammre", at(desktop, "toneaudiogrammre", 750, 30));
  desktop.click("cmdAudiogrammSpeichern");
  const QByteArray data = stored(1000001);
  EXPECT_EQ(data.size(), hearing::publicDataSize200);
  const auto right = hearing::readPublicData(data, 200, 2031660, {hearing::AudioArt::Tone, 3});
  ASSERT_FALSE(right.empty());
  EXPECT_EQ(right.front().points.size(), 7u) << "the new point at 750 Hz";

  // The answer is queued before the click that raises the question.
  user.willAnswer("Drucken");
  desktop.click("cmdAudiogrammDrucken");
  EXPECT_TRUE(printed().contains("Audiogramm"));
  const auto entry = session.rows<Khistorie>(Khistorie::kd_nr == 100001 && Khistorie::hist_id == "100052").last();
  ASSERT_TRUE(entry);
  EXPECT_TRUE(QFileInfo::exists(programPath("Pdf\\" + (*entry)[Khistorie::zutext]))) << "the history names the PDF";
}

}  // namespace
