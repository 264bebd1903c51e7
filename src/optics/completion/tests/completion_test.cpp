/*
 * Drives the "finale" dialog with scripted input and then checks what the database or the caller's
 * record holds. Each test passes its script to complete, which registers it and opens the dialog;
 * the expectations inside the script look at the window, those after it at the stored result.
 */
#include "optics/completion/rules/completion.h"

#include "core/settings.h"
#include "data/tables/hearing/hghistorie.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/stock/hggeraet.h"
#include "driver/window_test.h"
#include "frame/contracts/optics.h"

namespace optics {
namespace {

class Finale : public WindowTest {
 protected:
  static constexpr OrderRef spectacles{OrderKind::Spectacles, 100009};
  static constexpr OrderRef hearingAids{OrderKind::HearingAids, 10004};

  // The script is registered before DoForm opens the dialog. A joined session is passed on only by
  // the test that keeps a record of its own open.
  void complete(OrderRef order, std::function<void(Screen)> work, Session* joined = nullptr) {
    user.inDialog("finale", std::move(work));
    DoForm(windows::finale, {order, joined});
  }
  // The tick comes first: the payment test finds "Bezahlen" disabled before it.
  static void pay(const Screen& window) {
    window.tick("manuelle Eingabe");
    window.click("Bezahlen");
  }
  Row<Auftrag> stored() const { return session.find<Auftrag>(Auftrag::lf_nr == spectacles.lf_nr).value(); }
};

TEST_F(Finale, RecordsThePaymentAndEmptiesTheSlot) {
  // The slot's own number is read beforehand, because an emptied slot has lf_nr 0 and can't be
  // found by its order any more.
  const qint64 slot = activeSlot(session, spectacles, Pair::First).value()[Aktiv::aknummer];
  complete(spectacles, [](Screen window) {
    EXPECT_FALSE(window.isEnabled("Bezahlen"));
    EXPECT_FALSE(window.isEnabled("chkAktiv2"));
    EXPECT_FALSE(window.entries("werkstatt").contains("EL"));
    pay(window);
    EXPECT_EQ(window.text("lblFinale"), "Bezahlt");
    window.choose("zahlart", "Bar");
    window.choose("abgabe", "EL");
    window.tick("chkAktiv1");
    window.picture("finale_paid");
    window.click("speichern und zurück");
  });
  EXPECT_EQ(stored()[Auftrag::datumrech], today());
  EXPECT_EQ(stored()[Auftrag::zahlart] + stored()[Auftrag::abgabe], "BarEL");
  EXPECT_TRUE(session.find<Aktiv>(Aktiv::aknummer == slot && Aktiv::lf_nr == 0 && Aktiv::akname.isEmpty()));
}

TEST_F(Finale, LeavesASlotThatHasGoneToAnotherOrder) {
  complete(spectacles, [&](Screen window) {
    window.tick("chkAktiv1");
    // Gives the slot to another order while the dialog is open and the box already ticked, so
    // saving meets a slot that has changed since it was found.
    session.rows<Aktiv>(Aktiv::lf_nr == spectacles.lf_nr).update({Aktiv::lf_nr.to(100777)});
    window.click("Speichern");
  });
  EXPECT_TRUE(session.find<Aktiv>(Aktiv::lf_nr == 100777));
}

TEST_F(Finale, CancellingPutsTheCallersRecordBack) {
  oSettings.ClientToCode = "SERWANT";
  const auto order = session.fileselect<Auftrag>();
  order.newseek(Auftrag::by_lf_nr, spectacles.lf_nr);
  // An edit not yet stored, made before the dialog opens: cancelling has to undo what the dialog
  // set and still keep this.
  order.set(Auftrag::selbst_1, "noch nicht gespeichert");
  complete(
      spectacles,
      [](Screen window) {
        EXPECT_EQ(window.text("cmdSave"), "Weiter >>");
        pay(window);
        EXPECT_EQ(window.text("zahlcode"), "K1-");
        window.press(Qt::Key_Escape);
      },
      &session);
  EXPECT_FALSE(order[Auftrag::manuell] || order[Auftrag::datumrech].isValid());
  // Joining the two fields checks both at once: a payment code left behind would give "K1-noch
  // nicht gespeichert".
  EXPECT_EQ(order[Auftrag::zahlcode] + order[Auftrag::selbst_1], "noch nicht gespeichert");
}

TEST_F(Finale, SellsHearingAidsOnceTheyArePaidAndNotesThatOnce) {
  // Both row sets are counted again after the saves, so the same objects serve for the state
  // before and after.
  const auto sold = session.rows<Hggeraet>(Hggeraet::lf_nr == hearingAids.lf_nr && Hggeraet::hg_retour == "verkauft" &&
                                           Hggeraet::hg_vkdat == today());
  const auto history = session.rows<Hghistorie>(Hghistorie::lf_nr == hearingAids.lf_nr);
  const qint64 entries = history.count();
  const auto save = [](Screen window) { window.click("Speichern"); };
  // Three runs: saved unpaid, which sells nothing, then paid and saved, then saved once more. The
  // last must add no history, so the total grows by 2 and not by 4.
  complete(hearingAids, save);
  EXPECT_EQ(sold.count(), 0);
  complete(hearingAids, [&](Screen window) { pay(window), save(window); });
  complete(hearingAids, save);
  EXPECT_EQ(sold.count(), 2);
  EXPECT_EQ(history.count(), entries + 2);
}

TEST_F(Finale, ListsTheOrdersInvoice) {
  complete({OrderKind::Spectacles, 100015}, [](Screen window) {
    // One comparison covers the invoice number and the state shown beside it.
    EXPECT_EQ(window.text("comboRechNr") + ' ' + window.text("lblFinale"), "26ZS9004 Abgegeben");
    window.click("Abbrechen");
  });
}

}  // namespace
}  // namespace optics
