#include "frame/access/access.h"
#include "launcher/pages/windows/campaign_page.h"
#include "launcher/pages/windows/internal_page.h"
#include "launcher/pages/windows/preferences_page.h"
#include "launcher/pages/windows/tiles.h"
#include "launcher/shell/windows/places.h"

namespace launcher {
namespace {

QWidget* toolsPage() {
  return tileCard({}, {tile("cmdAnalyse", "Analyse", "graph-up", opening("analysenew"), "Umsätze auswerten")}, 3);
}

/// "Einstellungen": four pages, of which the last two stay empty until access has been granted.
class SettingsPage : public QWidget {
 public:
  explicit SettingsPage(Context& context) : campaigns_(new CampaignPage(context.session())) {
    QWidget* internal = internalPage(context.session());
    ui::visibleWhen(internal, [this] { return internzugriff_; });
    ui::visibleWhen(campaigns_, [this] { return crmlogin_; });
    pages_ = ui::pages({{"Einstellungen", preferencesPage(context)},
                        {"Tools", toolsPage()},
                        {"Yol-intern", ui::column({ui::grow(internal)})},
                        {"CRM", ui::column({ui::grow(campaigns_)})}});
    pages_->named("Tspageframe1")->onChange([this] { guard(); });
    pages_->setTabEnabled(Tools, isPilotInstallation());
    ui::fill(this, pages_);
  }

 private:
  enum Page { Preferences, Tools, Internal, Campaigns };

  /// Access ends, too, when the main window shows another of its pages; not when it is only minimised.
  void hideEvent(QHideEvent* event) override {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    internzugriff_ = crmlogin_ = false;
    pages_->setCurrentIndex(Preferences);
    refreshTrackedIn(*this);
  }

  /// Access ends with leaving the page; that to the campaigns also opens the internal page.
  void guard() {
    const int page = pages_->currentIndex();
    const bool comesFromCampaigns = std::exchange(crmlogin_, false);
    internzugriff_ = false;
    refreshTracked(*window());
    if (page < Internal) return;
    if (!comesFromCampaigns && !askAccess({"zelto", true})) {
      refuse("Kein Zugriff auf Yol-intern!");
      return pages_->setCurrentIndex(Preferences);
    }
    (page == Internal ? internzugriff_ : crmlogin_) = true;
    refreshTracked(*window());
    if (page == Campaigns) campaigns_->startToday();
  }

  Pages* pages_;
  CampaignPage* campaigns_;
  bool internzugriff_ = false;
  bool crmlogin_ = false;
};

}  // namespace

REGISTER_PANEL(SettingsPage, Place::SettingsPage);

}  // namespace launcher
