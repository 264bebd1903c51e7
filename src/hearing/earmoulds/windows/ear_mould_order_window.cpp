/*
 * Edits the ear-mould orders of one hearing-aid order on a cursor and leaves filling and storing
 * to the shared rules. Controls write into the cursor; the side table reports ticks, chosen
 * articles and changed options through callbacks, which complete the row. Most changes wait for
 * Save, but ticking one of the two exclusive flags stores everything pending at once. Ids drawn
 * for ticked sides are held in ids_: storing must be followed by keep, and Restore gives them
 * back.
 */
#include "core/text.h"
#include "data/counters.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/orders/hgauftr.h"
#include "data/tables/suppliers/firmen.h"
#include "frame/contracts/hearing.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "hearing/choice/rules/ear_mould_presets.h"
#include "hearing/choice/windows/ear_mould_pages.h"
#include "hearing/earmoulds/rules/ear_mould_orders.h"
#include "hearing/earmoulds/windows/ear_mould_side_table.h"
#include "hearing/orders/rules/order_ear_moulds.h"

namespace hearing {
namespace {

using O = Otofax;

/// "Otoplastik": the ear-mould orders of one hearing-aid order at the laboratory.
class EarMouldOrderWindow : public Form {
 public:
  explicit EarMouldOrderWindow(const windows::EarMouldOrderArguments& arguments)
      : Form(
            {.name = "wotoplastik", .caption = "Otoplastik", .size = {1240, 700}, .modal = true, .right = "linsebest"}),
        lf_nr_(arguments.lf_nr),
        orders_(session().fileselect<Otofax>()),
        ids_(session()) {
    // Set before the search, so that a recid belonging to another hearing-aid order is not found
    // and the first order is shown instead.
    orders_.setFilter(O::olf_nr == lf_nr_);
    if (arguments.recid == 0 || !orders_.locate(O::recid == arguments.recid)) orders_.first();
    setMainTable(orders_);
    QWidget* record = ui::column({orderData(), sides()});
    // Without a record there is nothing the fields could write to.
    ui::editableWhen(record, [this] { return !orders_.eof(); });
    setContent(ui::column({customerData(), ui::grow(list()), record, commands()}));
    setbuttons({{Cmd::SaveBack, "speichern", "speichern u. zurück"}, {Cmd::Back, "zurück", "zurück"}});
  }

 private:
  QWidget* customerData() {
    const auto hearingAidOrder = session().find<Hgauftr>(Hgauftr::lf_nr == lf_nr_);
    const auto customer =
        hearingAidOrder ? session().find<Stamm>(Stamm::kd_nr == (*hearingAidOrder)[Hgauftr::kd_nr]) : std::nullopt;
    const auto shown = [&](const QString& name, const QString& value) {
      return ui::textInput(name)->withValue(value)->readOnly()->chars(16);
    };
    // If the order or its customer is missing, an empty row stands in. The boxes then stay blank,
    // except for txtVersNr, where the empty text is converted and shows 0.
    const Row<Stamm> person = customer.value_or(Row<Stamm>());
    return ui::row({"Kommision", shown("txtkommision", person[Stamm::name]), "Vorname",
                    shown("txtVorname", person[Stamm::vorname]), "Geb.Dat.",
                    shown("txtGebDat", person[Stamm::gebdat].toString("dd.MM.yyyy")), "Vers.Nr.",
                    shown("txtVersNr", QString::number(person[Stamm::vers_nr].trimmed().toLongLong())), ui::stretch()});
  }

  Grid* list() {
    auto* grid = new Grid("Grid1", orders_,
                          {{"Fil", O::filiale},
                           {"Datum", O::datum},
                           {"Lieferant", O::lie, {}, 10},
                           {"System re", O::se_sysr, {}, 10},
                           {"Bezeichnung rechts", O::se_bezr, {}, 22},
                           {"Bemerkung re", O::se_bemr, {}, 10},
                           {"Preis re", O::se_pr_re},
                           {"System Li", O::se_sysl, {}, 10},
                           {"Bezeichnung links", O::se_bezl, {}, 22},
                           {"Bemerkung li", O::se_beml, {}, 10},
                           {"Preis li", O::se_pr_li}});
    grid->setVisibleRows(4)->setEmptyText("Noch keine Otoplastik bestellt");
    return grid;
  }

