#include "core/clock.h"
#include "data/errors.h"
#include "data/lock_topic.h"
#include "data/tables/optics/prttopo.h"
#include "frame/contracts/optics.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "optics/refraction/windows/topometry_panel.h"

namespace optics {
namespace {

/// The radii and eccentricities of a customer's corneas: his newest topometry, or a new one.
class TopometryWindow : public Form {
 public:
  explicit TopometryWindow(const windows::CustomerOrder& arguments)
      : Form({.name = "wTopo2Metrie", .caption = "Topometrie", .modal = true}),
        arguments_(arguments),
        topometry_(session().newCursor<Prttopo>(Prttopo::kd_nr == arguments.kd_nr)) {
    topometry_.sortBy({Prttopo::datum.descending(), Prttopo::prt_nr.descending()});
    setMainTable(topometry_);
    setContent(new TopometryPanel(topometry_, TopometryPanel::Variant::Computed));
    setbuttons({{Cmd::SaveBack, "speichern", "speichern und zurück"}, {Cmd::Back, "zurück", "ohne speichern zurück"}});
  }

 private:
  bool Init() override {
    if (arguments_.kd_nr <= 0) return false;
    showNewest();
    return true;
  }

  void showNewest() {
    if (topometry_.first()) return;
    topometry_.newappendblank();
    topometry_.assign({Prttopo::kd_nr.to(arguments_.kd_nr), Prttopo::lf_nr.to(arguments_.order.lf_nr),
                       Prttopo::datum.to(today()), Prttopo::time.to(timeText())});
  }

  /// The cursor is the window's own, which the session does not store. A customer without a topometry gets one, and
  /// a second desk that began his first meanwhile is refused and shown the one stored.
  bool Save() override {
    if (!commitTyping(*this)) return false;
    storeOrShowStored(
        [&] {
          Transaction transaction{session()};
          if (topometry_.isNew()) {
            // He has many later on, so no declared key holds his first: every maker of it holds his number.
            transaction.lock(topicOf(Prttopo::kd_nr), arguments_.kd_nr);
            if (const auto stored = session().find<Prttopo>(Prttopo::kd_nr == arguments_.kd_nr))
              throw ConflictError(
                  "Die Topometrie dieses Kunden wurde inzwischen an einem anderen Arbeitsplatz "
                  "angelegt. Sie wird jetzt so gezeigt, wie sie dort gespeichert wurde; hier wurde "
                  "nichts gespeichert.",
                  tableOf<Prttopo>()->name, stored->recno());
          }
          topometry_.newtableupdate();
          transaction.commit();
        },
        [&] {
          topometry_.ftablerevert();
          topometry_.requery();
          showNewest();
        });
    return true;
  }

  windows::CustomerOrder arguments_;
  Cursor<Prttopo> topometry_;
};

}  // namespace
}  // namespace optics

REGISTER_WINDOW(optics::TopometryWindow, windows::topo2metrie, [] { return windows::CustomerOrder{.kd_nr = 100001}; });
