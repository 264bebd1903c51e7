/*
 * Drives the lens windows of an order as a user would and then checks what they left in the
 * database. The work for a dialog is handed to user before the call that opens it. orderLenses
 * passes through the presets window and then runs the test's work in the lens window, while
 * askPresets ends with the presets. The order gets fixed powers before each test, and line and
 * stored look rows up anew, so the checks see saved values and not those of a window.
 */
#include "optics/lenses/rules/lens_order.h"
#include "core/settings.h"
#include "data/installation/open_shop.h"
#include "data/tables/frame/terminal.h"
#include "data/tables/optics/reorder.h"
#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/suppliers/eigpreis.h"
#include "data/tables/suppliers/firmen.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/optics.h"

namespace optics {
namespace {

using Work = std::function<void(Screen)>;

class LensOrder : public WindowTest {
 protected:
  /// It has no order line yet.
  static constexpr qint64 order = 100014;

  // Right and left get different spheres and just the left gets a prism, so values that end up on
  // the wrong side show in the checks.
  LensOrder() {
    session.rows<Auftrag>(Auftrag::lf_nr == order)
        .update({Auftrag::r_sph.to(-2), Auftrag::r_cyl.to(0), Auftrag::r_add.to(0), Auftrag::l_sph.to(-5),
                 Auftrag::l_cyl.to(0), Auftrag::l_add.to(0), Auftrag::l_pris.to(2), Auftrag::l_bas.to("IN")});
  }