  QWidget* orderData() {
    QStringList suppliers =
        session().rows<Firmen>(Firmen::otoartik == true).orderBy({Firmen::kurzname}).distinct(Firmen::kurzname);
    auto* supplier = ui::combo(orders_, O::lie, textChoices(suppliers))->typable()->chars(14);
    supplier->onChange([this] { followLaboratory(orders_[O::lie]); });
    auto* group = ui::combo(orders_, O::bestvon, {})->typable()->chars(18);
    // Given as a function, so that laboratory_ is read when the choices are fetched and not when
    // the window is built.
    group->fetching([this] { return presetChoices(session(), laboratory_, MouldOption::Group); });
    // Not bound to a field, because the tick stands for two of them, which setInOrder writes
    // together. That is also why it needs its own eof test.
    auto* inOrder = ui::checkInput("Check1", "In Bestellung", true);
    inOrder->onChange([this, inOrder] {
      if (!orders_.eof()) setInOrder(orders_, inOrder->isChecked());
    });
    const QString flagTip = "Wird bei Aktivierung (zum Hörgerät) im Auftrag gespeichert";
    auto* worn = ui::check(orders_, O::reaktuell, "aktuelle Otoplastik")->named("Check2")->tip(flagTip);
    worn->onChange([this] { flagChanged(O::reaktuell); });
    auto* definitive = ui::check(orders_, O::redefoto, "Auftragsotoplastik")->named("chkReDefOto")->tip(flagTip);
    definitive->onChange([this] { flagChanged(O::redefoto); });
    return ui::row({ui::fields({{"Lieferant", supplier},
                                {"Akustiker", ui::combo(orders_, O::akustiker, staffByName(session()))->typable()},
                                {"Gruppe", group}}),
                    ui::fields({{"Bestellart", ui::combopop(orders_, O::bestartxt, Popdat::bestart)},
                                {"Bestellt am", ui::edit(orders_, O::bestdat)},
                                {"Erwartet am", ui::edit(orders_, O::erwdat)}}),
                    ui::fields({{"Geliefert am", ui::edit(orders_, O::liefdat)}}),
                    ui::column({inOrder, worn, definitive}), ui::stretch()},
                   16);
  }

  QWidget* sides() {
    return new EarMouldSideTable(session(), orders_,
                                 {.laboratory = [this] { return laboratory_; },
                                  .ticked = [this](Side side) { sideTicked(side); },
                                  .chooseArticle = [this](Side side) { chooseArticle(side); },
                                  .leftArticleTyped = [this] { leftArticleTyped(); },
                                  .optionChanged =
                                      [this](Side side) {
                                        // Keeps the stored description in step with the options,
                                        // so that the list shows the change before saving.
                                        orders_.set(laboratoryFields(side).description,
                                                    earMouldDescription(orders_, side));
                                      }});
  }

  QWidget* commands() {
    // lastSide_ is read at the click, so the new order is ticked for the side remembered by then,
    // or for none.
    auto* add = ui::button("cmdNeu", "Neue Otoplastik", [this] { createOrder(lastSide_); })->withIcon("plus-lg");
    auto* remove = ui::button("cmdDelete", "Otoplastik löschen", [this] {
      orders_.newtabledelete();
      // Leaves the deleted row. If no order remains, the cursor is at eof and the buttons that
      // need a record are disabled.
      orders_.first();
    });
    remove->withIcon("trash");
    ui::enabledWhen(remove, [this] { return !orders_.eof(); });
    auto* toLeft = ui::button("cmdCopy", "copy->>", [this] { copy(Side::Right); });
    // Copying to the left takes the tick along and is offered only if the right side is ticked.
    // The other direction copies options alone and needs just a record.
    ui::enabledWhen(toLeft, [this] { return !orders_.eof() && orders_[O::se_re]; });
    auto* toRight = ui::button("Tscommandbutton1", "<<-copy", [this] { copy(Side::Left); });
    ui::enabledWhen(toRight, [this] { return !orders_.eof(); });
    return ui::row({add, remove, ui::stretch(), toRight, toLeft});
  }

  void createOrder(std::optional<Side> side) {
    orders_.append(newEarMouldOrder(session(), lf_nr_));
    if (side) orders_.set(laboratoryFields(*side).ordered, true);
    changed_ = true;
  }

  // Presets are looked up under laboratory_. A supplier " xyz " with rows in Otopref gives "XYZ";
  // a blank one, or one without rows, falls back to "STANDARD".
  void followLaboratory(const QString& supplier) {
    const bool hasPresets =
        !supplier.trimmed().isEmpty() && session().rows<Otopref>(Otopref::liefer.is(supplier.trimmed())).count() > 0;
    laboratory_ = hasPresets ? supplier.trimmed().toUpper() : QString("STANDARD");
  }

