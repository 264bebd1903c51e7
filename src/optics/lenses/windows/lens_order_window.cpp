/*
 * Lets the user edit the order line of one pair of lenses and writes it to the order on saving.
 * Init reads the order, gets the presets and starts the line; until then the controls have nothing
 * to show. The head, the two lens pages and the price panel all work on the same line_ and
 * choice_, so a change in one is seen by the others. Save first gathers the objections to the
 * chosen lenses, then stores through orders_, which may be the caller's session.
 */
#include "frame/contracts/optics.h"
#include "frame/contracts/suppliers.h"
#include "frame/form.h"
#include "optics/lenses/rules/lens_order.h"
#include "optics/lenses/windows/lens_page.h"
#include "optics/lenses/windows/price_panel.h"
#include "suppliers/ordering/rules/order_channels.h"

namespace optics {
namespace {

using suppliers::OrderChannel;

/// Chooses, prices and orders the lenses of one pair. The line is edited in the window's own session; the order is not
/// touched before it is saved.
class LensOrderWindow : public Dialog<bool> {
 public:
  explicit LensOrderWindow(const windows::LensOrderArguments& arguments)
      : Dialog({.name = "wGlaeser", .caption = "Brillenglasbestellung", .size = {1300, 680}}),
        arguments_(arguments),
        orders_(arguments.session ? *arguments.session : session()),
        line_(session().fileselect<Bestell>()),
        choice_(session(), line_) {
    // The pages and the head are built here, before Init has read the order, so their callbacks
    // must not use order_ or the presets while the window is under construction.
    line_.goEof();
    pages_ = ui::pages({{"rechtes Glas", new LensPage(session(), choice_, Side::Right)},
                        {"linkes Glas", new LensPage(session(), choice_, Side::Left)}})
                 ->named("pgfGlaspage");
    auto* check = ui::button("cmdLieferbar", "check ob in dieser Kombination lieferbar", [this] { checkobokay(); });
    auto* special = ui::button("cmdSopara", "Sonderparameter", [this] { askSpecialParameters(); });
    auto* lenses = ui::column({ui::grow(pages_), ui::row({special->withIcon("rulers"), check->withIcon("check2-circle"),
                                                          ui::stretch(), processingCodes()})},
                              6);
    setContent(ui::column({head(), ui::grow(ui::row({ui::grow(lenses), new LensPricePanel(choice_)}))}, 6));
    setbuttons({{Cmd::SaveBack, "speichern", "Bestellung speichern und die Gläser in den Auftrag übernehmen"},
                {Cmd::Back, "abbrechen", "Änderungen verwerfen und zurück"}});
  }

 private:
  bool Init() override {
    // A false return on any of the next steps ends the opening. The order is read through orders_,
    // so that a caller's session shows its own state of it, while the line is begun in the
    // window's session.
    order_ = accounts::OrderRecords::read(orders_, {OrderKind::Spectacles, arguments_.lf_nr});
    if (!order_) return inform(ORDERNOFOUND_LOC), false;
    // The caller may hand over presets; otherwise the user is asked for them. Past the next check
    // they are set for good, which is why sentNote and markAsStockLenses dereference them without
    // asking.
    if (!arguments_.presets) arguments_.presets = DoFormRetVal(windows::glaservorgab, arguments_);
    if (!arguments_.presets) return false;
    beginLensOrder(session(), choice_, *order_, arguments_.pair, *arguments_.presets);
    contsteuerbutton().setHeadline(
        QString("Gläser für Auftrag %1, Brille %2").arg(arguments_.lf_nr).arg(int(arguments_.pair)));
    return true;
  }

  // The box is found by the object name that LensPage gives to the right lens's code box, so both
  // places must keep the same name.
  void FirstActivate() override { findChild<QWidget*>("txtCode1")->setFocus(); }

  bool Save() override {
    // Lines that are sent or served from stock are stored without questions. For the others a lens
    // without a catalogue type passes, so a hand-typed lens does not hold up saving. Declining the
    // question returns false before anything is stored.
    const QStringList doubts = isSent() || isFromStock() ? QStringList() : objections(HandTyped::Passes);
    if (!doubts.isEmpty() && !confirm(doubts.join('\n') + "\n\nTrotzdem speichern?", YOL_LOC, Answer::No)) return false;
    storeLensOrder(orders_, choice_);
    uRetVal = true;
    return true;
  }

  // New prices count as a change too, even where the form itself reports none.
  bool DataChanged() override { return Form::DataChanged() || choice_.hasNewPrices(); }

  bool isSent() const { return suppliers::isSent(line_.record()); }
  bool isFromStock() const { return suppliers::isFromStock(line_.record()); }

  QWidget* head() {
    // The callback reads the channel back from the line, into which the combo has already put the
    // choice, and opens the line anew for it.
    auto* channel = ui::combo(line_, Bestell::bestart, numberedChoices(suppliers::channelCaptions()))->onChange([this] {
      suppliers::openLine(line_, OrderChannel(line_[Bestell::bestart]));
    });
    // The tick has no field of its own. It is derived from the line by isFromStock, and tracking
    // keeps it right when the channel is changed in the combo beside it.
    auto* fromStock = ui::checkInput("chkLagerglas", "Lagerglas")->tip("Die Gläser werden nicht bestellt");
    fromStock->onChange([this, fromStock] { markAsStockLenses(fromStock->isChecked()); });
    ui::track(fromStock, [this, fromStock] { fromStock->setValue(isFromStock()); });
    auto* data =
        ui::row({"Kommission", ui::edit(line_, Bestell::kommnr)->chars(9),
                 ui::edit(line_, Bestell::kommtext)->chars(24), "Datum", ui::edit(line_, Bestell::datum), "erwartet am",
                 ui::edit(line_, Bestell::erwdat)->enabledWhen([this] { return !isFromStock(); }), "Bestellart",
                 channel, fromStock, ui::stretch()});
    // Only these fields are locked once the line is sent; the price panel lies outside, so prices
    // stay open as sentNote says.
    ui::editableWhen(data, [this] { return !isSent(); });
    return ui::column({ui::group({}, data), sentNote()}, 6);
  }

