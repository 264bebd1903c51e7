/*
 * Builds the side panels in which one package is shown and edited, as titled groups of controls on
 * the same package cursor. Field controls are tied to that cursor, while the options panel also
 * reports its changes, by control name, to a handler of the main panel that does the follow-up
 * work. Ticks, captions and enabling that are derived from the record rather than stored in a
 * field of their own are worked out again in `ui::track` callbacks. The handlers keep a copy of
 * the cursor but only a reference to the session, so the session has to outlive the panels that
 * use it.
 */
#include "contactlenses/subscriptions/windows/package_panels.h"

#include <QMouseEvent>

#include "contactlenses/subscriptions/rules/debit_schedule.h"
#include "contactlenses/subscriptions/rules/package_terms.h"
#include "contactlenses/subscriptions/rules/packages.h"
#include "contactlenses/subscriptions/windows/package_controls.h"
#include "core/clock.h"
#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/money/zahlart.h"
#include "frame/field_labels.h"
#include "frame/ui.h"

namespace contactlenses {

namespace {

/// A lens value of the package; a number typed as text shows with the shop's separator.
TextBox* lensValueBox(const Cursor<Abo>& package, const FieldInfo& field, bool number) {
  // The object name comes from the field, so the full lens panel and the short view hold boxes of
  // the same name for the same field. A search by object name has to start inside one of the two
  // panels to tell them apart.
  TextBox* box = ui::edit(package, field)->named(QString("txt") + field.name);
  return number ? box->decimalText() : box;
}

// Returns the frame without a parent, so whoever puts it into a layout takes ownership. The
// content is in place before `ContainerInit` gets the panel; keep that order when adding to it.
QWidget* panelFrame(const QString& name, const QString& title, ui::Item content) {
  auto* panel = new QWidget;
  panel->setObjectName(name);
  ui::fill(panel, ui::group(title, content));
  ContainerInit(*panel);
  return panel;
}

// Remark, state and send button below the options. The state text and the button are both worked
// out from the package row, so each of them checks for an empty cursor before it reads the row.
QWidget* statePanel(Session& session, const Cursor<Abo>& package, bool konzept, const MainPanelHandler& mainPanel) {
  auto* remark = ui::memo(package, Abo::abobem)->named("edtAboBem")->lines(4);
  auto* texts = ui::iconButton("cmdBemerkung", "chat-left-text", "Bemerkung",
                               [&session, package] { offerRemarkTexts(session, package); });
  // The casts give both entries one type, which the braced list needs because a memo and a button
  // are different classes. A concept shows neither of them.
  for (QWidget* widget : {static_cast<QWidget*>(remark), static_cast<QWidget*>(texts)}) ui::shownIf(widget, !konzept);
  auto* status = ui::label({}, Label::Look::Strong)->named("txtStatus")->showing([package] {
    return package.eof() ? QString() : stateOf(package.row()).text;
  });
  auto* send = ui::button("cmdSenden", "LSP-aktivieren", [package, mainPanel] {
                 // With no main panel to do the sending, the click only marks the package. An
                 // empty or blank `agreed` and a "B" become "X", while another mark, such as "S",
                 // stays as it is.
                 if (!mainPanel) {
                   if (package[Abo::agreed].trimmed().isEmpty() || package[Abo::agreed] == "B")
                     package.set(Abo::agreed, "X");
                   return;
                 }
                 mainPanel("cmdSenden", {});
               })->tip("Speichern + Drucken");
  // Replaces the caption given above as soon as there is a package: the prefix tells a concept
  // from a service package, and the state word follows the row. A package whose mark is "S" in
  // either case, even with blanks around it, or which is `fertig`, cannot be sent.
  ui::track(send, [package, send, konzept] {
    if (package.eof()) return send->setEnabled(false);
    send->setText((konzept ? "CRM-" : "KSP-") + stateWord(package.row()));
    send->setEnabled(package[Abo::agreed].trimmed().toUpper() != "S" && !package[Abo::fertig]);
  });
  return panelFrame("contabobemaktiv1", "Status",
                    ui::column({ui::row({status, ui::stretch(), send}), ui::row({texts, ui::grow(remark)}, 4)}));
}

}  // namespace

// Term, wear months and the choices are tied to fields of the record, whereas the beginning and
// the "keine Betr. od. Anp." box are plain inputs without a field. Those two take their value from
// other fields and act only through the handler.
QWidget* optionsPanel(Session& session, const Cursor<Abo>& package, bool konzept, MainPanelHandler mainPanel) {
  // The handler may be empty, in which case a change is simply not reported. The lambda holds its
  // own copy, because the control callbacks run long after this function has returned.
  const auto hand = [mainPanel](const QString& control, const Value& value) {
    if (mainPanel) mainPanel(control, value);
  };
  // Read once while the panel is being built and used only to preselect the beginning. An empty
  // cursor or a package without a first date falls back to the entry for today.
  const QDate firstDate = package.eof() ? QDate() : package[Abo::erstdat];
  auto* beginning = ui::comboInput("comboBeginnMonat", positionChoices(beginningEntries()))
                        ->withValue(QString::number(beginningOf(firstDate.isValid() ? firstDate : today())));
  beginning->onChange([hand, beginning] { hand("comboBeginnMonat", beginning->value()); });
  auto* first = ui::edit(package, Abo::erstdat)->named("txtErstDat")->onLeave([hand, beginning] {
    hand("comboBeginnMonat", beginning->value());
  });
  auto* term = ui::combo(package, Abo::anzjahr, positionChoices(termChoices))->named("comboAnzJahr");
  // The value is taken from the record, not from the combo, so this relies on the record already
  // holding the new choice when the callback runs. The wear months below work the same way.
  term->onChange([hand, package] { hand("comboAnzJahr", package[Abo::anzjahr]); });
  auto* wear = wearMonthList(package);
  wear->onChange([hand, package] { hand("comboTrageMon", package[Abo::tragmon]); });
  // `name` serves both as object name and as the control name reported to the main panel. Only the
  // pointer is kept in the callback, so pass string literals or other text that lives as long as
  // the box.
  const auto box = [&](const FieldInfo& field, const char* name, const QString& caption) {
    auto* check = ui::check(package, field, caption)->named(name);
    check->onChange([hand, check, name] { hand(name, check->value()); });
    return check;
  };
  auto* noCare = ui::checkInput("chkAnpassung", "keine Betr. od. Anp.");
  // A click can only switch this on: the tick is put back even if the user has just removed it,
  // and true is reported either way. It goes away when care or fitting is chosen.
  noCare->onChange([hand, noCare] { noCare->setValue(true), hand("chkAnpassung", true); });
  ui::track(noCare, [noCare, package] {
    // Ticked only when both fields are off. With `betreuung` off and `anpassung` on, for example,
    // it is unticked, and an empty cursor leaves it unticked too.
    noCare->setValue(!package.eof() && !package[Abo::betreuung] && !package[Abo::anpassung]);
  });
  // Collects the controls that a concept does not show. They are still created and placed in the
  // layout, so the code below needs no second arrangement for concepts.
  std::vector<QWidget*> hiddenInConcepts{first, wear};
  auto* voucher = box(Abo::gut, "chkGutschein", "Mit Gutschein");
  auto* care = box(Abo::betreuung, "chkBetreuung", "Betreuung");
  auto* fitting = box(Abo::anpassung, "chkAnpass", "Anpassung");
  auto* compare = box(Abo::printvergl, "chkComparePrint", "Vergleich drucken");
  hiddenInConcepts.insert(hiddenInConcepts.end(), {voucher, care, fitting, compare});
  for (QWidget* widget : hiddenInConcepts) ui::shownIf(widget, !konzept);
  auto* options =
      ui::table({{"Abo-Nummer", ui::display(package, Abo::abo_nr)->named("txtabonum"), "Datum",
                  ui::edit(package, Abo::datum)->named("txtDatum")},
                 {"Erst-Datum", first, "Beginn", beginning},
                 {"Laufzeit", term, "Tragezeit-Monate", wear},
                 {"Paketname", ui::spanning(3, ui::edit(package, Abo::abonam)->named("comboAboName")->wide())}});
  auto* choices = ui::column(
      {ui::row({voucher, care, fitting, noCare}), ui::row({box(Abo::loop, "chkloop", "wiederholt sich"), compare})}, 4);
  // Covers the whole column at once, so a check box added to it is disabled along with the others
  // while there is no package.
  ui::enabledWhen(choices, [package] { return !package.eof(); });
  return ui::column({panelFrame("contabopanelmain1", "Assistent", ui::column({options, choices}, 6)),
                     statePanel(session, package, konzept, mainPanel)},
                    8);
}

QWidget* contactPanel(Session& session, const Cursor<Abo>& package) {
  // Holds the cursor by reference, which is enough because it is called only while the panel is
  // being built. The fetch button's callback runs later and therefore copies the cursor.
  const auto text = [&package](const FieldInfo& field, const char* name, int chars = 24) {
    return ui::edit(package, field)->named(name)->chars(chars);
  };
  auto* fetch = ui::button("Tscommandbutton6", "Stammdaten holen", [&session, package] {
                  // The customer is looked up at the click, by the number in the package, so the
                  // data is as current as the customer table. If the customer is missing, the
                  // warning ends the handler and the address in the package stays untouched.
                  const auto customer = session.find<Stamm>(Stamm::kd_nr == package[Abo::kd_nr]);
                  if (!customer) return warn("Der Kunde dieses Pakets ist nicht mehr vorhanden.");
                  takeMasterData(package, *customer);
                })->tip("Liste der aktiven Qavo-Systeme");
  auto* fields = ui::fields(
      {{"Anrede",
        ui::row({text(Abo::liefanrede, "txtLiefAnrede", 10), "Titel", text(Abo::lieftitel, "txtlieftitel", 10)})},
       {"Vorname", text(Abo::liefvor, "txtLiefVor")},
       {"Name", text(Abo::liefname, "txtLiefName")},
       {"Name 2", text(Abo::lief2nam, "txtLief2Nam")},
       {"Straße", text(Abo::liefstr, "txtLiefStr")},
       {"Straße 2", text(Abo::liefstr2, "txtLiefstr2")},
       {"Plz / Ort", ui::row({text(Abo::liefplz, "txtLiefPlz", 6), text(Abo::liefort, "txtLiefOrt", 18)})},
       {"Land / Staat", ui::row({text(Abo::land, "txtland", 4), text(Abo::staat, "txtstaat", 18)})},
       {"Telefon", ui::display(package, Abo::telefon)->named("txttelefon")->chars(24)},
       {"E-Mail", ui::display(package, Abo::email)->named("txtemail")->chars(30)},
       {"SepaSeit", ui::edit(package, Abo::sepaseit)->named("txtsepaseit")}});
  return panelFrame("contabokontaktdaten1", "Paket für", ui::column({fields, ui::row({ui::stretch(), fetch})}, 6));
}

QWidget* deliveryPanel(const Cursor<Abo>& package) {
  // The order is part of the stored data: a caption's position plus one is the number kept in
  // `beliefer`. Mode 3, for example, is captions[2], "Linsen an Kunden, Pflege an Optiker", in box
  // "chk03". The list in panel_bar.cpp writes the same field and has to keep the same order.
  static const char* captions[] = {"Belieferung (Ware an Kunden)",         "Selbstabholung (Ware an Optiker)",
                                   "Linsen an Kunden, Pflege an Optiker",  "Pflege an Kunden, Linsen an Optiker",
                                   "Linsen an Kunden, keine Pflege",       "Linsen an Optiker, keine Pflege",
                                   "Pflege an Kunden, keine Linsen",       "Pflege an Optiker, keine Linsen",
                                   "Es wird keine Warenlieferung benötigt"};
  std::vector<ui::Item> boxes;
  for (int mode = 1; mode <= 9; ++mode) {
    auto* box = ui::checkInput(QString("chk%1").arg(mode, 2, 10, QChar('0')), captions[mode - 1]);
    // Exactly one box is ticked; its number is the package's delivery mode.
    box->onChange([package, mode] { package.set(Abo::beliefer, mode); });
    // Compares against the record, so choosing one box unticks the former one when the callbacks
    // run. A stored number outside 1 to 9, such as 0, leaves all nine unticked.
    ui::track(box, [box, package, mode] { box->setValue(!package.eof() && package[Abo::beliefer] == mode); });
    boxes.push_back(box);
  }
  return panelFrame("contabowarenlieferung1", "Warenlieferung", ui::column(boxes, 4));
}

QWidget* paymentPanel(Session& session, const Cursor<Abo>& package) {
  Choices kinds;
  for (const Row<Zahlart>& kind : session.rows<Zahlart>(Zahlart::text.isFilled()).all()) {
    // The key is the position among the payment kinds that have a text, counted from 1, and not a
    // key of the row itself. With two kinds already in the list the next one gets "3"; rows
    // without text use up no number.
    kinds.push_back({QString::number(kinds.size() + 1), kind[Zahlart::text].trimmed()});
  }
  // Keeps the combo from being empty when no payment kind has a text; the entry's value is an
  // empty string.
  if (kinds.empty()) kinds.push_back({QString(), "keine Zahlart"});
  auto* fields = ui::fields({{"", ui::check(package, Abo::abbucher, "Abbucher")->named("chkAbbucher")},
                             {"Zahlart", ui::combo(package, Abo::zahlart, kinds)->named("comboZahlart")},
                             {"Bank", ui::edit(package, Abo::bank)->named("txtBank")},
                             {"Name", ui::edit(package, Abo::bankname)->named("txtName")},
                             {"Bic", ui::edit(package, Abo::bic)->named("txtbic")},
                             {"Iban", ui::edit(package, Abo::iban)->named("txtiban")->chars(30)->iban()},
                             {"BLZ/Ktnr.", ui::row({ui::display(package, Abo::blz)->named("txtBlz")->chars(12),
                                                    ui::display(package, Abo::ktnr)->named("txtKtnr")->chars(26)})}});
  return panelFrame("contabobezahlung1", "Bezahlung", fields);
}

QWidget* lensValuesPanel(const Cursor<Abo>& package) {
  // One line of the table, holding the same value for both eyes. `number` marks fields whose text
  // is shown as a decimal number and stays false where an entry leaves it out.
  struct Value2 {
    const char* caption;
    FieldInfo right, left;
    bool number = false;
  };
  const Value2 values[] = {{"Bezeichnung", Abo::re_bez, Abo::li_bez},  {"Bas", Abo::re_bas, Abo::li_bas, true},
                           {"Bas2", Abo::re_bas2, Abo::li_bas2, true}, {"sph", Abo::re_sta, Abo::li_sta, true},
                           {"cyl", Abo::re_cyl, Abo::li_cyl, true},    {"ax", Abo::re_ax2, Abo::li_ax2},
                           {"DM", Abo::re_dur, Abo::li_dur, true},     {"Add", Abo::re_add, Abo::li_add, true},
                           {"Stück", Abo::re_stk, Abo::li_stk},        {"Gruppe", Abo::re_gruppe, Abo::li_gruppe},
                           {"Lieferant", Abo::re_lie, Abo::li_lie},    {"Mat", Abo::re_mat, Abo::li_mat},
                           {"Exc", Abo::re_exc, Abo::li_exc, true},    {"Einheit", Abo::re_einh, Abo::li_einh},
                           {"Farb", Abo::re_farb, Abo::li_farb}};
  std::vector<std::vector<ui::Item>> rows{{"", "Rechts", "Links"}};
  for (const Value2& value : values) {
    // The wide box is chosen by the caption's text, so renaming "Bezeichnung" in the table above
    // would narrow it to 12 characters.
    const int chars = QString(value.caption) == "Bezeichnung" ? 28 : 12;
    std::vector<ui::Item> row{value.caption};
    // Right comes before left to match the headings "Rechts" and "Links"; swapping the order here
    // would show each eye's values under the other heading.
    for (const FieldInfo& field : {value.right, value.left})
      row.push_back(lensValueBox(package, field, value.number)->chars(chars));
    rows.push_back(row);
  }
  return panelFrame("contabolinsendaten1", "Kontaktlinsenwerte", ui::table(rows));
}

namespace {

/// Takes a double click on itself or on any of its boxes, which would otherwise select a word.
class DoubleClickPanel : public QWidget {
 public:
  explicit DoubleClickPanel(std::function<void()> doubleClicked) : doubleClicked_(std::move(doubleClicked)) {}

