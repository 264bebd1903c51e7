/*
 * Puts three blank white dials on disk, hosts a clock that shows 15:00, and checks both the drawn
 * hand and the switching between dials.
 */
#include "frame/controls/analog_clock.h"

#include "core/files.h"
#include "driver/window_test.h"

using Clock = EmptyWindowTest;

TEST_F(Clock, ShowsTheTimeOnAChosenDial) {
  makeFolder(programPath("bitmaps/uhranalog"));
  QImage dial(100, 100, QImage::Format_RGB32);
  dial.fill(Qt::white);
  for (const QString number : {"1", "2", "3"}) dial.save(programPath("bitmaps/uhranalog/clock" + number + ".jpg"));
  shop.clock.set(QDateTime(today(), QTime(15, 0)));
  auto* clock = new AnalogClock;
  clock->setFixedSize(200, 200);
  const Screen window = host(clock);

  const QImage face = clock->grab().toImage();
  // At three o'clock the hour hand points right, so it covers (150, 100), while (50, 100) opposite
  // it keeps the dial's white.
  EXPECT_EQ(face.pixelColor(150, 100), theme().gnBlue03);
  EXPECT_EQ(face.pixelColor(50, 100), Qt::white);
  EXPECT_EQ(clock->currentimage(), 1);
  window.click("imgNext");
  EXPECT_EQ(clock->currentimage(), 3);
  window.click("Tsimage1");
  EXPECT_EQ(clock->currentimage(), 1);
}
