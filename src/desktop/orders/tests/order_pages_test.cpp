/*
 * Drives the order pages of the desktop through their controls and compares what the page shows
 * with what the tables hold. The fixture opens a desktop before each test; a test then turns to an
 * existing order or begins a new one, types, and leaves the edit mode before it reads the typed
 * order back from its table. Answers to menus, questions and dialogs are queued on user before the
 * click that opens them. Settings and the audiogram source are shared by the whole process, so a
 * test that changes them does so before the page is shown that depends on them.
 */
#include "core/settings.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/contactlenses/clpflege.h"
#include "data/tables/contactlenses/lotnummern.h"
#include "data/tables/hearing/otofax.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/money/bonstati.h"
#include "data/tables/optics/fsgdaten.h"
#include "data/tables/orders/charge_fields.h"
#include "data/tables/stock/etlager.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/wgruppen.h"
#include "desktop/orders/windows/audiogram_block.h"
#include "desktop/orders/windows/lower_pages.h"
#include "desktop/shell/rules/soft_colours.h"
#include "desktop/shell/tests/desktop_test.h"
#include "driver/grid_driver.h"
#include "money/insurers/rules/order_claims.h"
#include "shop/statement_log.h"

namespace desktop {
namespace {

// Each test starts on the desktop that SetUp opens with the defaults of show(), which is the open
// spectacle order; tests that begin with toggleEditing() rely on that.
class OrderPages : public ShellTest {
 protected:
  void SetUp() override { show(); }
  // The source is a static that outlives the test, and a test may give it a lambda that captures a
  // local by reference. Left in place, it would be called by the next test's desktop after that
  // local is gone.
  ~OrderPages() override { audiogramSource() = {}; }

