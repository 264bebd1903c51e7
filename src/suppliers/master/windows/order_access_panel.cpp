/*
 * Shows the order accesses of one supplier in a grid, with further fields of the current access
 * below it. Grid, boxes and buttons work on the same access cursor, so choosing a row in the grid
 * switches the fields, the passwords and the folder that a lens import uses. Passwords pass
 * through seal() and unseal() between box and field. The hearing-aid import also works without an
 * access.
 */
#include "suppliers/master/windows/order_access_panel.h"

#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "core/text.h"
#include "data/current_branch.h"
#include "frame/message_box.h"
#include "suppliers/catalogue/rules/hearing_aid_catalogue.h"
#include "suppliers/catalogue/rules/lens_catalogue.h"
#include "suppliers/catalogue/windows/import_steps.h"
#include "suppliers/ordering/rules/order_channels.h"

namespace suppliers {
namespace {

// Position of "Kundennummer" in accessGrid(), counted from 0, where "Filiale" stands. It has to
// change along with the order of the columns there.
constexpr int customerNumberColumn = 1;

// The empty entry in front lets an access go without an order channel.
QStringList defaultChannels() { return QStringList{""} + channelCaptions(); }

/// Stored as the shops' data store paths, with backslashes, which the path resolver reads on every system.
Value checkedSubFolder(const Value& entered) {
  // Slashes are turned first, so the checks below meet one notation. "hersteller/glas" becomes
  // "hersteller\glas\" with a closing backslash, while an empty entry stays empty and clears the
  // folder. Two dots in a row are refused anywhere in the text, as are a colon and a leading
  // separator.
  const QString folder = entered.toText().trimmed().replace('/', '\\');
  if (folder.contains("..") || folder.contains(':') || folder.startsWith('\\'))
    throw Refusal(QString("Bitte nur den Unterordner im Ordner der Glaskataloge angeben, etwa \"hersteller%1\".")
                      .arg(QDir::separator()));
  return folder.isEmpty() || folder.endsWith('\\') ? folder : folder + '\\';
}

}  // namespace

// accessGrid() already uses access_, so grid_ has to stay declared after the cursors: members are
// initialised in the order of their declaration.
OrderAccessPanel::OrderAccessPanel(Session& session)
    : supplier_(session.fileselect<Firmen>()), access_(session.fileselect<LiefGl>()), grid_(accessGrid()) {
  auto* add = ui::button("cmdAddItem", ADDITEM_LOC, [this] { gridadditem(); })->withIcon("plus-lg");
  auto* remove = ui::button("cmdRemoveItem", REMOVEITEM_LOC, [this] { gridremoveitem(); })->withIcon("dash-lg");
  // Adding needs a supplier, because the new row takes its name, and removing needs a row. The
  // hearing-aid import has no such condition, since it can start from the general glass folder.
  ui::fill(this, ui::column({ui::grow(grid_), details(),
                             ui::row({add->enabledWhen([this] { return !supplier_.eof(); }),
                                      remove->enabledWhen([this] { return !access_.eof(); }), ui::stretch(),
                                      importButton(sf6()), importButton(sf4()), hearingAidImportButton()})}));
}

Grid* OrderAccessPanel::accessGrid() {
  const QStringList yesNo{"JA", "NEIN"};
  // The branch cannot be edited here; gridadditem() sets it when the row is made.
  auto* grid = new Grid(
      "grdLief_gl", access_,
      {{.caption = "Filiale", .field = LiefGl::filiale},
       {.caption = "Kundennummer", .field = LiefGl::kdnum, .chars = 14, .editable = true},
       {.caption = "Katalogordner",
        .field = LiefGl::pfad,
        .chars = 14,
        .stretch = true,
        .editable = true,
        .validate = checkedSubFolder},
       {.caption = "Bestellart", .field = LiefGl::bestart, .chars = 17, .editable = true, .choices = defaultChannels()},
       {.caption = "DFÜ", .field = LiefGl::dfuorder, .chars = 6, .editable = true, .choices = yesNo},
       {.caption = "Kommission", .field = LiefGl::kommtext, .editable = true, .choices = yesNo},
       {.caption = "B2B", .field = LiefGl::b2b, .editable = true}});
  grid->setVisibleRows(2)->setEmptyText("Kein Bestellzugang eingerichtet");
  return grid->onRightClick([this](int) {
    popup({{ADDITEM_LOC, [this] { gridadditem(); }, !supplier_.eof()},
           {REMOVEITEM_LOC, [this] { gridremoveitem(); }, !access_.eof()}});
  });
}

QWidget* OrderAccessPanel::details() {
  const auto edit = [this](const FieldInfo& field) { return ui::edit(access_, field)->chars(12); };
  // "Kundennummer" in this block is kdnum2, which belongs to the web portal and is separate from
  // kdnum in the grid.
  return ui::row({ui::fields({{"Passwort", passwordBox(LiefGl::liefpass)},
                              {"Letzte Bestellnr.", edit(LiefGl::orderid)->digitsOnly()},
                              {"Lieferanten-ID", edit(LiefGl::supplierid)}}),
                  ui::fields({{"Lieferantencode", edit(LiefGl::supplier)},
                              {"Herstellercode", edit(LiefGl::hstcode)},
                              {"Kurzbezeichnung", edit(LiefGl::kurzbez)}}),
                  ui::fields({{"Webportal", ui::check(access_, LiefGl::webopsys, "verwenden")},
                              {"Kundennummer", edit(LiefGl::kdnum2)},
                              {"Portalpasswort", passwordBox(LiefGl::liefpass2)}})},
                 16);
}

/// The box holds the password masked, the field holds it sealed.
TextBox* OrderAccessPanel::passwordBox(const Field<LiefGl, QString>& field) {
  TextBox* box = ui::textInput(QString("txt") + field.name, 40)->masked()->chars(12);
  // Where unseal() yields nothing, the box is left empty.
  const auto load = [=, this] { box->setValue(unseal(access_[field]).value_or(QString())); };
  // Edits are passed over, because typing in this box itself edits the row, and a reload would put
  // the text back in the middle of an entry. Other changes, such as a move to another access, do
  // reload.
  access_.changed().listen(box, [=](AnyCursor::Change change) {
    if (change != AnyCursor::Change::Edited) load();
  });
  box->onChange([=, this] { access_.set(field, seal(box->value().toText())); });
  return box->editableWhen([this] { return !access_.eof(); });
}

Button* OrderAccessPanel::importButton(const CatalogueFormat& format) {
  // The format is captured by reference, so the object passed in must live as long as the button.
  const auto import = [this, &format] {
    if (isBlank(access_[LiefGl::pfad])) throw Refusal("Bitte zuerst den Katalogordner eintragen.");
    glasimport(format, catalogueFolder(access_.row()));
  };
  return ui::button("cmdImport" + format.name, format.name + "-Import", import)
      ->withIcon("box-arrow-in-down")
      ->tip("Glaskatalog aus einer " + format.name + "-Lieferung einlesen")
      ->enabledWhen([this] { return !access_.eof(); });
}

/// A hearing-aid supplier's catalogue file, chosen among those that the folder's supplier list names.
Button* OrderAccessPanel::hearingAidImportButton() {
  const auto import = [this] {
    // eof() is tested first, so the folder is read only from an existing row. Without an access or
    // its folder the choice starts in the general glass folder.
    const QString start = access_.eof() || isBlank(access_[LiefGl::pfad]) ? resolveFolder(oSettings.DeliverGlassPath)
                                                                          : catalogueFolder(access_.row());
    const QString folder = chooseFolder("Ordner des Hörgerätekatalogs", start);
    if (folder.isEmpty()) return;
    const QStringList files = hearingAidCatalogueFiles(folder);
    if (files.isEmpty()) throw Refusal("Die Lieferantenliste dieses Ordners nennt keine Katalogdatei.");
    // A dismissed menu gives no value and ends quietly. The first file has index 0 and still
    // counts as chosen, because the test is for a value and not for its size.
    const auto chosen = chooseFromMenu(files, this);
    if (!chosen) return;
    const int count = hgeinlesen(folder, files[*chosen]);
    inform(QString("%1 Hörgeräteartikel eingelesen.").arg(count));
  };
  return ui::button("cmdHgEinlesen", "HG-Katalog", import)
      ->withIcon("box-arrow-in-down")
      ->tip("Hörgerätekatalog eines Lieferanten neu einlesen");
}

void OrderAccessPanel::gridadditem() {
  // The row must carry the shown supplier's name to pass the window's filter. Both "JA" are
  // presets that the user can change in the grid.
  access_.append(Row<LiefGl>{LiefGl::filiale.to(currentBranch()), LiefGl::lieferant.to(supplier_[Firmen::kurzname]),
                             LiefGl::kommtext.to("JA"), LiefGl::dfuorder.to("JA")});
  // The grid has to take in the appended row before a cell of it can be opened for typing.
  grid_->catchUp();
  grid_->setFocus();
  grid_->editCell(customerNumberColumn);
}

void OrderAccessPanel::gridremoveitem() {
  // newtableupdate() is not called here, whereas the contact list in SupplierDetails calls it
  // right after its deletion.
  if (confirm(DELETEREC_LOC, DELETEWARN_LOC)) access_.newtabledelete();
}

}  // namespace suppliers
