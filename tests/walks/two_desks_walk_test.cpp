// Two workstations open one window on one thing, both change a field and both store, in either order: the table
// keeps one record where one belongs, and neither desk's change is lost without a word.

#include <QScopeGuard>

#include "core/settings.h"
#include "data/database.h"
#include "data/installation/open_shop.h"
#include "data/tables/calendar/raumdata.h"
#include "data/tables/calendar/raumzuteilung.h"
#include "data/tables/hearing/anpasd.h"
#include "data/tables/staff/woprokto.h"
#include "driver/window_test.h"
#include "frame/application.h"
#include "frame/contracts/hearing.h"
#include "frame/contracts/staff.h"

namespace {

/// A window that stores a record, as two desks use it. Each desk sets a field of its own, or both the same one.
struct StoringWindow {
  const char* name;
  /// Readies the shop: no record yet, where the window makes one.
  std::function<void(Session&)> prepare;
  std::function<Screen(const std::function<Screen(const std::function<Form*()>&)>& open)> open;
  /// Desk 0 or 1 changes its own field, or with `same` the field that both change, to its own value.
  std::function<void(const Screen&, int desk, bool same)> change;
  QString store;
  /// The records of the thing, as stored.
  std::function<std::vector<Record>(Session&)> records;
  /// Whether the record holds what the desk set.
  std::function<bool(const Record&, int desk, bool same)> holds;
};

constexpr qint64 unsheeted = 100001;
const QString room = "Anpassraum 2";
constexpr qint64 reportedOrder = 10004;

const std::vector<StoringWindow>& storingWindows() {
  static const std::vector<StoringWindow> windows{
      {.name = "provision",
       .prepare = [](Session& session) { session.rows<Woprokto>(Woprokto::lf_nr == unsheeted).remove(); },
       .open =
           [](const auto& open) {
             return open([] { return DoForm(windows::provision, {100001, {OrderKind::Spectacles, unsheeted}}); });
           },
       .change =
           [](const Screen& window, int desk, bool same) {
             window.choose(same || desk == 0 ? "comboFsg" : "comboBrg", desk == 0 ? "100%" : "50%");
           },
       .store = "speichern und zurück",
       .records = [](Session& session) { return session.rows<Woprokto>(Woprokto::lf_nr == unsheeted).records(); },
       .holds =
           [](const Record& sheet, int desk, bool same) {
             const qint64 share = desk == 0 ? 2 : 5;
             return (same || desk == 0 ? sheet[Woprokto::bfsg1] : sheet[Woprokto::bbrg1]) == share;
           }},
      {.name = "raumzuteilung",
       .prepare =
           [](Session& session) {
             if (!session.database().hasTable(tableOf<Raumdata>()->name)) {
               session.database().createTable(tableOf<Raumdata>());
               session.insert(Row<Raumdata>{Raumdata::raum.to(room)});
             }
             session.rows<Raumzuteilung>(Raumzuteilung::raum == room).remove();
           },
       .open =
           [](const auto& open) {
             const Screen window = open([] { return DoForm(windows::raumzuteilung); });
             window.grid("grdRaum").choose(room);
             return window;
           },
       .change = [](const Screen& window, int desk,
                    bool same) { window.type(same || desk == 0 ? "monvon" : "tuevon", desk == 0 ? "08:00" : "09:30"); },
       .store = "speichern und zurück",
       .records = [](Session& session) { return session.rows<Raumzuteilung>(Raumzuteilung::raum == room).records(); },
       .holds =
           [](const Record& hours, int desk, bool same) {
             return (same || desk == 0 ? hours[Raumzuteilung::monvon] : hours[Raumzuteilung::tuevon]) ==
                    (desk == 0 ? "08:00" : "09:30");
           }},
      {.name = "anpashgd",
       .prepare = [](Session& session) { session.rows<Anpasd>(Anpasd::lf_nr == reportedOrder).remove(); },
       .open =
           [](const auto& open) {
             return open([] { return DoForm(windows::anpashgd, {.kd_nr = 100016, .lf_nr = reportedOrder}); });
           },
       .change = [](const Screen& window, int desk,
                    bool same) { window.type(same || desk == 0 ? "anster" : "anstel", desk == 0 ? "3" : "4"); },
       .store = "Speichern",
       .records = [](Session& session) { return session.rows<Anpasd>(Anpasd::lf_nr == reportedOrder).records(); },
       .holds =
           [](const Record& report, int desk, bool same) {
             return (same || desk == 0 ? report[Anpasd::anster] : report[Anpasd::anstel]) == (desk == 0 ? "3" : "4");
           }},
  };
  return windows;
}

// Windows that make "one where none is stored" and are not walked here, each with why:
// - the lens presets' reference to an earlier order (`reorder`, in `glaservorgab`) and a lens order's prisms of a
//   pair (`prismendata`, in `prisma`): modal windows, which their areas' tests hold on two desks.
// - the employee window's work plan (`timework`): its planner cells are pressed by the work plan's walk, which holds
//   a day that another desk planned meanwhile.
// - the programme settings' branch record (`filialen` of the own branch): the installer makes it, so the window
//   finds it in every shop, and a change of it is compared as the cursor's save compares.
// The windows that store over a record that exists are held by the cursor's save (`Compare::Typed`), which their
// areas' tests hold, and are not walked here yet.

/// A second workstation on the same shop, with a connection of its own: a window opened while it is at work gets its
/// session there.
class SecondDesk {
 public:
  SecondDesk() : database_(openShopDatabase()) {}
  template <class Work>
  auto at(const Work& work) {
    database_ = Database::exchangeCurrent(std::move(database_));
    const auto back = qScopeGuard([&] { database_ = Database::exchangeCurrent(std::move(database_)); });
    return work();
  }