  /// The page in front; the pages name their controls alike.
  Screen page() const {
    // The kind is used as an index after subtracting one, so its values have to run from 1 to 4 in
    // the order of these names. A new kind needs its page added here, or the access runs past the
    // array.
    const char* names[] = {"pageAuftrag", "pageCauftrag", "pageHgauftr", "pageNoOrder"};
    return screen.within(names[int(desk().kind()) - 1]);
  }
  // A failed ASSERT leaves only this helper, not the calling test, whose later checks would then
  // run against the order shown before. An order of a customer other than huber needs that
  // customer's number as well.
  void turnTo(OrderRef order, qint64 kd_nr = huber) {
    ASSERT_TRUE(desk().navigation.seek(kd_nr, order));
    settle();
  }
  void toggleEditing() {
    desk().editing.toggleOrderEdit();
    settle();
  }
  // Leaves the new order in the edit mode, so the caller's next toggleEditing() ends the editing
  // instead of starting it.
  OrderRef beginNewOrder(OrderKind kind) {
    const OrderRef order = oDesktop()->newOrder(kind);
    desk().editing.auftragenable();
    settle();
    return order;
  }
  /// Into whichever field has the focus, each followed by Enter.
  void typeOn(const QStringList& texts) {
    // The focused widget is asked for anew for each text because Enter moves the focus on. The
    // texts therefore have to stand in the order in which the page passes the focus, and a field
    // added to that path shifts all texts behind it.
    for (const QString& text : texts) {
      sendText(screen.widget()->focusWidget(), text);
      screen.press(Qt::Key_Return);
    }
  }
  // The colour comes from the page in front, so after a turn to another kind the same block name
  // means another block.
  QColor colourOf(const QString& block) const { return page().get<Block>(block).colour(); }
  Row<Lager> frame(qint64 art_nr) const { return session.find<Lager>(Lager::art_nr == art_nr).value(); }
};

TEST_F(OrderPages, FollowTheTabsWithTotalsAndPaymentState) {
  EXPECT_EQ(page().text("txtRest"), "650,00");
  EXPECT_EQ(page().text("tsbeschriftung3"), "Offen");
  EXPECT_FALSE(page().isEditable("r_sph"));
  screen.picture("orders_spectacles");
  turnTo(paidSpectacles);
  EXPECT_EQ(page().text("tsbeschriftung3"), "Bezahlt");
  screen.picture("orders_two_pairs");
  turnTo(hearingAids);
  EXPECT_EQ(page().text("txtBetrag"), "1.938,00");
  EXPECT_TRUE(page().isVisible("lblkasseDat"));
  screen.picture("orders_hearing_aids");
  turnTo(lenses);
  EXPECT_TRUE(page().isVisible("re_bez"));
  EXPECT_FALSE(page().isVisible("lblkasseDat"));
  screen.picture("orders_contact_lenses");
  // The bounds apply to the smallest size the container accepts after pages of three kinds have
  // been shown, so a control that makes one of them demand more room fails here.
  EXPECT_LE(screen.control("contOrders")->minimumSizeHint().height(), 436);
  EXPECT_LE(screen.control("contOrders")->minimumSizeHint().width(), 1332);

  turnTo({OrderKind::Spectacles, 100011}, 100014);
  EXPECT_EQ(colourOf("contbriauf1"), softened(Qt::green));
  turnTo({OrderKind::Spectacles, 100012}, 100009);
  EXPECT_EQ(colourOf("contbriauf1"), softened(Qt::red));
  EXPECT_EQ(page().text("lblStatusTextR"), "Offen");
  // An empty order together with a customer who has none brings up the fourth page, which has
  // labels of its own.
  turnTo({}, withoutOrders);
  EXPECT_EQ(page().text("lblrefinfo"), "0 Refraktionseinträge!");
  screen.picture("orders_none");
}

TEST_F(OrderPages, TheSellersAreThereOnceTheirBoxIsEntered) {
  toggleEditing();
  ASSERT_EQ(page().text("verkaufer"), "AB");
  // Down does two things here: entering the box fills its list, and the choice moves one entry on,
  // from AB to MH.
  page().press("verkaufer", Qt::Key_Down);
  EXPECT_EQ(page().entries("verkaufer").mid(0, 2), QStringList({"AB", "MH"}));
  EXPECT_EQ(page().text("verkaufer"), "MH");
}

// Turning to an order is enough to rewrite it; no edit mode is involved. The row and its receipt
// are put into the tables before the turn, because the page takes them from there.
TEST_F(OrderPages, ShowingAnOrderStoresItInTheShopsNotationAndWithItsReceipt) {
  const OrderRef order{OrderKind::Spectacles, 100014};
  session.rows<Auftrag>(Auftrag::lf_nr == order.lf_nr)
      .update({Auftrag::r_sph.to(1), Auftrag::r_cyl.to(0.5_dec), Auftrag::r_ax.to(10)});
  session.insert(Row<Bonstati>{Bonstati::lf_nr.to(order.lf_nr), Bonstati::bonnum.to("B77"), Bonstati::datum.to(today()),
                               Bonstati::kassier.to("MH")});
  turnTo(order, 100015);
  // The cylinder changes its sign, its old value goes into the sphere and the axis turns by 90
  // degrees: 1 + 0,5 = 1,50, then -0,50, and 10 + 90 = 100.
  EXPECT_EQ(page().text("r_sph") + page().text("r_cyl") + '/' + page().text("r_ax"), "+1,50-0,50/100");
  EXPECT_EQ(stored<Auftrag>(order)[Auftrag::r_ax], 100);
  // The payment code was not set on the order; it is the number of the receipt inserted above,
  // found by the order's number.
  EXPECT_EQ(stored<Auftrag>(order)[Auftrag::zahlcode], "B77");
  EXPECT_EQ(page().text("cmdFinale"), "Bezahlt");
  EXPECT_EQ(colourOf("contbezahlt1"), softened({206, 255, 206}));
}

TEST_F(OrderPages, WithoutANotationOfTheShopAnOrderKeepsItsCylinderAsTyped) {
  // The rollback puts the former value back when the test ends, also when an ASSERT leaves it
  // early. The setting has to change before the turn, since the order is converted while it is
  // being shown.
  const QScopedValueRollback<int> notation(oSettings.Cylinder, 0);
  const OrderRef order{OrderKind::Spectacles, 100014};
  session.rows<Auftrag>(Auftrag::lf_nr == order.lf_nr)
      .update({Auftrag::r_sph.to(1), Auftrag::r_cyl.to(0.5_dec), Auftrag::r_ax.to(10)});
  turnTo(order, 100015);
  // The same values as in the test before, 1 / 0,5 / 10, now come through without conversion, on
  // the page and in the table alike.
  EXPECT_EQ(page().text("r_sph") + page().text("r_cyl") + '/' + page().text("r_ax"), "+1,00+0,50/10");
  EXPECT_EQ(stored<Auftrag>(order)[Auftrag::r_cyl], 0.5_dec);

  turnTo(lenses);
  toggleEditing();
  EXPECT_EQ(page().text("cmdCyl"), "Cyl");
  EXPECT_FALSE(page().isEnabled("cmdCyl")) << "it would turn the lenses into no notation";
  page().picture("orders_lens_without_notation");
}

// Follows the focus through the page with Enter alone, apart from two jumps by name. Shorthand is
// part of the test: the addition typed as 250 is taken as 2,50.
TEST_F(OrderPages, ASpectacleOrderIsTypedFromTopToBottom) {
  const OrderRef order = beginNewOrder(OrderKind::Spectacles);
  typeOn({"Dr. Ingrid Sommer", "", "AB", "", "", "", "", "Ferne", ""});
  typeOn({"-2", "-0,5", "90", "250", "3", "I", "4", "O", "31,5", "22", "1"});
  typeOn({"-1,75", "", "", "2,5", "", "", "", "", "32", "22", "1", "1,2"});
  typeOn({"10000001", "", "", "Einstärken 1,6", "", "80", "Einstärken 1,6", "", "71"});
  EXPECT_EQ(page().text("txtBrille1sum"), "310,00");
  page().type("fer_naeh2", "Nähe");
  // Adds 20 to the 310 of the first pair, which gives the 330 expected below, and sets the focus
  // from which the next texts go on.
  page().type("refrak", "20", Qt::Key_Return);
  typeOn({"", "", "", "100", "10", "20", "50"});
  EXPECT_EQ(page().text("txtZwiSumme"), "330,00");
  // The figures hang together: 330 less 100 plus 10 is 240, and the discount of 20 leaves 220. The
  // 50 paid leaves 170, and 20 of 240 is the 8,33 percent.
  EXPECT_EQ(page().text("txtBetrag2"), "220,00");
  EXPECT_EQ(page().text("txtRest"), "170,00");
  EXPECT_EQ(page().text("txtNachproz"), "8,33");
  screen.picture("orders_typed");
  toggleEditing();

  // Read only after the edit mode has been left, so these are the saved values and not those of
  // the controls.
  const Row<Auftrag> typed = stored<Auftrag>(order);
  EXPECT_EQ(typed[Auftrag::vpnrarzt], "900101");
  // The two prisms typed for the right eye, 3 and 4 at right angles, are stored with their
  // resultant: the root of 9 + 16 is 5, and its direction is the arc tangent of 4/3, rounded to 53
  // degrees.
  EXPECT_EQ(typed[Auftrag::res_rpris], 5);
  EXPECT_EQ(typed[Auftrag::res_rax], 53);
  // The second pair was set to near vision, so its sphere is the one for distance plus the
  // addition: -2 + 2,5 = 0,5.
  EXPECT_EQ(typed[Auftrag::r2_sph], 0.5_dec);
  EXPECT_THAT(typed[Auftrag::fassg_1], HasText("DANUWach Marille"));
  EXPECT_EQ(stored<Aufpreis>(order)[Aufpreis::br1bez], "Fernbrille");
  EXPECT_EQ(stored<Auffssg>(order)[Auffssg::ko1fanum], 10000001);
  EXPECT_EQ(session.rows<Konto>(Konto::lf_nr == order.lf_nr).count(), 8);
  // Saving the order also marks the frame as sold, by today's date in the stock record.
  EXPECT_EQ(frame(10000001)[Lager::vk_datum], today());
  EXPECT_TRUE(session.find<Fsgdaten>(Fsgdaten::lf_nr == order.lf_nr));
}

// The order's table shows a side only by its letter; a message about a box names it in full.
TEST_F(OrderPages, ARefusedPowerNamesItsBoxAndSide) {
  // With this setting powers go in quarters. 1,3 lies between 1,25 and 1,50 and is refused in each
  // of the boxes, and the message gives the step as 0,25.
  oSettings.store(&Settings::DptGenau, 4);
  beginNewOrder(OrderKind::Spectacles);
  for (const auto& [box, told] :
       {std::pair{"r_sph", "Sph (Rechts)"}, {"l_cyl", "Cyl (Links)"}, {"l_add", "Add (Links)"}}) {
    page().type(box, "1,3");
    EXPECT_EQ(user.told(), QString("Der eingegebene Wert ist ungültig!\n%1: in Schritten von 0,25").arg(told));
  }
}

// The value typed last leads and the other is derived from it. Ten percent of 200 + 100 gives a
// discount of 30; typing 15 instead turns the percentage into 15 / 300 = 5.
TEST_F(OrderPages, ATypedPercentageFollowsThePricesUntilTheDiscountIsTyped) {
  beginNewOrder(OrderKind::Spectacles);
  page().type("pr_f1", "200");
  page().type("txtNachproz", "10");
  page().type("pr_gr1", "100");
  EXPECT_EQ(page().text("nachl"), "30,00");
  page().type("nachl", "15");
  EXPECT_EQ(page().text("txtNachproz"), "5,00");

  page().type("txtNachproz", "50");
  // Restoring drops what was typed since the order was begun, so neither the 15 nor the later 50
  // percent may have reached the table.
  desk().editing.restore();
  EXPECT_EQ(stored<Aufpreis>(desk().order())[Aufpreis::nachl], 0);
}

// A frame counts as sold as long as its stock record has a sale date. The first number has one and
// is refused with that date in the message; the second is free and takes its place in the same
// box.
TEST_F(OrderPages, RefuseASoldFrameAndGiveOneBackWithALabel) {
  beginNewOrder(OrderKind::Spectacles);
  page().type("fassg_1", "10000003");
  EXPECT_THAT(user.told(), HasText("wurde bereits am " + formatDate(frame(10000003)[Lager::vk_datum])));
  page().type("fassg_1", "10000002");
  // The order is saved first, so that the frame is given back from a stored order and outside the
  // edit mode.
  toggleEditing();

  user.willChoose({"Entfernen, mit neuem Etikett"});
  page().rightClick("fassg_1");
  // Giving back undoes the sale in three places: the date is emptied, a label is queued with
  // status O, and the order owes nothing any more. The edit mode stays off throughout.
  EXPECT_FALSE(frame(10000002)[Lager::vk_datum].isValid());
  EXPECT_EQ(session.rows<Etlager>(Etlager::art_nr == 10000002 && Etlager::status == "O").count(), 1);
  EXPECT_EQ(page().text("txtRest"), "0,00");
  EXPECT_FALSE(desk().editsOrder());
}

TEST_F(OrderPages, ASecondPairJoinsTheFirstOnTheActiveList) {
  toggleEditing();
  page().type("fer_naeh2", "Sonne");
  page().type("akbis2", formatDate(today().addDays(7)));
  toggleEditing();
  // Each pair has a row of its own on the list, told apart by brille. The date typed into akbis2
  // on the page therefore arrives in akbis1 of the row for pair 2.
  const auto slot = session.find<Aktiv>(Aktiv::lf_nr == openSpectacles.lf_nr && Aktiv::brille == 2);
  ASSERT_TRUE(slot);
  EXPECT_EQ((*slot)[Aktiv::akbis1], today().addDays(7));
}

TEST_F(OrderPages, TheMemoMarksItsTab) {
  toggleEditing();
  page().page("Memo-Auftrag");
  page().typeOnly("edtMemo", "Bügel kürzen");
  // The flag is set in the record being edited as soon as the memo has text, before anything is
  // saved.
  EXPECT_EQ(desk().auftrag[Auftrag::xmem], 1);
  page().choose("optiongroup1", "dringend");
  toggleEditing();
  screen.picture("orders_memo");
  EXPECT_EQ(stored<Auftrag>(openSpectacles)[Auftrag::bem], "Bügel kürzen");

  // The reference stays good over both turns because the orders are of one kind and share the
  // page. The mark has to go for the order without a memo and come back for the other.
  auto& pages = page().get<LowerPages>("pgfBrille2");
  turnTo(paidSpectacles);
  EXPECT_EQ(pages.tabText(1), "Memo-Auftrag");
  turnTo(openSpectacles);
  EXPECT_EQ(pages.tabText(1), "Memo-Auftrag !");
  EXPECT_EQ(pages.tabColour(1), QColor(255, 0, 0));
}

TEST_F(OrderPages, ClaimsHaveATabEachTheNewestFirst) {
  // This claim has only a date and an insurer, so the page lists what it lacks. Today's date puts
  // it on the first tab, before the claim that the order already has.
  session.insert(Row<KaAb>{KaAb::lf_nr.to(hearingAids.lf_nr), KaAb::datum.to(today()), KaAb::kasse.to("SVS")});
  turnTo(hearingAids);
  EXPECT_THAT((page().text("kasse") + ' ' + page().text("lblkasseDat")).toStdString(),
              testing::StartsWith("SVS unvollständig, es fehlt: Formular, VO-Datum, Abgabedatum"));
  page().get<QTabBar>("pgfkk").setCurrentIndex(1);
  settle();
  EXPECT_EQ(page().text("kasse") + ' ' + page().text("lblkasseDat"), "ÖGK vollständig");
}

// The prescription date typed on the hearing-aid order is that of its claims, of a new one too; a billed claim keeps
// the date it was billed with.
TEST_F(OrderPages, ThePrescriptionDateOfAHearingAidOrderGoesToItsClaims) {
  // The two claims differ in what matters here: the first has no bill number and takes over the
  // typed date, the second has one and must not change.
  const Row<KaAb> open =
      session.insert(Row<KaAb>{KaAb::lf_nr.to(hearingAids.lf_nr), KaAb::datum.to(today()), KaAb::kasse.to("SVS")});
  const Row<KaAb> billed =
      session.insert(Row<KaAb>{KaAb::lf_nr.to(hearingAids.lf_nr), KaAb::kasse.to("SVS"), KaAb::rechnr.to("2612000001"),
                               KaAb::vodatum.to(QDate(2026, 11, 2))});
  turnTo(hearingAids);
  toggleEditing();
  page().type("verdatum", "28.12.2026");
  toggleEditing();
  // Reads the claim again by its key, since the rows returned by the insert still hold the values
  // from before the edit.
  const auto vodatum = [&](const Row<KaAb>& claim) {
    return session.find<KaAb>(KaAb::ka_ab_id == claim[KaAb::ka_ab_id]).value()[KaAb::vodatum];
  };
  EXPECT_EQ(vodatum(open), QDate(2026, 12, 28));
  EXPECT_EQ(vodatum(billed), QDate(2026, 11, 2));
  EXPECT_EQ(money::newOrderClaim(session, desk().kd_nr(), hearingAids, 1).value(KaAb::vodatum),
            Value(QDate(2026, 12, 28)));
}

TEST_F(OrderPages, ChargeListsOfferWhatTheEngineFinds) {
  // The lists of a new page are sifted from one read of the goods groups; when one opens, the engine reads it again.
  const std::tuple<const char*, const char*, QString> groups[] = {
      {"k - Kasse", "K - Kontaktlinsen", positionCode(PositionType::InsurerShare)},
      {"K", "k", positionCode(PositionType::Deductible) + " "},
      {"d", "a - alle", ""},
      {"A - Arbeit", "ä", ""},
      {"S", "O - Optik", ""},
      {"Z", "Kontaktlinsen", ""}};
  // The groups mix upper and lower case, long and short names, an umlaut and a code with a
  // trailing blank, so that the two ways of sifting would differ if one compared more strictly.
  // The running number gives each group its own short name, X1 to X6.
  for (int number = 0; const auto& [shown, business, type] : groups) {
    session.insert(Row<Wgruppen>{Wgruppen::kurznam.to("X" + QString::number(++number)), Wgruppen::zeiggruppe.to(shown),
                                 Wgruppen::warenart.to(business), Wgruppen::pos_typ.to(type)});
  }
  // The groups have to be in the table before this turn, because the page's lists are made from
  // what is there when the page is made.
  turnTo(lenses);
  const auto listed = [](const ComboBox& box) {
    QStringList entries;
    for (const Choice& choice : box.choices()) entries << choice.text + ' ' + choice.moreColumns.join(' ');
    return entries;
  };
  for (const ChargeFields& charge : allChargeFields) {
    auto& box = page().get<ComboBox>(QString("combo") + charge.shortName.name);
    // The entries are taken before the list is opened for the first time; afterwards they would
    // already be those of the second reading, and the comparison would prove nothing.
    const QStringList made = listed(box);
    box.showPopup();
    box.hidePopup();
    EXPECT_EQ(made, listed(box)) << charge.shortName.name;
  }
}

TEST_F(OrderPages, EnlargingHidesPricesPaymentAndClaims) {
  // Kept from before the click, because the second click has to bring back exactly this width.
  const int width = page().control("contbrille21")->width();
  page().click("cmdGross");
  for (const char* block : {"contpreis1", "contbezahlt1", "contkrkasse1"}) EXPECT_FALSE(page().isVisible(block));
  EXPECT_GT(page().control("contbrille21")->width(), width);
  screen.picture("orders_enlarged");
  page().click("cmdGross");
  EXPECT_TRUE(page().isVisible("contpreis1"));
  EXPECT_EQ(page().control("contbrille21")->width(), width);
}

// Six lenses at 30 make the 180 to pay. Digits typed without a comma are completed: 86 becomes
// 8,60, and 125 becomes -1,25, with the sign of the shop's notation.
TEST_F(OrderPages, AContactLensOrderIsEnteredAndPricedByHand) {
  const OrderRef order = beginNewOrder(OrderKind::ContactLenses);
  page().type("re_bez", "Lentica Month");
  page().type("restk", "6");
  page().type("pr_betr_re", "30");
  page().type("re_bas", "86");
  page().type("re_cyl", "125");
  page().type("txtcharge_re", "L4711");
  // The menu choice and the dialog's steps are both queued first, because the click below runs
  // through the menu and the dialog before it returns.
  user.willChoose({"Weitere Linsendaten"});
  user.inDialog("wAuftragDetails", [](Screen details) {
    details.type("re_erz", "Lentica");
    details.picture("orders_lens_details");
    details.close();
  });
  page().click("cmdLinseR");
  page().page("Memo-Kontakt");
  page().choose("opgAnpass", "Extern");
  page().typeOnly("edtMemo2", "blau getönt");
  screen.picture("orders_lens_memo");
  EXPECT_EQ(page().text("txtRest"), "180,00");
  toggleEditing();

  const Row<Cauftrag> typed = stored<Cauftrag>(order);
  // The memo of a lens order is kept in mxfaxl, so bem has to stay empty.
  EXPECT_EQ((QStringList{typed[Cauftrag::re_bas], typed[Cauftrag::re_cyl], typed[Cauftrag::re_erz],
                         typed[Cauftrag::mxfaxl], typed[Cauftrag::clrekurz], typed[Cauftrag::bem]}),
            (QStringList{"8,60", "-1,25", "Lentica", "blau getönt", "KL", ""}));
  EXPECT_TRUE(session.find<Lotnummern>(Lotnummern::lot == "L4711"));
}

TEST_F(OrderPages, ALensPageMadeOnTheShownDesktopComesLockedAndOpensInTheEditMode) {
  turnTo(lenses);
  // For a combo box the property and its line edit have to agree, and no completer may be left in
  // either mode. The name has to belong to an editable combo box or a line edit; for anything else
  // a null pointer would be used.
  const auto isReadOnly = [this](const QString& name) {
    QWidget* control = page().control(name);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
      EXPECT_EQ(combo->property("readOnly").toBool(), combo->lineEdit()->isReadOnly()) << name.toStdString();
      EXPECT_EQ(combo->lineEdit()->completer(), nullptr) << name.toStdString();
      return combo->lineEdit()->isReadOnly();
    }
    return qobject_cast<QLineEdit*>(control)->isReadOnly();
  };
  const QStringList names{"re_bez", "listk", "comboarzt", "comboli_clart", "combore_gruppe"};
  // The first pass checks the locked page and then opens it, the second checks it open. The loop
  // ends in the edit mode, which the typing below needs.
  for (const bool editing : {false, true}) {
    for (const QString& name : names) EXPECT_EQ(isReadOnly(name), !editing) << name.toStdString();
    EXPECT_FALSE(page().isVisible("lblkasseDat"));
    if (!editing) toggleEditing();
  }
  page().type("re_bez", "Lentica Day");
  toggleEditing();
  EXPECT_EQ(stored<Cauftrag>(lenses)[Cauftrag::re_bez], "Lentica Day");
}

TEST_F(OrderPages, CareProductsComeFromTheCatalogue) {
  const OrderRef order = beginNewOrder(OrderKind::ContactLenses);
  page().page("Pflege");
  page().page("Nachkäufe");
  screen.picture("orders_repurchases");
  page().page("Pflege");
  // The texts are the path through the menu, from the product to its size. That one choice fills
  // volume, price and a quantity of 1.
  user.willChoose({"Kombilösung", "Lentica Allround  ml 360   € 12,90"});
  page().rightClick("txtpf02");
  EXPECT_EQ(page().text("txtml02") + ' ' + page().text("txtpreispf02") + ' ' + page().text("txtstk02"), "360 12,90 1");
  screen.picture("orders_care");
  toggleEditing();

  // Typing into this memo opens the edit mode by itself. The second save must then change the
  // record of the first one, hence a single record below.
  sendText(page().control("edtPfMemo"), "a");
  EXPECT_TRUE(desk().editsOrder());
  toggleEditing();
  const auto records = session.rows<Clpflege>(Clpflege::lf_nr == order.lf_nr).all();
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records[0][Clpflege::artpf02], "Kombilösung");
  EXPECT_EQ(records[0][Clpflege::pfmemo], "a");
}

