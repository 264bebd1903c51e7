/*
 * Checks that positions follow their order, both as it is stored and as a window shows it with
 * unsaved entries. The fixture keeps one order in the cursors of its session: `startOrder` leaves
 * it pending, `saveOrder` stores it and builds its positions, and `shown` packs the cursors into
 * the records a window would pass. Most results are compared through `lines`, which puts each
 * position's type, short name and amount into one string. Where a rebuild must not profit from
 * rows already read, it runs in a fresh Session.
 */
#include "accounts/positions/rules/rebuild.h"

#include "accounts/positions/rules/header_totals.h"
#include "accounts/prices/rules/order_totals.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/slager.h"
#include "shop/statement_log.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace accounts {
namespace {

using K = Konto;
using P = Aufpreis;

class Rebuild : public ShopTest {
 protected:
  /// A new spectacle order of Paul Zöhrer, pending in the test's cursors.
  void startOrder(const std::vector<Assignment>& charges, qint64 frame = 0) {
    head.append(Row<Auftrag>{Auftrag::kd_nr.to(100020), Auftrag::fer_naeh.to("Gleitsicht")});
    // The appended row has its order number before anything is saved, and the rows below are
    // linked through it.
    order = {OrderKind::Spectacles, head[Auftrag::lf_nr]};
    prices.append(Row<P>{P::lf_nr.to(order.lf_nr)});
    prices.assign(charges);
    session.fileselect<Auffssg>().append(Row<Auffssg>{Auffssg::lf_nr.to(order.lf_nr), Auffssg::ko1fanum.to(frame)});
  }
  void saveOrder(const std::vector<Assignment>& charges, qint64 frame = 0) {
    startOrder(charges, frame);
    // Must come before `fillkonto`, because the overload that takes an OrderRef reads the stored
    // order and would miss pending rows.
    session.saveAll();
    fillkonto(session, order);
  }
  /// As the window shows the order, with what was typed into its cursors.
  OrderRecords shown() {
    // Built from the cursors at the moment of the call, so it has to be called again after each
    // further entry.
    return {order, Row<OrderHead>(head.record()), Row<OrderCharges>(prices.record()),
            session.fileselect<Auffssg>().record()};
  }
  // Sorted by position type, so that `lines` gives the same text whatever order the rows were
  // inserted in.
  Query<K> stored() { return session.rows<K>(K::lf_nr == order.lf_nr).orderBy({K::pos_typ}); }
  Row<K> position(const QString& type) {
    return session.find<K>(K::lf_nr == order.lf_nr && K::pos_typ == type).value();
  }
  QString lines() {
    QStringList lines;
    for (const auto& row : stored().all())
      lines << row[K::pos_typ] + ' ' + row[K::kurznam] + ' ' + amountOf(row).toString();
    return lines.join(", ");
  }