 private:
  std::unique_ptr<Database> database_;
};

class TwoDesksWalk : public WindowTest {
 protected:
  /// What went wrong on one run, in words, empty for none.
  QStringList run(const StoringWindow& window, bool secondFirst, bool same) {
    window.prepare(session);
    SecondDesk other;
    const auto shown = [&](const std::function<Form*()>& opening) {
      Form* form = opening();
      settle();
      return Screen(form);
    };
    const Screen first = window.open(shown);
    const Screen second = other.at([&] { return window.open(shown); });
    window.change(first, 0, same);
    other.at([&] { window.change(second, 1, same); });
    QStringList told{{}, {}};
    const auto store = [&](int desk) {
      const auto click = [&] { (desk == 0 ? first : second).click(window.store); };
      desk == 0 ? click() : other.at(click);
      told[desk] = user.told();
    };
    store(secondFirst ? 1 : 0);
    store(secondFirst ? 0 : 1);
    const QString errors = takeErrorLog();
    oApp.closeWindows();

    QStringList faults;
    const std::vector<Record> records = window.records(session);
    if (records.size() != 1) faults << QString("%1 records where the table has one").arg(records.size());
    for (int desk : {0, 1}) {
      const bool held = !records.empty() && window.holds(records.front(), desk, same);
      if (!held && told[desk].isEmpty()) faults << QString("desk %1's change lost without a word").arg(desk + 1);
      if (held && !told[desk].isEmpty()) faults << QString("desk %1 told %2, yet stored").arg(desk + 1).arg(told[desk]);
    }
    if (!errors.isEmpty()) faults << "a store failed: " + errors;
    return faults;
  }
};

TEST_F(TwoDesksWalk, EachStoringWindowKeepsOneRecordAndLosesNoChangeUnsaid) {
  for (const StoringWindow& window : storingWindows()) {
    for (const bool same : {false, true}) {
      for (const bool secondFirst : {false, true}) {
        const QStringList faults = run(window, secondFirst, same);
        EXPECT_TRUE(faults.isEmpty()) << window.name << (same ? ", one field" : ", two fields")
                                      << (secondFirst ? ", the second desk first: " : ", the first desk first: ")
                                      << faults.join("; ").toStdString();
      }
    }
  }
}

}  // namespace
