/*
 * Checks the rules behind the dashboards without their pages: each test inserts the rows it needs,
 * calls the rule and compares the result, mostly as one line of text. Because that text keeps the
 * order of the rows, sorting is checked along with the choice of rows. Where the day matters, it
 * is passed to the rule or set on the fixture's fixed clock.
 */
#include "core/clock.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/calendar/raumtermine.h"
#include "data/tables/calendar/termin.h"
#include "data/tables/customers/kontrolle.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "driver/window_test.h"
#include "launcher/dashboards/rules/appointments.h"
#include "launcher/dashboards/rules/birthdays.h"
#include "launcher/dashboards/rules/customer_account.h"
#include "launcher/dashboards/rules/customer_orders.h"
#include "launcher/dashboards/rules/customer_seek.h"
#include "launcher/dashboards/rules/notifications.h"
#include "launcher/dashboards/rules/supplier_orders.h"

namespace launcher {
namespace {

class DashboardRules : public EmptyWindowTest {
 protected:
  qint64 addCustomer(const QString& name, const QString& firstName, QDate birth = {}, int branch = 1) {
    return session.insert<Stamm>({Stamm::name.to(name), Stamm::vorname.to(firstName), Stamm::gebdat.to(birth),
                                  Stamm::stfil.to(branch)})[Stamm::kd_nr];
  }

