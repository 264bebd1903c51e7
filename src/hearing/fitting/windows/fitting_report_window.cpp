#include "core/clock.h"
#include "core/settings.h"
#include "data/one_record.h"
#include "data/typed_change.h"
#include "frame/contracts/hearing.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "hearing/fitting/rules/fitting_report.h"
#include "hearing/fitting/windows/report_pages.h"

namespace hearing {
namespace {

/// The own session, unless the order is being edited or not yet stored: then the desktop's.
Session* sharedSession(const windows::FittingReport& arguments) {
  if (!arguments.desktop) return nullptr;
  const bool stored = arguments.desktop->find<Hgauftr>(Hgauftr::lf_nr == arguments.lf_nr).has_value();
  return arguments.edit || !stored ? arguments.desktop : nullptr;
}

/// "Anpassbericht": the acoustician's fitting report of a hearing-aid order.
class FittingReportWindow : public Form {
 public:
  explicit FittingReportWindow(const windows::FittingReport& arguments)
      : Form({.name = "wAnpasHgD", .caption = "Anpassbericht", .joins = sharedSession(arguments)}),
        lf_nr_(arguments.lf_nr),
        report_(session().fileselect<Anpasd>()),
        order_(session().fileselect<Hgauftr>()) {
    findOrAddReport(report_, lf_nr_);
    setMainTable(report_);
    auto* filling = ui::button("cmdAdd", "Ausfüllen", [this] { fill(); })->withIcon("box-arrow-in-left");
    auto* empty = ui::button("cmdRemove", "Ausleeren", [this] { emptyFittingReport(report_); })->withIcon("eraser");
    setContent(reportPages(report_, filling, empty));
    if (hasOwnSession()) {
      setbuttons({{Cmd::SaveBack, "Speichern", "speichern und zurück"},
                  {Cmd::Back, "Abbrechen", "Änderungen verwerfen und zurück"}});
    } else {
      setbuttons({{Cmd::Okay, "OK", "Der Bericht wird mit dem Auftrag gespeichert", [this] { Release(); }}});
    }
  }

 private:
  /// The order as the desktop holds it, with what it has not saved yet.
  void fill() {
    const bool shown = !order_.eof() && order_[Hgauftr::lf_nr] == lf_nr_;
    const Record order =
        shown || order_.locate(Hgauftr::lf_nr == lf_nr_) ? order_.record() : Record(tableOf<Hgauftr>());
    fillFittingReport(report_, order, oSettings.Location, today());
  }

  // The close box throws away what has not been saved; in the desktop's session nothing is this window's.
  void tsclose() override {
    if (hasOwnSession()) Restore();
    Release();
  }

  /// An order has one report: where another workstation stored it meanwhile, what is set here joins it.
  bool Save() override {
    if (!commitTyping(*this)) return false;
    storeOrShowStored(
        [&] {
          tellingConflict([&] { storeJoiningMeanwhile(session(), report_); },
                          "Der Anpassbericht dieses Auftrags wurde inzwischen an einem anderen Arbeitsplatz anders "
                          "gespeichert. Er wird jetzt so gezeigt, wie er dort gespeichert wurde; hier wurde nichts "
                          "gespeichert.");
        },
        [&] {
          report_.ftablerevert();
          findOrAddReport(report_, lf_nr_);
        });
    return true;
  }

  const qint64 lf_nr_;
  Cursor<Anpasd> report_;
  Cursor<Hgauftr> order_;
};

windows::FittingReport sampleOrder() { return {.kd_nr = 100016, .lf_nr = 10004}; }

}  // namespace

REGISTER_WINDOW(FittingReportWindow, windows::anpashgd, sampleOrder);

}  // namespace hearing
