/*
 * Checks that an Event stops calling a listener once its owner is gone, and also frees what that
 * listener had captured.
 */
#include "core/event.h"
#include "support/test.h"

namespace {

/// Like a cursor: an announcer that its listeners may hold on to.
struct Announcer {
  Event<int> changed;
};

TEST(Event, CallsAListenerWhileItsOwnerLivesAndThenLetsGoOfWhatItHolds) {
  auto announcer = std::make_shared<Announcer>();
  const std::weak_ptr<Announcer> held = announcer;
  int heard = 0;
  auto owner = std::make_unique<QObject>();
  // The announcer holds a listener that holds the announcer, a cycle that only dropping the
  // listener breaks.
  announcer->changed.listen(owner.get(), [announcer, &heard](int value) { heard += value; });
  QObject other;
  announcer->changed.listen(&other, [&heard](int value) { heard += 10 * value; });

  announcer->changed.announce(1);
  owner.reset();
  announcer->changed.announce(2);
  // 1 + 10 from the first announcement, 20 from the second.
  EXPECT_EQ(heard, 31);

  announcer.reset();
  EXPECT_TRUE(held.expired());
}

}  // namespace
