/*
 * Builds the entry forms for the three sorts of article: single items, goods kept in quantities,
 * and devices. Each form makes a Boxes helper on the given cursor, collects captioned controls
 * into groups and arranges them in rows, so the controls edit the cursor's current article
 * directly. The stock kind decides which controls are added, such as frame measures or lens
 * values. Supplier, price and code controls come from shared helpers.
 */
#include "stock/windows/article_forms.h"

#include "data/tables/frame/popdat.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/importlager.h"
#include "data/tables/stock/item_stock.h"
#include "data/tables/stock/quantity_stock.h"
#include "data/tables/stock/wgruppen.h"
#include "frame/access/purchase_prices.h"
#include "stock/windows/entry_controls.h"
#include "stock/windows/frame_codes.h"

namespace stock {
namespace {

using Lines = std::vector<ui::Captioned>;

/// Makes the text boxes of one article.
struct Boxes {
  // Only a reference, so the helper must not outlive the cursor. It is used as a local while a
  // form is being built and is not kept by the controls.
  const AnyCursor& article;

  TextBox* wide(const FieldInfo& field) const { return ui::edit(article, field)->chars(22)->wide(); }
  TextBox* narrow(const FieldInfo& field, int chars = 12) const { return ui::edit(article, field)->chars(chars); }
  TextBox* date(const FieldInfo& field) const { return ui::edit(article, field); }
};

/// Width, bridge and height, from which an empty size is built.
QWidget* measures(const AnyCursor& frame) {
  // Captures the cursor by value, as do the handlers below: they run after this function has
  // returned, when a reference to its parameter could no longer be relied on. For 52, 18 and 140
  // the text is "52/18-140", and without the height "52/18-".
  const auto size = [frame](bool withHeight) {
    const Record& row = frame.record();
    return row[ItemStock::breite] + "/" + row[ItemStock::azg] + "-" + (withHeight ? row[ItemStock::hohe] : "");
  };
  // Leaving the bridge fills the size only if it is still empty. "/-" is what three empty measures
  // give, so a size made of separators alone is never written.
  TextBox* bridge = ui::edit(frame, ItemStock::azg)->named("txtAzg")->onLeave([=] {
    if (frame.value(ItemStock::fa_grosse).isEmpty() && size(true) != "/-")
      frame.setValue(ItemStock::fa_grosse, size(true));
  });
  // Completes a size that was built before the height was known: "52/18-" becomes "52/18-140". A
  // size typed by hand differs from the built text and is left alone.
  TextBox* height = ui::edit(frame, ItemStock::hohe)->named("txtHohe")->onLeave([=] {
    if (frame.record()[ItemStock::fa_grosse] == size(false)) frame.setValue(ItemStock::fa_grosse, size(true));
  });
  return ui::row({ui::edit(frame, ItemStock::breite)->named("txtBreite"), "AzG", bridge, "Höhe", height});
}

QWidget* lensValues(const AnyCursor& lens) {
  using Lens = LensParameters;
  const Boxes box{lens};
  // The first row holds the captions, the second the boxes. They are matched by position, so a
  // value added to one of them needs its counterpart at the same place in the other.
  return ui::group(
      "Linsenwerte",
      ui::table(
          {{"BC 1", "BC 2", "Sph", "Cyl", "Achse", "Dm", "Exz.", "Add", "Prisma", "Material", "Farbe"},
           {box.narrow(Lens::bas1, 5), box.narrow(Lens::bas2, 5), box.narrow(Lens::sta, 5), box.narrow(Lens::cyl, 5),
            box.narrow(Lens::ax, 4), box.narrow(Lens::dur, 5), box.narrow(Lens::exc, 4), box.narrow(Lens::add, 5),
            box.narrow(Lens::prisma, 7), box.narrow(Lens::mat, 16), box.narrow(Lens::farbe)}}));
}

/// The goods groups that articles of this stock are sold under.
Choices goodsGroups(const Session& session, StockKind kind) {
  // Groups are chosen by the first letter of zeiggruppe: C for contact lenses, H for whichever
  // other kind goodsForm is opened with. distinct keeps a group from being offered once for each
  // row it occurs in.
  const Condition offered = Wgruppen::zeiggruppe.beginsWith(kind == StockKind::ContactLenses ? "C" : "H");
  return textChoices(session.rows<Wgruppen>(offered).distinct(Wgruppen::gruppe));
}

}  // namespace

QWidget* itemForm(Session& session, const Stock& stock, const AnyCursor& item) {
  const Boxes box{item};
  const bool isFrame = stock.kind == StockKind::Frames || stock.kind == StockKind::Sunglasses;
  // The form serves two tables, told apart by whether the cursor's table has the cbarcode column.
  // A missing column gives a negative index; the barcode is then edited through Importlager
  // instead.
  const bool isStocked = item.table().indexOf(ItemStock::cbarcode) >= 0;
  Lines names{
      {"Barcode", (isStocked ? box.wide(ItemStock::cbarcode) : box.wide(Importlager::barcode))->named("txtBarcode")},
      {"Lieferant", supplierBox(session, stock, item, ItemStock::firm_nam)},
      {isFrame ? "Linie" : "Marke", box.wide(ItemStock::unfirm_nam)},
      {"Modell", box.wide(ItemStock::fa_modell)},
      {"Farbe", box.wide(ItemStock::fa_farbe)},
      isFrame ? ui::Captioned{"Breite", measures(item)} : ui::Captioned{"Material", box.narrow(ItemStock::mate)},
      {"Grösse", box.narrow(ItemStock::fa_grosse)}};
  Lines receipt{{"EK Datum", box.date(ItemStock::ek_datum)->named("txtEkDatum")},
                {"Lfs.Nummer", box.narrow(ItemStock::lfsnr)->named("txtLfsNummer")},
                {"Lfs.Datum", box.date(ItemStock::lfsdat)->named("txtLfsDatum")}};
  // Commission and payment date are added only for the table with cbarcode, so these boxes are not
  // bound to the other one.
  if (isStocked) {
    receipt.push_back({"Kommission", box.narrow(ItemStock::kom)->tip("leer bei eigener Ware")});
    receipt.push_back({"bezahlt am", box.date(ItemStock::bezahlt)});
  }
  // Frame codes are shown for frames and sunglasses alone. For other kinds a null pointer goes
  // into the row in place of a widget.
  return ui::row({ui::grow(ui::group("Artikel", ui::fields(names))), priceGroup(session, stock, item),
                  ui::group("Lieferung", ui::fields(receipt)), isFrame ? frameCodes(session, stock, item) : nullptr});
}

// Serves the kinds kept in quantities. Most controls are common to them; group, content, device
// number and lens values depend on the kind.
QWidget* goodsForm(Session& session, const Stock& stock, const AnyCursor& goods) {
  using Goods = QuantityStock;
  const Boxes box{goods};
  // Made before the list of names because it is used differently there: merchandise is limited to
  // the groups offered, while other kinds may also type a group.
  ComboBox* group = ui::combo(goods, Goods::gruppe, goodsGroups(session, stock.kind))->wide();
  Lines names{{"Barcode", box.narrow(Goods::barcode, 15)->blankZero()},
              {"Lieferant", supplierBox(session, stock, goods, Goods::handler)},
              {"Erzeuger", box.wide(Goods::erzeuger)},
              {"Gruppe", stock.kind == StockKind::Merchandise ? group : group->typable()},
              {"Artikel", box.wide(Goods::artikel)},
              {"Bezeichnung", box.wide(Goods::bez)->chars(30)},
              {"Einheit", ui::combopop(goods, Goods::einheit, Popdat::einheit)}};
  // These extra lines are appended after the common ones, so they stand at the end of the article
  // group.
  if (stock.kind == StockKind::CareProducts) names.push_back({"Inhalt", ui::row({box.narrow(Goods::ml, 6), "ml"})});
  if (stock.kind == StockKind::Merchandise) names.push_back({"Gerätenummer", box.narrow(Goods::ger_nr, 15)});
  const Lines receipt{{"Lfs.Nummer", box.narrow(Goods::liefsch)},  {"Lfs.Datum", box.date(Goods::lfsdat)},
                      {"Charge", box.narrow(Goods::lot)},          {"haltbar bis", box.date(Goods::expdate)},
                      {"Zusatz 1", box.narrow(Goods::feld01, 18)}, {"Zusatz 2", box.narrow(Goods::feld02, 18)},
                      {"Zusatz 3", box.narrow(Goods::feld03, 18)}};
  // Only contact lenses get the second row with the lens values; for other kinds a null pointer
  // takes its place in the column.
  return ui::column({ui::row({ui::grow(ui::group("Artikel", ui::fields(names))), priceGroup(session, stock, goods),
                              ui::group("Lieferung", ui::fields(receipt))}),
                     stock.kind == StockKind::ContactLenses ? lensValues(goods) : nullptr});
}

QWidget* deviceForm(Session& session, const Stock& stock, const AnyCursor& device) {
  using Device = Hggeraet;
  const Boxes box{device};
  // What describes the model goes into this group; what belongs to the single device, such as its
  // number, side and prices, goes into the next one.
  const Lines type{{"Lieferant", supplierBox(session, stock, device, Device::hg_lief)},
                   {"Art", box.wide(Device::hg_art)},
                   {"Marke", box.wide(Device::hg_marke)},
                   {"Modell", box.wide(Device::hg_model)},
                   {"Bezeichnung", box.wide(Device::hg_bez)},
                   {"Farbe", box.wide(Device::hg_farbe)},
                   {"Batterie", box.narrow(Device::hg_batt)}};
  // The sides are numbered from 0 in the order written, so "links" stands for 2. Reordering the
  // texts would change the meaning of stored values. The purchase price is wrapped by its guard,
  // and the sign-in for it is placed in the same group below. The status can only be read here.
  const Lines piece{
      {"Gerätenummer", box.narrow(Device::hg_nr, 15)},
      {"Barcode", box.narrow(Device::barcode, 15)->blankZero()},
      {"Seite", ui::combo(device, Device::hgsite, numberedChoices({"beliebig", "rechts", "links", "beide"}, 0))},
      {"Pos.Nr.", box.narrow(Device::kkposnr, 15)},
      {"EK-Preis", guardingPurchasePrice(box.narrow(Device::hg_ek, 10))},
      {"VK-Preis", box.narrow(Device::hg_vk, 10)},
      {"Status", box.narrow(Device::hg_retour, 15)->readOnly()}};
  // Ownership is chosen from two fixed values, with "KOM" stored for commission goods, so the text
  // of a choice can change without touching the data.
  const Lines receipt{{"EK Datum", box.date(Device::hg_ekdat)},
                      {"Lfs.Nummer", box.narrow(Device::lfs_nr)},
                      {"Rechnung", box.narrow(Device::herstrenr)},
                      {"Eigentum", ui::combo(device, Device::komorstw, {{"", "eigene Ware"}, {"KOM", "Kommission"}})},
                      {"Zusatz 1", box.narrow(Device::frei01, 18)},
                      {"Zusatz 2", box.narrow(Device::frei02, 18)},
                      {"Zusatz 3", box.narrow(Device::frei03, 18)}};
  return ui::row({ui::grow(ui::group("Artikel", ui::fields(type))),
                  ui::group("Gerät", ui::column({ui::fields(piece), purchasePricesSignIn()})),
                  ui::group("Lieferung", ui::fields(receipt))});
}

}  // namespace stock
