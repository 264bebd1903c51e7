/*
 * Builds the two pages that show a fitting session and a repurchase beside the protocol tree. Both
 * place the same lens blocks, whose boxes edit the cursor's record directly, and add rows of their
 * own. A typed article number fetches the stock lens into the record and leaves a booking with the
 * host's pending stock; the stock itself is not changed here. The edit buttons go through
 * editProtocol to the window of the fitting or the repurchase.
 */
#include <QTimer>

#include "contactlenses/care/rules/stock_lenses.h"
#include "contactlenses/fitting/rules/session_lens_fields.h"
#include "core/text.h"
#include "customers/search/rules/repurchase.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/money/zahlart.h"
#include "desktop/protocols/windows/fittings.h"
#include "desktop/protocols/windows/protocol_pages.h"
#include "frame/contracts/contactlenses.h"
#include "frame/message_box.h"
#include "frame/refresh.h"
#include "frame/ui.h"
#include "frame/windows.h"

namespace desktop {
namespace {

using contactlenses::sessionLens;
using L = ProtocolLenses;

/// A lens value of both sides, with the names of its boxes.
struct LensValue {
  const char* caption;
  FieldOf<QString> right, left;
  // Indexed by the side's number: right first, then left.
  const char* names[2];
  int chars = 10;
  const char* tip = "";
};

// The order here is the order on the page. sideBySide splits the rows by position, so an added
// value also moves the point where the second half begins.
const LensValue lensValues[] = {
    {"Einheit", L::ein_r, L::ein_l, {"txtEin_r", "txtEin_l"}},
    {"Typ", L::typ_r, L::typ_l, {"txtTyp_r", "txtTyp_l"}, 24},
    {"Lieferant", L::lie_r, L::lie_l, {"txtLie_r", "txtLie_l"}, 24},
    {"Linse", L::bez_r, L::bez_l, {"txtBez_r", "txtBez_l"}, 24},
    {"bas 1", L::rbas1, L::lbas1, {"txtRbas1", "txtLbas1"}},
    {"bas 2", L::rbas2, L::lbas2, {"txtRbas2", "txtLbas2"}},
    {"dm", L::rdm, L::ldm, {"txtRdm", "txtLdm"}},
    {"dpt 1", L::refsph_r, L::refsph_l, {"txtRefsph_r", "txtRefsph_l"}},
    {"dpt 2", L::refcyl_r, L::refcyl_l, {"txtRefcyl_r", "txtRefcyl_l"}},
    {"ax", L::refax_r, L::refax_l, {"txtRefax_r", "txtRefax_l"}},
    {"add", L::refadd_r, L::refadd_l, {"txtRefadd_r", "txtRefadd_l"}},
    {"visus", L::refvi_r, L::refvi_l, {"txtRefvi_r", "txtRefvi_l"}},
    {"Farbe", L::farb_r, L::farb_l, {"Tstextbox1", "Tstextbox4"}},
    {"Stab.", L::pris_r, L::pris_l, {"Tstextbox2", "Tstextbox5"}, 10, "Stabilisation - Prismen"},
    {"Nahteil", L::nahteil_r, L::nahteil_l, {"Tstextbox3", "Tstextbox6"}, 24},
    {"Material", L::mat_r, L::mat_l, {"txtMat_r", "txtMat_l"}, 24},
    {"exc.", L::exc_r, L::exc_l, {"txtExc_r", "txtExc_l"}}};

/// The rows below the head in two halves beside each other, each half under the same head, so that the page stays
/// low.
std::vector<std::vector<ui::Item>> sideBySide(std::vector<std::vector<ui::Item>> rows) {
  // Row 0 is the head and does not count as content. The fitting page has 22 rows: half is 11,
  // rows 1 to 11 go left and 12 to 21 right. The repurchase page has 27: half is 13, rows 1 to 13
  // go left and 14 to 26 right.
  const size_t half = rows.size() / 2;
  // This head replaces row 0 of the input, which is why the loop starts at 1.
  std::vector<std::vector<ui::Item>> paired{{"", "CL-R", "CL -L", ui::space(16), "", "CL-R", "CL -L"}};
  for (size_t at = 1; at <= half; ++at) {
    std::vector<ui::Item> row = rows[at];
    // With an even number of rows the last left row has no partner: for 22 rows, 11 + 11 is
    // already past the end.
    if (at + half < rows.size()) {
      row.push_back(ui::space(16));
      row.insert(row.end(), rows[at + half].begin(), rows[at + half].end());
    }
    paired.push_back(row);
  }
  return paired;
}

/// The lens blocks of a fitting session or a repurchase. An article number that is typed takes over the stock lens,
/// which the window books out when it stores.
class LensBlocks {
 public:
  /// `stored` answers the article number that a side of the current record has in the table.
  LensBlocks(ProtocolHost& host, const Cursor<ProtocolLenses>& record, const QString& table, bool repurchase,
             std::function<qint64(Side)> stored)
      : host_(host), record_(record), table_(table), repurchase_(repurchase), stored_(std::move(stored)) {}

