/*
 * Builds three panels out of grid and input controls and gives the controls the names by which a
 * window reaches them. The functions keep no state: values come from the cursor that is passed in
 * or are filled in by the window, and the one action, linking, is a callback of the caller. Small
 * lambdas make the repeated columns, rows and boxes, so that a change to one of them applies to
 * its whole group.
 */
#include "frame/panels/order_panels.h"

#include "core/text.h"
#include "frame/ui.h"

Grid* contbestellfs(const Cursor<Fsfax>& orders) {
  using F = Fsfax;
  // Any status other than "O" counts as sent, and this one test decides both what the date columns
  // show and whether they can be edited.
  const auto isSent = [](const Record& line) { return line[F::status] != "O"; };
  // Shows an empty value while the line is still open, even if the record holds one, and unlocks
  // the cell once the line is sent. The lambda copies isSent and the field, because the grid calls
  // it after this function has returned.
  const auto onceSent = [isSent](const char* caption, const FieldInfo& field) -> GridColumn {
    return {.caption = caption,
            .field = field,
            .value = [=](const Record& line) { return isSent(line) ? line.value(field) : Value(); },
            .editable = isSent};
  };
  // Makes two lines of text, the frame's details above and the kommision below; setLinesPerRow(2)
  // gives the row the height for both.
  const auto frame = [](const Record& line) {
    return joinFilled({line[F::lie], line[F::unfirm_nam], line[F::fa_modell], line[F::fa_farbe], line[F::fa_grosse]}) +
           '\n' + line[F::kommision];
  };
  auto* grid = new Grid("grdFSfax", orders,
                        {{.caption = "  Offen", .value = frame, .chars = 30, .stretch = true},
                         onceSent("bestellt", F::bestdat),
                         onceSent("erwartet", F::erwdat),
                         onceSent("geliefert am", F::liefdat),
                         onceSent("geliefert", F::liefern)});
  return grid->setLinesPerRow(2);
}

QWidget* contdptviewpris() {
  // Makes one row of the table. Its seven items must match the seven headings, of which the first
  // is empty because it stands over the side.
  const auto eye = [](const QString& side) -> std::vector<ui::Item> {
    const auto prism = [](const QString& name) { return ui::numberInput(name, 6)->blankZero(); };
    const auto base = [](const QString& name) { return ui::textInput(name, 6); };
    // The side goes into the names, as a capital for the entries and in lower case for the
    // results: "R" gives txtR_pris and txtR_bas2, but txtRes_rpris and txtRes_rax.
    return {side,
            prism("txt" + side + "_pris"),
            base("txt" + side + "_bas"),
            prism("txt" + side + "_pris2"),
            base("txt" + side + "_bas2"),
            prism("txtRes_" + side.toLower() + "pris"),
            ui::numberInput("txtRes_" + side.toLower() + "ax", 4, 0)->blankZero()};
  };
  return ui::named(
      "contdptviewpris",
      ui::column(
          {ui::row(
               {ui::table({{{}, "Prisma", "Basis", "Prisma 2", "Basis 2", "result.", "Achse"}, eye("R"), eye("L")})}),
           ui::row({ui::checkInput("chkprissave1", "Prismen mitspeichern", true), ui::textInput("txtlcPrisDez", 6)})}));
}

QWidget* sammelshortcut(std::function<void()> link) {
  // Thirty characters is the common width; the boxes for numbers set 12 afterwards, which replaces
  // it.
  const auto box = [](const QString& name) { return ui::textInput(name)->chars(30); };
  return ui::named("sammelshortcut",
                   ui::fields({{"Kunde:", box("tsKunde")},
                               {"mit Firma:", box("tsFirma")->readOnly()},
                               {"mit Sammelkonto", box("tsSammelkonto")->readOnly()},
                               {"Artikel rechts:", box("tsArtikelRechts")},
                               {"Artikel links:", box("tsArtikelLinks")},
                               {"Artikel Nr. rechts:", box("TsArtnumr")->chars(12)},
                               {"Artikel Nr. links:", box("TsArtnuml")->chars(12)},
                               {"Personalnummer", box("tspersonalnr")->chars(12)},
                               {"Produktbezeichnung", box("tsProduktbez")},
                               {"Setpreis", ui::numberInput("tsSetpreis")},
                               {"Bestell Nummer", box("tsbestnr")->chars(12)},
                               {"", ui::row({ui::button("cmdshow", "verknüpfen", std::move(link))})}}));
}
