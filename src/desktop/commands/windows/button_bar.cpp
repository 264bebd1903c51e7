/*
 * Builds the row of buttons above the shown customer and holds the small functions behind them. A
 * click usually asks desk.editing.checkexit() first and stops without a message if that refuses,
 * then opens its window through desk.opener with the customer's number or the shown order. Whether
 * a button exists at all is settled once, when the bar is built, from the firm and the tables in
 * the database. Whether it is visible follows the kind of order, the settings and the overview
 * while the desktop runs.
 */
#include "core/settings.h"
#include "core/variants.h"
#include "customers/notes/rules/memo_texts.h"
#include "data/database.h"
#include "desktop/commands/windows/earlier_data.h"
#include "desktop/commands/windows/shown.h"
#include "desktop/commands/windows/zizo_session.h"
#include "desktop/customer/windows/indicators.h"
#include "desktop/orders/windows/contact_lens_block.h"
#include "desktop/protocols/windows/fittings.h"
#include "desktop/shell/rules/order_marks.h"
#include "desktop/shell/windows/shown_when.h"
#include "frame/access/access.h"
#include "frame/contracts/accounts.h"
#include "frame/contracts/calendar.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/devices.h"
#include "frame/contracts/hearing.h"
#include "frame/contracts/messaging.h"
#include "frame/contracts/optics.h"

// The buttons that open the windows about the shown customer.