  /// Rows of caption, right and left, beginning with article number and quantity; `more` follow the lens values.
  std::vector<std::vector<ui::Item>> rows(std::vector<std::vector<ui::Item>> more = {}) {
    // Row 0 stays empty as the place of the head. The side loop below fills rows 1 to 3 by index,
    // so their order must match it.
    std::vector<std::vector<ui::Item>> rows{{}, {"Art.Nr."}, {"Stk."}, {"Kat.Nr."}};
    for (const Side side : bothSides) {
      const auto& lens = sessionLens(side);
      const QString eye = side == Side::Right ? "r" : "l";
      rows[1].push_back(ui::edit(record_, lens.articleNumber)
                            ->named("txtArt_nr_" + eye)
                            ->blankZero()
                            ->chars(10)
                            ->onChange([this, side] { lookUp(side); }));
      // The box is kept because lookUp moves the focus to it. Entering it turns a quantity of 0
      // into 1; without a record nothing is written.
      quantities_[int(side)] =
          ui::edit(record_, lens.quantity)->named("txtStk_" + eye)->chars(4)->onFocus([this, side] {
            if (!record_.eof() && record_[sessionLens(side).quantity] == 0)
              record_.setValue(sessionLens(side).quantity, 1);
          });
      rows[2].push_back(quantities_[int(side)]);
      // The suffixes of this pair are upper case, so the names are spelled out instead of being
      // built from `eye`.
      rows[3].push_back(ui::edit(record_, lens.catalogueNumber)
                            ->named(side == Side::Right ? "txtKat_Nr_R" : "txtKat_Nr_L")
                            ->blankZero());
    }
    for (const LensValue& value : lensValues) {
      std::vector<ui::Item> row{value.caption};
      for (const Side side : bothSides) {
        auto* box = ui::edit(record_, side == Side::Right ? value.right : value.left)
                        ->named(value.names[int(side)])
                        ->chars(value.chars);
        if (*value.tip) box->tip(value.tip);
        row.push_back(box);
      }
      rows.push_back(row);
    }
    // The page's own rows come last and therefore end up at the foot of the right half. On the
    // fitting page, "definitiv" is row 21 and stands beside row 10, "dm".
    rows.insert(rows.end(), more.begin(), more.end());
    return sideBySide(std::move(rows));
  }

