/*
 * Drives the customer search window as a user would, and calls some of its rules directly. A
 * window test hands its steps to search, which runs them while the dialog is open and turns what
 * the dialog returns into a short text to compare. Settings and rows that a test needs are changed
 * before the window opens, because the steps run inside that call. The customer and order numbers
 * expected here rest on the sample data of the test shop.
 */
#include "core/paths.h"
#include "core/settings.h"
#include "customers/search/rules/customer_seek.h"
#include "customers/search/rules/order_summary.h"
#include "customers/search/rules/repurchase.h"
#include "data/tables/contactlenses/prtnachk.h"
#include "data/tables/desktop/letztdat.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/cauftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/customers.h"
#include "shop/statement_log.h"
#include "support/companion.h"

namespace {

using Caller = windows::SearchCaller;
using N = Prtnachk;

// Keeps the last search's result as well, for tests that look at more than the numbers in the
// text.
class CustomerSearch : public WindowTest {
 protected:
  /// "customer/order", with "/repurchase" when there is one; empty when cancelled.
  QString search(std::function<void(Screen)> work, const windows::SearchArguments& arguments = {}) {
    // The steps are handed over first, since the next call returns only when the dialog has been
    // closed.
    user.inDialog("findcustomer", std::move(work));
    result = DoFormRetVal(windows::findcustomer, arguments);
    if (!result) return {};
    // A kauf_nr of 0 means no repurchase and adds no third part. An order number of 0 does stay in
    // the text, as in "100002/0".
    const QString repurchase = result->kauf_nr ? QString("/%1").arg(result->kauf_nr) : QString();
    return QString("%1/%2").arg(result->kd_nr).arg(result->order.lf_nr) + repurchase;
  }
  static QString current(const Screen& window) { return window.grid("grdCustomer").cell("Kd.Nr."); }
  // Recognises the warning state of the field by its background colour, so a new colour in the
  // window must be changed here too.
  static bool isOrange(const Screen& window) { return window.control("txtSeek")->styleSheet().contains("#ffe9d2"); }

