#include "core/clock.h"
#include "data/tables/optics/prttopo.h"
#include "frame/contracts/optics.h"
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
    if (topometry_.first()) return true;
    topometry_.newappendblank();
    topometry_.assign({Prttopo::kd_nr.to(arguments_.kd_nr), Prttopo::lf_nr.to(arguments_.order.lf_nr),
                       Prttopo::datum.to(today()), Prttopo::time.to(timeText())});
    return true;
  }

  void tsback() override {
    Restore();
    Release();
  }

  windows::CustomerOrder arguments_;
  Cursor<Prttopo> topometry_;
};

}  // namespace
}  // namespace optics

REGISTER_WINDOW(optics::TopometryWindow, windows::topo2metrie, [] { return windows::CustomerOrder{.kd_nr = 100001}; });