 private:
  // Runs when an article number changes. It copies the stock lens into the record, notes the
  // booking under table, record and side, and moves the input on. The cursor already holds the
  // typed number at this point, so the number in the table has to come from stored_.
  void lookUp(Side side) {
    const auto& lens = sessionLens(side);
    const qint64 number = record_[lens.articleNumber];
    const qint64 pieces = record_[lens.quantity];
    Session& session = host_.protocolSession();
    const qint64 storedNumber = stored_(side);
    // A cleared number replaces the side's earlier booking with one of 0 pieces, so nothing is
    // booked for it. The lens values in the record are left as they are.
    if (number == 0) return host_.pendingStock().take({table_, record_.recno(), side, 0, 0}, storedNumber);
    const auto article = customers::prtseekartic(session, number);
    // An unknown number ends here, before the lens values or the pending booking are touched.
    if (!article) return waitwindow("Artikelnummer wurde nicht gefunden!");
    record_.assign(contactlenses::stockLens(*article, side));
    // The wanted pieces may equal the stock: 2 of 2 is enough, 2 of 1 is not.
    const bool enough = (*article)[Clager::bestand] >= pieces;
    // A repurchase also takes the purchase values, which depend on the pieces. The mark vomlager
    // is set only when the stock suffices; a fitting session has neither.
    if (repurchase_) {
      record_.assign(contactlenses::stockPurchase(*article, side, pieces));
      if (enough) record_.setValue(side == Side::Right ? Prtnachk::vomlager_r : Prtnachk::vomlager_l, true);
    }
    // Too small a stock does not stop the booking. With 2 pieces wanted and 1 in stock the lens is
    // taken over and noted, and the user gets a message.
    host_.pendingStock().take({table_, record_.recno(), side, number, pieces}, storedNumber);
    if (!enough) waitwindow("Aktueller Bestand wurde unterschritten!");
    // On to the left lens, and after it to the right lens's batch while that is empty.
    QWidget* next = side == Side::Right ? quantities_[1] : nullptr;
    // rightBatch_ is tested first: it is null on the fitting page, and the batch field of the
    // repurchase table must not be read from a fitting record.
    if (side == Side::Left && rightBatch_ && isBlank(record_.value(Prtnachk::charge_r).as<QString>()))
      next = rightBatch_;
    // The focus is set once control is back in the event loop, so that the handling of the current
    // input does not take it away again. With `next` as context, the call is dropped if the box is
    // destroyed before then.
    if (next) QTimer::singleShot(0, next, [next] { next->setFocus(); });
  }

  ProtocolHost& host_;
  Cursor<ProtocolLenses> record_;
  QString table_;
  // True for the repurchase page, whose record has the fields for purchase and batch.
  bool repurchase_;
  std::function<qint64(Side)> stored_;
  // Filled by rows() and null until then; the boxes belong to the page.
  QWidget* quantities_[2] = {};