  // Stops the clock at the moment the test starts; a test that needs another day moves it with
  // set().
  FixedClock clock{now()};
};

/// The rows as "a|b c|d".
template <class T>
QString listed(const Rows<T>& rows, const std::vector<FieldInfo>& fields) {
  QStringList lines;
  for (const Record& row : rows) {
    QStringList cells;
    // Numbers are shown with their field's own decimals, which is why expected amounts read
    // "80,00".
    for (const FieldInfo& field : fields) cells << row.value(field).display(field.decimals);
    lines << cells.join('|');
  }
  return lines.join(' ');
}

TEST_F(DashboardRules, NotificationsFallDueByDayMonthAndWeek) {
  using K = Kontrolle;
  // Terms are kept as text in three shapes: a day with or without leading zeros, a month as
  // TM12/26 and a week as TK53/26. "bald" is none of these and must not turn up in either view.
  for (const char* term : {"31.12.2026", "1.1.2027", "02.01.2027", "15.06.2027", "bald", "TM12/26", "TM01/27",
                           "TM02/27", "TK53/26", "TK01/27", "TK20/27", "TK53/27"})
    session.insert<K>({K::filiale.to(1), K::termin.to(term)});
  const QDate past(2026, 12, 1);
  // Four entries from early December that differ in one point each. The one marked as done comes
  // back because its status is "Bestellt"; the one done without that status, the one already sent
  // and the one of branch 2 stay out.
  session.insert<K>({K::filiale.to(1), K::termin.to("01.12.2026"), K::erledigt.to(past), K::status.to("Bestellt")});
  session.insert<K>({K::filiale.to(1), K::termin.to("02.12.2026"), K::erledigt.to(past)});
  session.insert<K>({K::filiale.to(1), K::termin.to("03.12.2026"), K::gesendet.to(past)});
  session.insert<K>({K::filiale.to(2), K::termin.to("04.12.2026")});
  const auto due = [&](TermKind kind, Due view) { return listed(benachricht(session, kind, view), {K::termin}); };

  clock.set(QDate(2027, 1, 1));
  EXPECT_EQ(due(TermKind::Day, Due::UpToToday), "31.12.2026 1.1.2027 01.12.2026");
  // The view for tomorrow holds that day alone; the overdue 31.12.2026 is not repeated in it.
  EXPECT_EQ(due(TermKind::Day, Due::Tomorrow), "02.01.2027");
  // The day lies in week 53, which must not make the weeks of the whole new year due.
  EXPECT_EQ(due(TermKind::MonthOrWeek, Due::UpToToday), "TM12/26 TM01/27 TK53/26 TK53/27");
  clock.set(QDate(2027, 1, 3));
  // 4 January 2027 is the Monday of week 1, so tomorrow's view moves on to TK01/27 although the
  // clock still stands in week 53.
  EXPECT_EQ(due(TermKind::MonthOrWeek, Due::Tomorrow), "TM01/27 TK01/27");

  // 30 and 31 December 2024 lie in the first week of 2025.
  for (const char* term : {"TM12/24", "TK02/24", "TK52/24", "TK01/25", "TK02/25"})
    session.insert<K>({K::filiale.to(1), K::termin.to(term)});
  // A Sunday, the last day of week 52. Tomorrow therefore still belongs to December 2024 but
  // already to week 1 of 2025.
  clock.set(QDate(2024, 12, 29));
  EXPECT_EQ(due(TermKind::MonthOrWeek, Due::UpToToday), "TM12/24 TK02/24 TK52/24");
  EXPECT_EQ(due(TermKind::MonthOrWeek, Due::Tomorrow), "TM12/24 TK01/25");
  clock.set(QDate(2024, 12, 31));
  // Week 1 of 2025 is now due along with the weeks left over from 2024, while TK02/25 has to wait.
  EXPECT_EQ(due(TermKind::MonthOrWeek, Due::UpToToday), "TM12/24 TK02/24 TK52/24 TK01/25");
  // Tomorrow is 1 January, so TM12/24 drops out and the week stays.
  EXPECT_EQ(due(TermKind::MonthOrWeek, Due::Tomorrow), "TK01/25");
}

TEST_F(DashboardRules, BirthdaysOfTheBranchWithTheAgeReachedAndTheLatestOrder) {
  const qint64 buyer = addCustomer("Neujahr", "Nora", {1987, 1, 1});
  addCustomer("Fremd", "Fritz", {1980, 1, 1}, 2);
  addCustomer("Schalt", "Susi", {2000, 2, 29});
  // Many customers share one birthday, to show that the list is not cut short.
  for (int twin = 0; twin < 450; ++twin) addCustomer("Mai", "Max", {1990, 5, 1});
  // The later order is inserted first, so taking the last row inserted would give the wrong date.
  for (const QDate day : {QDate(2025, 4, 2), QDate(2024, 1, 5)})
    session.insert<Cauftrag>({Cauftrag::kd_nr.to(buyer), Cauftrag::datum.to(day)});
  const auto on = [&](QDate day, bool consent = false) {
    return listed(geburtstage(session, day, consent), {CurHeute::name1, CurHeute::alter, CurHeute::bmdatum});
  };
  // Born in 1987, she turns 40 in 2027. Fritz has the same birthday but belongs to branch 2 and is
  // left out.
  EXPECT_EQ(on({2027, 1, 1}), "Neujahr Nora|40|02.04.2025");
  // Nobody here was given a consent, so asking for it empties the list.
  EXPECT_EQ(on({2027, 1, 1}, true), "");
  // Someone born on 29 February is listed on neither neighbouring day in a year without that date.
  EXPECT_EQ(on({2027, 2, 28}) + on({2027, 3, 1}), "");
  // The last cell is empty because Susi has no order.
  EXPECT_EQ(on({2028, 2, 29}), "Schalt Susi|28|");
  EXPECT_EQ(geburtstage(session, {2027, 5, 1}, false).size(), 450);
}

TEST_F(DashboardRules, AppointmentsOfAWeekOverNewYearAndOfSeveralDays) {
  const auto add = [&](const QString& title, QDate from, QDate to, int branch) {
    session.insert<Termin>(
        {Termin::ttitel.to(title), Termin::begindat.to(from), Termin::enddat.to(to), Termin::filiale.to(branch)});
  };
  // Inserted out of order, so that the expected "Urlaub alt neu" proves the sorting by first day.
  add("neu", {2027, 1, 2}, {2027, 1, 2}, 2);
  add("alt", {2026, 12, 29}, {2026, 12, 29}, 1);
  add("Urlaub", {2026, 12, 21}, {2026, 12, 30}, 1);
  using Span = ShownPeriod::Span;
  const auto in = [&](Span span, QDate day, const Value& place = {}) {
    return listed(appointmentsIn(session, {span, day}, place), {Curtermin::ttitel});
  };
  // The week runs from 28 December to 3 January. The holiday began on the 21st and counts because
  // it reaches into that week.
  EXPECT_EQ(in(Span::Week, {2026, 12, 31}), "Urlaub alt neu");
  // A number as the place narrows the list to that branch; without a place both branches are
  // shown.
  EXPECT_EQ(in(Span::Week, {2027, 1, 1}, 2), "neu");
  EXPECT_EQ(in(Span::Day, {2026, 12, 24}), "Urlaub");
  EXPECT_EQ(in(Span::Month, {2027, 1, 15}), "neu");
  // One that spans the period, or begins before it and ends after it.
  add("März", {2027, 3, 2}, {2027, 3, 31}, 1);
  add("lang", {2027, 2, 20}, {2027, 4, 3}, 1);
  for (const Span span : {Span::Day, Span::Week}) EXPECT_EQ(in(span, {2027, 3, 17}), "lang März") << int(span);
  EXPECT_EQ(in(Span::Month, {2027, 3, 1}), "lang März");
  // "lang" touches February and April with one end each, and must be found in both.
  EXPECT_EQ(in(Span::Month, {2027, 2, 1}) + ' ' + in(Span::Month, {2027, 4, 30}), "lang lang");

  oSettings.ClientToCode = "DORVANT";
  // This setting makes the appointments come from Raumtermine. The table does not exist yet at
  // this point, and without a place the list must still come back empty.
  EXPECT_EQ(in(Span::Month, {2027, 1, 15}), "");
  using R = Raumtermine;
  session.database().createTable(tableOf<R>());
  for (const int branch : {1, 2})
    session.insert<R>(
        {R::filiale.to(branch), R::raum.to("Kabine"), R::datum.to({2027, 1, 4}), R::kundename.to("Eder")});
  // The place is now a room name instead of a branch number, and the customer's name stands as the
  // title.
  EXPECT_EQ(in(Span::Month, {2027, 1, 15}, "Kabine"), "Eder");
  EXPECT_EQ(in(Span::Month, {2027, 1, 15}, "Labor"), "");
}

TEST_F(DashboardRules, ASupplierOrderFindsItsCustomerByTheKindOfGoods) {
  // Only the order knows customer 7. The line built below carries just the order number, so the
  // rule has to look it up.
  const qint64 lf_nr = session.insert<Cauftrag>({Cauftrag::kd_nr.to(7)})[Cauftrag::lf_nr];
  const auto customer = [&](OrderedGoods goods) {
    using L = Curbestsicht;
    return getkd_nr_from_bestsicht(session, Row<L>{L::lf_nr.to(lf_nr), L::besttype.to(int(goods)), L::bestart.to(2)});
  };
  EXPECT_EQ(customer(OrderedGoods::ContactLenses), 7);
  // The same number with trade goods finds nobody, because those goods have no order table to
  // search.
  EXPECT_EQ(customer(OrderedGoods::TradeGoods), 0);
}

TEST_F(DashboardRules, TheAccountHasOneLineForEachOrderAndEachOtherPosition) {
  const auto add = [&](qint64 lf_nr, const QString& type, int origin, int zart, Decimal due) {
    session.insert<Konto>({Konto::kd_nr.to(7), Konto::lf_nr.to(lf_nr), Konto::modul.to(2), Konto::pos_typ.to(type),
                           Konto::vonwo.to(origin), Konto::zart.to(zart), Konto::bezsum.to(due),
                           Konto::rechnum.to("R1"), Konto::artikel.to("Etui"), Konto::kaufdat.to({2026, 3, 1})});
  };
  add(1000001, "07", 0, 2, 80);
  add(1000002, "07", 1, 1, 50);
  // A second position of order 1000001. It must add neither a line nor its 99 to the account,
  // which keeps one line of 80 for that order.
  add(1000001, "08", 0, 2, 99);
  // Positions with order number 0 belong to no order, so these three get a line each, even though
  // two share type and amount.
  add(0, "110", 2, 4, 30);
  add(0, "110", 1, 0, 30);
  add(0, "150", 1, 1, 5);
  using K = CurKonto;
  const Rows<K> lines = fillkonto(session, 7);
  EXPECT_EQ(listed(lines, {K::ztext, K::soll, K::rechsum}),
            "K- Zahlschein|80,00|80,00 K- Bar|50,00|0,00 POS-Kassa|0,00|30,00 K- Bar|30,00|0,00 |5,00|0,00");
  EXPECT_EQ(lines.front()[K::art], "Linsenauftrag vom 01.03.2026");
  EXPECT_EQ(lines.back()[K::datum], QDate(2026, 3, 1));
}

TEST_F(DashboardRules, AHearingAidOrderListsEachEarMouldApartWithItsPrice) {
  using H = Hgauftr;
  using L = CurAufListe;
  session.insert<H>({H::kd_nr.to(7), H::hgr_nr.to("A7"), H::hg_re.to("Auris 7"), H::pr_hg01.to(1200),
                     H::oto_re.to("Otoplastik weich"), H::pr_sere.to(79)});
  // The first line carries the sum, 1200 + 79 = 1279; the aid and the ear mould follow with their
  // own prices, then an empty line with 0,00.
  EXPECT_EQ(listed(showauftrage(session, 7), {L::feld01, L::feld02, L::feld03}),
            "17.03.2026-Hörgerät||1.279,00 A7|Auris 7|1.200,00 |Otoplastik weich|79,00 ||0,00");
}

TEST_F(DashboardRules, ALensOrderIsSummedWithItsExtras) {
  using C = Cauftrag;
  using L = CurAufListe;
  session.insert<C>({C::kd_nr.to(7), C::pr_cl_re.to(50), C::pr_cl_li.to(45), C::arbeit.to(10), C::kk_za.to(20),
                     C::nachl.to(5), C::anzhlg.to(30), C::re_lie.to("LENTICA"), C::re_bez.to("Day")});
  const Rows<L> lines = showauftrage(session, 7);
  // The head line shows the order's total, and each lens follows with its own price, 50 and 45.
  EXPECT_EQ(listed(lines, {L::feld03, L::feld04}), "80,00|2 50,00|0 45,00|0");
  EXPECT_EQ(lines[1][L::feld02], " 50 LENTICA Day");
  // A customer without orders still gets one line, which says so.
  EXPECT_EQ(listed(showauftrage(session, 8), {L::feld01}), "keine Aufträge");

  // The detail page gives the lens values, kept as text, with the shop's separator.
  session.rows<C>(C::kd_nr == 7).update({C::re_sta.to("+1.25"), C::re_bas.to("8.60")});
  EXPECT_THAT(orderart(session, 7).front()[CurOrder::text].toStdString(), testing::HasSubstr("sph +1,25  BC 8,60"));
}

TEST_F(DashboardRules, TheNameSeekWalksOnToTheFirstName) {
  // The first names are inserted unsorted; the umlaut in "Änne" sorts like a plain A, which puts
  // her before Anton.
  for (const char* firstName : {"Berta", "Änne", "Anton", "Zita"}) addCustomer("Müller", firstName);
  addCustomer("Nagl", "Anna");
  const Cursor<Stamm> customers = session.newCursor<Stamm>();
  // The order has to be set before seeking, as the seek moves along it.
  customers.neworderset(orderFor(SeekKind::Name));
  // Typing "A" goes past Änne to Anton, while "Ä" stops at her, and a small "b" finds Berta. "Zz"
  // lies behind Zita and leads on to the next surname. "Nagl Z" stays on the last customer instead
  // of running off the end, and an unknown surname leaves no customer at all.
  const std::pair<const char*, const char*> cases[] = {
      {"Mül", "Änne"},       {"Müller ", "Änne"},   {"Müller A", "Anton"}, {"Müller Ä", "Änne"},
      {"Müller b", "Berta"}, {"Müller Zz", "Anna"}, {"Nagl Z", "Anna"},    {"Maier", ""}};
  for (const auto& [typed, reached] : cases) {
    seekCustomer(session, customers, SeekKind::Name, typed);
    EXPECT_EQ(customers[Stamm::vorname], reached) << typed;
  }
}

}  // namespace
}  // namespace launcher