  Cursor<Auftrag> head = session.fileselect<Auftrag>();
  Cursor<P> prices = session.fileselect<P>();
  OrderRef order;
};

TEST_F(Rebuild, FollowsTheOrderAndItsPayment) {
  saveOrder({P::pr_f1.to(150), P::pr_gr1.to(80), P::pr_gl1.to(80), P::nachl.to(15)});
  EXPECT_EQ(lines(), "01 BF 150, 02 BG 80, 03 BG 80, 20 NL -15");
  EXPECT_EQ(position("01")[K::artikel], "Brillenfassung");
  EXPECT_EQ(position("02")[K::zubehoer], "Glei");
  // 150 + 80 + 80 - 15 = 295: each position carries the total of the order, not its own amount.
  EXPECT_EQ(position("20")[K::bezsum], 295);
  EXPECT_EQ(position("20")[K::zahlsum], 0);

  // A position for which the order has no charge; the rebuild has to remove it along with those
  // whose amounts are set to 0 below.
  session.insert(Row<K>{K::lf_nr.to(order.lf_nr), K::modul.to(2), K::pos_typ.to("07")});
  prices.assign({P::pr_gl1.to(0), P::nachl.to(0), P::arbeit.to(30)});
  head.set(Auftrag::datumrech, today());
  fillkonto(session, shown());
  EXPECT_EQ(lines(), "01 BF 150, 02 BG 80, 15 AR 30");
  // With an invoice date the whole new total counts as paid: 150 + 80 + 30 = 260.
  EXPECT_EQ(position("01")[K::zahlsum], 260);
  EXPECT_EQ(position("01")[K::bezdat], today());
  // The positions are written, but what was typed into the order stays pending: storing it is left
  // to the window.
  EXPECT_TRUE(prices.hasChanges());
}

TEST_F(Rebuild, OfAStoredOrderThatItsPositionsFollowReadsThemOnce) {
  saveOrder({P::pr_f1.to(150), P::pr_gr1.to(80)});
  // Started after the order is saved, so it counts only the statements of the next rebuild.
  const StatementLog log(session);
  fillkonto(session, order);
  EXPECT_EQ(log.readsOf("konto"), 1);
  EXPECT_EQ(log.writesOf("konto"), 0);

  prices.set(P::pr_f1, 160);
  // Stores the new price first; the call below gets only the order's number and reads the rest
  // from the database.
  prices.newtableupdate();
  fillkonto(session, order);
  EXPECT_EQ(lines(), "01 BF 160, 02 BG 80");
}

TEST_F(Rebuild, SellsAFrameOnlyOnceItsEntryIsStored) {
  saveOrder({P::pr_f1.to(150)});
  // Typed into the cursor but not stored, so the position may follow while the frame in `lager`
  // must stay unsold.
  session.fileselect<Auffssg>().set(Auffssg::ko1fanum, 10000001);
  fillkonto(session, shown());
  EXPECT_EQ(lines(), "01 BF 150");
  EXPECT_FALSE((*session.find<Lager>(Lager::art_nr == 10000001))[Lager::vk_datum].isValid());

  session.saveAll();
  fillkonto(session, shown());
  EXPECT_EQ((*session.find<Lager>(Lager::art_nr == 10000001))[Lager::vk_datum], today());
  // Marking the frame as sold must leave nothing pending in the caller's session.
  EXPECT_FALSE(session.hasChanges());
}

TEST_F(Rebuild, LogsItsDurationOnRequest) {
  oSettings.WritePerformanceLog = 1;
  for (int run = 0; run < 3; ++run) fillkonto(session, OrderRef{OrderKind::Spectacles, 100009});
  const QString log = fromWindowsText(readFile(programPath("logs\\timekeeping.log")));
  // The duration differs from run to run, so only its form with four decimals is checked, and one
  // line for each of the three calls.
  EXPECT_EQ(log.count(QRegularExpression(R"(20260317 - fillkonto time: \d+\.\d{4}\n)")), 3);
}

TEST_F(Rebuild, SellsNoFrameOfAnOldOrder) {
  startOrder({}, 20000001);
  // The limit lies between these two ages: at 1825 days the frame stays unsold, at 1824 it is
  // sold. The older age must come first, as the sale date would otherwise be there already.
  for (const int age : {1825, 1824}) {
    head.set(Auftrag::datum, today().addDays(-age));
    session.saveAll();
    fillkonto(session, order);
    EXPECT_EQ((*session.find<Slager>(Slager::art_nr == 20000001))[Slager::vk_datum].isValid(), age == 1824);
  }
  // A frame without a price still gets its position, with the amount 0.
  EXPECT_EQ(lines(), "01 BS 0");
}

TEST_F(Rebuild, AgreesToTheCentWithEverySampleOrder) {
  for (const OrderKind kind : orderKinds) {
    for (const auto& row : session.rows<OrderHead>(orderTable(kind)).all()) {
      order = {kind, row[OrderHead::lf_nr]};
      // The first run thus builds the positions from nothing, and the second meets its own result;
      // both must give the same sum.
      stored().remove();
      for (int run = 0; run < 2; ++run) {
        Session fresh;
        fillkonto(fresh, order);
        Decimal sum;
        for (const auto& position : stored().all()) sum += amountOf(position);
        // The positions, deductions included, have to add up to what the price rules calculate as
        // the order's rest.
        EXPECT_EQ(sum, orderTotals(session, order).rest()) << order.lf_nr;
        EXPECT_FALSE(fresh.hasChanges());
      }
    }
  }
}

/// Every field of every position of the order, so that any write of a rebuild shows.
QStringList everyField(const Query<K>& positions) {
  QStringList fields;
  for (const auto& row : positions.all()) {
    for (const FieldInfo& field : row.table().fields())
      fields << row[K::pos_typ] + ' ' + field.name + '=' + row.value(field).toText();
  }
  return fields;
}

QStringList changed(const QStringList& before, const QStringList& after) {
  QStringList changes;
  // A field that was rewritten differs in its text and appears with the new value, which names the
  // culprit in the failure message.
  for (const QString& field : after) {
    if (!before.contains(field)) changes << field;
  }
  return changes;
}

TEST_F(Rebuild, OfAnUnchangedOrderWritesNothingTheSecondAndThirdTime) {
  // A shop's set price and a hearing aid group that carry an accessory key of their own.
  session.insert(Row<Wgruppen>{Wgruppen::nummer.to(59000001), Wgruppen::kurznam.to("SP"),
                               Wgruppen::gruppe.to("Setpreis Brille"), Wgruppen::zubehoer.to("ZVK")});
  // Keys of the goods groups compete with those the rebuild derives from the order, so a rebuild
  // that wavered between the two would show up as a write.
  session.rows<Wgruppen>(Wgruppen::kurznam == "HG").update({Wgruppen::zubehoer.to("HBK")});
  const auto spectacles = session.insert(
      Row<Auftrag>{Auftrag::kd_nr.to(100020), Auftrag::fer_naeh.to("Ferne"), Auftrag::fer_naeh2.to("Nahbrille")});
  session.insert(Row<P>{P::lf_nr.to(spectacles[Auftrag::lf_nr]), P::pr_f1.to(120), P::pr_gr1.to(80), P::pr_gl1.to(80),
                        P::pr_gr2.to(40), P::pr_gl2.to(40), P::sonkurz.to("SP"), P::sonsti.to(99)});
  session.insert(Row<Auffssg>{Auffssg::lf_nr.to(spectacles[Auftrag::lf_nr])});
  using C = Cauftrag;
  const auto lenses = session.insert(Row<C>{C::kd_nr.to(100020), C::re_kurz.to("PK"), C::re_gruppe.to("cl-paket"),
                                            C::pr_cl_re.to(100), C::restk.to(2), C::pr_cl_li.to(50)});
  using H = Hgauftr;
  const auto aids = session.insert(Row<H>{H::kd_nr.to(100020), H::hg_re.to("Aura"), H::hg_li.to("Aura"),
                                          H::pr_hg01.to(900), H::pr_hg02.to(900), H::pr_sere.to(60)});

  std::vector<OrderRef> orders{{OrderKind::Spectacles, spectacles[Auftrag::lf_nr]},
                               {OrderKind::ContactLenses, lenses[C::lf_nr]},
                               {OrderKind::HearingAids, aids[H::lf_nr]}};
  // The sample orders are checked as well, after the three that were made for the purpose.
  for (const OrderKind kind : orderKinds) {
    for (const auto& row : session.rows<OrderHead>(orderTable(kind)).all())
      orders.push_back({kind, row[OrderHead::lf_nr]});
  }
  for (const OrderRef& each : orders) {
    order = each;
    stored().remove();
    fillkonto(session, order);
    const QStringList first = everyField(stored());
    // Both later runs are compared with the first, so a value that drifts or alternates is noticed
    // too.
    for (int run = 2; run <= 3; ++run) {
      Session fresh;
      fillkonto(fresh, order);
      EXPECT_THAT(changed(first, everyField(stored())), testing::IsEmpty()) << order.lf_nr << ", rebuild " << run;
    }
  }
  order = orders.front();
  // The keys are the first four letters of each pair's use: "Fern" for the first pair, "Nahb" for
  // the second. The set price takes "Fern" as well, not its group's own "ZVK".
  EXPECT_EQ(position("02")[K::zubehoer] + position("05")[K::zubehoer] + position("17")[K::zubehoer], "FernNahbFern");
}

TEST_F(Rebuild, KeepsAQuantityAndLeavesSeveralPositionsAlone) {
  saveOrder({P::arbeit.to(10), P::handel.to(5)});
  // The order has no field for this quantity, so the rebuild must keep the 3 while the amount
  // stays 10.
  session.rows<K>(K::lf_nr == order.lf_nr && K::pos_typ == "15").update({K::stk.to(3)});
  Row<K> second = position("16");
  // Without its id the copy is stored as a further position of the same type.
  session.insert(Row<K>(second.set(K::konto_id, "")));
  // One amount cannot be divided between two positions, so both stay at 5 in spite of the 99.
  prices.set(P::handel, 99);
  fillkonto(session, shown());
  EXPECT_EQ(lines(), "15 AR 10, 16 HW 5, 16 HW 5");
  EXPECT_EQ(position("15")[K::stk], 3);

  // An amount of 0 does remove both. The new short name also brings the article number of its
  // goods group.
  prices.assign({P::handel.to(0), P::arbkurz.to("RP")});
  fillkonto(session, shown());
  EXPECT_EQ(lines(), "15 RP 10");
  EXPECT_EQ(position("15")[K::art_nr], 54000003);
}

TEST_F(Rebuild, KeepsAVoucherAmongTheGoodsADeduction) {
  session.insert(Row<Wgruppen>{Wgruppen::nummer.to(59000001), Wgruppen::kurznam.to("GX"), Wgruppen::abzug.to(true)});
  saveOrder({P::sonkurz.to("GX"), P::sonsti.to(-20)});
  // The charge is negative and its group is marked as a deduction; the two together must still
  // give -20, not 20.
  EXPECT_EQ(lines(), "17 GX -20");
}

TEST_F(Rebuild, PrefersAnExactShortNameToAPrefix) {
  const GoodsGroups groups(session);
  // "Repa" leads to the group that "RP" has in the test above, so the beginning of a longer name
  // is enough. "rp", "A-" and the empty name all end at the same group, 52500021.
  const std::pair<const char*, qint64> cases[] = {{"HG", 53100001}, {"HZ", 53500016}, {"Repa", 54000003},
                                                  {"rp", 52500021}, {"A-", 52500021}, {"", 52500021}};
  for (const auto& [name, number] : cases)
    EXPECT_EQ(groups.ofLine(PositionType::Deposit, OrderKind::ContactLenses, name)[Wgruppen::nummer], number) << name;
  session.insert(Row<Wgruppen>{Wgruppen::nummer.to(59000001), Wgruppen::kurznam.to("Nach")});
  // A new GoodsGroups is made after the insert, so the result cannot rest on groups read before
  // it.
  EXPECT_EQ(GoodsGroups(session).ofLine(PositionType::Other, OrderKind::Spectacles, "Nach")[Wgruppen::nummer],
            59000001);
}

TEST_F(Rebuild, NamesContactLensesAndDevices) {
  using C = Cauftrag;
  const auto lenses = session.insert(Row<C>{C::kd_nr.to(100020), C::re_kurz.to("??"), C::re_gruppe.to("kontaktlinsen"),
                                            C::pr_cl_re.to(100), C::restk.to(3), C::pr_cl_li.to(50)});
  fillkonto(session, order = {OrderKind::ContactLenses, lenses[C::lf_nr]});
  // The right lens costs 100 in all, not 3 times 100. The left one has a price but no quantity and
  // comes to 0.
  EXPECT_EQ(lines(), "07 KL 100, 08 KL 0");
  const auto named = *session.findRecno<C>(lenses.recno());
  EXPECT_EQ(named[C::re_kurz] + named[C::clrebez], "KLKontaktlinse");

  using H = Hgauftr;
  const auto aids =
      session.insert(Row<H>{H::kd_nr.to(100020), H::hg_li.to("Aura"), H::hgl_nr.to("77"), H::pr_sere.to(60)});
  fillkonto(session, order = {OrderKind::HearingAids, aids[H::lf_nr]});
  // A device without a price still gets a position, whereas the right side, with neither device
  // nor price, gets none.
  EXPECT_EQ(lines(), "10 HG 0, 11 OT 60");
  EXPECT_EQ(position("10")[K::artikel], "Aura 77");
}

TEST_F(Rebuild, HeaderTotalsSumUpEachType) {
  saveOrder({P::sonsti.to(7), P::sonbez.to("alt")});
  const auto line = [](const char* type, Decimal price) {
    return Row<K>{K::pos_typ.to(type), K::kurznam.to("XY"), K::artikel.to("Text"), K::stk.to(1), K::preis.to(price)};
  };
  Session fresh;
  Transaction transaction{fresh};
  // The two lines of type 14 are summed to 40 and described as "2 x Refraktion" under the group's
  // short name, while the single line of type 15 keeps its own name and text.
  writeHeaderTotals(fresh, order, {line("01", 99), line("14", 25), line("14", 15), line("15", -5), line("20", -10)});
  transaction.commit();
  // The totals were written by another session, so the cursor has to read its row again.
  prices.requery();
  EXPECT_EQ(prices[P::refkurz] + '/' + prices[P::refbez], "RF/2 x Refraktion");
  EXPECT_EQ(prices[P::refrak], 40);
  EXPECT_EQ(prices[P::arbkurz] + '/' + prices[P::arbbez], "XY/Text");
  EXPECT_EQ(prices[P::arbeit], -5);
  // The line counts -10, but the order keeps its discount as a positive amount.
  EXPECT_EQ(prices[P::nachl], 10);
  // No line of type 17 was passed, so the earlier text "alt" and its 7 are cleared, leaving an
  // empty text and 0.
  EXPECT_EQ(prices[P::sonbez] + prices[P::sonsti].toString(), "0");
}

}  // namespace
}  // namespace accounts