TEST_F(OrderPages, AHearingAidGoesOnTrialAndBackIntoStock) {
  const OrderRef order = beginNewOrder(OrderKind::HearingAids);
  // Looks the device up at each call, because its record changes while the order is still being
  // edited.
  const auto device = [&] { return session.find<Hggeraet>(Hggeraet::lg_nr == 90000001).value(); };
  page().type("hgr_nr", "90000001");
  page().type("otopos_r", "OT01");
  // The box is typed with the stock number but then shows the device's other number, so its text
  // can't be used to find the stock record again.
  EXPECT_EQ(page().text("hgr_nr"), "AU241101");
  EXPECT_EQ(page().text("txtSystem1"), "1.059,00");
  EXPECT_EQ(device()[Hggeraet::lf_nr], order.lf_nr);

  user.willChoose({"Zurück auf Lager und aus"});
  user.willAnswer("Ja");
  page().click("cmdHgR");
  // The device leaves the trial in its own record and on the order, where the price for the right
  // side goes back to 0.
  EXPECT_EQ(device()[Hggeraet::hg_retour], "auf Lager");
  EXPECT_EQ(stored<Hgauftr>(order)[Hgauftr::pr_hg01], 0);
}

TEST_F(OrderPages, ListsCopiesAndDeletesEarMouldOrders) {
  // An ear mould of the same customer under another order number. It stays out of the list until
  // the box for all orders is ticked, which raises the rows from 1 to 2.
  session.insert(Row<Otofax>{Otofax::kd_nr.to(huber), Otofax::olf_nr.to(9999), Otofax::otoid_l.to("77"),
                             Otofax::se_bezl.to("Schale, Silikon")});
  turnTo(hearingAids);
  EXPECT_EQ(page().text("txtotor_nr"), "100011");
  page().page("Otoplastiken");
  const GridDriver list(page().get<Grid>("grdotoplastiken"));
  EXPECT_EQ(list.rows().size(), 1);
  page().tick("chkauftragorall");
  EXPECT_EQ(list.rows().size(), 2);
  screen.picture("orders_ear_moulds");

  user.willChoose({"In Auftrag kopieren"});
  list.rightClick("Schale, Silikon");
  // The copied mould has a left side only, so the right side of the order keeps what it had.
  EXPECT_EQ(stored<Hgauftr>(hearingAids)[Hgauftr::oto_li], "Schale, Silikon");
  EXPECT_EQ(stored<Hgauftr>(hearingAids)[Hgauftr::oto_re], "Ring, Acryl");

  page().click("cmdhg04");
  EXPECT_EQ(list.column("Otoplastik links"), QStringList{"Ring, Acryl"});
}

