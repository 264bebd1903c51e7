/*
 * Edits contacts in a dialog where the supplier box sets the filter of one contact cursor, which
 * the grid, the boxes and the buttons share. Contacts left without any entry are dropped before
 * the supplier changes and before saving. Saving returns the supplier shown last, so that the
 * caller can move on to it.
 */
#include "frame/contracts/suppliers.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "suppliers/master/windows/supplier_fields.h"

namespace suppliers {
namespace {

/// Edits the contacts of one supplier after another.
class ContactsWindow : public Dialog<QString> {
 public:
  explicit ContactsWindow(const windows::ContactsArguments& arguments)
      : Dialog({.name = "wVertreter", .caption = "Kontakte", .size = {940, 500}}),
        contact_(session().fileselect<Vertreter>()) {
    // The box must exist before the first showContacts(), which reads it through shown(). The
    // start value is set before onChange() is attached, so the first filtering is the explicit
    // call below.
    supplier_ = ui::comboInput("comboLieferant", textChoices(session().rows<Firmen>().distinct(Firmen::kurzname)));
    if (!arguments.kurzname.isEmpty()) supplier_->setValue(arguments.kurzname);
    supplier_->chars(18)->onChange([this] { showContacts(); });
    showContacts();

    const auto edit = [this](const FieldInfo& field) { return ui::edit(contact_, field)->wide(); };
    auto* list = new Grid("grdVertreter", contact_, contactColumns());
    setContent(ui::column({ui::row({"Lieferant", supplier_}), ui::grow(list->setEmptyText("Keine Kontakte")),
                           ui::group("Kontakt", ui::row({ui::fields({{"Name", edit(Vertreter::vname)->keep(name_)},
                                                                     {"Position", edit(Vertreter::vpos)},
                                                                     {"Telefon", edit(Vertreter::vtelefon)}}),
                                                         ui::fields({{"E-Mail", edit(Vertreter::vemail)},
                                                                     {"Gebiet", edit(Vertreter::vgebiet)},
                                                                     {"Linien", edit(Vertreter::vlinien)}})},
                                                        16))}));
    // Without a supplier "neu" is disabled, because AddNew() would make a contact that belongs to
    // nobody.
    setbuttons(
        {{Cmd::Delete, "löschen", "Kontakt löschen", [this] { remove(); }, {}, [this] { return !contact_.eof(); }},
         {Cmd::New, "neu", "neuer Kontakt", [this] { AddNew(); }, {}, [this] { return !shown().isEmpty(); }},
         {Cmd::SaveBack, "speichern", "speichern und zurück"},
         {Cmd::Back, "abbrechen", "Änderungen verwerfen und zurück"}});
  }

 private:
  QString shown() const { return supplier_->value().toText(); }

  void showContacts() {
    // This has to run before the new filter is set, because the condition for blank rows starts
    // from the filter of the supplier being left.
    dropBlankContacts();
    contact_.setFilter(Vertreter::kurzname.is(shown()));
  }

  // A row goes only if all seven fields are empty, so one with just a "Gebiet" stays. kname has no
  // box in this dialog but still keeps its row.
  void dropBlankContacts() {
    Condition blank = contact_.filter();
    for (const auto& field : {Vertreter::vname, Vertreter::vpos, Vertreter::vtelefon, Vertreter::vemail,
                              Vertreter::vgebiet, Vertreter::vlinien, Vertreter::kname}) {
      blank &= field.isEmpty();
    }
    if (contact_.hasChanges()) contact_.newtabledelete(blank);
  }

  void AddNew() override {
    // The new row gets the shown supplier's name, which makes it pass the current filter.
    contact_.append(Row<Vertreter>{Vertreter::kurzname.to(shown())});
    name_->setFocus();
  }

  void remove() {
    if (confirm(DELETEREC_LOC, DELETEWARN_LOC)) contact_.newtabledelete();
  }

  bool Save() override {
    // Dropped first so that Form::Save() does not store contacts without content.
    dropBlankContacts();
    Form::Save();
    uRetVal = shown();
    return true;
  }

  Cursor<Vertreter> contact_;
  ComboBox* supplier_ = nullptr;
  TextBox* name_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(ContactsWindow, windows::vertreter);

}  // namespace suppliers
