// A record of which one belongs to its key, made on two workstations at once where none is stored: the second waits
// while the first holds its transaction, and then takes the record that the first stored.

#include <QElapsedTimer>

#include "data/engine/connection.h"
#include "data/tables/desktop/formausdesktop.h"
#include "desktop/shell/rules/window_modes.h"
#include "walks/workstation_processes.h"

namespace {

using namespace std::chrono_literals;
using walks::Signal;
using walks::Workstation;

/// A step that makes the record where none is stored, and the records of its key.
struct Maker {
  const char* name;
  std::function<void(Session&)> make;
  std::function<qint64(const Session&)> count;
};

std::vector<Maker> makers() {
  using F = Formausdesktop;
  return {{"the desktop's row of a window opened for the first time",
           [](Session& session) { desktop::windowEditState(session, "NEUESFENSTER"); },
           [](const Session& session) { return session.rows<F>(F::formname == "NEUESFENSTER").count(); }}};
}

/// Until the other workstation waits for this one's transaction, or has done its step without waiting. On the
/// server that is a wait for a lock; the container has one writer at a time, so there the other waits in any case,
/// and a second is given to it to get that far.
void awaitTheOther(const Session& session, const Signal& done) {
  const bool onServer = session.database().isServer();
  const auto waits = [&] {
    return onServer && session.database().connection().readInt(
                           "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                           "wait_event_type = 'Lock'") > 0;
  };
  QElapsedTimer timer;
  timer.start();
  while (!done.awaitSign(10ms) && !waits() && timer.elapsed() < (onServer ? 20'000 : 1'000)) {
  }
}

class FirstRecord : public testing::TestWithParam<TestShop::Storage> {
 protected:
  FirstRecord() { closeShop(); }

  TestShop shop{TestShop::Sample, GetParam()};
};

INSTANTIATE_TEST_SUITE_P(, FirstRecord, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

TEST_P(FirstRecord, MadeOnTwoDesksAtOnceIsOneRecord) {
  for (const Maker& maker : makers()) {
    SCOPED_TRACE(maker.name);
    const Signal ready, start, held, done;
    std::vector<Workstation> desks;
    desks.emplace_back(shop, 1, [&](Session& session) {
      ready.give();
      start.await();
      Transaction first{session};
      maker.make(session);
      held.give();
      awaitTheOther(session, done);
      first.commit();
    });
    desks.emplace_back(shop, 2, [&](Session& session) {
      ready.give();
      held.await();
      maker.make(session);
      done.give();
    });
    ASSERT_TRUE(walks::allGive(ready, desks));
    start.give();
    for (const Workstation& desk : desks) EXPECT_TRUE(desk.endsWell());
    openShop(Installer::programFolder(shop.path()), "PC1");
    EXPECT_EQ(maker.count(Session()), 1);
    closeShop();
  }
}

}  // namespace