TEST_F(OrderPages, LensValuesKeptAsTextShowTheShopsSeparator) {
  turnTo(lenses);  // stored as "+1.25", "8.60", "14.20"
  // Only the separator changes: the trailing zero of 8,60 and the plus sign stay, and a plain text
  // comes through as it is.
  for (const auto& [box, shown] : {std::pair{"re_sta", "+1,25"},
                                   {"li_sta", "+1,50"},
                                   {"re_bas", "8,60"},
                                   {"li_dur", "14,20"},
                                   {"re_bez", "Lentica Month"}})
    EXPECT_EQ(page().text(box), shown) << box;
  screen.picture("orders_contact_lens_values");
}

TEST_F(OrderPages, AnEarMouldIsChargedAsTheOrderShowsIt) {
  // The laboratory made the order's moulds at 79 each; the order does not charge them yet.
  const auto mouldLines = [&] {
    return session.rows<Konto>(Konto::lf_nr == hearingAids.lf_nr && Konto::kurznam == "OT");
  };
  // The prices are taken out of both the order and its account lines, so that the two agree before
  // the copy and whatever appears later comes from it.
  session.rows<Hgauftr>(Hgauftr::lf_nr == hearingAids.lf_nr).update({Hgauftr::pr_sere.to(0), Hgauftr::pr_seli.to(0)});
  mouldLines().update({Konto::preis.to(0)});
  turnTo(hearingAids);
  EXPECT_EQ(page().text("pr_sere"), "");
  EXPECT_EQ(page().text("txtSystem1"), "1.590,00");

  page().page("Otoplastiken");
  user.willChoose({"In Auftrag kopieren"});
  GridDriver(page().get<Grid>("grdotoplastiken")).rightClick("Ring, Acryl");
  EXPECT_EQ(stored<Hgauftr>(hearingAids)[Hgauftr::pr_sere], 79);
  EXPECT_EQ(stored<Hgauftr>(hearingAids)[Hgauftr::pr_seli], 79);
  EXPECT_EQ(page().text("pr_sere"), "79,00");
  // This sum covers the right side only: 1.590 plus one mould at 79. The account has both sides, 2
  // x 79 = 158.
  EXPECT_EQ(page().text("txtSystem1"), "1.669,00");
  EXPECT_EQ(mouldLines().sum(Konto::preis), 158);
  screen.picture("orders_ear_mould_charged");
}

