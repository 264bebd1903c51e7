/*
 * Checks access rights by driving the windows with a right switched on and the login cancelled or
 * given. One test walks a table of ways and asks whether the user was kept out; a larger one reads
 * what windows, dialogs and printouts show and looks for telltale texts. The remaining tests
 * follow a successful login and how long it lasts. The ways of a test share one main window, so
 * windows, messages and queued logins left by one way would reach the next. A login is queued
 * before the action that asks for it.
 */
#include <QDir>
#include <QtWidgets>

#include "core/clock.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/dbase_rows.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/pwsource.h"
#include "data/tables/money/buch.h"
#include "data/tables/stock/etlager.h"
#include "data/tables/stock/importlager.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/lager.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/linkliefers.h"
#include "driver/grid_driver.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/insurers.h"
#include "frame/contracts/launcher.h"
#include "frame/contracts/money.h"
#include "frame/contracts/staff.h"
#include "frame/contracts/stock.h"
#include "frame/contracts/suppliers.h"
#include "frame/controls/grid.h"
#include "stock/counts/rules/stock_counts.h"
#include "stock/rules/bookkeeping.h"
#include "stock/rules/stock_kinds.h"
#include "stock/windows/desk_dialogs.h"
#include "suppliers/portal/rules/portal_tables.h"

namespace {

/// Every way to what a right guards, taken with the right switched on and the login cancelled. A guarded dialog that
/// opened all the same would come unannounced and fail the test; the rest is seen in what the windows show.
class RightsWalk : public WindowTest {
 protected:
  // The caption picks a page of the main window, and the widget is fetched after that, when the
  // tab's current widget is the wanted page. A Screen kept from an earlier call still points to
  // the earlier page.
  Screen page(const QString& caption) {
    main.page(caption);
    settle();
    return Screen(main.get<QTabWidget>("pgfExtras").currentWidget());
  }

