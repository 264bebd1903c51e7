/*
 * Checks the choice lists and the way devices pass between stock and an order, against the sample
 * data of the test shop. Most tests work on order 10004 of customer 100016, which has AU10004R and
 * AU10004L on trial. They change the pending order through the take functions, save it, and then
 * read the stored rows again to see what was really written. Changes from another workstation are
 * imitated by writing to the tables directly, past the order's cursor.
 */
#include "hearing/choice/rules/order_sides.h"

#include "core/settings.h"
#include "data/assignments.h"
#include "data/database.h"
#include "data/tables/hearing/hgfarben.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "hearing/choice/rules/choice_lists.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace hearing {
namespace {

class OrderSides : public ShopTest {
 protected:
  void SetUp() override {
    // The base class has to prepare the shop first, since locate needs its order to exist.
    ShopTest::SetUp();
    order.locate(Hgauftr::lf_nr == onTrial);
  }

  // Looks the row up at each call, so an expectation after saving sees the stored state and not an
  // earlier copy. The number must exist, because the result is dereferenced unchecked.
  Row<Hggeraet> device(const QString& number) { return *session.find<Hggeraet>(Hggeraet::hg_nr == number); }
  Row<Hgartik> catalogue(qint64 number) { return *session.find<Hgartik>(Hgartik::art_nr == number); }
  // The fixed branch 1 and the order by number make the result comparable with an exact list.
  QStringList stockNumbers(const ChoiceFilter& filter = {}) {
    return session.rows<Hggeraet>(stockListCondition(1, filter)).orderBy({Hggeraet::hg_nr}).distinct(Hggeraet::hg_nr);
  }