  // The presets work runs before "Weiter" is clicked, so a test can change a preset for the lens
  // window that follows. The result is false when the lens window closes without one.
  bool orderLenses(
      const Work& work, qint64 lf_nr = order, const Work& presets = [](Screen) {}) {
    user.inDialog("glaservorgab", [&](Screen window) {
      presets(window);
      window.click("Weiter");
    });
    user.inDialog("glaeser", work);
    return DoFormRetVal(windows::glaeser, {lf_nr}).value_or(false);
  }
  std::optional<LensOrderPresets> askPresets(const Work& work) {
    user.inDialog("glaservorgab", work);
    return DoFormRetVal(windows::glaservorgab, {order});
  }
  // value() fails when there is no line, so tests that expect none ask the session with find
  // instead.
  Row<Bestell> line(qint64 lf_nr = order) const { return session.find<Bestell>(lineOf(lf_nr, Pair::First)).value(); }
  template <class T>
  Row<T> stored(qint64 lf_nr = order) const {
    return session.find<T>(T::lf_nr == lf_nr).value();
  }
  static QStringList texts(const Screen& window, const QStringList& names) {
    QStringList all;
    for (const QString& name : names) all << window.text(name);
    return all;
  }
};

TEST_F(LensOrder, ChoosesPricesAndStoresBothLenses) {
  session.rows<Firmen>(Firmen::kurzname == "ALPENGLAS").update({Firmen::gmbonus.to(10)});
  EXPECT_TRUE(orderLenses([](Screen window) {
    window.choose("rfil2", "Kunststoff");
    window.choose("rglasbez", "Alpin 1.6 entspiegelt");
    window.choose("rzu1bez", "Superentspiegelung");
    window.choose("rfarbcode", "VBR");
    window.type("txtRvonproz", "10");
    window.type("txtRbisproz", "75");
    window.click("cmdweiterezu01");
    window.picture("lenses_pick_grid");
    window.grid("grdZusatz").doubleClick("UV400");
    // Entries on the right reach the left as well. The extras add 66 to each side: 95 becomes 161
    // and 115 becomes 181. The coating takes 25 of that, which leaves 41 for VERL, brought in by
    // the colour VBR, and UV400.
    EXPECT_EQ(texts(window, {"rzu1", "rzu2", "rzu4bez", "rvpty", "lvpty", "rpu1", "txtVkPreisR", "txtVkPreisL"}),
              (QStringList{"SET", "VERL", "UV-Schutz 400", "95,00", "115,00", "25,00", "161,00", "181,00"}));
    EXPECT_FALSE(window.isVisible("grdZusatz"));
    // The first surcharge was opened by its button; the second stays closed until it is asked for.
    EXPECT_FALSE(window.isVisible("rzu5"));
    // An agreed price replaces the computed 181 on the left, while the right keeps its 161.
    window.type("txtVkPreisL", "175");
    window.type("rzu7bez", "eilt");
    window.click("EK-Preise");
    window.picture("lenses_chosen");
    window.click("speichern");
  }));

  // The left fields are read here although the entries were made on the right, which shows that
  // the pair was filled together.
  const Row<Bestell> saved = line();
  EXPECT_EQ((QStringList{saved[Bestell::status], saved[Bestell::bestartxt], saved[Bestell::kommnr],
                         saved[Bestell::llieferant], saved[Bestell::lglascode], saved[Bestell::lfarbcode],
                         saved[Bestell::lzu7bez], saved[Bestell::lp1_code]}),
            (QStringList{"O", "EMAIL", "100014", "ALPENGLAS", "ALP160", "VBR", "eilt", "P"}));
  // The base IN of the left prism is stored as 180 degrees.
  EXPECT_EQ(saved[Bestell::lp1_achse], 180);
  EXPECT_EQ(stored<Auftrag>()[Auftrag::glaser_l1],
            "Alpin 1.6 entspiegelt Ø65, Superentspiegelung, Tönung mit Verlauf Braun Verlauf 10-75 %, UV-Schutz 400");
  EXPECT_EQ(stored<Aufpreis>()[Aufpreis::pr_gr1], 161);
  // The bonus of 10 set at the start lowers the purchase sum: 57.96 is 64.40 less a tenth.
  EXPECT_EQ(stored<Auffssg>()[Auffssg::eknttor], 57.96_dec);

  // The agreed price survives another visit, and the pair keeps its one line.
  orderLenses([](Screen window) {
    // A surcharge that is already on the line opens its box without a click on the button.
    EXPECT_TRUE(window.isVisible("rzu4"));
    window.click("speichern");
  });
  EXPECT_EQ(stored<Aufpreis>()[Aufpreis::pr_gl1], 175);
  EXPECT_EQ(session.rows<Bestell>(Bestell::lf_nr == order).count(), 1);
}

TEST_F(LensOrder, OrdersThePrismsThatTheOrderShows) {
  using A = Auftrag;
  // On the right only a result, on the left components without their bases.
  session.rows<A>(A::lf_nr == order)
      .update({A::res_rpris.to(2), A::res_rax.to(150), A::l_bas.to(""), A::l2_pris.to(1), A::l2_bas.to("")});
  orderLenses([](Screen window) {
    window.tick("Lagerglas");
    window.choose("rglasbez", "Alpin 1.6 entspiegelt");
    // The result of 2 at 150 degrees is split into its components: 2 times the cosine is -1.73, so
    // 1.73 with base 180, and 2 times the sine is 1.00 with base 90.
    EXPECT_EQ(window.text("lblPrismenR"), "1,73 cm/m Basis 180° und 1,00 cm/m Basis 90°");
    window.click("speichern");
  });
  const auto prisms = [&](Side side) {
    const OrderedLensFields& lens = orderedLensFields(side);
    const Row<Bestell> saved = line();
    return std::tuple(saved[lens.horizontalPrism], saved[lens.horizontalBase], saved[lens.verticalPrism],
                      saved[lens.verticalBase]);
  };
  EXPECT_EQ(prisms(Side::Right), std::tuple(1.73_dec, 180, 1, 90));
  // Left components without a base get one: the 2 is stored with 180 and the 1 with 270.
  EXPECT_EQ(prisms(Side::Left), std::tuple(2, 180, 1, 270));

  // Decentrations are millimetres.
  session.rows<A>(A::lf_nr == order).update({A::prisdez.to("Dezentration")});
  // The figures stay as they were; the unit in the window and the code on the line, D in place of
  // P, tell decentration from prism.
  orderLenses([](Screen window) {
    EXPECT_EQ(window.text("lblPrismenR"), "1,73 mm Basis 180° und 1,00 mm Basis 90°");
    window.picture("lenses_decentred");
    window.click("speichern");
  });
  EXPECT_EQ(line()[Bestell::rp1_code], "D");
}

TEST_F(LensOrder, CancellingLeavesLineAndOrderAsTheyWere) {
  // Read before the window opens, to be compared once it has been cancelled.
  const QString text = stored<Auftrag>()[Auftrag::glaser_1];
  EXPECT_FALSE(orderLenses([&](Screen window) {
    // Saving without a right lens is refused and leaves the window open, so the work can go on and
    // cancel it afterwards.
    window.click("speichern");
    EXPECT_THAT(user.told(), HasText("Bitte das rechte Glas wählen"));
    window.type("txtCode1", "alp150");
    window.click("abbrechen");
  }));
  EXPECT_FALSE(session.find<Bestell>(Bestell::lf_nr == order));
  EXPECT_EQ(stored<Auftrag>()[Auftrag::glaser_1], text);
}

TEST_F(LensOrder, LeavesTheOrderAloneWhileAnotherWorkstationEditsIt) {
  const QString text = stored<Auftrag>()[Auftrag::glaser_1];
  EXPECT_FALSE(orderLenses([&](Screen window) {
    window.type("txtCode1", "alp150");
    // The other workstation's lock appears after the window was opened, so it has to be noticed at
    // the moment of saving.
    session.insert(Row<Terminal>(
        {Terminal::clientname.to("PC7"), Terminal::nickname.to("Werkstatt"), Terminal::orderlock.to(order)}));
    window.click("speichern");
    EXPECT_THAT(user.told(), HasText("Der gewählte Kundenauftrag wird auf PC 'Werkstatt' bearbeitet!"));
    // The refused save keeps the window open; cancelling ends it with false and without a line.
    window.click("abbrechen");
  }));
  EXPECT_FALSE(session.find<Bestell>(Bestell::lf_nr == order));
  EXPECT_EQ(stored<Auftrag>()[Auftrag::glaser_1], text);
}

TEST_F(LensOrder, TakesAStockLensTypedByHandForOneEye) {
  const QString left = stored<Auftrag>()[Auftrag::glaser_l1];
  orderLenses([](Screen window) {
    window.type("rlieferant", "HAUS");
    window.type("rglasbez", "Hausglas 1.5");
    window.type("rvpty", "30");
    window.type("rzu1bez", "Einfach-ET");
    window.type("rpu1", "9");
    // Lens 30 and extra 9 make 39 a side, and the pair 78. The prices are typed, since this lens
    // comes from no catalogue.
    EXPECT_EQ(window.text("lblGesamt"), "78,00");
    window.tick("chkLagerglas");
    // With the left lens unticked the order is for the right eye alone, so the left text must stay
    // as it was read above.
    window.tick("lglas", false);
    window.click("speichern");
  });
  // A second visit saves without any input: the typed lens and its stock status must come through
  // unchanged.
  orderLenses([](Screen window) { window.click("speichern"); });
  EXPECT_EQ(line()[Bestell::status] + line()[Bestell::bestartxt], "LGLAGER");
  EXPECT_EQ(line()[Bestell::bestart], 5);
  EXPECT_EQ(stored<Auftrag>()[Auftrag::glaser_1], "Hausglas 1.5, Einfach-ET");
  EXPECT_EQ(stored<Aufpreis>()[Aufpreis::pr_gr1], 39);
  EXPECT_EQ(stored<Auftrag>()[Auftrag::glaser_l1], left);
}

TEST_F(LensOrder, ResetsClearPricesAndTheLeftLensMayDiffer) {
  orderLenses([](Screen window) {
    window.type("txtCode1", "ALP150");
    window.press("rfarbcode", Qt::Key_Tab);
    // Leaving the colour box empty with Tab must not bring in a colour extra.
    EXPECT_EQ(window.text("rzu2"), "");
    window.choose("rfarbcode", "BR25");
    window.type("rzu1", "set");
    window.click("cmdweiterezu01");
    window.choose("rzu4bez", "Formranden");
    // A click into a surcharge's code box on the right empties that surcharge, and name and prices
    // go with it on both sides.
    window.click("rzu4");
    EXPECT_EQ(texts(window, {"rzu4bez", "rpu4", "lpu4", "txtVkPreisR"}), (QStringList{"", "", "", "109,00"}));

    window.page("linkes Glas");
    window.click("cmdetzuruck");
    // A reset on the left page leaves the right coating alone. From then on the lenses differ, and
    // chkabweich is ticked to show it.
    EXPECT_EQ(texts(window, {"rzu1", "lzu1", "lpu1"}), (QStringList{"SET", "", ""}));
    EXPECT_TRUE(window.isChecked("chkabweich"));
    window.choose("lfil2", "Silikat");
    window.click("cmdweiterezu02");
    // The left material now rules the left list: with Silikat just two surcharges remain.
    EXPECT_EQ(window.grid("grdZusatz").column("Code"), (QStringList{"RAND", "PRISMA"}));
    window.grid("grdZusatz").doubleClick("PRISMA");
    // As the lenses differ, a surcharge chosen on the left is not copied to the right.
    EXPECT_EQ(texts(window, {"rzu5", "lzu5"}), (QStringList{"", "PRISMA"}));

    window.page("rechtes Glas");
    window.click("cmdfarbzuruck");
    // The colour reset on the right page clears the left colour too. The right total drops from
    // 109 to 90, so the colour had cost 19.
    EXPECT_EQ(texts(window, {"wufar", "wufal", "lzu2", "lpu2", "txtVkPreisR"}), (QStringList{"", "", "", "", "90,00"}));
    window.click("abbrechen");
  });
}

TEST_F(LensOrder, AddsMandatoryExtrasAndWarnsOfWhatCannotBeMade) {
  orderLenses([&](Screen window) {
    window.type("txtCode1", "ALP167");
    // The Down key leads from the code box into the open grid, where Return takes the chosen row.
    window.press("rzu1", Qt::Key_Down);
    window.grid("grdZusatz").choose("SET").press(Qt::Key_Return);
    // SET demands a hard coat on this lens, so HART is entered on both sides with its price.
    EXPECT_EQ(texts(window, {"rzu3", "lzu3", "rpu3"}), (QStringList{"HART", "HART", "15,00"}));
    window.click("cmdLieferbar");
    EXPECT_THAT(user.told(), HasText("sind in dieser Kombination lieferbar"));

    // Taking HART away and raising the sphere to +11 breaks two rules at once, and the warning
    // must name both.
    window.click("cmdhartzuruck");
    window.type("rsphaere", "+11");
    // The answer is prepared before the click that raises the question. "Nein" keeps the window
    // open, as the cancel that follows shows.
    user.willAnswer("Nein");
    window.click("speichern");
    EXPECT_THAT(user.told(), testing::AllOf(HasText("Rechts: Das Glas wird in dieser Stärke"),
                                            HasText("Pflichtzuschlag HART fehlt")));
    window.click("abbrechen");
  });
}

TEST_F(LensOrder, KeepsOneOwnPriceForSupplierAndCodes) {
  // The query is set up here but counted after the window has closed.
  const auto own = session.rows<Eigpreis>();
  orderLenses([&](Screen window) {
    window.type("txtCode1", "ALP160");
    // Two entries in a row must leave one row that holds the later price.
    window.type("txtEigenerPreisre", "70");
    window.type("txtEigenerPreisre", "80");
    EXPECT_EQ(texts(window, {"txtEigenerPreisli", "txtVkPreisL"}), (QStringList{"80,00", "80,00"}));
    window.type("rzu1", "SET");
    // With SET the lens has another key and no own price, so 95 and 25 from the catalogue make
    // 120. Without it the 80 is found again.
    EXPECT_EQ(window.text("txtVkPreisR"), "120,00");
    window.click("cmdetzuruck");
    EXPECT_EQ(window.text("txtVkPreisR"), "80,00");
    window.tick("chkabweich");
    // This 99 must not reach the stored price: there is still one row, and its highest price is
    // 80.
    window.type("txtEigenerPreisre", "99");
    window.click("abbrechen");
  });
  ASSERT_EQ(own.count(), 1);
  // The 80 outlives the cancelled window, because an own price is stored when it is entered and
  // not with the line.
  EXPECT_EQ(own.max(Eigpreis::eigpreis), 80);
  EXPECT_EQ(own.max(Eigpreis::lieferant) + own.max(Eigpreis::code1), "ALPENGLASALP160");
}

TEST_F(LensOrder, AsksForThePurchaseViewAtEveryPress) {
  askRight("bonitat");
  orderLenses([&](Screen window) {
    window.type("txtCode1", "ALP160");
    EXPECT_FALSE(window.isVisible("rvptf"));
    willLogIn(user);
    window.click("EK-Preise");
    EXPECT_TRUE(window.isVisible("lepu1"));
    EXPECT_EQ(window.text("txtEkPreisR"), "38,00");
    // The second press asks for a login again; when that is cancelled the purchase prices are
    // hidden.
    willCancelLogin(user);
    window.click("EK-Preise");
    EXPECT_FALSE(window.isVisible("txtEkPreisR"));
    window.click("abbrechen");
  });
}

TEST_F(LensOrder, SpecialParametersGoIntoTheLineAndRangesOnlyWarn) {
  const auto enter = [&](Screen parameters) {
    // The fill colour marks a measure that is needed; hsa is without one and has no style of its
    // own.
    EXPECT_THAT(parameters.control("pdr")->styleSheet(), HasText("255, 246, 160"));
    EXPECT_EQ(parameters.control("hsa")->styleSheet(), "");
    // 25 lies above the maximum of 20. The user is told the range, yet the value stays.
    parameters.type("hsa", "25");
    EXPECT_THAT(user.told(), HasText("Werte von 8,00 bis 20,00 mm in Abstufung 0,50 mm"));
    parameters.type("fsgbreite", "52");
    parameters.click("speichern u. zurück");
  };
  orderLenses([&](Screen window) {
    window.type("txtCode1", "PAN160");
    window.type("raddition", "2");
    window.type("laddition", "2");
    window.page("rechtes Glas");
    window.click("cmdweiterezu01");
    window.type("rzu4", "MDO");
    user.inDialog("sopara", enter);
    window.click("Sonderparameter");
    window.click("speichern");
  });
  // The entries run in the order of their types, and a requirement of 5 marks a mandatory one.
  EXPECT_EQ(line()[Bestell::soparacode], ";10_5;20_1;30_1;50_5;60_5;61_5");
  // 25 and 52 make 77, so the value outside its range was stored as typed.
  EXPECT_EQ(line()[Bestell::hsa] + line()[Bestell::fsgbreite], 77);
  EXPECT_EQ(stored<Auftrag>()[Auftrag::r_add], 2);
}

TEST_F(LensOrder, ASentLineStaysSentUntilItIsOrderedAgain) {
  constexpr qint64 sent = 100009;
  orderLenses(
      [](Screen window) {
        window.picture("lenses_sent");
        // A sent line locks the lens, but its sale price can still be changed and saved.
        EXPECT_FALSE(window.isEditable("txtCode1"));
        window.type("txtVkPreisR", "300");
        window.click("speichern");
      },
      sent);
  EXPECT_EQ(line(sent)[Bestell::status], "S");
  EXPECT_EQ(stored<Aufpreis>(sent)[Aufpreis::pr_gr1], 300);

  orderLenses(
      [&](Screen window) {
        // Ordering again asks first; "Ja" releases the line.
        user.willAnswer("Ja");
        window.click("cmdNeuBestellen");
        window.click("speichern");
      },
      sent, [](Screen presets) { presets.choose("comboBestArtxt", "FAX"); });
  // The status is back to O with the FAX chosen in the presets, and the earlier order date is
  // gone.
  EXPECT_EQ(line(sent)[Bestell::status] + line(sent)[Bestell::bestartxt], "OFAX");
  EXPECT_FALSE(line(sent)[Bestell::bestdat].isValid());
}

TEST_F(LensOrder, PresetsStayOpenForASupplierWithoutPriceTables) {
  session.insert(Row<Firmen>{Firmen::kurzname.to("ALPEN"), Firmen::glaeser.to(true)});
  // The access spells the supplier "Alpen" and the firm "ALPEN"; the two must still be matched.
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("Alpen"), LiefGl::filiale.to(1), LiefGl::orderid.to("9"),
                             LiefGl::pfad.to("alpen\\"), LiefGl::bestart.to("TEL Bestellung")});
  const auto presets = askPresets([&](Screen window) {
    EXPECT_EQ(user.told(), "Keine Glaspreistabellen");
    EXPECT_EQ(window.entries("comboRlieferant"), (QStringList{"ALPEN", "ALPENGLAS"}));
    EXPECT_EQ(window.text("comboBestArtxt"), "TEL Bestellung");
    // Without price tables there is no way on, but the window stays open so that another supplier
    // can be chosen.
    EXPECT_FALSE(window.isEnabled("Weiter"));
    window.choose("comboRlieferant", "ALPENGLAS");
    window.press(Qt::Key_Escape);
  });
  // Leaving with Escape still returns presets, here those of the supplier chosen last.
  ASSERT_TRUE(presets);
  EXPECT_EQ(presets->nbestart, 3);
  EXPECT_EQ(presets->ckommtext, stored<Auftrag>()[Auftrag::name]);
}