TEST_F(OrderPages, EachLowerPageOfLensAndHearingOrdersIsThereWhenItsTabIsFirstShown) {
  const std::tuple<OrderRef, const char*, std::vector<const char*>> kinds[] = {
      {lenses, "pgfLinseMemo", {"contbrlinsen21", "contmemos1", "contrefliste1", "contNachkauf1", "contPflege1"}},
      {hearingAids, "pgfHgMemo", {"pgfAudiogramme", "contmemos1", "contotoliste"}}};
  // The blocks are listed in the order of the tabs. Each kind is gone through twice, locked and
  // open, and the second toggle closes the edit mode again before the next order is sought.
  for (const auto& [order, notebook, blocks] : kinds) {
    turnTo(order);
    for (const bool editing : {false, true}) {
      auto& pages = page().get<LowerPages>(notebook);
      ASSERT_EQ(pages.count(), int(blocks.size()));
      for (int tab = 0; tab < pages.count(); ++tab) {
        pages.setCurrentIndex(tab);
        settle();
        EXPECT_TRUE(page().isVisible(blocks[tab])) << blocks[tab];
        screen.picture(QString("orders_%1_%2_%3").arg(notebook).arg(editing ? "editing" : "shown").arg(tab));
      }
      pages.setCurrentIndex(0);
      toggleEditing();
      EXPECT_EQ(desk().editsOrder(), !editing);
    }
  }
}

