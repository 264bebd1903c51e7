/*
 * Builds the two print menus and the print buttons on the order pages. Both menu windows get their
 * content from printChoices and differ in what an invoice button does: PrintMenu answers the
 * template to printmenue, which then opens the invoice form, while FreePrintMenu opens that form
 * itself and stays. The page buttons and printmenue pass through saveForPrinting first and give up
 * when it refuses. The registrations at the end tie the windows and the button row to the desktop.
 */
#include "desktop/printing/windows/print_menu.h"

#include "core/settings.h"
#include "data/tables/frame/repobutton.h"
#include "data/tables/money/repofile.h"
#include "desktop/customer/windows/indicators.h"
#include "desktop/orders/windows/block.h"
#include "desktop/orders/windows/order_slots.h"
#include "desktop/printing/windows/order_prints.h"
#include "frame/contracts/invoice_form.h"
#include "frame/contracts/subscriptions.h"

namespace desktop {
namespace {

using windows::CustomerOrder;

/// A button for each sheet of the order and for each template of an invoice.
QWidget* printChoices(const Session& session, const CustomerOrder& shown, std::function<void(QString)> writeInvoice) {
  struct Offer {
    Sheet sheet;
    const char *name, *caption, *icon;
  };
  // The order here is the order of the buttons, which stand four to a row.
  constexpr Offer offers[] = {{Sheet::WorkSheet, "cmdArbeitsblatt", "Arbeitsblatt", "tools"},
                              {Sheet::RecordCard, "cmdKarteikarte", "Karteikarte", "card-text"},
                              {Sheet::OrderList, "cmdAuftragsliste", "Auftragsliste", "list-ul"},
                              {Sheet::Prescription, "cmdVerordnung", "Verordnung", "prescription2"}};
  std::vector<ui::Item> sheets, invoices;
  for (const Offer& offer : offers) {
    // The offer is copied into the functions because the loop variable ends with each turn.
    // Session and order are held by reference, so both must outlive the widget; the windows pass
    // their own member for the order.
    Button* button =
        ui::button(offer.name, offer.caption, [&session, &shown, offer] { printSheet(session, shown, offer.sheet); });
    sheets.push_back(button->withIcon(offer.icon)->enabledWhen([&shown, offer] {
      return findSheet(shown.order.kind, offer.sheet).has_value();
    }));
  }
  // Only templates marked `zeigen` become buttons. The key `rechkurz` makes the widget's name and
  // is also what a click hands to writeInvoice.
  for (const auto& form : session.rows<Repofile>(Repofile::zeigen == true).all()) {
    const QString rechkurz = form[Repofile::rechkurz];
    invoices.push_back(ui::button("cmd" + rechkurz, form[Repofile::vorlage], [=] { writeInvoice(rechkurz); }));
  }
  // The title is worked out by a function that reads `shown` through the reference, so it can
  // follow a window whose order changes. Without an order it reads "Kunde 100001, kein Auftrag".
  Label* title = ui::label({}, Label::Look::Strong)->showing([&shown] {
    return QString("Kunde %1, ").arg(shown.kd_nr) +
           (shown.order ? QString("Auftrag %1").arg(shown.order.lf_nr) : "kein Auftrag");
  });
  return ui::column({title, ui::row({ui::grow(ui::group("Formulare", ui::column(sheets, 4))),
                                     ui::grow(ui::group("Rechnungen und Belege", ui::column(invoices, 4)))})});
}

void openInvoice(const CustomerOrder& shown, const QString& rechkurz) {
  DoForm(windows::invoiceForm(), {shown.kd_nr, shown.order, rechkurz});
}

class PrintMenu : public Dialog<QString> {
 public:
  explicit PrintMenu(const CustomerOrder& shown)
      : Dialog({.name = "wReports", .caption = "Druckmenü", .size = {620, 0}}), shown_(shown) {
    // An invoice button ends the dialog with its template as the answer. Leaving with "zurück"
    // gives no template, and printmenue then opens no invoice.
    setContent(printChoices(session(), shown_, [this](const QString& rechkurz) { finish(rechkurz); }));
    setbuttons({{Cmd::Back, "zurück"}});
  }

 private:
  const CustomerOrder shown_;
};

class FreePrintMenu : public Form, public OrderCompanion {
 public:
  explicit FreePrintMenu(const CustomerOrder& shown)
      : Form({.name = "wReportsFree", .caption = "Druckmenü", .size = {620, 0}}), shown_(shown) {
    // The functions refer to the member, not to the constructor's argument, so after reshow the
    // same buttons print and write for the new order.
    setContent(printChoices(session(), shown_, [this](const QString& rechkurz) { openInvoice(shown_, rechkurz); }));
    setbuttons({{Cmd::Close, "schließen"}});
  }

  bool staysOpen() const override { return true; }
  // Assigning in place is enough, because the content holds a reference to this member; that is
  // why it is not const as in PrintMenu.
  void reshow(const CustomerOrder& shown) override { shown_ = shown; }

