/*
 * Shows a single laboratory order in a modal window where nothing can be changed. The constructor
 * seeks the record by its recid, builds the boxes on that cursor and locks them; `Init` then tells
 * whether a record was found. The registration at the end ties the class to `windows::otoview`,
 * which the ear-mould list opens with the recid of its selected row.
 */
#include "data/tables/orders/ear_mould_order_fields.h"
#include "desktop/orders/windows/side_details.h"
#include "frame/contracts/hearing.h"

namespace desktop {
namespace {

/// Shows an ear-mould order.
class EarMouldWindow : public Form {
 public:
  explicit EarMouldWindow(const windows::EarMouldViewArguments& arguments)
      : Form({.name = "wOtoView", .caption = "Otoplastik", .modal = true}), order_(session().fileselect<Otofax>()) {
    // Placed before the boxes are made, as they all show this one cursor. A recid without a record
    // leaves it at the end, which `Init` tests.
    order_.newseek(Otofax::by_recid, arguments.recid);
    setbuttons({{Cmd::Close, "schließen", "schließen und zurück"}});
    QWidget* content = ui::row({ui::group("Bestellung", head()), ui::grow(ui::group("Ausführung", sides()))});
    setContent(content);
    // Comes last so that the lock takes in the boxes of both groups; they are made as ordinary
    // edit boxes.
    ui::setLocked(content, true);
  }

 private:
  // Reports a missing record and returns false for it. The check is here because a constructor has
  // no result to return.
  bool Init() override {
    if (order_.eof()) inform("Die Otoplastikbestellung wurde nicht gefunden!");
    return !order_.eof();
  }

  // What holds for the whole order and not for one side. Only the text fields are given a width of
  // 20; the order number and the dates keep the one they come with.
  QWidget* head() const {
    const auto text = [this](const FieldInfo& field) { return ui::edit(order_, field)->chars(20); };
    return ui::fields({{"Name", text(Otofax::kommision)},
                       {"Vorname", text(Otofax::otovorname)},
                       {"Auftrag", ui::edit(order_, Otofax::olf_nr)},
                       {"Datum", ui::edit(order_, Otofax::datum)},
                       {"Akustiker", text(Otofax::akustiker)},
                       {"Lieferant", text(Otofax::lie)},
                       {"bestellt am", ui::edit(order_, Otofax::bestdat)},
                       {"erwartet am", ui::edit(order_, Otofax::erwdat)},
                       {"geliefert am", ui::edit(order_, Otofax::liefdat)}});
  }

  QWidget* sides() const {
    using L = LaboratoryFields;
    // Gives the fields for a side, so that each line below stands for the right and the left field
    // at once. Unlike the details in the ear-mould block, which come from the hearing-aid order,
    // these are read from the laboratory order.
    constexpr auto side = laboratoryFields;
    return detailTable(order_, {{"Nummer", side, &L::number},
                                {"Bezeichnung", side, &L::description},
                                {"System", side, &L::system},
                                {"Form", side, &L::form},
                                {"Material", side, &L::material},
                                {"Farbe", side, &L::colour},
                                {"Oberfläche", side, &L::surface},
                                {"Belüftung", side, &L::vent},
                                {"Horn", side, &L::horn},
                                {"Zapfen", side, &L::canalPart},
                                {"Cerumenschutz", side, &L::waxGuard},
                                {"Schallzuführung", side, &L::soundDelivery},
                                {"Zusatz", side, &L::additions},
                                {"Bemerkung", side, &L::remark},
                                {"Pos.-Nr.", side, &L::tariffPosition},
                                {"Preis", side, &L::price}});
  }

  Cursor<Otofax> order_;
};

}  // namespace

// The function supplies arguments with the recid 1. No such record need exist: `Init` handles that
// as it does any other recid that is not found.
REGISTER_WINDOW(EarMouldWindow, windows::otoview, [] { return windows::EarMouldViewArguments{1}; });

}  // namespace desktop