// A seek that turns a lower notebook back to its first page costs what one that finds it there costs: the page fetches
// the order once, and the order is announced once.
TEST_F(OrderPages, AnotherOrderIsShownOnceAndItsLowerPageFetchesItOnce) {
  // With this setting the audiogram block asks audiogramSource() and not the local tables, so each
  // fetch for a customer is counted in the lambda below.
  oSettings.Zizo40 = 1;
  int measured = 0;
  audiogramSource() = [&measured](qint64) { return ++measured, std::vector<AudiogramAction>(); };
  int shown = 0;
  QObject listener;
  desk().orderShown.listen(&listener, [&shown] { ++shown; });
  struct Case {
    OrderRef from;
    OrderRef to;
    qint64 customer;
    QString notebook;
  };
  for (const auto& [from, to, customer, notebook] :
       {Case{hearingAids, {OrderKind::HearingAids, 10001}, 100007, "pgfHgMemo"},
        Case{paidSpectacles, openSpectacles, huber, "pgfBrille2"}}) {
    std::vector<qsizetype> statements;
    std::vector<int> measurements;
    // What is read once for a workstation is read before.
    turnTo(to, customer);
    // The first pass puts the notebook back to its first page beforehand and gives the measure; in
    // the second the seek itself has to turn it back.
    for (const bool turns : {false, true}) {
      turnTo(from);
      page().get<QTabWidget>(notebook).setCurrentIndex(2);
      settle();
      if (!turns) page().get<QTabWidget>(notebook).setCurrentIndex(0);
      settle();
      // Reset after the turns that prepare the pass, just as the log starts only now, so that the
      // seek below is counted alone.
      shown = measured = 0;
      const StatementLog log(session);
      turnTo(to, customer);
      EXPECT_EQ(shown, 1) << notebook;
      EXPECT_EQ(page().get<QTabWidget>(notebook).currentIndex(), 0) << notebook;
      statements.push_back(log.allButCounts());
      measurements.push_back(measured);
    }
    // Index 0 is the pass that found the first page in front, index 1 the one that had to turn
    // back to it.
    EXPECT_EQ(statements[1], statements[0]) << notebook;
    EXPECT_EQ(measurements[1], measurements[0]) << notebook;
  }
}

