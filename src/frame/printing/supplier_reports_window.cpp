/*
 * Lists the catalogue's reports of one orderart and runs the chosen one for the supplier named in
 * the arguments. The rows are read once, on construction, and the list takes their names in the
 * same order, so its current row is also the index into them. Printing, showing and editing each
 * start from a Report built anew from that row.
 */
#include "core/settings.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/vertreter.h"
#include "frame/contracts/printing.h"
#include "frame/form.h"
#include "frame/printing/print.h"
#include "frame/printing/report_list.h"

namespace {

/// Offers the catalogue's reports about a supplier, to be shown, printed or edited.
class SupplierReportsWindow : public Form {
 public:
  explicit SupplierReportsWindow(const windows::LilaReportsArguments& arguments)
      : Form({.name = "wLilaReports", .caption = "Ausdrucke", .size = {680, 340}, .modal = true}),
        supplier_(arguments.kurzname),
        reports_(lilarepolistRows(Lilarepolist::orderart == arguments.orderart)) {
    QStringList names;
    for (const auto& report : reports_) names << report[Lilarepolist::scription];
    list_ = new ReportList(names);
    ui::onDoubleClick(list_, [this] { print(report(), Destination::screen()); });
    setContent(ui::group(supplier_.isEmpty() ? "" : "Lieferant " + supplier_, ui::grow(list_)));
    setbuttons(
        {{Cmd::Print, "drucken", {}, [this] { print(report(), Destination::dialog()); }},
         {Cmd::Lts01, "anzeigen", "am Bildschirm anzeigen", [this] { print(report(), Destination::screen()); }, "eye"},
         {Cmd::Lts02, "bearbeiten", "die Druckvorlage bearbeiten", [this] { editLayout(report()); }, "pencil",
          [] { return oSettings.repedit == 1; }},
         {Cmd::Close, "schließen"}});
  }

 protected:
  bool Init() override {
    // Without a matching row the list is empty too, and report() would have no row to look up.
    if (reports_.empty()) inform("Bericht wurde nicht gefunden!", "Info");
    return !reports_.empty();
  }

 private:
  Report report() const {
    // The data is the same whichever report is chosen: "firmen" and "vertreter" hold this
    // supplier, while "rows" holds all suppliers with a kurzname, in its order, as a telephone
    // list needs them.
    return reportOf(
        reports_.at(list_->currentRow()),
        ReportData()
            .set("firmen", session().find<Firmen>(Firmen::kurzname.is(supplier_)))
            .set("vertreter", session().rows<Vertreter>(Vertreter::kurzname.is(supplier_)).all())
            .set("rows", session().rows<Firmen>(Firmen::kurzname.isFilled()).orderBy({Firmen::kurzname}).all()));
  }

  QString supplier_;
  Rows<Lilarepolist> reports_;
  ReportList* list_;
};

}  // namespace

REGISTER_WINDOW(SupplierReportsWindow, windows::lilareports);