  /// Rupp+Hubrach's processing codes of both lenses, chosen in their own window.
  QWidget* processingCodes() {
    auto* choose = ui::button("cmdRuppDaten", "Ausführungen R+H", [this] {
      const auto codes = DoFormRetVal(windows::wRuppDaten, {line_[Bestell::ausfr], line_[Bestell::ausfl]});
      // Leaving the window without a result keeps both codes as they are.
      if (!codes) return;
      line_.set(Bestell::ausfr, codes->right);
      line_.set(Bestell::ausfl, codes->left);
    });
    auto* codes = ui::row({"Ausf. R", ui::edit(line_, Bestell::ausfr)->chars(5), "L",
                           ui::edit(line_, Bestell::ausfl)->chars(5), choose->withIcon("list-check")});
    ui::editableWhen(codes, [this] { return !isSent(); });
    return codes;
  }

  QWidget* sentNote() {
    auto* text = ui::label()->showing([this] {
      // Delivery wins over ordering: with liefern set the note shows liefdat and "geliefert",
      // otherwise bestdat and "bestellt".
      const bool isDelivered = line_[Bestell::liefern];
      return QString("Diese Gläser wurden am %1 %2; nur die Preise lassen sich noch ändern.")
          .arg(formatDate(line_[isDelivered ? Bestell::liefdat : Bestell::bestdat]),
               isDelivered ? "geliefert" : "bestellt");
    });
    auto* again = ui::button("cmdNeuBestellen", "ändern und neu bestellen", [this] {
      if (confirm("Sollen die Gläser noch einmal bestellt werden?", YOL_LOC, Answer::No))
        renewLensOrder(session(), choice_, *order_, *arguments_.presets);
    });
    again->setProperty("compact", true);
    auto* note = ui::lightPanel(ui::row({ui::picture("info-circle", 18), text, ui::stretch(), again}));
    ui::visibleWhen(note, [this] { return isSent(); });
    return note;
  }

  void markAsStockLenses(bool fromStock) {
    // Taking the tick away must lead to a channel that really orders. If the preset is Stock
    // itself, going back to it would change nothing, so Electronic is used; any other preset is
    // restored as it was. The expected date is set after openLine, so the preset's date is the one
    // that stays.
    const auto preset = OrderChannel(arguments_.presets->nbestart);
    const OrderChannel ordering = preset == OrderChannel::Stock ? OrderChannel::Electronic : preset;
    suppliers::openLine(line_, fromStock ? OrderChannel::Stock : ordering);
    if (!fromStock) line_.set(Bestell::erwdat, arguments_.presets->derwdat);
  }

  // Decides what happens to an ordered lens for which the catalogue yields no type: Passes leaves
  // it out, IsNamed has it checked like the others. With a hand-typed right lens and a catalogue
  // lens on the left, Save hears only about the left one, while the check button asks about both.
  enum class HandTyped { Passes, IsNamed };
  QStringList objections(HandTyped handTyped) const {
    QStringList all;
    for (const Side side : bothSides) {
      const OrderedLens lens = choice_.lens(side);
      if (!line_[lens.fields.isOrdered] || (handTyped == HandTyped::Passes && !lens.type())) continue;
      for (const QString& reason : lens.checkobokay()) all << (side == Side::Right ? "Rechts: " : "Links: ") + reason;
    }
    return all;
  }

  void checkobokay() {
    const QStringList all = objections(HandTyped::IsNamed);
    all.isEmpty() ? inform("Die Gläser sind in dieser Kombination lieferbar.") : warn(all.join('\n'));
  }

  void askSpecialParameters() {
    // The page index picks the side, so the pages must be added in the order of bothSides.
    const Side side = bothSides[pages_->currentIndex()];
    const auto values = DoFormRetVal(windows::sopara, {choice_.lens(side).catalogue.folder(), line_.record(), side});
    if (values) line_.assign(*values);
  }

  windows::LensOrderArguments arguments_;
  Session& orders_;
  std::optional<accounts::OrderRecords> order_;
  // Must be declared before choice_, which is constructed from it; members are initialised in the
  // order of declaration.
  Cursor<Bestell> line_;
  LensChoice choice_;
  Pages* pages_ = nullptr;
};

// The presets are filled in, so Init opens the window without asking for them first.
windows::LensOrderArguments sampleOrder() {
  return {.lf_nr = 100013,
          .presets = LensOrderPresets{
              .clieferant = "ALPENGLAS", .ckommnr = "100013", .ckommtext = "Öllinger Theresa", .ddatum = today()}};
}

}  // namespace

REGISTER_WINDOW(LensOrderWindow, windows::glaeser, sampleOrder);

}  // namespace optics