  // Needed for each box inside the panel, because a text box handles its own double click and the
  // panel would not hear of it.
  void watch(QWidget* child) { child->installEventFilter(this); }

 private:
  // Returning true stops the double click before the box sees it, so no word gets selected. Other
  // events go on to the base class and the box behaves as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonDblClick) return QWidget::eventFilter(watched, event);
    doubleClicked_();
    return true;
  }

  // Catches double clicks on the panel's own surface and those that child widgets without a
  // filter, such as captions, pass up to their parent.
  void mouseDoubleClickEvent(QMouseEvent*) override { doubleClicked_(); }

  std::function<void()> doubleClicked_;
};

}  // namespace

QWidget* shortLensView(const Cursor<Abo>& package, std::function<void()> showlinsendaten) {
  auto* panel = new DoubleClickPanel([showlinsendaten] { guarded(showlinsendaten); });
  panel->setObjectName("contabolinsenkurz1");
  panel->setToolTip("Doppelklick: Kontaktlinsenwerte bearbeiten");
  struct Column {
    const char* caption;
    FieldInfo right, left;
    int chars;
    bool number = false;
  };
  const Column columns[] = {{"Linse", Abo::re_bez, Abo::li_bez, 20},    {"sph", Abo::re_sta, Abo::li_sta, 6, true},
                            {"cyl", Abo::re_cyl, Abo::li_cyl, 6, true}, {"ax", Abo::re_ax2, Abo::li_ax2, 4},
                            {"Farbe", Abo::re_farb, Abo::li_farb, 8},   {"Bas", Abo::re_bas, Abo::li_bas, 5, true},
                            {"Add", Abo::re_add, Abo::li_add, 5, true}};
  // The table is filled column by column: row 0 takes the captions, row 1 the right eye and row 2
  // the left. After "Linse" and "sph", row 1 holds "R", `re_bez` and `re_sta`. Each pass therefore
  // has to add exactly one cell to every row, or the values slip out from under their captions.
  std::vector<std::vector<ui::Item>> rows{{""}, {"R"}, {"L"}};
  for (const Column& column : columns) {
    rows[0].push_back(column.caption);
    for (const bool right : {true, false}) {
      const FieldInfo& field = right ? column.right : column.left;
      // Read only, as editing belongs to the full lens panel that the double click asks for.
      auto* box = lensValueBox(package, field, column.number)->chars(column.chars)->readOnly();
      panel->watch(box);
      rows[right ? 1 : 2].push_back(box);
    }
  }
  ui::fill(panel, ui::group("Kontaktlinsen", ui::table(rows)));
  ContainerInit(*panel);
  return panel;
}

}  // namespace contactlenses