  static constexpr qint64 onTrial = 10004;
  Cursor<Hgauftr> order = session.fileselect<Hgauftr>();
};

TEST_F(OrderSides, TheStockListHoldsTheBranchsFreeDevicesAndTheCatalogueSplitsInTwo) {
  // Only the return date is set and the status is left alone, so this shows that the date by
  // itself takes a device off the list.
  session.update(device("AU241102").set(Hggeraet::retour, today()));
  EXPECT_THAT(stockNumbers(), testing::Contains("AU241101"));
  EXPECT_THAT(stockNumbers(), testing::Not(testing::Contains("AU241102")));
  EXPECT_THAT(stockNumbers(), testing::Not(testing::Contains("AU241109")));  // branch 2
  EXPECT_THAT(stockNumbers(), testing::Not(testing::Contains("AU10004R")));  // on trial
  EXPECT_TRUE(stockNumbers({.supplier = "nobody"}).isEmpty());
  // The filter is written in small letters to show that case does not matter.
  EXPECT_THAT(stockNumbers({.supplier = "aurison", .kind = "ido"}), testing::ElementsAre("AU241107", "AU241108"));

  // Marks a single article as full catalogue only: that list then holds just number 2, and the
  // other one the rest.
  session.update(catalogue(2).set(Hgartik::katalog, true));
  const auto numbers = [&](bool full) {
    return session.rows<Hgartik>(hearingAidCatalogueCondition(full, {})).distinct(Hgartik::art_nr);
  };
  EXPECT_EQ(numbers(true), QList<qint64>{2});
  EXPECT_FALSE(numbers(false).contains(2));
  // The sizes adding up to the whole table shows, with the check above, that no article is lost
  // between the two lists.
  EXPECT_EQ(numbers(true).size() + numbers(false).size(), session.rows<Hgartik>().count());
  // The capitals come from upperDistinct; the article's own kind is spelled "HdO", as the summary
  // test shows.
  EXPECT_THAT(choiceKinds(session, 1, "Aurison"), testing::ElementsAre("HDO", "IDO"));
}

TEST_F(OrderSides, OffersTheColoursOfTheModelWhereTheShopKeepsThem) {
  // The shop starts without the colour table, and the answer must be an empty list rather than an
  // error.
  EXPECT_TRUE(modelColours(session, "Vivo 5").isEmpty());
  session.database().createTable(tableOf<Hgfarben>());
  // "Sand" occurs twice and out of order, so the expected list proves both the removal of
  // duplicates and the sorting.
  for (const char* colour : {"Sand", "Beige", "Sand"}) {
    session.insert(Row<Hgfarben>{Hgfarben::modell.to("VIVO 5"), Hgfarben::farbe.to(colour)});
  }
  // A colour of another model, which must not appear in the result below.
  session.insert(Row<Hgfarben>{Hgfarben::modell.to("Classic 3"), Hgfarben::farbe.to("Anthrazit")});
  // Blanks around the model and its small letters must still find the rows stored as "VIVO 5".
  EXPECT_EQ(modelColours(session, " vivo 5 "), (QStringList{"Beige", "Sand"}));
}

TEST_F(OrderSides, SummariesJoinWhatIsFilled) {
  takeCatalogueDevice(order, Side::Right, catalogue(2));
  EXPECT_EQ(order[Hgauftr::hg_re], "HdO Aurison Vivo 5 Komfort Beige");
  // A catalogue device is no single piece, so the side must end up without a serial number.
  EXPECT_EQ(order[Hgauftr::hgr_nr], "");
  // Two neighbouring lines of the technical data, joined by the carriage return that the memo
  // uses.
  EXPECT_THAT(order[Hgauftr::geraetrmemo], HasText("max. AS  : 124\rmax. VS  : 55"));

  // The colour is blanked in the catalogue first, to reach the fallback "standard".
  session.update(catalogue(3).set(Hgartik::hg_farbe, ""));
  takeCatalogueDevice(order, Side::Left, catalogue(3));
  EXPECT_EQ(order[Hgauftr::hgl_farbe], "standard");

  // Empties all ten fields that earMouldSummary reads, so that nothing from the sample order gets
  // into the text.
  order.assign(emptied({Hgauftr::se_form_li, Hgauftr::se_mat_li, Hgauftr::se_sond_li, Hgauftr::se_farb_li,
                        Hgauftr::se_vent_li, Hgauftr::se_horn_li, Hgauftr::se_ober_li, Hgauftr::se_zapf_li,
                        Hgauftr::se_cers_li, Hgauftr::se_scha_li}));
  EXPECT_EQ(earMouldSummary(order, Side::Left), "");
  // Form and surface have several empty fields between them, yet the text must hold a single
  // separator and no outer blanks.
  order.assign({Hgauftr::se_form_li.to(" Ring "), Hgauftr::se_ober_li.to("glatt")});
  EXPECT_EQ(earMouldSummary(order, Side::Left), "Ring, glatt");
}

TEST_F(OrderSides, EarMouldArticlesTakeTheirNumberAfterTheCountry) {
  const Row<Otoartik> ring = *session.find<Otoartik>(Otoartik::art_nr == 1);
  for (const auto& [country, number, position] : {std::tuple{"D", "1", "OT01"}, std::tuple{"A", "kept", "1"}}) {
    oSettings.CountryCode = country;
    // Both fields are reset for each country. "kept" shows whether the number was written: Germany
    // replaces it with "1", Austria leaves it.
    order.assign({Hgauftr::otor_nr.to("kept"), Hgauftr::otopos_r.to("")});
    takeEarMouldArticle(order, Side::Right, ring);
    EXPECT_EQ(order[Hgauftr::otor_nr], number) << country;
    EXPECT_EQ(order[Hgauftr::otopos_r], position) << country;
  }
  EXPECT_EQ(order[Hgauftr::oto_re], "Ring, Acryl, transparent, 1,4 mm");
  // The group is taken from the article's designation and is not part of the summary text checked
  // above.
  EXPECT_EQ(order[Hgauftr::se_grup_re], "Ohrpassstück Ring");
  // takeEarMouldArticle does not name the price itself, so this covers what mouldAttributes adds.
  EXPECT_EQ(order[Hgauftr::pr_sere], Decimal(69));
}

TEST_F(OrderSides, SavingGivesTheTakenDeviceToTheOrderWithItsHistory) {
  const Row<Hggeraet> taken = device("AU241101");
  // Asked before taking, while the right side still has its old device and the left side another
  // one.
  ASSERT_FALSE(isOnOtherSide(order, Side::Right, taken));
  takeStockDevice(order, Side::Right, taken);
  EXPECT_TRUE(isOnOtherSide(order, Side::Left, taken));
  EXPECT_EQ(order[Hgauftr::hgr_retour], "zur Probe");
  // The two are the trial devices the customer had before; a third would mean that taking had
  // already written to the stock.
  EXPECT_EQ(session.rows<Hggeraet>(Hggeraet::kd_nr == 100016).count(), 2) << "nothing is written before saving";

  // No chosen row is given, so saving finds the device by its number, as for a typed one.
  DeviceChanges changes;
  changes.numberChanged[0] = true;
  saveOrderDevices(session, order, changes);
  const Row<Hggeraet> stored = device("AU241101");
  EXPECT_EQ(stored[Hggeraet::kd_nr], 100016);
  EXPECT_EQ(stored[Hggeraet::lf_nr], onTrial);
  EXPECT_EQ(stored[Hggeraet::hg_name], "Eder Johanna");
  EXPECT_EQ(stored[Hggeraet::hg_retour], "zur Probe");
  // Together with the fields above, this shows that the branch for a device that is not sold wrote
  // the whole set.
  EXPECT_EQ(stored[Hggeraet::transstat], "A");
  EXPECT_FALSE(stockNumbers().contains("AU241101"));
  EXPECT_EQ(session.find<Hgauftr>(Hgauftr::lf_nr == onTrial)->value(Hgauftr::hgr_nr).toText(), "AU241101");
  const auto history = session.rows<Hghistorie>(Hghistorie::hg_nr == "AU241101").last();
  ASSERT_TRUE(history);
  // The entry must carry the trial code, the side and both numbers, since saving passes these on
  // from the order.
  EXPECT_EQ((*history)[Hghistorie::event_code], "16");
  EXPECT_EQ((*history)[Hghistorie::seite], "re");
  EXPECT_EQ((*history)[Hghistorie::kd_nr], 100016);
  EXPECT_EQ((*history)[Hghistorie::lf_nr], onTrial);
}

TEST_F(OrderSides, AReplacedDeviceGoesBackToStockWithItsCustomer) {
  // Has to be asked before the next device is taken, because that overwrites the number by which
  // the old one is found.
  const auto replaced = deviceToReplace(session, order, Side::Right);
  ASSERT_TRUE(replaced);
  EXPECT_EQ((*replaced)[Hggeraet::hg_nr], "AU10004R");
  takeStockDevice(order, Side::Right, device("AU241103"));
  // Set after taking, which would otherwise put the state back to "zur Probe".
  order.set(Hgauftr::hgr_retour, "verkauft");
  DeviceChanges changes{.numberChanged = {true, false}, .backToStock = {"AU10004R"}};
  // True because all three conditions meet: the number changed, the state names a sale, and
  // AU241103 has no sale date yet.
  EXPECT_TRUE(lacksSaleDate(session, order, Side::Right, changes));
  changes.soldToday[0] = true;
  saveOrderDevices(session, order, changes);

  const Row<Hggeraet> old = device("AU10004R");
  EXPECT_EQ(old[Hggeraet::hg_retour], "auf Lager");
  // The customer number stays on the returned device; only its status and sale date are reset.
  EXPECT_EQ(old[Hggeraet::kd_nr], 100016);
  // Putting a device back in this way must not leave a history entry with code 6.
  EXPECT_TRUE(session.rows<Hghistorie>(Hghistorie::hg_nr == "AU10004R" && Hghistorie::event_code == "6").count() == 0);
  EXPECT_EQ(device("AU241103")[Hggeraet::hg_vkdat], today());
  EXPECT_EQ(device("AU10004L")[Hggeraet::hg_retour], "zur Probe") << "an unchanged side stays untouched";

  takeCatalogueDevice(order, Side::Left, catalogue(1));
  // The side has a summary text but an empty number, so the lookup is made and finds no device.
  EXPECT_FALSE(deviceToReplace(session, order, Side::Left)) << "a catalogue device has no number";
}

TEST_F(OrderSides, ADeviceThatAnotherOrderTookMeanwhileIsNeitherGivenNorPutBack) {
  // Plays the other workstation: it writes the device row directly, while the test's order knows
  // nothing of it.
  const auto takeElsewhere = [&](const QString& number) {
    Row<Hggeraet> taken = device(number);
    taken.assign({Hggeraet::lf_nr.to(10002), Hggeraet::kd_nr.to(100001), Hggeraet::hg_name.to("Huber Franz"),
                  Hggeraet::hg_retour.to("zur Probe")});
    session.update(taken);
  };
  // Chosen from the list, then given to another order before this one is saved.
  const Row<Hggeraet> chosen = device("AU241101");
  takeStockDevice(order, Side::Right, chosen);
  takeElsewhere("AU241101");
  DeviceChanges changes{.numberChanged = {true, false}, .backToStock = {"AU10004R"}};
  // The copy read before the other order took the device. Its order number and customer now differ
  // from the stored row, which is what the refusal rests on.
  changes.chosen[0] = chosen;
  try {
    saveOrderDevices(session, order, changes);
    // Without this line the test would also pass if saving raised no Refusal at all.
    ADD_FAILURE() << "saved";
  } catch (const Refusal& refusal) {
    EXPECT_THAT(refusal.message(),
                HasText("Das Hörgerät AU241101 wurde inzwischen an einem anderen Arbeitsplatz vergeben (zur Probe, "
                        "Auftrag 10002, Huber Franz). Es wurde nichts gespeichert"));
  }
  EXPECT_EQ(device("AU241101")[Hggeraet::lf_nr], 10002);
  // AU10004R is put back before the refusal arises, so its old status shows that the transaction
  // was undone.
  EXPECT_EQ(device("AU10004R")[Hggeraet::hg_retour], "zur Probe") << "the replaced one stays as it was";
  EXPECT_EQ(session.find<Hgauftr>(Hgauftr::lf_nr == onTrial)->value(Hgauftr::hgr_nr).toText(), "AU10004R");
  // The refusal undoes only what was stored; the pending fields of the cursor survive it.
  EXPECT_EQ(order[Hgauftr::hgr_nr], "AU241101") << "what was chosen stays on screen";

  // A device that the window put back in the meantime went to the other order: it stays there.
  takeStockDevice(order, Side::Right, device("AU241103"));
  // One device still belongs to this order and one is about to go elsewhere. The first must return
  // to stock, the second must be passed over without stopping the save.
  changes = {.numberChanged = {true, false}, .backToStock = {"AU10004R", "AU241102"}};
  // Read anew, so the chosen row matches the stock and the refusal seen above does not arise
  // again.
  changes.chosen[0] = device("AU241103");
  takeElsewhere("AU241102");
  saveOrderDevices(session, order, changes);
  EXPECT_EQ(device("AU241102")[Hggeraet::hg_retour], "zur Probe");
  EXPECT_EQ(device("AU241102")[Hggeraet::lf_nr], 10002);
  EXPECT_EQ(device("AU10004R")[Hggeraet::hg_retour], "auf Lager");
  EXPECT_EQ(device("AU241103")[Hggeraet::lf_nr], onTrial);
}

TEST_F(OrderSides, ATypedNumberOfADeviceThatIsWithAnotherOrderIsRefused) {
  // Only the number is set, as if typed. With no chosen row, the check for another order decides,
  // and its message says "bereits vergeben" instead of "inzwischen".
  order.set(Hgauftr::hgr_nr, "AU10002R");  // sold with order 10002
  try {
    saveOrderDevices(session, order, {.numberChanged = {true, false}});
    ADD_FAILURE() << "saved";
  } catch (const Refusal& refusal) {
    EXPECT_EQ(refusal.message(),
              "Das Hörgerät AU10002R ist bereits vergeben (verkauft, Auftrag 10002, Huber Franz). Es wurde nichts "
              "gespeichert; bitte wählen Sie ein anderes Hörgerät.");
  }
  // Neither the other order's device nor the stored number of this order may have moved.
  EXPECT_EQ(device("AU10002R")[Hggeraet::lf_nr], 10002);
  EXPECT_EQ(session.find<Hgauftr>(Hgauftr::lf_nr == onTrial)->value(Hgauftr::hgr_nr).toText(), "AU10004R");
}

TEST_F(OrderSides, WhatAnotherWorkstationChangedOfTheOrderSinceItWasReadIsNotOverwritten) {
  // Reads the stored order and not the cursor, whose pending values would hide what was really
  // saved.
  const auto stored = [&] { return session.find<Hgauftr>(Hgauftr::lf_nr == onTrial).value(); };
  const auto changeElsewhere = [&](const std::vector<Assignment>& values) {
    session.rows<Hgauftr>(Hgauftr::lf_nr == onTrial).update(values);
  };
  // Reads the chosen device right before saving, so the device check passes and only the order
  // itself can cause a conflict.
  const auto takeAndSave = [&] {
    takeStockDevice(order, Side::Right, device("AU241101"));
    DeviceChanges changes{.numberChanged = {true, false}, .backToStock = {"AU10004R"}};
    changes.chosen[0] = device("AU241101");
    saveOrderDevices(session, order, changes);
  };
  // Another workstation gives the right side another price while the window is open, later another doctor.
  changeElsewhere({Hgauftr::pr_hg01.to(1234)});
  // The price is among the fields that taking a device sets, so both workstations changed the same
  // one and saving must refuse.
  EXPECT_THAT(refusalOf(takeAndSave), HasText("Der Auftrag 10004 wurde inzwischen an einem anderen Arbeitsplatz "
                                              "geändert. Es wurde nichts gespeichert"));
  EXPECT_EQ(stored()[Hgauftr::pr_hg01], 1234);
  EXPECT_EQ(stored()[Hgauftr::hgr_nr], "AU10004R");
  // The device was already assigned when the order's update failed, so its order number 0 shows
  // that this was undone too.
  EXPECT_EQ(device("AU241101")[Hggeraet::lf_nr], 0) << "nor is the device given";
  EXPECT_EQ(device("AU10004R")[Hggeraet::hg_retour], "zur Probe");

  // Drops the refused changes and reads the order again with the new price. Without this the next
  // save would meet the same conflict.
  order.ftablerevert();
  order.requery();
  ASSERT_TRUE(order.locate(Hgauftr::lf_nr == onTrial));
  // Taking a device does not touch the doctor, so this change does not overlap with the window's
  // own.
  changeElsewhere({Hgauftr::arzt.to("Dr. Eva Lind")});
  takeAndSave();
  EXPECT_EQ(stored()[Hgauftr::hgr_nr], "AU241101");
  // The stored name also shows that saving does not write back the older value the cursor had
  // read.
  EXPECT_EQ(stored()[Hgauftr::arzt], "Dr. Eva Lind") << "a field that the window left alone is no conflict";
}

}  // namespace
}  // namespace hearing