TEST_F(LensOrder, TheReorderEntryNotesTheEarlierOrderInstead) {
  oSettings.yolproject = 1;
  // The reorder entry returns no presets, so no lens order follows from it.
  EXPECT_FALSE(askPresets([](Screen window) {
    window.choose("comboRlieferant", "ReOrder");
    window.type("tstxtlf_nrzuvor", "100002");
    window.type("tstxtseite", "l");
    window.picture("lenses_reorder");
    window.click("cmdsave");
  }));
  EXPECT_EQ(session.rows<Reorder>().count(), 1);
  EXPECT_EQ(stored<Reorder>()[Reorder::lf_nrzuvor], 100002);
  // The side was typed as a small l and is stored as a capital.
  EXPECT_EQ(stored<Reorder>()[Reorder::seite], "L");
}

TEST_F(LensOrder, AReferenceThatAnotherDeskStoredMeanwhileIsJoined) {
  oSettings.yolproject = 1;
  askPresets([&](Screen window) {
    window.choose("comboRlieferant", "ReOrder");
    window.type("tstxtlf_nrzuvor", "100002");
    // A connection of its own plays the other desk, and its row arrives between the opening of the
    // window and the save.
    const auto database = openShopDatabase();
    Session(*database).insert(Row<Reorder>{Reorder::lf_nr.to(order), Reorder::seite.to("B")});
    window.click("cmdsave");
  });
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(session.rows<Reorder>().count(), 1) << "An order has one reference.";
  EXPECT_EQ(stored<Reorder>()[Reorder::lf_nrzuvor], 100002);
  EXPECT_EQ(stored<Reorder>()[Reorder::seite], "B") << "The other desk's side stays.";
}

}  // namespace
}  // namespace optics