TEST_F(OrderPages, ADesktopOpenedOnAHearingAidOrderShowsItsAudiograms) {
  // The desktop from SetUp is closed so that the hearing-aid page is the first one made. The
  // audiogram view is put into its scroll area only when the block is polished, and it has to be
  // visible on this path too.
  screen.close();
  show(huber, hearingAids);
  ASSERT_EQ(desk().kind(), OrderKind::HearingAids);
  EXPECT_TRUE(page().isVisible("toneaudiogrammre"));
  EXPECT_EQ(page().get<QTabBar>("pgfsessions").tabText(0), "08.09.2025");
  EXPECT_GT(page().control("pgfAudiogramme")->height(), page().control("toneaudiogrammre")->height());
  screen.picture("orders_opened_on_hearing_aids");
}

TEST_F(OrderPages, HearingMeasurementsAreThoseOfTheShownCustomer) {
  oSettings.Zizo40 = 1;
  // The older measurement is given first on purpose: the block sorts by creation time, so the
  // first tab has to show the later one. The single-digit hour and minute check the padding to
  // 09:05:03.
  audiogramSource() = [](qint64 kd_nr) {
    const QDateTime moment({2026, 1, 2}, {9, 5, 3});
    return kd_nr == withoutOrders ? std::vector<AudiogramAction>{{moment.addDays(-9)}, {moment}}
                                  : std::vector<AudiogramAction>();
  };
  turnTo({}, withoutOrders);
  EXPECT_EQ(page().text("lblHgInfo"), "2 Hörmessungen vorhanden!");
  EXPECT_THAT(page().get<QTabBar>("pgfsessions").tabToolTip(0), HasText("02.01.2026\num: 09:05:03"));
  turnTo({}, 100019);
  EXPECT_EQ(page().text("lblHgInfo"), "");
  // Without measurements one tab with this text remains, so the bar is not empty and nothing of
  // the customer before is left on it.
  EXPECT_EQ(page().get<QTabBar>("pgfsessions").tabText(0), ZIZONOTDAT_LOC);
}

}  // namespace
}  // namespace desktop