 public:
  /// Where the input goes after the left lens of a repurchase.
  QWidget* rightBatch_ = nullptr;
};

/// The article number that a side of the cursor's record has in the table.
template <class T>
std::function<qint64(Side)> storedArticle(ProtocolHost& host, const Cursor<T>& record) {
  // The host is held by reference and must outlive the function; the cursor is captured by value.
  return [&host, record](Side side) -> qint64 {
    // Looked up by record number in the table, because the cursor's own record may already carry a
    // number that has been typed but not stored.
    const auto stored = host.protocolSession().template findRecno<T>(record.recno());
    // A record that is not in the table yet counts as having no article, which is 0.
    return stored ? (*stored)[sessionLens(side).articleNumber] : 0;
  };
}

}  // namespace

// Lays out one session of a fitting: date and visual acuity on top, the lens blocks below, then
// the remarks of both eyes. The lens boxes edit the session's record, while the edit button works
// on the fitting it belongs to, which is a separate cursor.
QWidget* fittingPage(ProtocolHost& host, const ProtocolCursors& cursors) {
  using P = Prtanpday;
  const Cursor<Prtanpday>& visit = cursors.fittingSession;
  // The table name becomes part of the key of each pending booking, so a fitting session and a
  // repurchase with the same record number stay apart.
  auto* blocks = new LensBlocks(host, visit, "prtanpday", false, storedArticle(host, visit));
  std::vector<std::vector<ui::Item>> more{{""}};
  // The internal and the external remark of an eye share their room as the layout choice says.
  std::vector<MemoBox*> remarks;
  std::vector<ui::Item> remarkRow;
  for (const Side side : bothSides) {
    const bool right = side == Side::Right;
    more[0].push_back(
        ui::check(visit, right ? P::defin_r : P::defin_l, "definitiv")->named(right ? "chkDefin_r" : "chkDefin_l"));
    // The internal remark is added before the external one for each eye. The layout choice tells
    // them apart by even and odd position, so this order has to stay.
    remarks.push_back(
        ui::memo(visit, right ? P::anpbem : P::lanpbem)->named(right ? "edtAnpbem" : "edtLanpbem")->lines(3));
    remarks.push_back(
        ui::memo(visit, right ? P::anpxbem : P::lanpxbem)->named(right ? "edtAnpbemEx" : "edtLanpbemEx")->lines(3));
    // The last two boxes in the list are the pair just added for this eye.
    remarkRow.push_back(
        ui::grow(ui::group(right ? "Bemerkungen rechts (intern, extern)" : "Bemerkungen links (intern, extern)",
                           ui::row({ui::grow(remarks[remarks.size() - 2]), ui::grow(remarks.back())}, 4))));
  }
  auto* layout = ui::optionInput("opgExImp", numberedChoices({"split", "intern", "extern"}))->withValue(1);
  layout->onChange([layout, remarks] {
    // Choice 1 shows all four boxes. Choice 2 shows positions 0 and 2, the internal remarks, and
    // choice 3 shows 1 and 3, the external ones. The starting value 1 fits the boxes, which have
    // not been hidden.
    const int shown = int(layout->value().toInt());
    for (size_t at = 0; at < remarks.size(); ++at) remarks[at]->setVisible(shown == 1 || shown == 2 + int(at % 2));
  });
  auto* page = new QWidget;
  auto* edit = ui::button("cmdEdit", "Bearbeiten", [&host, cursors] {
    editProtocol(host, cursors.fitting, "prtanpass", cursors.fitting[Prtanpass::wann], {OrderKind::ContactLenses}, [&] {
      // Not tied to an order: the fitting window lists all the customer's fittings, on this one.
      openFittings(host.protocolSession(), {host.customer(), {}}, cursors.fitting[Prtanpass::anpas_nr]);
    });
  });
  auto* einheit = ui::edit(visit, P::einheit)->named("txtEinheit")->chars(8);
  // The page must be filled before the tab order is set below: findChild finds the article box
  // only once it is a descendant of the page.
  ui::fill(page, ui::column({ui::row({ui::display(visit, P::wann)->named("txtWann"),
                                      ui::display(visit, P::zeit)->named("txtZeit")->chars(8), "Visus Bin",
                                      ui::edit(visit, P::visbin)->named("txtVisbin")->chars(5), "Stereo",
                                      ui::edit(visit, P::stereo)->named("txtStereo")->chars(5), "Einheit", einheit,
                                      ui::stretch(), edit}),
                             ui::table(blocks->rows(more)), ui::row(remarkRow),
                             ui::row({"Bemerkungen", layout, ui::stretch()})}));
  // Forward from the unit, the input goes on to the right lens.
  QWidget::setTabOrder(einheit, page->findChild<QWidget*>("txtArt_nr_r"));
  // The blocks are no QObject and have no parent to delete them. The handlers of the boxes keep a
  // pointer to them, so they have to last as long as the page does.
  QObject::connect(page, &QObject::destroyed, [blocks] { delete blocks; });
  return page;
}

// Lays out one repurchase: payment data on top, the lens blocks with delivery, batch and price
// rows, then the sum and a remark. Unlike the fitting page, it has a typed stock article fill in
// the purchase values as well.
QWidget* repurchasePage(ProtocolHost& host, const ProtocolCursors& cursors) {
  using N = Prtnachk;
  const Cursor<Prtnachk>& bought = cursors.repurchase;
  auto* blocks = new LensBlocks(host, bought, "prtnachk", true, storedArticle(host, bought));
  // Six captions, to which the loop adds the right and the left box by index; the order of the
  // captions and the numbers 0 to 5 below belong together.
  std::vector<std::vector<ui::Item>> more{
      {"KL-Daten/Lfs.-Nr."}, {"Charge (LOT) - Seriennr."}, {"Exp. Dat."}, {"Datum"}, {"€"}, {"Bemerkung"}};
  for (const Side side : bothSides) {
    const bool right = side == Side::Right;
    const QString eye = sideLetter(side);
    more[0].push_back(ui::edit(bought, right ? N::lfsnr_r : N::lfsnr_l)->named("txtLfsNr_" + eye)->chars(16));
    auto* batch = ui::edit(bought, right ? N::charge_r : N::charge_l)->named("txtCharge_" + eye)->chars(16);
    // Tells lookUp where to go after the left lens. Without it the focus would stay where it is
    // after the left article number.
    if (right) blocks->rightBatch_ = batch;
    more[1].push_back(batch);
    more[2].push_back(ui::edit(bought, right ? N::expdatc_r : N::expdatc_l)->named("txtExpDatc_" + eye)->chars(6));
    more[3].push_back(ui::edit(bought, right ? N::abgdat_r : N::abgdat_l)->named("txtAbgdat_" + eye));
    more[4].push_back(ui::edit(bought, right ? N::pr_cl_r : N::pr_cl_l)->named(right ? "txtPr_cl_r" : "txtPr_cl_l"));
    more[5].push_back(
        ui::memo(bought, right ? N::anpbem : N::lanpbem)->named(right ? "edtAnpbem" : "edtLanpbem")->lines(2));
  }
  // The sum of the shown repurchase; it is not stored.
  auto* sum = ui::textInput("txtclsum")->places(2)->showing([bought] {
    // Without a record the sum is zero, as there are no prices to read. Prices of 45.50 and 39.50
    // show 85.00.
    return bought.eof() ? Decimal() : bought[N::pr_cl_r] + bought[N::pr_cl_l];
  });
  sum->setReadOnly(true);
  QStringList care;
  // The care systems are read once, while the page is built; the payment kinds below are refreshed
  // on focus instead.
  for (const QString& entry : selectionList(host.protocolSession(), Popdat::pflege)) care << entry;
  auto* pflege =
      ui::combo(bought, N::pflege, textChoices(care))->typable()->named("comboPflege")->tip("Pflegesystem 1");
  // A long care system is read in full over the box.
  ui::track(pflege, [pflege] {
    // An empty box gets its general tip back; otherwise the tip would be blank.
    pflege->setToolTip(pflege->currentText().trimmed().isEmpty() ? QString("Pflegesystem 1") : pflege->currentText());
  });
  // Kept as a function because it is needed twice: for the first filling of the box and again on
  // every focus. It holds the host by reference, so the host must outlive the box.
  const auto paymentKinds = [&host] {
    QStringList kinds;
    for (const auto& kind : host.protocolSession().rows<Zahlart>().all())
      if (!isBlank(kind[Zahlart::text])) kinds << kind[Zahlart::text].trimmed();
    // Kinds with a blank text have been left out, so the list offers no empty line from the table.
    return textChoices(kinds);
  };
  auto* zahlart = ui::combo(bought, N::zahlart, paymentKinds())->typable()->named("comboZahlArt");
  // The payment kinds are read again whenever the list is entered.
  zahlart->onFocus([zahlart, paymentKinds] { zahlart->setChoices(paymentKinds()); });
  auto* edit = ui::button("cmdEdit", "Bearbeiten", [&host, cursors] {
    // The order and purchase numbers are read from the cursor inside the inner call, so the window
    // gets the repurchase that is current when it opens.
    editProtocol(host, cursors.repurchase, "prtnachk", cursors.repurchase[N::kaufdat], {OrderKind::ContactLenses}, [&] {
      DoForm(windows::prtnachknew, {host.customer(), cursors.repurchase[N::lf_nr], cursors.repurchase[N::kauf_nr]});
    });
  });
  auto* page = new QWidget;
  ui::fill(page, ui::column({ui::row({ui::check(bought, N::checkre, "R")->named("chkRechts"),
                                      ui::check(bought, N::checkli, "L")->named("chkLinks"), "Pflege", pflege,
                                      "Bez. am", ui::edit(bought, N::datum)->named("txtBezDat"), "Beleg Nr",
                                      ui::edit(bought, N::bonnum)->named("txtBeleg")->chars(10), "Zahlart", zahlart,
                                      ui::stretch(), edit}),
                             ui::table(blocks->rows(more)),
                             ui::row({"Summe", sum, "€",
                                      ui::grow(ui::memo(bought, N::nachbem)->named("edtNachBem")->lines(2))})}));
  // As on the fitting page, the blocks are freed together with the page whose boxes call them.
  QObject::connect(page, &QObject::destroyed, [blocks] { delete blocks; });
  return page;
}

}  // namespace desktop
