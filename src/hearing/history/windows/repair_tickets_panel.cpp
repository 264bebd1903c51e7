/*
 * Lists the customer's repair tickets in a grid and prints new ones. Printing takes the device
 * chosen below the grid, produces a file, and records it as a document only once that file exists.
 * The other actions, reached by double activation or the context menu, work on the cursor's
 * current document. After a row is added, removed or given another status, the cursor is queried
 * again so that the grid follows the table.
 */
#include "hearing/history/windows/repair_tickets_panel.h"

#include "core/files.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/hgauftr.h"
#include "frame/access/access.h"
#include "frame/contracts/messaging.h"
#include "frame/controls/grid.h"
#include "frame/message_box.h"
#include "frame/printing/document_window.h"
#include "frame/printing/print.h"
#include "frame/ui.h"
#include "frame/windows.h"
#include "hearing/history/rules/repair_tickets.h"

namespace hearing {
namespace {

using V = Vorlagentab;

// The parts are joined by position, so a document without an email address still ends with an
// empty last line.
QString documentTip(const Record& document) {
  return QStringList{document[V::vo_name].trimmed(), document[V::vorlage].trimmed(), document[V::filename].trimmed(),
                     document[V::emailadr].trimmed()}
      .join('\r');
}

}  // namespace

RepairTicketsPanel::RepairTicketsPanel(Session& session, Customer customer)
    : session_(session), customer_(std::move(customer)), documents_(session.fileselect<V>()) {
  // Filter, order and position are set before the grid receives the cursor, so it opens on a
  // ticket with the latest date.
  documents_.setFilter(repairTickets(customer_.kd_nr, customer_.earMoulds));
  documents_.sortBy({V::vo_datum.descending()});
  documents_.first();
  grid_ = new Grid("grdVorlagen", documents_,
                   {{"Formular", V::vo_name, {}, 24},
                    {"vom", V::vo_datum},
                    {"Filiale", V::vo_filiale, {}, 4},
                    {"Status", V::uschrift, {}, 16},
                    {"Email", V::email, {}, 18},
                    {"SendeDAt", V::emaildat},
                    {"Gerätenummer", V::hg_nummer, {}, 12}});
  grid_->setEmptyText("Noch keine Reparaturscheine");
  // An empty list has no record to read, so the tip is cleared instead.
  grid_->onRowChanged([this] { grid_->setToolTip(documents_.eof() ? QString() : documentTip(documents_.record())); });
  grid_->onActivated([this] { printvorlage(); });
  grid_->onRightClick([this](int) { custpop(); });
  ui::fill(this, ui::column({ui::grow(grid_), printing()}));
}

QWidget* RepairTicketsPanel::printing() {
  device_ = ui::optionInput(
      "opgrepreli", {{1, "RE - " + customer_.right.trimmed()}, {2, "LI - " + customer_.left.trimmed()}, {3, "andere"}});
  otherNumber_ = ui::textInput("txteigenenum", 30)->chars(14);
  // The free number can be typed only for "andere"; the two fixed choices take theirs from the
  // order.
  ui::enabledWhen(otherNumber_, [this] { return device_->value().as<qint64>() == 3; });
  device_->onChange([this] {
    // Going back to right or left empties the field, so a number typed earlier does not reappear
    // with the next "andere".
    if (device_->value().as<qint64>() != 3) otherNumber_->setValue(QString());
  });
  // The local button is also called print and hides the method, hence the explicit this-> in the
  // handlers.
  auto* print = customer_.earMoulds ? ui::button("cmdOtorep", "Reparatur Otoplastik ", [this] { this->print(); })
                                    : ui::button("cmdrep", "Reparatur HG", [this] { this->print(); });
  edit_ = ui::checkInput("chkedit", "edit");
  ui::visibleWhen(edit_, [] { return oSettings.yolproject == 1; });
  return ui::row({device_, otherNumber_, print->withIcon("tools"), edit_, ui::stretch()});
}

/// Prints the ticket into a file below "Pdf" and keeps that as the customer's document.
void RepairTicketsPanel::print() {
  const qint64 choice = device_->value().as<qint64>();
  // The number follows the same choice as the side: 1 gives "R" with the right device, 2 gives "L"
  // with the left one, and anything else "X" with the typed number.
  const QString side = choice == 1 ? "R" : choice == 2 ? "L" : "X";
  const QString number = choice == 1 ? customer_.right : choice == 2 ? customer_.left : otherNumber_->value().toText();
  ReportData data{{"rettext1", side}, {"rettext2", number.trimmed()}};
  data.set("hgauftr", session_.find<Hgauftr>(Hgauftr::lf_nr == customer_.lf_nr));
  data.set("stamm", session_.find<Stamm>(Stamm::kd_nr == customer_.kd_nr));
  // The leading :: selects the free print function; without it the name would mean this method.
  const PrintResult printed =
      ::print([&] { return lilaReportOf(repairReport(customer_.earMoulds), data); }, Destination::document());
  if (!printed) return;
  // A print that reports success is still checked for its file on disk, so no document is recorded
  // that names a missing file.
  if (const std::optional<Folder::Entry> ticket = chosenFile(resolvePath(printed.file));
      !ticket || !ticket->folder.hasFile(ticket->name))
    return;
  recordRepairTicket(session_, customer_.earMoulds,
                     {customer_.kd_nr, customer_.lf_nr, side, number.trimmed(), printed.file});
  documents_.requery();
  // Back to the top, where the latest date stands, since the new ticket is dated today.
  documents_.first();
}

void RepairTicketsPanel::custpop() {
  if (documents_.eof()) return;
  Menu menu{{"Mit email versenden", [this] { mail(); }},
            {"Datei löschen", [this] { remove(); }},
            {"Status rücksetzen", [this] { setStatus({}); }},
            {"ansehen/drucken", [this] { printvorlage(); }},
            {}};
  // The remarks follow the fixed entries, and each handler holds its own copy of the text because
  // it runs after the loop has ended.
  for (const QString& remark : documentRemarks(session_))
    menu.push_back({remark, [this, remark] { setStatus(remark); }});
  popup(menu);
}

void RepairTicketsPanel::printvorlage() {
  if (documents_.eof()) return;
  const QString file = documents_[V::filename].trimmed();
  // Documents other than PDF files are letters, which the letter print makes.
  if (!file.startsWith("PDF", Qt::CaseInsensitive)) return void(DoForm("crmprint"));
  showStoredDocument(file);
}

void RepairTicketsPanel::mail() {
  // Permission and file are checked before the mail window opens, so the user does not write a
  // message whose attachment cannot be found.
  if (!granted("sendemail")) return;
  const QString file = documents_[V::filename].trimmed();
  if (const std::optional<Folder::Entry> ticket = chosenFile(resolvePath(file));
      !ticket || !ticket->folder.hasFile(ticket->name))
    return warn(FILENOTEXIST_LOC + (" " + file));
  const auto mailed = DoFormRetVal(
      windows::comunic, {.kind = windows::MessageArguments::Kind::Email, .cattachment = file, .waits = true});
  // A closed window or an unsent message leaves the document's address as it was.
  if (!mailed || !mailed->sendok) return;
  // The document remembers where it went.
  documents_.setValue(V::email, mailed->retadress);
  // Forced: where it went just now.
  documents_.storeFields({V::email});
}

void RepairTicketsPanel::remove() {
  // The question comes before the permission check, and both must succeed before the row is
  // removed.
  if (!confirm("Ausgewählte Datei löschen?") || !granted("deldoku")) return;
  session_.rows<V>(V::recid == documents_[V::recid]).remove();
  documents_.requery();
}

// Writes the status straight to the table by recid, then reloads the cursor. An empty text is what
// the menu's reset entry passes.
void RepairTicketsPanel::setStatus(const QString& status) {
  session_.rows<V>(V::recid == documents_[V::recid]).update({V::uschrift.to(status)});
  documents_.requery();
}

}  // namespace hearing
