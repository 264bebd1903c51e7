/*
 * Shows one supplier on several pages and keeps the rows that belong to it in step. The supplier
 * cursor leads: when it changes, setfirmen() filters the contacts and order accesses by the short
 * name and moves to the branch's own row. The pages work on these shared cursors, so they need no
 * further call to follow. Contacts are edited in a dialog of their own, whose result can lead the
 * window to another supplier.
 */
#include "suppliers/master/windows/supplier_details.h"

#include "core/files.h"
#include "core/settings.h"
#include "core/variants.h"
#include "data/dbase_rows.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "frame/contracts/money.h"
#include "frame/contracts/suppliers.h"
#include "frame/message_box.h"
#include "frame/windows.h"
#include "suppliers/master/rules/supplier_records.h"
#include "suppliers/master/windows/order_access_panel.h"
#include "suppliers/master/windows/supplier_fields.h"
#include "suppliers/portal/rules/portal_tables.h"

namespace suppliers {
namespace {

/// Left out where the program runs without stock and purchasing.
QWidget* forPurchasing(QWidget* widget) {
  // The condition is a function, so the setting is read when visibility is decided, not when the
  // widget is built.
  ui::visibleWhen(widget, [] { return oSettings.Standalone != 1; });
  return widget;
}

/// One firm hands these data out centrally.
QWidget* keptCentrally(QWidget* widget) {
  // Both parts must hold: the same firm may edit these data where the program runs with
  // purchasing, and so may other firms that run it standalone.
  ui::editableWhen(widget, [] { return !(isFirm("PELMORA") && oSettings.Standalone == 1); });
  return widget;
}

}  // namespace

// Nothing is filtered yet after construction; the first call of setfirmen() does that and starts
// listening. The session is held by reference and must outlive this widget.
SupplierDetails::SupplierDetails(Session& session, std::function<void(const QString&)> showSupplier)
    : session_(session),
      showSupplier_(std::move(showSupplier)),
      supplier_(session.fileselect<Firmen>()),
      branchRow_(session.fileselect<Firmfil>()),
      contacts_(session.fileselect<Vertreter>()),
      access_(session.fileselect<LiefGl>()) {
  ui::fill(this, ui::row({address(), ui::grow(ui::pages({{"Einkauf", ui::column({terms(), ui::stretch(), links()})},
                                                         {"Kontakte", contacts()},
                                                         {"Bestellzugang", new OrderAccessPanel(session)},
                                                         {"Notizen", notes()}}))}));
}

void SupplierDetails::setfirmen() {
  // shownName_ has no value until the first call, so the listener is attached once. From then on
  // changes of the supplier cursor call this method again.
  if (!shownName_) supplier_.changed().listen(this, [this](AnyCursor::Change) { setfirmen(); });
  const QString name = supplier_[Firmen::kurzname];
  // exchange() stores the new name and returns the old one, so changes that keep the name end
  // here. On the first call there is no old value, which differs even from an empty name, so the
  // filters are set without a supplier too.
  if (std::exchange(shownName_, name) == name) return;
  // With no supplier shown no row may match. Filtering by the empty name instead would bring up
  // rows without a supplier name.
  const auto own = [&](const FieldOf<QString>& field) { return supplier_.eof() ? Condition::never() : field.is(name); };
  contacts_.setFilter(own(Vertreter::kurzname));
  access_.setFilter(own(LiefGl::lieferant));
  // The cursor leaves the former supplier's row first. With no supplier it stays without a row,
  // and the branch number has nothing to edit.
  branchRow_.goEof();
  if (!supplier_.eof()) branchRow_.go(branchRowOf(session_, name).recno());
}

QWidget* SupplierDetails::address() {
  std::vector<ui::Captioned> lines = addressLines(supplier_);
  // The lock is applied before the next line puts the short name and number in front, so "Nummer"
  // stays editable even where addresses are kept centrally.
  for (const ui::Captioned& line : lines) keptCentrally(line.control.widget);
  lines.insert(lines.begin(), {"Kurzname", ui::row({ui::display(supplier_, Firmen::kurzname)->wide(), "Nummer",
                                                    ui::edit(supplier_, Firmen::lfd_nr)->chars(6)})});
  return ui::group("Anschrift", ui::fields(lines));
}

QWidget* SupplierDetails::terms() {
  const Choices associations = textChoices(QStringList{""} + selectionList(session_, Popdat::einkaufsg));
  // The first number belongs to the supplier's row, the second to the branch's row in Firmfil.
  // Only the second falls under the central lock.
  std::vector<ui::Captioned> lines{
      {"Kundennummer", ui::edit(supplier_, Firmen::kundennr)->chars(24)},
      {"Kundennr. der Filiale", keptCentrally(ui::edit(branchRow_, Firmfil::kundnr)->chars(24))},
      {"Einkaufsgemeinschaft", ui::combo(supplier_, Firmen::einkaufsg, associations)->chars(22)},
      {"Etiketten",
       keptCentrally(
           ui::row({ui::edit(supplier_, Firmen::anz_eti)->chars(6),
                    ui::check(supplier_, Firmen::etidruck, "Drucken")->tip("für Listen und Etiketten markiert")}))}};
  // Decided once while the page is built, unlike the parts wrapped in forPurchasing(), whose
  // visibility follows the setting.
  if (oSettings.Standalone != 1)
    lines.push_back({"Bonus Fassungen", ui::row({ui::edit(supplier_, Firmen::fbonus)->chars(6), "%"})});
  return ui::column({ui::row({ui::fields(lines), ui::stretch(), keptCentrally(picturePanel(supplier_))}),
                     forPurchasing(ui::column({ui::line(), goodsGroupBoxes(supplier_)}))});
}

Button* SupplierDetails::look4Button(std::function<void()> open) {
  auto* button = ui::button("cmdLook4", "Look4", std::move(open))->withIcon("globe2");
  button->tip("Kontaktlinsenartikel aus dem Portal; rechte Maustaste: Katalog zuordnen");
  ui::onRightClick(button, [this] { chooseLensCatalogue(); });
  return button;
}

void SupplierDetails::look4() {
  const QString name = supplier_[Firmen::kurzname].trimmed();
  // The checks go from supplier to catalogue: one that is not marked for contact lenses is turned
  // away before a catalogue is asked for.
  if (!supplier_[Firmen::clager]) {
    return inform("Dieser Lieferant ist kein Kontaktlinsenlieferant.\nKontaktlinsen zuweisen daher nicht möglich!",
                  "Info");
  }
  if (supplier_[Firmen::companyid].trimmed().isEmpty()) {
    inform("Bevor Sie Kontaklinsen aus dem CL-Portal übernehmen,\nmüssen Sie für " + name +
               " den zugehörigen Katalog auswählen!",
           "Info");
    // Choosing a catalogue ends this click; the assignment window opens on the next one, when
    // companyid is filled.
    return chooseLensCatalogue();
  }
  DoForm(windows::clartikzuweis, {name, supplier_[Firmen::companyid]});
}

/// Links the supplier to a catalogue of the portal, and stores that at once.
void SupplierDetails::chooseLensCatalogue() {
  // If the portal table is not there, the list stays empty and the menu has nothing to offer.
  const Rows<Cataloginfo> catalogues =
      hasPortalTable("cataloginfo.dbf") ? readDbase<Cataloginfo>(cataloginfoTable()) : Rows<Cataloginfo>();
  QStringList names;
  for (const Row<Cataloginfo>& catalogue : catalogues) names << catalogue[Cataloginfo::catalognam].trimmed();
  const auto chosen = chooseFromMenu(names);
  if (!chosen) return;
  // The menu gets one name for each catalogue in the same order, so its index also fits the rows.
  // Sorting or skipping names would link the wrong catalogue.
  supplier_.set(Firmen::companyid, catalogues[std::size_t(*chosen)][Cataloginfo::companyid]);
  supplier_.newtableupdate();
}

QWidget* SupplierDetails::links() {
  const auto portal = [this] {
    DoForm(windows::portaldata, {supplier_[Firmen::kurzname], oSettings.ShopNumber, branchRow_[Firmfil::kundnr]});
  };
  const auto documents = [this] { DoForm(windows::custliefers, {supplier_[Firmen::kurzname]}); };
  const auto lensPortal = [this] { look4(); };
  QWidget* buttons = ui::row({forPurchasing(ui::button("cmdDokumente", "angfügte Dokumente", documents)
                                                ->withIcon("paperclip")
                                                ->tip("angefügte Dokumente")),
                              ui::button("cmdPortal", "Portaldaten", portal)->withIcon("key")->tip("Kontaktdaten"),
                              look4Button(lensPortal)});
  // The three buttons hand over the supplier's name, so they are disabled together while no
  // supplier is shown.
  ui::enabledWhen(buttons, [this] { return !supplier_.eof(); });
  return buttons;
}

QWidget* SupplierDetails::contacts() {
  // The second call stores the deletion at once, without waiting for the window to be saved.
  const auto remove = [this] {
    contacts_.newtabledelete();
    contacts_.newtableupdate();
  };
  auto* list = new Grid("lstSource", contacts_, contactColumns());
  list->setVisibleRows(3)->setEmptyText("Keine Kontakte")->onActivated([this] { editContacts(); });
  list->onRightClick([=, this](int) { popup({{"Diesen Eintrag löschen!", remove, !contacts_.eof()}}); });
  auto* edit = ui::button("cmdKontakte", "< - Kontakte", [this] { editContacts(); });
  return ui::column(
      {ui::grow(list), ui::row({edit->withIcon("person-lines-fill")->tip("Kontakte anlegen und ändern")})});
}

QWidget* SupplierDetails::notes() {
  return ui::row({ui::grow(ui::memo(supplier_, Firmen::notiz)), ui::grow(ui::memo(supplier_, Firmen::notiz2)),
                  ui::grow(ui::memo(supplier_, Firmen::notiz3))});
}

void SupplierDetails::editContacts() {
  // Older contact data are converted before the dialog opens, so it already lists them. This also
  // happens when no supplier is chosen.
  convertOlderContacts(session_);
  if (supplier_.eof()) return inform("keine Firma gewählt", "Info");
  const auto lcfirmnachkontakt = DoFormRetVal(windows::vertreter, {supplier_[Firmen::kurzname]});
  // Needed even after a cancelled dialog, because the conversion may have added contacts that the
  // list does not show yet.
  contacts_.requery();
  // Without a result the shown supplier stays. Otherwise the window goes to the supplier last
  // chosen in the dialog, which may differ from the one it was opened with.
  if (lcfirmnachkontakt) showSupplier_(*lcfirmnachkontakt);
}

}  // namespace suppliers
