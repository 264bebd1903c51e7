/*
 * Collects supplier, channel, commission and dates, and returns them as the presets of a lens
 * order. Init fills in what the order knows, then FirstActivate picks the supplier and lays the
 * values of an existing order line over the defaults. The supplier's position in the combo is also
 * its index in accesses_, and the chosen access decides whether the user can go on. One extra
 * entry leads to the reorder panel instead, which takes the place of the entry fields.
 */
#include "core/settings.h"
#include "core/text.h"
#include "core/variants.h"
#include "frame/contracts/optics.h"
#include "frame/form.h"
#include "optics/lenses/rules/lens_order.h"
#include "optics/lenses/rules/lens_suppliers.h"
#include "optics/lenses/windows/reorder_panel.h"
#include "suppliers/ordering/rules/order_channels.h"

namespace optics {
namespace {

// Asked both when the choices are built and when one is taken, so the extra entry and its handling
// come and go together.
bool offersReorder() { return isFirm("KESTRANOVA") || oSettings.yolproject == 1; }

/// Asks from whom and how the lenses of a pair are ordered. For a pair that has an order line it starts with what that
/// says.
class PresetsWindow : public Dialog<LensOrderPresets> {
 public:
  explicit PresetsWindow(const windows::LensOrderArguments& arguments)
      : Dialog({.name = "wGlaserVorgab", .caption = "Vorgaben für Brillenglasbestellung"}),
        arguments_(arguments),
        accesses_(lensSuppliers(session())),
        reorder_(new ReorderPanel(session(), [this] { Release(); })) {
    // Without the title bar's close button the user leaves through the window's own buttons or
    // Escape.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    supplier_ = ui::comboInput("comboRlieferant", supplierChoices())->wide()->onChange([this] { takeSupplier(); });
    channel_ = ui::comboInput("comboBestArtxt", numberedChoices(suppliers::channelCaptions()))->wide();
    next_ = ui::button("cmdWeiter", "Weiter", [this] { goOn(); })->primary()->withIcon("arrow-right");
    next_->setEnabled(false);
    entry_ = ui::column(
        {ui::group({}, ui::fields({{"Lieferant", supplier_},
                                   {"Bestellart", channel_},
                                   {"Kommissionsnummer", ui::textInput("txtKommnr", 8)->chars(10)->keep(number_)},
                                   {"Kommissionstext", ui::textInput("txtKommtext", 30)->wide()->keep(text_)},
                                   {"Bestelldatum", ui::dateInput("txtDatum", today())->keep(date_)},
                                   {"Lieferung erwartet am", ui::dateInput("txtErwDat")->keep(expected_)}})),
         ui::row({ui::stretch(), next_})});
    setContent(ui::column({entry_, reorder_}));
    reorder_->hide();
    setbuttons({{Cmd::Back, "zurück", "zurück"}});
  }

 private:
  bool Init() override {
    Session& orders = arguments_.session ? *arguments_.session : session();
    order_ = accounts::OrderRecords::read(orders, {OrderKind::Spectacles, arguments_.lf_nr});
    if (!order_) return inform(ORDERNOFOUND_LOC), false;
    const Row<Stamm> customer = accounts::customerRecord(orders, order_->customer());
    number_->setValue(QString::number(arguments_.lf_nr));
    // Cut to the 30 characters that the text box is set up for; a name of 34 loses its last four.
    text_->setValue(joinFilled({customer[Stamm::name], customer[Stamm::vorname]}).left(30));
    return true;
  }

  void FirstActivate() override {
    supplier_->setFocus();
    const auto line = session().rows<Bestell>(lineOf(arguments_.lf_nr, arguments_.pair)).last();
    const auto access =
        line ? std::ranges::find(accesses_, (*line)[Bestell::rlieferant].toUpper(), supplierName) : accesses_.end();
    // A supplier whose catalogue does not exist is not preselected, even if the line names it.
    if (access != accesses_.end() && suppliers::LensCatalogue::of(*access).exists())
      supplier_->setValue(int(access - accesses_.begin()));
    // Must come before takeLine: it sets the supplier's usual channel, which the line's own
    // channel then replaces.
    takeSupplier();
    if (line) takeLine(*line);
  }

  // Escape goes forward like the "Weiter" button while that can be used. When it is disabled, or
  // hidden along with entry_ behind the reorder panel, Escape closes the window.
  void pressEscape() override { next_->isEnabled() && next_->isVisible() ? next_->click() : Release(); }

  Choices supplierChoices() const {
    Choices choices;
    for (const auto& access : accesses_)
      choices.push_back({int(choices.size()), supplierName(access), {access[LiefGl::dfuorder]}});
    if (offersReorder()) choices.push_back({int(choices.size()), "ReOrder"});
    return choices;
  }

  const Row<LiefGl>* chosenAccess() const {
    const int index = supplier_->currentIndex();
    return index >= 0 && index < std::ssize(accesses_) ? &accesses_[index] : nullptr;
  }

  void takeSupplier() {
    const Row<LiefGl>* access = chosenAccess();
    if (!access && offersReorder()) return setcontreorder();
    const Row<LiefGl> row = access ? *access : Row<LiefGl>();
    // A caption that matches no channel leaves the combo as it was.
    if (const auto channel = suppliers::channelWithCaption(row[LiefGl::bestart])) channel_->setValue(int(*channel));
    next_->setEnabled(suppliers::LensCatalogue::of(row).exists());
    if (!next_->isEnabled()) inform("Keine Glaspreistabellen", "Info");
  }

  void takeLine(const Row<Bestell>& line) {
    const bool fromStock = suppliers::isFromStock(line);
    // Channels count from 1, so a line with 0 in bestart falls back to the first one.
    channel_->setValue(fromStock ? int(suppliers::OrderChannel::Stock) : std::max<int>(line[Bestell::bestart], 1));
    number_->setValue(line[Bestell::kommnr]);
    text_->setValue(line[Bestell::kommtext]);
    // A sent line gives its channel and commission, but not its dates: a new order starts with
    // today's date and no expected one.
    if (suppliers::isSent(line)) return;
    date_->setValue(line[Bestell::datum]);
    expected_->setValue(line[Bestell::erwdat]);
  }

  void setcontreorder() {
    // Hiding the column also hides next_, which pressEscape relies on.
    entry_->hide();
    reorder_->showOrder(order_->head);
    adjustSize();
  }

  void goOn() {
    const Row<LiefGl>* access = chosenAccess();
    if (!access) return waitwindow("Ohne Lieferantenauswahl kann das\nBestellfenster nicht aufgerufen werden!");
    const QDate date = date_->value().as<QDate>();
    finish({.clieferant = supplierName(*access),
            .liefernr = (*access)[LiefGl::liefernr],
            .nbestart = channel_->currentIndex() + 1,
            .ckommnr = number_->value().toText(),
            .ckommtext = text_->value().toText(),
            .ddatum = date.isValid() ? date : today(),
            .derwdat = expected_->value().as<QDate>()});
  }

  windows::LensOrderArguments arguments_;
  std::optional<accounts::OrderRecords> order_;
  Rows<LiefGl> accesses_;
  ReorderPanel* reorder_;
  QWidget* entry_ = nullptr;
  ComboBox *supplier_ = nullptr, *channel_ = nullptr;
  TextBox *number_ = nullptr, *text_ = nullptr, *date_ = nullptr, *expected_ = nullptr;
  Button* next_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(PresetsWindow, windows::glaservorgab, [] { return windows::LensOrderArguments{100014}; });

}  // namespace optics
