/*
 * Builds form pieces around a cursor on `Firmen`: captioned address lines, goods group boxes and a
 * picture panel, plus the columns for a contact grid. The controls get the caller's cursor, so the
 * pieces hold no supplier data of their own apart from the last picture name shown. In the picture
 * panel, choosing a file just enters its name in the bound text box. The tracked function then
 * sees that the field differs from the name shown and loads the new picture, just as it does when
 * another supplier becomes current.
 */
#include "suppliers/master/windows/supplier_fields.h"

#include <QRegularExpressionValidator>

#include "core/files.h"
#include "core/paths.h"
#include "core/pictures.h"
#include "core/shop_folders.h"
#include "frame/controls/post_code.h"
#include "suppliers/master/rules/supplier_records.h"

namespace suppliers {
namespace {

constexpr QSize pictureSize{220, 90};

QString picturePath(const QString& name = {}) { return programPath("bitmaps\\lieferanten\\" + name); }

// Falls back in two steps: a picture that cannot be read gives way to nodata.bmp, and if that is
// null too, to a grey icon. Scaling keeps the proportions, so a 440 x 90 picture is shown as 220 x
// 45.
void showPicture(Label& frame, const QString& name) {
  QPixmap picture = QPixmap::fromImage(readPicture(programFolder(), "bitmaps\\lieferanten\\" + safeFileName(name)));
  if (picture.isNull()) picture = QPixmap::fromImage(readPicture(programFolder(), "bitmaps\\lieferanten\\nodata.bmp"));
  frame.setPixmap(picture.isNull() ? icon("image", theme().gnColorGrey).pixmap(56)
                                   : picture.scaled(pictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

std::vector<ui::Captioned> addressLines(const Cursor<Firmen>& supplier) {
  const auto edit = [&](const FieldInfo& field) { return ui::edit(supplier, field); };
  // The validator matches the whole text, so a 31st character cannot be typed. The box is its
  // parent and deletes it.
  const auto line = [&](const FieldInfo& field) {
    TextBox* box = edit(field)->wide();
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(".{0,30}"), box));
    return box;
  };
  return {{"Firma", edit(Firmen::titel)->wide()},
          {"Name", line(Firmen::name1)},
          {"", line(Firmen::name2)},
          {"Straße", ui::row({line(Firmen::strasse)->chars(20), "Land", edit(Firmen::land)->chars(4)})},
          {"Plz / Ort", new PostCodeAndTown(supplier, Firmen::plz, Firmen::ort)},
          {"Telefon / Fax", ui::row({edit(Firmen::telefon)->chars(14)->wide(), edit(Firmen::fax)->chars(14)->wide()})},
          {"E-Mail", edit(Firmen::email)->wide()}};
}

QWidget* goodsGroupBoxes(const Cursor<Firmen>& supplier) {
  constexpr size_t boxesInARow = 5;
  std::vector<std::vector<ui::Item>> rows;
  for (const GoodsGroup& group : goodsGroups()) {
    // Skipped before a row is opened, so no empty row can arise. Twelve groups with a box give
    // rows of 5, 5 and 2.
    if (!group.hasCheckBox) continue;
    if (rows.empty() || rows.back().size() == boxesInARow) rows.emplace_back();
    rows.back().push_back(ui::check(supplier, group.flag, group.caption));
  }
  return ui::table(rows, 8);
}

QWidget* picturePanel(const Cursor<Firmen>& supplier) {
  Label* frame = ui::label()->named("imgPicture")->aligned(Qt::AlignCenter);
  frame->setMinimumSize(pictureSize);
  // `shown` starts without a value, so the first run differs even from an empty name and fills the
  // frame. Later runs load the file again only when the name has changed.
  ui::track(frame, [frame, supplier, shown = std::optional<QString>()]() mutable {
    if (std::exchange(shown, supplier[Firmen::picname]) != supplier[Firmen::picname]) showPicture(*frame, *shown);
  });
  TextBox* name = ui::edit(supplier, Firmen::picname)->chars(14)->wide()->hint("Bilddatei");
  Button* choose = ui::button("cmdPicture", "...", [name] {
    programFolder().madeFolder("bitmaps\\lieferanten");
    const QString file = chooseFile("Bild wählen", "Bilder (*.bmp *.jpg *.png)", picturePath(), SELECTBUTTON_LOC);
    // Only the last part of the path is kept, because `showPicture` looks for the name in the
    // suppliers' picture folder.
    if (!file.isEmpty()) name->enter(lastNameOf(file));
  });
  choose->tip("Bild aus dem Ordner bitmaps\\lieferanten wählen")->enabledWhen([name] { return !name->isLocked(); });
  return ui::column({frame, ui::row({name, choose}, 4)});
}

std::vector<GridColumn> contactColumns() {
  return {{.caption = "Name", .field = Vertreter::vname, .chars = 16},
          {.caption = "Telefon", .field = Vertreter::vtelefon, .chars = 15},
          {.caption = "E-Mail", .field = Vertreter::vemail, .chars = 24},
          {.caption = "Gebiet", .field = Vertreter::vgebiet, .chars = 13},
          {.caption = "Linien", .field = Vertreter::vlinien, .chars = 12, .stretch = true}};
}

}  // namespace suppliers
