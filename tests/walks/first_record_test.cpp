// A record of which one belongs to its key, made on two workstations at once where none is stored: the second waits
// while the first holds its transaction, and then takes the record that the first stored.

#include <QElapsedTimer>

#include "contactlenses/subscriptions/rules/packages.h"
#include "data/engine/connection.h"
#include "data/tables/desktop/formausdesktop.h"
#include "data/tables/subscriptions/abo.h"
#include "desktop/shell/rules/window_modes.h"
#include "walks/workstation_processes.h"

namespace {

using namespace std::chrono_literals;
using walks::Signal;
using walks::Workstation;

/// A step that makes the record where none is stored, and what the records of its key hold after two such steps.
struct Maker {
  const char* name;
  std::function<void(Session&)> make;
  std::function<QStringList(const Session&)> stored;
  QStringList expected;
};

constexpr qint64 lensOrder = 1000001;

/// A field of each record of a query, as text.
QStringList textsOf(const std::vector<Value>& values) {
  QStringList texts;
  for (const Value& value : values) texts << value.toText();
  return texts;
}

/// The order's data block exported into its package.
void exportBlock(Session& session) {
  const Row<Cauftrag> order = session.find<Cauftrag>(Cauftrag::lf_nr == lensOrder).value();
  const Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == order[Cauftrag::kd_nr]).value();
  contactlenses::exportOrderPackage(session, order, customer, contactlenses::contactOf(customer), 2, "Tageslinsen");
}

std::vector<Maker> makers() {
  using F = Formausdesktop;
  return {
      {"the desktop's row of a window opened for the first time",
       [](Session& session) { desktop::windowEditState(session, "NEUESFENSTER"); },
       [](const Session& session) {
         return textsOf(session.rows<F>(F::formname == "NEUESFENSTER").values(F::formname));
       },
       {"NEUESFENSTER"}},
      {"an order's package of its data block, with each export counted",
       exportBlock,
       [](const Session& session) { return textsOf(session.rows<Abo>(Abo::lf_nr == lensOrder).values(Abo::editnr)); },
       {"02"}}};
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
    EXPECT_EQ(maker.stored(Session()), maker.expected);
    closeShop();
  }
}

}  // namespace