 private:
  CustomerOrder shown_;
};

CustomerOrder sampleOrder() { return {100001, {OrderKind::Spectacles, 100001}}; }

// checkexit can refuse, and then checkalles is not reached. Callers must print or open a window
// only on true.
bool saveForPrinting(Desktop& desk) {
  if (!desk.editing.checkexit()) return false;
  checkalles(desk);
  return true;
}

/// A print button of an order page; its code is its name.
struct PrintButton {
  OrderKind kind;
  const char *code, *icon, *toolTip;
};
// One table serves all kinds of order; pageButtons picks the rows of its kind and keeps their
// sequence. A code must fit what printForButton looks up, since it is passed on unchanged.
constexpr PrintButton printButtons[] = {
    {OrderKind::Spectacles, "cmdBrArbeit", "tools", "Arbeitsblatt drucken"},
    {OrderKind::Spectacles, "cmdBrKartei", "card-text", "Karteikarte drucken"},
    {OrderKind::Spectacles, "cmdBrVerordnung", "prescription2", "Verordnung drucken"},
    {OrderKind::Spectacles, "cmdBrPass", "tag", "Etikett für den Brillenpass drucken"},
    {OrderKind::Spectacles, "cmdBrListe", "list-ol", "Liste der Brillenaufträge drucken"},
    {OrderKind::ContactLenses, "cmdClArbeit", "tools", "Arbeitsblatt drucken"},
    {OrderKind::ContactLenses, "cmdClVerordnung", "prescription2", "Verordnung drucken"},
    {OrderKind::ContactLenses, "cmdClListe", "list-ol", "Liste der Linsenaufträge drucken"},
    {OrderKind::HearingAids, "cmdHgArbeit", "tools", "Arbeitsblatt drucken"}};

Button* printButton(Desktop& desk, const PrintButton& button) {
  // Customer and order are read at the click, after saving, not when the page is built. Copying
  // the code's pointer is enough, as it points to a string literal.
  return smallIconButton(button.code, button.icon, button.toolTip, [&desk, code = button.code] {
    if (saveForPrinting(desk)) printForButton(desk.session, {desk.kd_nr(), desk.order()}, code);
  });
}

/// Prints what the shop has set for the button, and else shows the packages of the order.
Button* subscriptionButton(Desktop& desk) {
  return smallIconButton("cmdabo", "arrow-repeat", "Abo", [&desk] {
    // The table is asked at each click, so a setting made while the desktop is open takes effect
    // without rebuilding the page.
    if (desk.session.find<Repobutton>(Repobutton::buttoncode.is("CMDABO"))) {
      if (saveForPrinting(desk)) printForButton(desk.session, {desk.kd_nr(), desk.order()}, "cmdabo");
      return;
    }
    if (!saveForPrinting(desk)) return;
    DoForm(windows::WQAVOSYSTEM, CustomerOrder{desk.kd_nr(), desk.order()});
  });
}

/// Whether the subscription button has something to mark or to print.
bool offersSubscriptions(const Session& session) {
  return oSettings.aios > 0 || session.find<Repobutton>(Repobutton::buttoncode.is("CMDABO"));
}

// A hearing aid page, for example, gets its one worksheet button and the menu button, which stands
// last on every page. The subscription button is added for contact lenses alone, and only if
// offersSubscriptions agrees.
QWidget* pageButtons(Desktop& desk, SlotPlace place) {
  std::vector<ui::Item> buttons;
  for (const PrintButton& button : printButtons) {
    if (button.kind == place.kind) buttons.push_back(printButton(desk, button));
  }
  if (place.kind == OrderKind::ContactLenses && offersSubscriptions(desk.session)) {
    buttons.push_back(markSubscriptions(desk, subscriptionButton(desk)));
  }
  buttons.push_back(smallIconButton("cmdDruckmenue", "printer", "Druckmenü", [&desk] { printmenue(desk); }));
  return ui::row(buttons, 2);
}

}  // namespace

void printmenue(Desktop& desk) {
  if (!saveForPrinting(desk)) return;
  // Copied after saving, so the steps below keep to one order whatever the desktop shows later.
  const CustomerOrder shown{desk.kd_nr(), desk.order()};
  const QString urbanfree = oSettingSeek(&Settings::urbanfree);
  if (urbanfree.startsWith("DRLJ")) {
    desk.opener.oappdoform(windows::reportsfree.name, [&] { showDesk(windows::reportsfree, shown); });
    return;
  }
  // This makes the key appear in the file, where a shop can find it.
  oSettings.store(&Settings::urbanfree, urbanfree);
  // The answer is empty when the window closes without a template, for instance after printing a
  // sheet only.
  if (const auto rechkurz = desk.opener.oappdoform(windows::reports, shown)) {
    desk.opener.oappdoform(windows::invoiceForm().name, [&] { openInvoice(shown, *rechkurz); });
  }
}

REGISTER_WINDOW(PrintMenu, windows::reports, sampleOrder);
REGISTER_WINDOW(FreePrintMenu, windows::reportsfree, sampleOrder);
ORDER_SLOT(Slot::PageButtons, pageButtons);

}  // namespace desktop