namespace desktop {
namespace {

/// An optional module is there when its table is.
bool hasModule(const Desktop& desk, const QString& table) { return desk.session.database().hasTable(table); }

// Two generations of the questionnaire exist, and the table decides between them. The newer window
// needs only the customer and a caption. The older one also gets the order, its date and the
// employee, so it first asks for access and does nothing if that yields no employee.
void openAnamnesis(Desktop& desk) {
  if (hasModule(desk, "idc10gruppen")) {
    desk.opener.oappdoform(windows::prtanamnew, {desk.kd_nr(), "Anamnese"});
  } else if (desk.editing.checkexit()) {
    const auto employee = askAccess({.right = "anpassung", .protocol = true, .specialText = "ANAMNESE"});
    if (!employee) return;
    desk.opener.oappdoform(windows::prtanam,
                           {desk.kd_nr(), desk.order(), desk.head()[OrderHead::datum], employee->cBearbeiter});
  }
}

void openDocuments(Desktop& desk) {
  if (desk.editing.checkexit()) desk.opener.oappdoform(windows::custfiles, {desk.kd_nr()});
}

void openRefractions(Desktop& desk) {
  if (!desk.editing.checkexit()) return;
  // A refraction window that is already open is brought forward instead of opening a second one,
  // and it keeps the arguments it was opened with.
  if (Form* open = findWindow(windows::prtrefraktion.name)) return open->bringToFront();
  desk.opener.oappdoform(windows::prtrefraktion, {desk.kd_nr(), shownOptical(desk).order});
}

void openLensSessions(Desktop& desk) {
  if (!desk.editing.checkexit()) return;
  // Set from inside the callable passed to the opener. It stays false if the callable does not run
  // or no fitting was opened, and then there is nothing to reload.
  bool opened = false;
  desk.opener.oappdoform(windows::prtanpas.name, [&] { opened = openFittings(desk.session, shownOptical(desk)); });
  if (!opened) return;
  // Only a contact lens order carries lenses that a fitting could have changed, so other kinds
  // need no reload.
  if (desk.kind() != OrderKind::ContactLenses) return;
  // A fitting may have put other lenses into the order, and has stored them.
  desk.cauftrag.requery();
  // Comes after the requery, so that both sides are taken from the order as the fitting stored it
  // and not from the row read earlier.
  for (const Side side : bothSides) takeLensGroup(desk, side);
  desk.editing.checkexit();
}

// One firm books through a search window that starts at today's date, while the others get the
// customer's own list of appointments.
void openAppointments(Desktop& desk) {
  if (!isFirm("DORVANT")) return openForShown<windows::custterm>(desk);
  if (!desk.editing.checkexit()) return;
  const auto booked = desk.opener.oappdoform(windows::terminsuchen, {today(), desk.kd_nr(), "KUNDENVERWALTUNG"});
  // A search that returns no answer counts as not booked. The room calendar is shown again after a
  // booking only if it was open already, so a booking does not open it by itself.
  if (booked.value_or(false) && findWindow("wRaumTermine")) showDesk(windows::raumtermine);
}

// Low vision orders hang on a spectacles order, so any other kind gets a notice instead of the
// window.
void openLowVision(Desktop& desk) {
  if (desk.kind() == OrderKind::Spectacles) {
    DoForm(windows::lowvision, shown(desk));
  } else {
    inform(
        "Bitte beachten Sie, dass ein Low Vision Auftrag nur\nin Verbindung mit einem Brillenauftrag erstellt werden "
        "kann!",
        "Info");
  }
}

void openMemo(Desktop& desk) {
  if (!desk.editing.checkexit()) return;
  // A customer without an order has no kind to pass on, so the memo then opens as for spectacles.
  desk.opener.oappdoform(windows::stmem,
                         {desk.kd_nr(), desk.order() ? desk.kind() : OrderKind::Spectacles, isFirm("UMBRIEL")});
}

Button* memoButton(Desktop& desk) {
  Button* button =
      customerButton(desk, "cmdMemo", "Memo", "Zum Bemerkungsfeld Kundenbezogen", openMemo)->withIcon("chat-left");
  ui::track(button, [button, &desk] {
    // The level picks one of the four colours below, so it must lie between 0 and 3. Level 0 shows
    // the empty bubble, 2 a filled orange one and 3 a filled red one.
    const int level = customers::remarkLevel(desk.stamm.record());
    // The last level is remembered on the button, so the icon is rebuilt only when it changes. A
    // new button has no such property yet, which differs even from 0, so the first run does set
    // the icon.
    if (button->property("level") == level) return;
    const QColor colours[] = {theme().gnBlue03, theme().gnBlue03, {255, 128, 0}, Qt::red};
    button->setIcon(icon(level == 0 ? "chat-left" : "chat-left-text-fill", colours[level]));
    button->setProperty("level", level);
  });
  // Lets other parts of the desktop open the memo by announcing a request, on the same path as a
  // click and with the same check.
  desk.memoRequested.listen(button, [&desk] { openMemo(desk); });
  return button;
}

Button* lensSessionsButton(Desktop& desk) {
  Button* button = customerButton(desk, "cmdMZ", "CL-Sitzung", {}, openLensSessions);
  const auto isOffered = [&desk] { return !desk.schemata && desk.kind() == OrderKind::ContactLenses; };
  // The tip depends on the customer's sessions, so it is fetched anew with each order shown, but
  // only for contact lenses, where the button can be seen.
  desk.orderShown.listen(button, [button, &desk] {
    if (desk.kind() == OrderKind::ContactLenses) button->setToolTip(lensSessionsToolTip(desk.session, desk.kd_nr()));
  });
  return setmarker(desk, Indicator::Fittings, button)->visibleWhen(isOffered);
}

/// Those that the overview does without.
QWidget* standardButtons(Desktop& desk) {
  // Passes any number of details on, so that entries with and without optional arguments can share
  // this short form.
  const auto button = [&desk](auto... details) { return customerButton(desk, details...); };
  QWidget* row = ui::row(
      {button("cmdKonto", "Konto", "Kundenkonto - alle Käufe und Umsätze", openForShown<windows::deskkonto>)
           ->withIcon("wallet2"),
       setmarker(desk, Indicator::Anamneses,
                 button("cmdAnamnese", "Anamnese", "Befragungsbögen und Anamnese", openAnamnesis)),
       setmarker(desk, Indicator::Documents, button("cmdDokumente", "Dokus", "angefügte Dokumente", openDocuments)),
       setmarker(desk, Indicator::Journal,
                 button("cmdJournal", "Journal", "Berichtsjournal", openForShown<windows::zizojour>))
           ->visibleWhen([] { return oSettings.ZizoJournal == 1; }),
       button("cmdTermine", "Termine", "Termine in Kalender eintragen", openAppointments)->withIcon("calendar3"),
       setmarker(desk, Indicator::Refractions, button("cmdRefraktion", "Messungen", "Refraktionen", openRefractions))
           ->visibleWhen([&desk] { return desk.kind() != OrderKind::HearingAids; }),
       lensSessionsButton(desk),
       button("cmdZizo", "Zizo", "ZIZO Hörmessung und HG- Programmierung", startZizo)
           ->withIcon("soundwave")
           ->visibleWhen([&desk] { return offersZizo() && desk.kind() == OrderKind::HearingAids; }),
       button("cmdvisiall", "Lintavo", "Lintavo",
              [](Desktop& desk) { DoForm(windows::lintavo_vc, shownOptical(desk)); })
           ->visibleWhen([&desk] { return oSettings.yolproject == 1 && showsOpticalOrder(desk); })},
      buttonSpacing);
  // Hides the whole row during the overview. The conditions on the single buttons still apply when
  // the row is visible.
  shownWhen(row, [&desk] { return !desk.schemata; });
  return row;
}

// Gives null where screening is not offered, and the bar hands that null to the row like any other
// entry.
Button* screeningButton(Desktop& desk) {
  if (isFirm("DORVANT") || !hasModule(desk, "screentable")) return nullptr;
  return customerButton(desk, "cmdscreening", "SCR", {},
                        [](Desktop& desk) { DoForm(windows::screening, {desk.kd_nr()}); });
}

Button* earlierDataButton(Desktop& desk) {
  // The firm takes precedence over the table: its button offers the earlier data even if low
  // vision orders exist. Both variants share one control name, which works because only one of
  // them is ever built.
  const bool isVantero = isFirm("VANTERO");
  if (!isVantero && !hasModule(desk, "lvauftrag")) return nullptr;
  return customerButton(desk, "cmdvantero", isVantero ? "Vantero" : "Low Vision", "Infobereich der vorherigen Daten",
                        isVantero ? offerEarlierData : openLowVision);
}

QWidget* buttonBar(Desktop& desk) {
  const auto openAdvancePurchases = [](Desktop& desk) { desk.opener.oappdoform(windows::cpkvorbezug, shown(desk)); };
  return ui::row(
      {memoButton(desk), standardButtons(desk),
       customerButton(desk, "Command1", "Mailing", "Zur Übersicht der Direct Mailingdaten",
                      [](Desktop& desk) {
                        // The mailing window gets no arguments, since it shows an overview and not
                        // this customer.
                        if (desk.editing.checkexit()) desk.opener.oappdoform(windows::mailinfo, {});
                      }),
       customerButton(desk, "Tscommandbutton1", "PFK", "CPK Vorbezug", openAdvancePurchases)->visibleWhen([] {
         return oSettings.cpkzeig == 1;
       }),
       screeningButton(desk), earlierDataButton(desk)},
      buttonSpacing);
}

}  // namespace

DESKTOP_PANEL(Place::ButtonBar, 10, buttonBar);

}  // namespace desktop