  void sideTicked(Side side) {
    const LaboratoryFields& fields = laboratoryFields(side);
    // Nothing is drawn without an order, when the tick was taken away, or when the side has its
    // number already. Ticking again therefore never uses up a second id.
    if (orders_.eof() || !orders_[fields.ordered] || !isBlank(orders_[fields.number])) return;
    const auto id = ids_.draw(side, orders_[laboratoryFields(otherSide(side)).number]);
    // The tick stays and the number remains blank, so a later tick tries again.
    if (!id) return waitwindow(EarMouldIds::missingCounterMessage);
    orders_.set(fields.number, *id);
  }

  void chooseArticle(Side side) {
    // This caller and kind together open the ear-mould pages in spite of the name StockDevices.
    const auto chosen = DoFormRetVal(windows::hoer, {.caller = windows::HearingAidChoice::Caller::EarMouldOrder,
                                                     .kind = windows::HearingAidChoice::Kind::StockDevices,
                                                     .lf_nr = lf_nr_});
    // Leaving without a choice gives 0, for which no article is expected, and the order stays
    // untouched.
    const auto article = session().find<Otoartik>(Otoartik::art_nr == chosen.value_or(0));
    if (!article) return;
    const LaboratoryFields& fields = laboratoryFields(side);
    // Without an order one is made with this side ticked. With one, the question comes only if the
    // side is already described, since filling overwrites its options and price.
    if (orders_.eof()) {
      createOrder(side);
    } else if (!isBlank(orders_[fields.description])) {
      // Remembered before the question, so it holds even if the answer is no.
      lastSide_ = side;
      if (!confirm("Sollen die Daten der bestehenden Otoplastik überschrieben werden?")) return;
    }
    fillFromArticle(orders_, side, *article, firstUnit());
    // fillFromArticle leaves the description alone, so it is rebuilt here from the new options.
    orders_.set(fields.description, earMouldDescription(orders_, side));
    changed_ = true;
    // Leaving the button ticks the side, which gives it its id.
    sideTicked(side);
  }

  void leftArticleTyped() {
    // With an unknown number nothing has been taken over, and the old description still fits.
    if (takeLeftArticle(session(), orders_, orders_[O::art_nr_l])) {
      orders_.set(O::se_bezl, earMouldDescription(orders_, Side::Left));
    }
  }

  void copy(Side from) {
    copyEarMouldSide(orders_, from);
    changed_ = true;
    // The copy may have ticked the left side, but it brings no number along; this draws one. To
    // the right no tick is copied.
    if (from == Side::Right) sideTicked(Side::Left);
  }

  // Only setting a flag stores at once. Removing it stays pending until Save.
  void flagChanged(const Field<Otofax, bool>& flag) {
    if (orders_.eof() || !orders_[flag]) return;
    setExclusive(session(), orders_, flag);
    // The ids are in the table now. Without this, Restore would give back numbers that stored
    // orders use.
    ids_.keep();
  }

  QString firstUnit() const {
    const auto row = session().rows<Popdat>(Popdat::einheit.isFilled()).first();
    return row ? (*row)[Popdat::einheit].trimmed() : QString();
  }

  // Back asks before it throws changes away.
  void tsback() override { tsclose(); }

  // changed_ covers what the window's own code did to the cursor, such as appending or copying,
  // beside what the form notices itself.
  bool DataChanged() override { return changed_ || Form::DataChanged(); }

  // The order of steps counts. Typing is committed first so that the descriptions include it, and
  // they are built before storing because the hearing-aid order receives them. If storing is
  // refused, ids_ and changed_ stay as they are and the window still counts as changed.
  bool Save() override {
    if (!commitTyping(*this)) return false;
    describeEarMoulds(orders_);
    storeEarMouldOrders(session(), orders_);
    ids_.keep();
    changed_ = false;
    return true;
  }

  void Restore() override {
    // The ids belong to changes that are now dropped, so they become free again.
    ids_.giveBack();
    Form::Restore();
    changed_ = false;
  }

  const qint64 lf_nr_;
  Cursor<Otofax> orders_;
  // Holds the ids drawn since the last keep or giveBack.
  EarMouldIds ids_;
  QString laboratory_ = "STANDARD";
  // Empty until chooseArticle meets a side that is already described; until then new orders start
  // without a tick.
  std::optional<Side> lastSide_;
  bool changed_ = false;
};

windows::EarMouldOrderArguments sampleOrder() { return {.lf_nr = 10002}; }

}  // namespace

REGISTER_WINDOW(EarMouldOrderWindow, windows::otoplastik, sampleOrder);

}  // namespace hearing