  std::optional<windows::SearchResult> result;
};

TEST_F(CustomerSearch, TheListFollowsTheTypedNameAndEnterTakesTheCustomer) {
  const QString chosen = search([](Screen window) {
    EXPECT_TRUE(window.hasFocus("txtSeek"));
    window.type("txtSeek", "xq");
    EXPECT_TRUE(isOrange(window) && window.isVisible("lblSeekNotFound"));
    // Without a match the list still has a current customer, so the colour and the label are what
    // tell the user of the miss.
    EXPECT_EQ(current(window), "200003");
    window.typeOnly("txtSeek", "huber k");
    EXPECT_TRUE(isOrange(window));
    // No Huber has a first name with K, so the list stands on Lena, who follows in the order, and
    // the field stays orange.
    EXPECT_EQ(current(window), "100003");
    // Case does not matter, and name and first name may both be cut short: "M So" is a full match
    // for 200006, without the warning.
    for (const auto& [text, kd_nr] : {std::pair{"müller jür", "100004"}, {"M So", "200006"}, {"huber ma", "100002"}}) {
      window.typeOnly("txtSeek", text);
      EXPECT_EQ(current(window), kd_nr);
      EXPECT_FALSE(isOrange(window) || window.isVisible("lblSeekNotFound"));
    }
    window.press(Qt::Key_Return);
    window.press(Qt::Key_Return);
  });
  // The customer was found by name, so no order goes with him. Leaving with "zurück" gives no
  // result at all, hence the empty text.
  EXPECT_EQ(chosen, "100002/0");
  EXPECT_EQ(search([](Screen window) { window.click("zurück"); }), "");
}

/// Of all customers the list reads only the rows that it shows, and only their columns: one page around the current
/// customer, which with a key of two fields takes up to four statements.
TEST_F(CustomerSearch, OpensWithOneReadOfTheListInItsOrder) {
  // By name, and by customer card where the shop has them.
  for (const int cards : {0, 3}) {
    oSettings.Kundenkarte = cards;
    // Held in an optional so that logging can be ended from within the steps, and started afresh
    // for the second setting.
    std::optional<StatementLog> log(std::in_place, session);
    search([&](Screen window) {
      // The lookahead passes over reads that end in exactly LIMIT 1, the lookups of a single row;
      // LIMIT 10 or LIMIT 30 still counts as a page.
      const QStringList pages = log->all().filter(QRegularExpression(R"(FROM "stamm" .*LIMIT (?!1$)\d+$)"));
      EXPECT_LE(pages.size(), 4) << pages.join('\n').toStdString();
      // The column transstat stands for those that the list does not show: a page that read whole
      // rows would name it.
      EXPECT_TRUE(pages.filter("\"transstat\"").isEmpty()) << pages.join('\n').toStdString();
      // Ends the log before the window is left, so that statements made on closing are not
      // recorded.
      log.reset();
      window.click("zurück");
    });
  }
}

TEST_F(CustomerSearch, TheListShowsEveryColumnAndTheBranchAfterAJumpAndANewOrder) {
  // Gives Lena a home branch other than this one, so that her row has to turn grey, and an
  // insurance number for the column that shows it.
  session.rows<Stamm>(Stamm::kd_nr == 100003).update({Stamm::vers_nr.to("1234"), Stamm::stfil.to(2)});
  search([](Screen window) {
    const GridDriver list = window.grid("grdCustomer");
    const auto shown = [&] {
      QStringList rows = list.rows();
      for (int row = 0; row < list->rows().rowCount(); ++row) {
        // A text colour is set only for rows of another branch; the first cell is taken to speak
        // for its row.
        if (list->rows().cell(list->rows().index(row, 0)).look.text.isValid()) rows[row] += " (grey)";
      }
      return rows;
    };
    window.typeOnly("txtSeek", "huber l");
    // Cells are joined with bars in the order of the columns, so this checks every column at once.
    EXPECT_EQ(list.currentRow(), "Huber|Lena|Kastanienweg 17|4020|Linz|21.06.2014|1234|100003");
    QStringList rows = shown();
    // One page holds 30 rows, among them customers before and after the current one.
    EXPECT_EQ(rows.size(), 30);
    EXPECT_EQ(rows.filter(" (grey)").size(), 11);
    EXPECT_TRUE(rows.contains("Huber|Lena|Kastanienweg 17|4020|Linz|21.06.2014|1234|100003 (grey)"));
    EXPECT_EQ(rows.front(), "Bauer|Thomas|Mozartstraße 2|4600|Wels|22.11.1982|8982|200003 (grey)");

    window.choose("comboSeek", "Ort");
    window.typeOnly("txtSeek", "wels");
    EXPECT_EQ(list.cell("Kd.Nr."), "200001");
    rows = shown();
    // The page reaches back before the hit: the first row is still from Linz although "wels" was
    // sought. It also shows that the rows were read again in the order of towns.
    EXPECT_EQ(rows.front(), "Huber|Franz|Kastanienweg 17|4020|Linz|14.03.1956|3419|100001");
    EXPECT_EQ(rows.back(), "Strauß|Gertrude|Klostergasse 1|4600|Wels|28.04.1947|9263|200010 (grey)");
    window.click("zurück");
  });
}

TEST_F(CustomerSearch, NumbersChooseAtOnce) {
  // The first two carry three digits in front of an order number: 999 and 100009, 888 and 1000002.
  // They lead to the order and its customer, while the plain 100004 is a customer number and
  // brings no order.
  for (const auto& entry :
       {std::pair{"999100009", "100001/100009"}, {"8881000002", "100005/1000002"}, {"100004", "100004/0"}}) {
    EXPECT_EQ(search([&](Screen window) { window.type("txtSeek", entry.first, Qt::Key_Return); }),
              QString(entry.second));
  }
  session.rows<Stamm>(Stamm::kd_nr == 100007).update({Stamm::kuncard.to("90817")});
  // With this setting a typed number is taken as that of a customer card. So 100004, which chose a
  // customer above, is now not found, and the window stays open for the next try.
  oSettings.Kundenkarte = 3;
  const QString chosen = search([](Screen window) {
    window.type("txtSeek", "100004", Qt::Key_Return);
    EXPECT_TRUE(window.isVisible("lblSeekNotFound"));
    window.type("txtSeek", "90817", Qt::Key_Return);
  });
  EXPECT_EQ(chosen, "100007/0");
}

TEST_F(CustomerSearch, AFoundOrderGoesBackOnlyWithItsOwnCustomer) {
  // Finds order 10001, moves to another customer if one is named, and confirms.
  const auto findThenTake = [&](const QString& other) {
    return search([&](Screen window) {
      window.choose("comboSeek", "Auftragsnummer");
      window.type("txtSeek", "10001");
      if (!other.isEmpty()) window.grid("grdCustomer").choose(other);
      window.click("cmdok");
    });
  };
  EXPECT_EQ(findThenTake({}), "100007/10001");
  // The order found belongs to 100007. Once Lena is current it must be dropped, or she would be
  // returned with another customer's order.
  EXPECT_EQ(findThenTake("Lena"), "100003/0");
}

TEST_F(CustomerSearch, EachKindFindsItsCustomer) {
  search([&](Screen window) {
    // The telephone numbers are written with blanks, with a slash and with a country code; each
    // way must lead to a customer without a message.
    for (const auto& [kind, text, kd_nr] : {std::tuple{"Vorname", "ther", "100006"},
                                            {"Geburtsdatum", "29.02.1988", "100012"},
                                            {"Strasse", "ufer", "100011"},
                                            {"Kundennummer", "200008", "200008"},
                                            {"SMS Nummer", "555 10 09", "100009"},
                                            {"SMS Nummer", "0664/555 10 13", "100013"},
                                            {"SMS Nummer", "+43 664 5552004", "200004"}}) {
      window.choose("comboSeek", kind);
      window.type("txtSeek", text);
      EXPECT_EQ(current(window), kd_nr) << text;
      EXPECT_EQ(user.told(), "");
    }
    // The kind is still "SMS Nummer" from the last pass. The three texts go from too vague,
    // through more than ten hits, to few enough that the message names them.
    for (const auto& [text, message] :
         {std::pair{"123", "zu ungenau"}, {"664555", "mehr als 10"}, {"555200", "Wagner Herbert"}}) {
      window.type("txtSeek", text);
      EXPECT_THAT(user.told(), HasText(message));
    }
    window.close();
  });
}

TEST_F(CustomerSearch, TheExactSearchIgnoresCaseButNotUmlautsAndListsAll) {
  // Two names differ in case, which must not matter, and Muller differs from Müller only in the
  // umlaut, which must.
  for (const char* name : {"Meier", "MEIDINGER", "Muller"})
    session.insert<Stamm>({Stamm::name.to(name), Stamm::vorname.to("Anna")});
  // Enough names with Q that they do not all arrive in one portion.
  for (int number = 1000; number < 1250; ++number) session.insert<Stamm>({Stamm::name.to(QString("Q%1").arg(number))});
  // These names begin with "mu", so a comparison that takes ü for u would bring all 120 of them
  // into the hits for "mü".
  for (int twin = 0; twin < 120; ++twin) session.insert<Stamm>({Stamm::name.to("Muhr")});
  const QString chosen = search([](Screen window) {
    window.tick("Suche exakt");
    const GridDriver hits = window.grid("grdExakt");
    window.typeOnly("txtSeek", "mei");
    EXPECT_EQ(hits.column("Nachname"), (QStringList{"MEIDINGER", "Meier"}));
    window.typeOnly("txtSeek", "q");
    // Jumping to the end of what has been loaded brings the next portion, so the last of the 250
    // rows is reached only after several jumps.
    for (int portion = 0; portion < 6; ++portion) hits.press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(hits.cell("Nachname"), "Q1249");
    window.typeOnly("txtSeek", "mü");
    // Neither Anna, the first name of Muller, nor a row of Muhr without a first name may appear.
    EXPECT_EQ(hits.column("Vorname"), (QStringList{"Jürgen", "Sabine"}));
    window.picture("search-exact");
    hits.doubleClick("Sabine");
  });
  EXPECT_EQ(chosen, "100005/0");
}

TEST_F(CustomerSearch, ACardShowsWhatIsOpenAndChoosesItsOrder) {
  const QString chosen = search([](Screen window) {
    window.typeOnly("txtSeek", "Huber F");
    // The card is addressed by itself, because the names of its labels are meant within that card.
    const Screen card = window.within("square1");
    EXPECT_TRUE(card.isVisible("lblOffenText"));
    EXPECT_EQ(card.control("lblOffenText")->toolTip(), "Offener Betrag: 650,00");
    EXPECT_EQ(card.text("lblArt"), "Gleitsicht");
    // Only the first six lines are compared: the kind, two lines of values, the frame and two
    // lines for the lenses. Whatever follows them in the tooltip is left open.
    EXPECT_EQ(card.control("lblArt")->toolTip().split('\n').first(6),
              QStringList({"Gleitsicht", "1,50   -0,50   90", "1,75   -0,75   85", "DANUTita T 44 Gold 50/36-19",
                           "Panorama 1.6 entspiegelt", "Panorama 1.6 entspiegelt"}));
    window.picture("search-standard");
    window.doubleClick("square1");
  });
  EXPECT_EQ(chosen, "100001/100009");
}

TEST_F(CustomerSearch, OrdersBeyondTheTenthAreCounted) {
  // Days 1 to 3 give contact lenses and days 4 to 14 spectacles. The ten newest are days 1 to 10,
  // which leaves days 11 to 14: four orders, all spectacles.
  for (int day = 1; day <= 14; ++day) {
    Record order(orderTable(day <= 3 ? OrderKind::ContactLenses : OrderKind::Spectacles));
    // The numbers rise while the dates go back, so a list sorted by number instead of date would
    // put the wrong order first.
    order.assign(
        {OrderHead::kd_nr.to(100020), OrderHead::lf_nr.to(500000 + day), OrderHead::datum.to(today().addDays(-day))});
    session.insertRecord(order);
  }
  const auto orders = customers::orderart(session, 100020);
  EXPECT_EQ(orders.newest.front().order, (OrderRef{OrderKind::ContactLenses, 500001}));
  EXPECT_EQ(orders.newest.back().order, (OrderRef{OrderKind::Spectacles, 500010}));
  EXPECT_EQ(orders.further, "4 weitere Brillenaufträge");
}

TEST_F(CustomerSearch, OtherBranchesAreToldApartAsTheFirmWants) {
  using customers::BranchSign;
  // The two signs contradict each other here: the home branch is 1, but the number is one of
  // another branch. The answer therefore depends on which sign is asked for.
  const Row<Stamm> moved{Stamm::kd_nr.to(200001), Stamm::stfil.to(1)};
  EXPECT_FALSE(isOfOtherBranch(moved, BranchSign::HomeBranch));
  EXPECT_TRUE(isOfOtherBranch(moved, BranchSign::CustomerNumber));
  oSettings.ClientToCode = "GROLMAN";
  // This row has no home branch filled in, and under the setting above it still does not count as
  // one of another branch.
  EXPECT_FALSE(isOfOtherBranch(Row<Stamm>{Stamm::kd_nr.to(1'010'000'007)}, BranchSign::HomeBranch));
}

TEST_F(CustomerSearch, TheECardFindsItsHolder) {
  oSettings.keyboardtype = 7;
  // Points the window to the folder in which the companion below answers.
  oSettings.CardReaderPath = workstationPath();
  // Plays the card reader's program and has to exist before the button is pressed. The date of
  // birth and the insurance number belong together: the latter ends in 170544.
  const Companion reader(workstationPath("InterfaceControl.ini"), "ECard",
                         {{"ResultCode", "OK"}, {"Geburtstag", "17.05.1944"}, {"SVNR", "5901170544"}});
  const QString chosen = search([](Screen window) {
    window.click("cmdKeyboardType");
    EXPECT_EQ(window.text("comboSeek"), "E-Card");
    window.click("cmdok");
  });
  EXPECT_EQ(chosen, "100007/0");
}

TEST_F(CustomerSearch, TheFullTextSearchCountsItsHitsAndAnswersTheOrder) {
  // Has an umlaut and a capital inside the word, so that the last search below, typed as
  // "GRÜNspecht", succeeds only if case is ignored for umlauts as well.
  session.rows<Auftrag>(Auftrag::lf_nr == 100009).update({Auftrag::fassg_1.to("Modell grünSpecht 52")});
  const QString chosen = search(
      [](Screen window) {
        const Screen page = window.within("pageText");
        page.type("txtFindString", "kastanienweg", Qt::Key_Return);
        EXPECT_EQ(page.text("lblAnzahl"), "3");
        EXPECT_THAT(page.grid("grdFinden").column("Straße"), testing::Each(HasText("Kastanienweg")));
        window.picture("search-text");
        // Dates, whole numbers and decimals are found as they are written on screen: the date with
        // dots, the amount with a comma.
        for (const auto& [table, text] :
             {std::pair{"Stammdaten", "29.02.1988"}, {"Stammdaten", "200007"}, {"Linsen-Daten", "14,00"}}) {
          page.choose("comboSeek", table);
          page.type("txtFindString", text, Qt::Key_Return);
          EXPECT_EQ(page.text("lblAnzahl"), "1") << text;
        }
        // Where case counts, the text is searched as typed.
        page.choose("comboSeek", "Stammdaten");
        // The first pass ticks the box and unticks it at its end, so the second one starts without
        // it. Unticked, the field turns the first letter into a capital and both spellings find 2;
        // ticked, the text stays as typed and "hUBER" finds none.
        for (const bool matchCase : {true, false}) {
          if (matchCase) page.click("chkCase");
          page.type("txtFindString", "huber@example", Qt::Key_Return);
          EXPECT_EQ(page.text("txtFindString") + ' ' + page.text("lblAnzahl"),
                    matchCase ? "huber@example 2" : "Huber@example 2");
          page.type("txtFindString", "hUBER@example", Qt::Key_Return);
          EXPECT_EQ(page.text("lblAnzahl"), matchCase ? "0" : "2");
          if (matchCase) page.click("chkCase");
        }
        page.choose("comboSeek", "Brillen-Daten");
        page.type("txtFindString", "GRÜNspecht");
        // The button can be pressed again because choosing a table and typing a text make it a new
        // question.
        page.click("Suche starten...");
        EXPECT_EQ(page.text("lblAnzahl"), "1");
        // A hit in the table of spectacles orders returns its order along with the customer.
        page.grid("grdFinden").doubleClick("100009");
      },
      {.extended = true});
  EXPECT_EQ(chosen, "100001/100009");
}

TEST_F(CustomerSearch, ARecentCustomerOfThisBranchCanBeTaken) {
  // Carries only the surname, so the full name expected at the end has to come from the customer's
  // own row.
  session.insert<Letztdat>({Letztdat::kd_nr.to(100004), Letztdat::name.to("Müller"), Letztdat::filiale.to(1)});
  const QString chosen = search(
      [&](Screen window) {
        // Prepared before the click that opens the inner list, as the click does not return until
        // that list is closed.
        user.inDialog("popupedit", [](Screen list) { list.press(Qt::Key_Return); });
        window.click("zuletzt bearbeitet");
      },
      {.caller = Caller::HearingAidStock});
  EXPECT_EQ(chosen, "100004/0");
  EXPECT_EQ(result.value().custorder_name, "Müller Jürgen Dr.");
}

TEST_F(CustomerSearch, ARepurchaseIsMadeFromTheOrderAndPricedByItsPieces) {
  const QString chosen = search(
      [&](Screen window) {
        window.click("Nachkauf");
        window.type("stk_r", "4");
        EXPECT_EQ(window.text("pr_cl_r"), "168,00");
        // Neither an article number nor a barcode, so the message must come.
        window.type("txtart_nr_l", "4711");
        EXPECT_THAT(user.told(), HasText("Artikelnummer wurde nicht gefunden!"));
        // A barcode, which is replaced by the article's number. The price of 118,00 is that of 2
        // pieces at 59,00.
        window.type("txtart_nr_l", "2000600000057", Qt::Key_Return);
        EXPECT_EQ(window.text("txtart_nr_l") + ' ' + window.text("pr_cl_l"), "60000005 118,00");
        window.type("stk_l", "3");
        window.type("txtnachl", "1000");
        // The right side costs 168,00 and the left 3 * 59,00 = 177,00, together 345,00. Less
        // 1.000,00 that is -655,00, and less 5,00 it is 340,00.
        EXPECT_EQ(window.text("txtnachl") + ' ' + window.text("txtbetrag"), "1.000,00 -655,00");
        window.picture("search-repurchase-discount");
        window.type("txtnachl", "5");
        EXPECT_EQ(window.text("txtbetrag"), "340,00");
        window.type("edtNachBem", "eilt");
        window.picture("search-repurchase");
        window.click("cmdok");
      },
      {.caller = Caller::Register, .seekValue = "müller sab"});
  const Row<N> sale = session.find<N>(N::vonwo == "PC-KASSA-NEW").value();
  EXPECT_EQ(chosen, QString("100005/1000002/%1").arg(sale[N::kauf_nr]));
  EXPECT_TRUE(result.value().pnachkauf);
  EXPECT_EQ(sale[N::pr_cl_l], 177);
  // Joins two checks in one text: the remark typed in the window and the power copied from the
  // order.
  EXPECT_EQ(sale[N::nachbem] + sale[N::refsph_r], "eilt-3.25");
}

TEST_F(CustomerSearch, TheNextLensesAreCheckedAgainstTheStockAndAnUnpaidSaleIsTakenUpAgain) {
  // Gives the order an article that the stock knows and a discount of 10 percent, without which
  // there would be no expected amount to compare.
  session.rows<Cauftrag>(Cauftrag::lf_nr == 1000005).update({Cauftrag::re_nr.to(60000003), Cauftrag::pclre.to(10)});
  const windows::SearchArguments next{.caller = Caller::Register, .nextLensesOf = 1000005};
  const QString chosen = search(
      [&](Screen window) {
        EXPECT_EQ(window.text("txtbetrag"), "168,00");
        EXPECT_FALSE(window.isEditable("stk_r"));
        // The answer is set before the click, which raises the question.
        user.willAnswer("Ja");
        window.click("cmdok");
      },
      next);
  EXPECT_THAT(chosen, HasText("100011/1000005/"));
  const Row<N> sale = session.find<N>(N::lf_nr == 1000005).value();
  // The right side's 84,00 less 10 percent. Built from whole numbers, so that no binary fraction
  // enters the comparison.
  EXPECT_EQ(sale[N::pr_cl_r], Decimal(756) / 10);
  EXPECT_EQ(sale[N::gebdat], QDate(2001, 4, 19));
  // Taken up again, the sale agrees with its order's discount, and nothing is asked.
  EXPECT_EQ(search([](Screen window) { window.click("cmdok"); }, next), chosen);
  // Taking the sale up again must not take the discount off a second time.
  EXPECT_EQ(session.find<N>(N::lf_nr == 1000005).value()[N::pr_cl_r], Decimal(756) / 10);
}

TEST_F(CustomerSearch, AnUnpaidRepurchaseIsCheckedAgainstTheDiscountOfItsOwnOrder) {
  // The same article with two discounts: 84,00 less 10 percent is 75,60, less 25 percent 63,00, so
  // the amount shows whose discount was used.
  for (const auto& [lf_nr, percent] : {std::pair{1000005, 10}, {1000002, 25}})
    session.rows<Cauftrag>(Cauftrag::lf_nr == lf_nr)
        .update({Cauftrag::re_nr.to(60000003), Cauftrag::pclre.to(percent)});
  // No receipt, payment or date is set, so prepare sees an unpaid row and takes it up.
  const qint64 unpaid = session.insert<N>({N::kd_nr.to(100011), N::lf_nr.to(1000005), N::art_nr_r.to(60000003),
                                           N::stk_r.to(2), N::pr_cl_r.to(84)})[N::kauf_nr];
  // Fresh, and after a row was made for another order.
  for (const qint64 before : {0, 1000002}) {
    customers::Repurchase sale{session};
    // Leaves a pending row of the other order behind, which the next prepare has to drop.
    if (before) sale.prepare(before, customers::Repurchase::Reuse::First);
    sale.prepare(1000005, customers::Repurchase::Reuse::First);
    EXPECT_EQ(sale.row()[N::kauf_nr], unpaid);
    EXPECT_EQ(sale.expectedAmount(Side::Right), Decimal(756) / 10) << before;
  }
}

TEST_F(CustomerSearch, NoRepurchaseIsStoredUnlessItIsPreparedAndConfirmed) {
  // Counted once for all three ways of leaving below: without such an order, by going back, and by
  // confirming on another page.
  const qint64 before = session.rows<N>().count();
  search(
      [](Screen window) {
        EXPECT_FALSE(window.isEditable("stk_r") || window.isEnabled("cmdok"));
        window.close();
      },
      {.caller = Caller::Appointment, .nextLensesOf = 4711});
  search([](Screen window) { window.click("zurück"); }, {.caller = Caller::Register, .nextLensesOf = 1000005});
  const QString chosen = search(
      [](Screen window) {
        window.page("Standard");
        window.click("cmdok");
      },
      {.caller = Caller::Register, .nextLensesOf = 1000005});
  EXPECT_EQ(chosen, "100011/0");
  // The last search did return its customer, yet the repurchase prepared with it must not have
  // been written.
  EXPECT_EQ(session.rows<N>().count(), before);
}

}  // namespace
