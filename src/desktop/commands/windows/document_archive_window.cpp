/*
 * Lists stored documents in a grid, newest first, and opens the current one for viewing. The grid,
 * the filter and the view action share one cursor, so view() reads the row on which that cursor
 * stands. A change to the check box or the name field rebuilds the whole filter. The window takes
 * a customer's order as its argument, and customer number 0 means that it was opened for nobody in
 * particular.
 */
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "data/tables/customers/vorlagentab.h"
#include "desktop/orders/windows/order_lists.h"
#include "frame/contracts/desktop.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/printing/document_window.h"

namespace desktop {
namespace {

using Document = Vorlagentab;

/// The documents that have been made for customers, the newest first.
class DocumentArchiveWindow : public Form {
 public:
  explicit DocumentArchiveWindow(const windows::CustomerOrder& arguments)
      : Form({.name = "wDocArchive", .caption = "Dokumentation", .size = {1040, 520}}),
        kd_nr_(arguments.kd_nr),
        documents_(session().fileselect<Document>()) {
    documents_.sortBy({Document::vo_datum.descending()});
    // Ticked at the start exactly when a customer was handed over. With number 0 it is unticked
    // and hidden, so filter() is not led to search for customer 0.
    ownOnly_ = ui::checkInput("chkKunde", "nur dieser Kunde", kd_nr_ != 0)->onChange([this] { filter(); });
    name_ = ui::textInput("txtName", 50)->chars(24)->onType([this] { filter(); });
    setContent(ui::column(
        {ui::row({"Name", name_, ownOnly_->visibleWhen([this] { return kd_nr_ != 0; })}), ui::grow(list())}));
    std::vector<BarButton> buttons{{Cmd::Lts01, "öffnen", "Dokument ansehen", [this] { view(); }, "box-arrow-up-right",
                                    [this] { return !documents_.eof(); }},
                                   {Cmd::Close, "schließen", "schließen und zurück"}};
    // The entry goes between open and close, and only where there is a customer whose data could
    // be shown.
    if (kd_nr_ != 0) {
      buttons.insert(buttons.begin() + 1,
                     {Cmd::Info, "CRM-Daten", "CRM-Daten des Kunden ansehen", [this] { crmshow(session(), kd_nr_); }});
    }
    setbuttons(buttons);
    // Comes last because it reads both input fields; it applies the box's initial state before the
    // user has touched anything.
    filter();
  }

 private:
  Grid* list() {
    const auto customer = [](const Record& row) { return joinFilled({row[Document::name], row[Document::vorname]}); };
    auto* grid = new Grid("grdArchiv", documents_,
                          {{.caption = "Datum", .field = Document::vo_datum},
                           {.caption = "Kunde", .value = customer, .chars = 24},
                           {.caption = "Auftrag", .field = Document::lf_nr, .blankZero = true},
                           {.caption = "Dokument", .field = Document::vo_name, .chars = 30, .stretch = true},
                           {.caption = "Status", .field = Document::uschrift, .chars = 14},
                           {.caption = "gesendet", .field = Document::emaildat}});
    return grid->onActivated([this] { view(); })->setEmptyText("Keine Dokumente");
  }

  // Customer 100001 with "Mei" typed gives both restrictions at once. With the box unticked and
  // the name blank the condition stays empty, and setting it still replaces the earlier filter.
  void filter() {
    Condition condition;
    if (ownOnly_->isChecked()) condition &= Document::kd_nr == kd_nr_;
    if (!isBlank(name_->text())) condition &= Document::name.beginsWith(name_->text());
    documents_.setFilter(condition);
  }

  void view() {
    // An entry can exist without a file name, so this is tested before the path is put together.
    if (isBlank(documents_[Document::filename])) throw Refusal("Zu diesem Eintrag wurde keine Datei abgelegt.");
    showDocument({programFolder(), documents_[Document::filename]});
  }

  qint64 kd_nr_;
  Cursor<Document> documents_;
  CheckBox* ownOnly_;
  TextBox* name_;
};

}  // namespace

REGISTER_WINDOW(DocumentArchiveWindow, windows::docarchive, [] { return windows::CustomerOrder{100001}; });

}  // namespace desktop
