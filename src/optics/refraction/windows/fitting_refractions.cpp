/*
 * Offers the history list and the measurement pages to the fitting window behind the
 * FittingRefractions interface. A line chosen in the list moves the shared records to that entry,
 * and the pages follow because they work on the same records.
 */
#include "frame/fitting_refractions.h"

#include "optics/refraction/windows/fitting_pages.h"
#include "optics/refraction/windows/history_list.h"

namespace optics {
namespace {

/// The history list and the measurement pages over one set of the refraction's records.
class ProvidedRefractions : public FittingRefractions {
 public:
  explicit ProvidedRefractions(Session& session)
      : records_(session), list_(new HistoryList(session)), pages_(new FittingPages(records_)) {
    list_->setObjectName("CONTREFLISTE1");
    pages_->setObjectName("Contforanpass1");
    list_->hide();
    pages_->hide();
    list_->onRowChanged([this] {
      // The records move first, so a handler that calls chosen() already gets the new number.
      records_.show(list_->refday_nr());
      if (chosen_) chosen_();
    });
  }

  QWidget* list() override { return list_; }
  QWidget* pages() override { return pages_; }

  int showList(qint64 kd_nr) override {
    // An unknown customer ends the call with 0 and leaves list and entry as they were.
    if (!records_.customer.newseek(Stamm::by_kd_nr, kd_nr)) return 0;
    list_->showrefrakliste(kd_nr);
    records_.show(list_->refday_nr());
    return int(list_->fnrefliste());
  }

  QString chosen() const override { return records_.refday_nr(); }

  // Converts by number, so both Page enums must list the same pages in the same order.
  void showPage(Page page) override { pages_->showanpassdata(FittingPages::Page(int(page))); }

  void onChosen(std::function<void()> handler) override { chosen_ = std::move(handler); }

  bool hasChanges() const override { return records_.hasChanges(); }
  void save() override { records_.save(); }

 private:
  // Declared before pages_, whose constructor takes a reference to it.
  RefractionRecords records_;
  HistoryList* list_;
  FittingPages* pages_;
  std::function<void()> chosen_;
};

// The initialiser does the work: it registers the factory when the program's static objects are
// set up.
[[maybe_unused]] const bool provided =
    provideFittingRefractions([](Session& session) { return std::make_unique<ProvidedRefractions>(session); });

}  // namespace
}  // namespace optics