  // Opened while the fixture is constructed, before a test body runs, so the rights that a test
  // switches on come after the main window is already there.
  const Screen main = open(windows::launcher);
};

// Works for both outcomes: where the cancelled login has left the search open it is closed here,
// so that the dialog ends and the way can return.
void addsANewCustomer(Screen search) {
  search.click("neuen Kunden anlegen");
  if (search.isOpen()) search.click("zurück");
}

// One row of the table below. before runs ahead of the queued login, and its empty default serves
// the ways that meet no other dialog.
struct Way {
  const char* name;
  const char* right;
  /// Takes the way and answers whether the user was kept out.
  std::function<bool()> keptOut;
  /// Announces the dialogs that come before the login.
  std::function<void()> before = [] {};
};

TEST_F(RightsWalk, EveryWayAsksTheRightOfWhatItLeadsTo) {
  session.insert<Buch>({Buch::datum.to(today()), Buch::filiale.to(oSettings.ShopNumber), Buch::text.to("Porto"),
                        Buch::soll.to(Decimal(5))});
  const auto customers = [this] { return session.rows<Stamm>().count(); };
  // Taken once for the whole table: a customer added by the first way through the search would
  // make the second one fail too.
  const qint64 before = customers();
  const auto told = [this](const char* text) { return user.told().contains(text); };
  // The order of the rows matters, because some ways use windows that earlier ones have opened.
  // The note of an entry needs deskkabu from the expense before it, the register's search needs
  // dIzaraZiDuviz from the expense at the register, and the employees' overview closes WEMPLOYEE,
  // open since the first way.
  const std::vector<Way> ways{
      {"opening hours from the employee window", "progeinst",
       [&] {
         open(windows::employee).click("Öffnungszeiten");
         return !findWindow("timeopen");
       }},
      {"opening hours from the settings page", "progeinst",
       [&] {
         page("Einstellungen").click("Öffnungszeiten");
         return !findWindow("timeopen");
       }},
      {"an expense at the register", "newbuch",
       [&] {
         user.willChoose({"Ausgabe buchen"});
         open(windows::dIzaraZiDuviz).click("Kassabuch");
         return !findWindow("ausgabe");
       }},
      {"an expense in the cash book", "newbuch",
       [&] {
         open(windows::deskkabu).click("Ausgaben");
         return !findWindow("ausgabe");
       }},
      {"the note of a cash-book entry", "editbuch",
       [&] {
         window("deskkabu").grid("grdBuch").choose("Porto").click("Notiz");
         return !findWindow("memos");
       }},
      {"a new customer from the main window's choice", "newkun",
       [&] {
         main.click("Kunde wählen/neu");
         return customers() == before;
       },
       [this] { user.inDialog("findcustomer", addsANewCustomer); }},
      {"a new customer from the register's search", "newkun",
       [&] {
         window("dIzaraZiDuviz").click("cmdKunde");
         return customers() == before;
       },
       [this] { user.inDialog("findcustomer", addsANewCustomer); }},
      {"the open invoices of the main window", "rechsicht",
       [&] {
         main.click("Offene Posten");
         return !main.isVisible("grdRechnung");
       }},
      {"a portal catalogue from the orders page", "lieferant",
       [&] {
         page("Bestellungen").click("Portal - Brillenfassungen");
         return !told("UserId");
       }},
      {"the portal's login from the orders page", "lieferant",
       [&] {
         page("Bestellungen").click("Einstellungen Portaldaten");
         return !findWindow("portaldata");
       }},
      {"the hours and vacation accounts from the main window", "zeiterfass",
       [&] {
         page("Verwaltung").click("Stundenverwaltung");
         return !findWindow("warbeitszeit");
       }},
      {"the hours and vacation accounts on their own", "zeiterfass",
       [&] {
         DoForm(windows::arbeitszeit, {"AB"});
         return !findWindow("warbeitszeit");
       }},
      {"the employees' overview on its own", "mitarbeiter",
       [&] {
         // The employee window holds the right of the overview while it is open.
         window("WEMPLOYEE").close();
         DoForm(windows::employ_usicht);
         return !findWindow("wEmployUsicht");
       }},
      {"another branch's labels", "lagprtfil",
       [&] {
         const Screen labels = open(windows::etiketten, {StockKind::Frames});
         // A refused choice falls back, so the box must show this branch again afterwards.
         const QString own = labels.text("comboFiliale");
         labels.choose("comboFiliale", "Alle Filialen");
         return labels.text("comboFiliale") == own;
       }},
  };
  for (const Way& way : ways) {
    // Nothing in the loop switches a right off again. Steps are queued in the order in which they
    // occur: the dialogs on the way first, then the login to be cancelled.
    askRight(way.right);
    way.before();
    willCancelLogin(user);
    EXPECT_TRUE(way.keptOut()) << way.name;
    // Called to empty the messages, so that the next way's told() does not find an older text.
    user.told();
  }
}

/// All that a window shows: its texts, the captions and rows of its lists, and what it has printed.
QString seenIn(const Screen& window) {
  QStringList seen{window.texts()};
  for (Grid* grid : window.widget()->findChildren<Grid*>()) {
    // The captions and rows of a hidden list are not on show, and a price in one would otherwise
    // count as seen.
    if (!grid->isVisible()) continue;
    for (const GridColumn& column : grid->columns()) seen << column.caption;
    seen << GridDriver(*grid).rows();
  }
  return seen.join('\n');
}

/// A way to what a right guards, which answers all that it shows.
struct Sight {
  const char* name;
  std::function<QString()> seen;
};

/// A right, the texts and values by which what it guards is known, and every way to it.
struct Guarded {
  const char* right;
  // One mark found is enough to count as shown. Where the right is free at least one must
  // therefore appear, and where it is missing none may, so a text that a window shows either way
  // cannot serve as a mark.
  QStringList marks;
  std::vector<Sight> sights;
  /// A list asks nobody: it shows or leaves out what only some may see, without a dialog.
  bool asks = true;
};

// Every place that shows what a right guards, taken where the right is free and where it is switched on and held by
// nobody: a guarded window or page does not open, and a list leaves out its columns and sums, so that none of the
// right's marks is seen. Only the right of the row is asked, so that each way meets no other.
TEST_F(RightsWalk, WhatARightGuardsIsShownNowhereWithoutIt) {
  using namespace stock;
  using namespace suppliers;
  // Two unusual figures serve as purchase prices and come back in the rows prepared below, so that
  // a price is recognised by its digits: 987,65 or 876,54 on the screen.
  session.rows<Lager>(Lager::art_nr == 10000001)
      .update({Lager::fa_ek_prei.to(987.65_dec), Lager::nettoek.to(876.54_dec)});
  const auto frame = session.find<Lager>(Lager::art_nr == 10000001);
  Row<Etlager> label;
  label.copyFrom(*frame);
  label.assign({Etlager::status.to("O"), Etlager::filiale.to(oSettings.ShopNumber)});
  session.insert(label);
  Row<Importlager> delivered;
  delivered.copyFrom(*frame);
  delivered.assign({Importlager::lager.to(importMark(stockOf(StockKind::Frames))),
                    Importlager::filiale.to(oSettings.ShopNumber), Importlager::lfsnr.to("LS-77")});
  session.insert(delivered);
  {
    // Leaves one closed and one open count of the frames, since the ways below look at both. The
    // first is closed before the second begins, so that the item counted last lands in the open
    // one.
    StockCount closed = beginCount(session, stockOf(StockKind::Frames), oSettings.ShopNumber);
    countItem(session, closed, "10000001");
    closeCount(session, closed, false);
    countItem(session, beginCount(session, stockOf(StockKind::Frames), oSettings.ShopNumber), "10000001");
  }
  // The portal article and the supplier LENTICA are tied together by the company id LENT, which is
  // set on both for the way to the supplier's contact lenses.
  writeDbase(portalTable("products.dbf"),
             Rows<PortalArticle>{Row<PortalArticle>{PortalKey::id.to("12"), PortalKey::companyid.to("LENT"),
                                                    PortalArticle::artikel.to("Lentica Monat"),
                                                    PortalArticle::fa_ek_prei.to(987.65_dec)}});
  session.rows<Firmen>(Firmen::kurzname == "LENTICA").update({Firmen::companyid.to("LENT")});
  session.insert<Linkliefers>({Linkliefers::kurzname.to("DANUBIA"), Linkliefers::lfs.to(true),
                               Linkliefers::lfskenn.to("Rechnung"), Linkliefers::lfsdatum.to(today()),
                               Linkliefers::lfsek.to(987.65_dec), Linkliefers::lfsnetto.to(876.54_dec)});
  // Read straight after the insert, while the new row is the last one; the supplier's invoice is
  // opened by this record number.
  const qint64 invoice = session.rows<Linkliefers>().last()->recno();
  // Booked on the next branch number, so that Fremdporto appears when the cash book covers other
  // branches and not in the shop's own.
  session.insert<Buch>({Buch::datum.to(today()), Buch::filiale.to(oSettings.ShopNumber + 1),
                        Buch::text.to("Fremdporto"), Buch::soll.to(Decimal(7))});
  session.rows<ItemStock>(stockOf(StockKind::Sunglasses).table, ItemStock::filiale == oSettings.ShopNumber)
      .update({ItemStock::fa_modell.to("Sonnenmodell")});
  // The time clock offers the accounts where the shop tries new things.
  oSettings.yolproject = 1;

  const auto desk = [this] { return open(windows::wHauptFormLager, {StockKind::Frames}); };
  const auto fromMenu = [&](const char* row, const char* name) {
    user.willChoose({row});
    desk().click("weitere");
    return window(name);
  };
  /// What a modal window shows, after `work` in it.
  const auto inDialog = [this](
                            const char* name, const std::function<void()>& opening,
                            const std::function<void(Screen)>& work = [](Screen) {}) {
    // Filled while opening() runs: the modal window is worked, read and closed inside that call,
    // and reading comes before closing. If the window does not come, the text stays empty.
    QString seen;
    user.inDialog(name, [&](Screen dialog) {
      work(dialog);
      seen = seenIn(dialog);
      dialog.close();
    });
    opening();
    return seen;
  };
  const auto printing = [this](const Screen& window, const char* button, const char* answer) {
    user.willAnswer(answer);
    window.click(button);
    return printed();
  };
  const auto closedCount = [&] {
    const Screen counts = fromMenu("Inventur", "winventurneu");
    counts.grid("grdInventur").choose(0);
    return counts;
  };
  /// What the windows that the way has opened show, the main window's lists and the dialogs that came included.
  QString dialogs;
  // Dialogs that nobody has announced are read and then cancelled instead of failing the test.
  // Their texts collect in dialogs until the way is over.
  user.cancelsTheRest([&](Screen dialog) { dialogs += dialog.widget()->objectName() + '\n' + seenIn(dialog); });
  const auto seenInWindows = [&] {
    // Takes the collected text and leaves an empty one, so that a dialog is counted for the way
    // that opened it and not for the next. Object names go in with the texts because many marks,
    // such as WEMPLOYEE or wDfuFax, name a window rather than something written in it.
    QString seen = std::exchange(dialogs, {});
    for (Form* form : Form::openForms()) seen += '\n' + form->objectName() + '\n' + seenIn(Screen(form));
    return seen;
  };
  const auto taking = [&](std::function<void()> way) {
    // Copies way, since the returned function runs after taking() has ended; the copy of
    // seenInWindows still refers to the test's own dialogs.
    return [=] {
      way();
      return seenInWindows();
    };
  };
  /// The bookings of the days with their cash book, handed to the accounting program, as one firm has them.
  const auto exportingDays = [&](bool allBranches) {
    // allBranches is copied because the parameter is gone when the way runs; what is captured by
    // reference lives as long as the test body.
    return [&, allBranches] {
      // The setting is put aside and restored after the export, or the later ways would run as the
      // other firm.
      const QString firm = std::exchange(oSettings.ClientToCode, "VANTERO");
      const Screen exporting = open(windows::export2fibu);
      exporting.choose("optExport", "Tagesbuchungen der Filiale mit Kassabuch");
      if (allBranches) exporting.choose("comboFiliale", "Alle Filialen");
      QDir().mkpath(dataPath("export"));
      exporting.type("txtExportPath", dataPath("export"));
      exporting.click("exportieren");
      oSettings.ClientToCode = firm;
      return user.told();
    };
  };
  const auto menuRow = [&](const char* key) { return taking([key] { oLauncher()->openprog(key); }); };
  const auto tile = [&](const char* caption, const char* name) {
    return taking([=, this] { page(caption).click(name); });
  };
  // The flag at the end of a row is asks. The purchase prices set it to false, as their lists drop
  // columns without a login; the other rows keep the default and get a cancelled login. Two rights
  // may lead to the same window: tagsicht and gessicht share the mark WTAGSICHT, and can be told
  // apart because the loop below switches on one right at a time.
  const std::vector<Guarded> table{
      {"bonitat",
       {"987,65", "876,54", "EK-Preis", "Ek-Preis", "ek-preis", "Netto-EK", "Ø - EK", "NettoNetto", "Einkaufswert",
        "Inventurwert", "AW-Preis", "abgewertet", "SchwundSumme", "Wareneinsatz"},
       {{"the stock's list", [&] { return seenIn(desk()); }},
        {"an article's form",
         [&] { return inDialog("wLagerArtikel", [&] { desk().grid("grdLager").doubleClick("10000001"); }); }},
        {"the label queue", [&] { return seenIn(fromMenu("Etiketten Übersicht", "wEtiketten")); }},
        {"the stock figures", [&] { return seenIn(fromMenu("Lager zahlen", "wlagerzahlen")); }},
        {"the stock figures' printout",
         [&] { return printing(fromMenu("Lager zahlen", "wlagerzahlen"), "cmdAufstellung", "Vorschau"); }},
        {"a delivery note with a frame that the shop has had",
         [&] {
           return inDialog(
               "wLieferschein", [&] { desk().click("Lieferschein"); },
               [this](Screen note) {
                 // Scanning the article puts the frame on the note, so that its purchase price has
                 // a place to appear. The answer is queued here because inDialog closes the window
                 // right after this work.
                 note.type("txtScan", "10000001", Qt::Key_Return);
                 user.willAnswer("Ja");  // to dropping it when the window closes
               });
         }},
        {"an open count",
         [&] {
           const Screen counts = fromMenu("Inventur", "winventurneu");
           counts.click("cmdOpenInventur");
           return seenIn(counts) + printing(counts, "cmdDruck", "Anzeigen");
         }},
        {"a closed count's write-down",
         [&] {
           closedCount().click("cmdAbwerten");
           return seenIn(window("abwert"));
         }},
        {"a closed count's summary", [&] { return printing(closedCount(), "cmdAufstellung", "Anzeigen"); }},
        {"a closed count's list", [&] { return printing(closedCount(), "cmdInvList", "Anzeigen"); }},
        {"a closed count's missing list", [&] { return printing(closedCount(), "cmdSchwund", "Anzeigen"); }},
        {"a supplier's contact lenses in the portal",
         [&] {
           const Screen suppliers = open(windows::firmen);
           suppliers.typeOnly("txtSuchbegriff", "LENTICA");
           return inDialog("clartikzuweis", [&] { suppliers.click("Look4"); });
         }},
        {"the accounting export's summaries", [&] { return seenIn(open(windows::export2fibu)); }},
        {"a supplier's documents",
         [&] { return inDialog("custliefers", [] { DoForm(windows::custliefers, {"DANUBIA"}); }); }},
        {"the incoming invoices", [&] { return seenIn(open(windows::liefers)); }},
        {"a supplier's invoice",
         [&] { return inDialog("dokuslfs", [invoice] { DoForm(windows::dokuslfs, {.recno = invoice}); }); }}},
       false},
      {"zeiterfass",
       {"Resturlaub Std.", "Soll Summe"},
       {{"the main window's tile", taking([&] { page("Verwaltung").click("Stundenverwaltung"); })},
        {"the time clock's button", taking([&] { open(windows::zeiterfass, {"AB"}).click("Mehrstunden und Urlaub"); })},
        {"the employee window's page", taking([&] { open(windows::employee).page("Stundenverwaltung - Urlaub"); })}}},
      {"mitarbeiter",
       {"WEMPLOYEE", "wPasswortNeu", "wEmployUsicht"},
       {{"the administration page's tile", tile("Verwaltung", "cmdMenuMA")},
        {"the tile of the passwords", tile("Verwaltung", "Passwörter")},
        {"the main menu's row", menuRow("employee")},
        {"the main menu's row of the passwords", menuRow("passwortneu")},
        {"the overview on its own", taking([] { DoForm(windows::employ_usicht); })}}},
      {"rechsicht",
       {"WRECHALL", "Rech.Nr."},
       {{"the accounting page's tile", tile("Buchhaltung", "AR Rechnungen")},
        {"the main menu's row", menuRow("rechall")},
        {"the start panel's open invoices", taking([&] { main.click("Offene Posten"); })}}},
      {"rechoffen",
       {"WMAHNUNG"},
       {{"the accounting page's tile", tile("Buchhaltung", "Mahnungen")}, {"the main menu's row", menuRow("mahnung")}}},
      {"activ", {"Auftragsverwaltung"}, {{"the start panel's orders", taking([&] { main.click("Aufträge"); })}}},
      {"kabuch",
       {"wDeskKabu", "Datei wird erstellt"},
       {{"the main menu's row", menuRow("deskkabu")},
        {"the accounting export of the days with the cash book", exportingDays(false)},
        {"the register's cash book", taking([&] {
           user.willChoose({"Kassabuch öffnen"});
           open(windows::dIzaraZiDuviz).click("Kassabuch");
         })}}},
      {"kabufilum",
       {"Fremdporto", "Datei wird erstellt"},
       {{"the cash book of all branches",
         [&] {
           const Screen book = open(windows::deskkabu);
           book.choose("comboFiliale", "Alle Filialen");
           return seenIn(book);
         }},
        {"the accounting export of all branches' days with the cash book", exportingDays(true)}}},
      {"tagsicht",
       {"WTAGSICHT"},
       {{"the accounting page's tile", tile("Buchhaltung", "Tagessicht PC-Kassa")},
        {"the main menu's row", menuRow("tagsicht")}}},
      {"gessicht",
       {"WTAGSICHT"},
       {{"the accounting page's tile", tile("Buchhaltung", "Übersicht PC-Kassa")},
        {"the main menu's row", menuRow("gessicht")}}},
      {"krkasse", {"wHauptFormKK"}, {{"the main menu's row", menuRow("kkabrechnung")}}},
      {"verkasse",
       {"WKASSEN"},
       {{"the administration page's tile", tile("Verwaltung", "cmdMenuKassen")},
        {"the main menu's row", menuRow("kassen")}}},
      {"aerzte",
       {"WDOCTOR"},
       {{"the administration page's tile", tile("Verwaltung", "cmdMenuDoc")},
        {"the main menu's row", menuRow("doctor")}}},
      {"lieferant",
       {"wFirmen"},
       {{"the administration page's tile", tile("Verwaltung", "cmdMenuLief")},
        {"the main menu's row", menuRow("firmen")}}},
      {"dfubest",
       {"wDfuFax"},
       {{"the orders page's tile", tile("Bestellungen", "Brillengläser Bestellung")},
        {"the main menu's row", menuRow("dfufax")}}},
      {"analyse", {"wAnalyseNew"}, {{"the settings page's tile", tile("Einstellungen", "Analyse")}}},
      {"progeinst",
       {"wTimeOut", "wFeldvorgaben", "wSchemata", "wDefaults", "setInterfaces"},
       {{"the settings page's opening hours", tile("Einstellungen", "Öffnungszeiten")},
        {"the settings page's presets", tile("Einstellungen", "Feldvorgaben")},
        {"the settings page's layout", tile("Einstellungen", "Layout")},
        {"the main menu's program settings", menuRow("defaults")},
        {"the main menu's interfaces", menuRow("setinterfaces")}}},
      {"rechvorg",
       {"wSetDefault"},
       {{"the settings page's tile", tile("Einstellungen", "Rechnungseinstellungen")},
        {"the main menu's row", menuRow("setdefault")}}},
      {"verfil", {"wFilialen"}, {{"the main menu's row", menuRow("filialen")}}},
      {"elbaedit",
       {"wEldaCheck"},
       {{"the accounting page's tile", tile("Buchhaltung", "ELDA Daten ansehen")},
        {"the insurer desk's menu", taking([&] {
           user.willChoose({"ELDA Daten ansehen"});
           open(windows::wHauptFormKK).click("Extras");
         })}}},
      {"glasadmin",
       {"wJahresplaner"},
       {{"the year planner on its own", taking([] { DoForm(windows::jahresplaner); })}}},
      {"transfer",
       {"wtransferneu"},
       {{"the stock desk's menu", taking([&] { fromMenu("Transfer Lieferscheine", "wtransferneu"); })}}},
      {"lagsonne",
       {"Sonnenmodell", "wEtiketten", "winventurneu", "wLieferschein", "wretourneu"},
       {{"the other stock of the frames' figures",
         taking([&] { fromMenu("Lager zahlen", "wlagerzahlen").choose("cboLager", "Sonnenbrillen"); })},
        {"the sunglasses' figures on their own",
         taking([] { DoForm(windows::wlagerzahlen, {StockKind::Sunglasses}); })},
        {"their label queue on its own", taking([] { DoForm(windows::etiketten, {StockKind::Sunglasses}); })},
        {"their count on its own", taking([] { DoForm(windows::inventurneu, {StockKind::Sunglasses}); })},
        {"their delivery note on its own", taking([] { DoForm(deliveryNoteWindow, {StockKind::Sunglasses}); })},
        {"their returns on their own", taking([] { DoForm(windows::retourneu, {StockKind::Sunglasses}); })}}},
  };
  const auto shown = [](const QStringList& marks, const QString& seen) {
    return std::ranges::any_of(marks, [&](const QString& mark) { return seen.contains(mark); });
  };
  // The free round comes first and proves that the marks are really to be seen; without it a
  // misspelt mark would let the second round pass on nothing. For lieferant, wFirmen has to appear
  // while asked is false, and to be missing once the right is switched on and the login cancelled.
  for (const bool asked : {false, true}) {
    for (const Guarded& guarded : table) {
      for (const Sight& sight : guarded.sights) {
        // Switches off the question for every right, since askRight() adds to those already on.
        session.rows<Pwsource>().update({Pwsource::pwfrage.to(false)});
        if (asked) askRight(guarded.right);
        // A cancelled login queued for a list that asks nobody would stay unused and could be met
        // by a later way.
        if (asked && guarded.asks) willCancelLogin(user);
        EXPECT_EQ(shown(guarded.marks, sight.seen()), !asked)
            << guarded.right << ": " << sight.name << (asked ? " without the right" : " where it is free");
        // The main window stays open and is sent back to its main menu: seenInWindows() reads it
        // too, so a page or list left showing would count for the next way.
        for (Form* form : Form::openForms())
          if (form != main.widget()) Screen(form).close();
        main.click("cmdHauptmenu");
        user.told();
      }
    }
  }
}

// Where the purchase prices are left out, whoever holds the right signs in there, and that window shows them.
TEST_F(RightsWalk, PurchasePricesShowWhereTheirHolderSignsIn) {
  using namespace stock;
  // The price goes into the stock, the label and the supplier document, and the frame is counted,
  // so that the five windows below have it to hide and to show.
  session.rows<Lager>(Lager::art_nr == 10000001).update({Lager::fa_ek_prei.to(987.65_dec)});
  Row<Etlager> label;
  label.copyFrom(*session.find<Lager>(Lager::art_nr == 10000001));
  label.assign({Etlager::status.to("O"), Etlager::filiale.to(oSettings.ShopNumber)});
  session.insert(label);
  countItem(session, beginCount(session, stockOf(StockKind::Frames), oSettings.ShopNumber), "10000001");
  session.insert<Linkliefers>({Linkliefers::kurzname.to("DANUBIA"), Linkliefers::lfs.to(true),
                               Linkliefers::lfsdatum.to(today()), Linkliefers::lfsnetto.to(987.65_dec)});
  // Functions rather than open windows, because the right is switched on after this list is built
  // and the windows must open under it.
  const std::vector<std::pair<const char*, std::function<Screen()>>> showing{
      {"the stock desk", [this] { return open(windows::wHauptFormLager, {StockKind::Frames}); }},
      {"the label queue", [this] { return open(windows::etiketten, {StockKind::Frames}); }},
      {"the stock figures", [this] { return open(windows::wlagerzahlen, {StockKind::Frames}); }},
      {"an open count",
       [this] {
         const Screen counts = open(windows::inventurneu, {StockKind::Frames});
         counts.click("cmdOpenInventur");
         return counts;
       }},
      {"the incoming invoices", [this] { return open(windows::liefers); }}};
  askRight("bonitat");
  // Each window starts without the price although the one before was signed in to: the login holds
  // for the window in which it was given. So each round needs its own willLogIn(), queued before
  // the click that asks.
  for (const auto& [name, opening] : showing) {
    const Screen window = opening();
    EXPECT_THAT(seenIn(window), testing::Not(HasText("987,65"))) << name;
    window.picture(QString("purchase-prices-hidden-%1").arg(name).replace(' ', '-'));
    willLogIn(user);
    window.click("Einkaufspreise anzeigen");
    EXPECT_THAT(seenIn(window), HasText("987,65")) << name;
    window.close();
  }
}

// The counterpart to the refused ways above: with the same right and the same tile, a login that
// is given opens the window.
TEST_F(RightsWalk, TheHoursAccountsOpenForWhoeverHoldsTheRight) {
  askRight("zeiterfass");
  willLogIn(user);
  page("Verwaltung").click("Stundenverwaltung");
  const Screen hours = window("warbeitszeit");
  EXPECT_THAT(hours.texts(), HasText("Mehrstunden und Urlaub"));
}

// The logins are queued one at a time, next to the choice that should ask for them. The first
// opens the filed labels. The cancelled one leaves the branch as it was, and the next lets the
// change through. The last step queues nothing: going back to the existing labels with all
// branches chosen has to pass without a question.
TEST_F(RightsWalk, FiledLabelsOfAnotherBranchAskBothRights) {
  for (const char* right : {"lagprtfil", "etinach"}) askRight(right);
  const Screen labels = open(windows::etiketten, {StockKind::Frames});
  willLogIn(user);
  labels.choose("optStatus", "abgelegte Etiketten");
  willCancelLogin(user);
  labels.choose("comboFiliale", "Alle Filialen");
  EXPECT_NE(labels.text("comboFiliale"), "Alle Filialen") << "the filed labels of all branches need \"etinach\"";
  willLogIn(user);
  labels.choose("comboFiliale", "Alle Filialen");
  EXPECT_EQ(labels.text("comboFiliale"), "Alle Filialen");
  labels.choose("optStatus", "vorhandene Etiketten");
  EXPECT_EQ(labels.text("comboFiliale"), "Alle Filialen") << "held already";
}

TEST_F(RightsWalk, YolInternClosesWhenTheMainWindowShowsAnotherPage) {
  askRight("zelto");
  willLogIn(user);
  page("Einstellungen");
  auto& tabs = main.get<QTabWidget>("Tspageframe1");
  tabs.setCurrentIndex(2);
  // Stops here on failure: the checks for tab 0 below would also pass if tab 2 had never opened.
  ASSERT_EQ(tabs.currentIndex(), 2);
  page("Verwaltung");
  page("Einstellungen");
  EXPECT_EQ(tabs.currentIndex(), 0) << "another way back in would show the internal page unasked";

  // The earlier login must not count any more. This one is cancelled, so the tabs have to end up
  // at 0 again.
  willCancelLogin(user);
  tabs.setCurrentIndex(2);
  EXPECT_EQ(tabs.currentIndex(), 0);
}

}  // namespace
