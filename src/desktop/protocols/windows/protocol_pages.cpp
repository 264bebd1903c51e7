/*
 * Builds the anamnesis and refraction pages of the protocol window and holds the steps behind
 * their edit buttons. The controls are bound to the host's cursors, so typing changes the current
 * record. An edit button mostly goes through editProtocol, which checks the protocol's order, has
 * the host store what is pending, opens the protocol's own window and has the tree read again. On
 * the refraction page, change handlers keep dependent values in step: the axis with the cylinder,
 * the left addition with the right, the resulting prism with its components.
 */
#include "desktop/protocols/windows/protocol_pages.h"

#include <QComboBox>

#include "core/lens_power.h"
#include "core/text.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/optics.h"
#include "frame/controls/bad_input.h"
#include "frame/controls/dioptre_box.h"
#include "frame/controls/grid.h"
#include "frame/ui.h"
#include "frame/windows.h"
#include "optics/refraction/rules/entry_fields.h"
#include "optics/refraction/rules/prisms.h"

namespace desktop {

bool belongsToShownOrder(ProtocolHost& host, const AnyCursor& protocol, const QString& table, QDate wann,
                         const std::vector<OrderKind>& kinds) {
  const qint64 lf_nr = protocol.value(ProtocolHead::lf_nr).as<qint64>();
  // The test for a positive number is needed because currentOrder gives 0 for a kind without a
  // shown order; a protocol without an order would otherwise match it.
  for (const OrderKind kind : kinds)
    if (lf_nr > 0 && lf_nr == host.currentOrder(kind)) return true;
  // 0 means that no order was chosen, whether the dialog gave no result or its cancel button
  // returned 0; lf_nr then stays as it was.
  const qint64 chosen = DoFormRetVal(windows::zuweisauftrag, {table, host.customer(), wann}).value_or(0);
  if (chosen > 0) protocol.setValue(ProtocolHead::lf_nr, chosen);
  // False even after an assignment: this call only gave the protocol its order. Its window opens
  // on a later try, when that order is the current one of its kind.
  return false;
}

void editProtocol(ProtocolHost& host, const AnyCursor& protocol, const QString& table, QDate wann,
                  const std::vector<OrderKind>& kinds, const std::function<void()>& open) {
  if (protocol.eof()) return;
  // Set before the check and the opening, since open may hand the name on to the protocol's
  // window, as the anamnesis page does.
  host.cBearbeiter = protocol.value(ProtocolHead::zugriffnam).as<QString>().trimmed();
  // The order of the tests matters: nothing is stored for a protocol that fails the order check,
  // so a newly chosen order is still pending afterwards. The window opens only when both tests
  // succeed.
  if (belongsToShownOrder(host, protocol, table, wann, kinds) && host.storeFirst()) open();
  // Runs on each path past the eof test, so a failed store or a new assignment also ends with a
  // fresh tree.
  host.rebuildTree();
}

QWidget* anamnesisPage(ProtocolHost& host, const ProtocolCursors& cursors) {
  using A = Prtanamday;
  // The answered questions of the anamnesis that the tree has made current.
  const Cursor<Prtanamday> answered = workingList<Prtanamday>();
  const auto rebuild = [&host, cursors, answered] {
    Rows<Prtanamday> rows;
    // Without a current anamnesis the rows stay empty, which clears what the grid showed for the
    // one before.
    if (!cursors.anamnesis.eof()) {
      const QString key = cursors.anamnesis[Prtanam::anam_nr];
      for (const auto& row : host.protocolSession().rows<Prtanamday>(A::anam_nr == key).orderBy({A::fragsort}).all()) {
        // One filled column is enough: a question answered only under "links" is shown with blanks
        // in the other two.
        if (!isBlank(row[A::bem_r]) || !isBlank(row[A::bem_l]) || !isBlank(row[A::bem_b])) rows.push_back(row);
      }
    }
    answered.setRows(rows);
  };
  auto* grid = new Grid("grdAnam", answered,
                        {{.caption = "Anamnesefragen", .field = A::bez, .chars = 30, .stretch = true},
                         {.caption = "rechts", .field = A::bem_r, .chars = 18},
                         {.caption = "links", .field = A::bem_l, .chars = 18},
                         {.caption = "beide", .field = A::bem_b, .chars = 18}});
  grid->setLinesPerRow(2)->setEmptyText("Keine beantworteten Fragen");
  auto* page = new QWidget;
  page->setObjectName("PageAnam");
  cursors.anamnesis.changed().listen(page, [rebuild](AnyCursor::Change change) {
    // Only a move to another record needs the questions read again; a changed field of the same
    // anamnesis does not.
    if (change == AnyCursor::Change::Moved) rebuild();
  });
  auto* edit = ui::button("cmdEdit", "Bearbeiten", [&host, cursors] {
    // Passing the whole of orderKinds lets the anamnesis open when it belongs to the last shown
    // order of any of these kinds, not just to the order in view.
    editProtocol(host, cursors.anamnesis, "prtanam", cursors.anamnesis[Prtanam::wann],
                 {orderKinds.begin(), orderKinds.end()}, [&] {
                   // cBearbeiter is read when this runs, by which time editProtocol has set it to
                   // the last editor of this anamnesis.
                   DoForm(windows::prtanam,
                          {host.customer(), host.shownOrder(), cursors.anamnesis[Prtanam::wann], host.cBearbeiter});
                 });
  });
  ui::fill(page,
           ui::column({ui::row({ui::label("Anamnese", Label::Look::Strong), ui::stretch(), edit}), ui::grow(grid)}));
  return page;
}

namespace {

using R = Prtrefday;

/// The names of an eye's prism controls: horizontal, its base, vertical, its base, resulting, its angle.
const char* const prismControls[2][6] = {
    {"txtR_pris", "comboR_bas", "txtR2_pris", "comboR2_bas", "txtRes_rpris", "txtRes_rax"},
    {"txtL_pris", "comboL_bas", "txtL2_pris", "comboL2_bas", "txtRes_lpris", "txtRes_lax"}};

/// After a change of an eye's components or bases: bases where a component has none, and the resulting prism. An
/// eye without components keeps a resulting prism that was typed or delivered.
void updatePrism(const Cursor<Prtrefday>& entry, Side side) {
  const optics::EntryEye& f = optics::entryEye(side);
  optics::EyePrism prism{entry[f.horizontalPrism], entry[f.horizontalBase].trimmed(), entry[f.verticalPrism],
                         entry[f.verticalBase].trimmed()};
  prism = optics::withUsualBases(prism);
  // Written before the early return, so that what withUsualBases decides about the bases also
  // reaches an eye without components.
  entry.assign({f.horizontalBase.to(prism.horizontalBase), f.verticalBase.to(prism.verticalBase)});
  if (!prism.hasComponents()) return;
  prism = optics::resolved(prism, side);
  entry.assign({f.resultingPrism.to(prism.resulting), f.prismAngle.to(prism.angle)});
}

// Both eyes are searched, so one entry locks the resulting values of both: a right horizontal
// prism of 2.00 also makes the left resulting prism and angle read-only. A base without a prism
// counts as an entry too.
bool noPrismComponents(const Cursor<Prtrefday>& entry) {
  for (const Side side : bothSides) {
    const optics::EntryEye& f = optics::entryEye(side);
    if (!entry[f.horizontalPrism].isZero() || !entry[f.verticalPrism].isZero() || !isBlank(entry[f.horizontalBase]) ||
        !isBlank(entry[f.verticalBase]))
      return false;
  }
  return true;
}

/// Both eyes in the other cylinder notation; `pmus` tells which one the entry is in.
void transposeCylinders(const Cursor<Prtrefday>& entry) {
  // Only a plus sign leads to minus; a minus sign or a blank turns to plus. From a blank entry the
  // first press therefore gives plus and the next one minus.
  const bool toMinus = entry[R::pmus].trimmed() == "+";
  const CylinderNotation notation = toMinus ? CylinderNotation::Minus : CylinderNotation::Plus;
  const auto turn = [&](Field<Prtrefday, Decimal> sph, Field<Prtrefday, Decimal> cyl, Field<Prtrefday, qint64> ax) {
    const LensPower power = CylUmrech({entry[sph], entry[cyl], entry[ax]}, notation);
    entry.assign({sph.to(power.sph), cyl.to(power.cyl), ax.to(power.ax)});
  };
  turn(R::r_sph, R::r_cyl, R::r_ax);
  turn(R::l_sph, R::l_cyl, R::l_ax);
  // One flag speaks for both eyes, so it is changed only after both have been turned.
  entry.setValue(R::pmus, QString(toMinus ? "-" : "+"));
}

/// A hearing-aid order has no refraction of its own, so there every refraction opens.
void editRefraction(ProtocolHost& host, const ProtocolCursors& cursors) {
  const OrderKind shown = host.shownOrder().kind;
  const auto open = [&] {
    DoForm(windows::prtrefraktion, {host.customer(), host.shownOrder(), cursors.refractionEntry[R::refday_nr]});
  };
  if (shown != OrderKind::HearingAids) {
    // Only the kind in view is passed here, unlike on the anamnesis page. While a contact lens
    // order is shown, the protocol's number is compared with that order and not with the spectacle
    // order shown last.
    return editProtocol(host, cursors.refraction, "prtrefrak", cursors.refraction[Prtrefrak::wann], {shown}, open);
  }
  // This path skips editProtocol, and with it the order dialog and the new cBearbeiter.
  if (host.storeFirst()) open();
  host.rebuildTree();
}

/// Refuses a value outside the bounds; the cursor stays in the box.
std::function<Value(const Value&)> within(int low, int high) {
  return [=](const Value& value) {
    const Decimal number = value.as<Decimal>();
    // Both bounds are allowed: within(0, 8) takes 8.00 and refuses 8.25.
    if (number < Decimal(low) || number > Decimal(high)) {
      throw Refusal(QString("Bitte einen Wert von %1 bis %2 eingeben.").arg(low).arg(high));
    }
    return value;
  };
}

QStringList readingTimes() {
  QStringList times;
  // Gives 7.00, 7.30, 8.00 and so on up to 21.30, which makes 30 entries.
  for (int hour = 7; hour <= 21; ++hour) times << QString("%1.00").arg(hour) << QString("%1.30").arg(hour);
  return times;
}

QStringList pressures() {
  QStringList values;
  for (int value = 5; value <= 40; ++value) values << QString::number(value);
  return values;
}

QWidget* pressurePanel(const Cursor<Prtrefday>& entry, const QStringList& methods) {
  // Both tables are indexed by int(side) and the reading, so the right eye's row must stay first
  // and the fields must stay in the order of the readings.
  const Field<Prtrefday, QString> times[2][5] = {{R::r_text, R::r_text2, R::r_text3, R::r_text4, R::r_text5},
                                                 {R::l_text, R::l_text2, R::l_text3, R::l_text4, R::l_text5}};
  const Field<Prtrefday, QString> readings[2][5] = {{R::r_druck, R::r_druck2, R::r_druck3, R::r_druck4, R::r_druck5},
                                                    {R::l_druck, R::l_druck2, R::l_druck3, R::l_druck4, R::l_druck5}};
  std::vector<std::vector<ui::Item>> rows{{"", "Uhrzeit rechts", "Druck rechts", "Uhrzeit links", "Druck links"}};
  for (int reading = 0; reading < 5; ++reading) {
    std::vector<ui::Item> row{QString::number(reading + 1)};
    for (const Side side : bothSides) {
      const QString eye = sideLetter(side);
      // The first reading has no number in its names: comboTextR is followed by comboTextR2, up to
      // comboTextR5.
      const QString number = reading == 0 ? QString() : QString::number(reading + 1);
      row.push_back(ui::combo(entry, times[int(side)][reading], textChoices(readingTimes()))
                        ->typable()
                        ->named("comboText" + eye + number)
                        ->tip("Anmerkung"));
      row.push_back(ui::combo(entry, readings[int(side)][reading], textChoices(pressures()))
                        ->typable()
                        ->named("comboDruck" + eye + number)
                        ->tip("Anmerkung"));
    }
    rows.push_back(row);
  }
  return ui::group(
      "Augeninnendruck",
      ui::column({ui::row({"gemessen mit",
                           ui::combo(entry, R::druckmess, textChoices(methods))->typable()->named("comboDruckPress"),
                           ui::stretch()}),
                  ui::table(rows)}));
}

}  // namespace

QWidget* refractionPage(ProtocolHost& host, const ProtocolCursors& cursors) {
  // A reference to the caller's cursor, but the handlers below capture entry by value and so keep
  // their own copy after this function has returned.
  const Cursor<Prtrefday>& entry = cursors.refractionEntry;
  const Session& session = host.protocolSession();
  // With a blank entry at the end, by which a value is taken back.
  const auto listOf = [&](const FieldOf<QString>& column) {
    QStringList entries = selectionList(session, column);
    if (!entries.isEmpty()) entries << QString();
    return textChoices(entries);
  };
  // What the prescription is for: the code, and its text beside it in the open list.
  const auto purposes = [&] {
    Choices choices;
    for (const Record& row : selectionRows(session, Popdat::br_art)) {
      const QString code = row[Popdat::br_art].trimmed();
      choices.push_back({code, code, {row[Popdat::br_text].trimmed()}});
    }
    if (!choices.empty()) choices.push_back({QString(), QString(), {QString()}});
    return choices;
  };
  std::vector<std::vector<ui::Item>> eyes{
      {"", "sph", "cyl", "ax", "add", "sph nah", "cyl nah", "ax nah", "pd", "visus", "HSA", "Anmerkung"}};
  for (const Side side : bothSides) {
    const optics::EntryEye& row = optics::entryEye(side);
    const QString eye = sideLetter(side);
    // The near sphere is calculated for display only: sphere -1.00 with addition 2.50 shows 1.50.
    const auto near = [entry, row] { return entry[row.sphere] + entry[row.addition]; };
    auto* axis = ui::axis(entry, row.axis)->named("txt" + eye + "_ax")->validate([](const Value& value) {
      const qint64 degrees = value.as<qint64>();
      // A typed 0 is refused; in the record, 0 is the axis of an entry without a cylinder.
      if (degrees == 0 || degrees > 180) throw BadInput("Achse", "1 bis 180");
      return value;
    });
    // Without a cylinder an axis has no meaning, so the box is closed until one is entered.
    axis->enabledWhen([entry, row] { return !entry[row.cylinder].isZero(); });
    // The near columns for cylinder and axis display the same fields as the distance columns,
    // since an addition changes only the sphere. The sphere takes -99 to 99 and the addition 0 to
    // 8.
    eyes.push_back({optics::titleOf(side),
                    ui::sphere(entry, row.sphere)->named("txt" + eye + "_sph")->validate(within(-99, 99)),
                    ui::cylinder(entry, row.cylinder)->named("txt" + eye + "_cyl")->onChange([entry, row] {
                      // Clearing the cylinder resets the axis here, because its box is then
                      // disabled and the user could no longer remove an old value such as 90.
                      if (entry[row.cylinder].isZero()) entry.setValue(row.axis, 0);
                    }),
                    axis,
                    ui::addition(entry, row.addition)
                        ->named("txt" + eye + "_add")
                        ->validate(within(0, 8))
                        ->onChange([entry, right = eye == "R"] {
                          // A right addition fills an empty left one.
                          if (right && entry[R::l_add].isZero()) entry.setValue(R::l_add, entry[R::r_add]);
                        }),
                    ui::textInput("txt" + eye + "_sphAdd")->places(2)->withSign()->chars(6)->showing(near)->readOnly(),
                    ui::display(entry, row.cylinder)->named("txt" + eye + "_cylAdd"),
                    ui::display(entry, row.axis)->named("txt" + eye + "_axAdd"),
                    ui::edit(entry, row.pd)->named("txt" + eye + "_pd")->chars(5),
                    ui::edit(entry, row.acuity)->named("txt" + eye + "_visus")->chars(5),
                    ui::edit(entry, row.vertexDistance)->named("txt" + eye + "_HSA")->chars(5)->decimalText(),
                    ui::combo(entry, row.remark, listOf(Popdat::karbem))
                        ->typable()
                        ->named("combo" + eye + "_Anm")
                        ->tip("Anmerkung")});
  }
  std::vector<std::vector<ui::Item>> prism{
      {"", "horizontal", "Basis", "vertikal", "Basis", "resultierender Wert cm/m", "º"}};
  for (const Side side : bothSides) {
    const optics::EntryEye& f = optics::entryEye(side);
    const char* const* names = prismControls[int(side)];
    const auto changed = [entry, side] { updatePrism(entry, side); };
    auto* resulting = ui::edit(entry, f.resultingPrism)->named(names[4])->chars(7);
    auto* angle = ui::edit(entry, f.prismAngle)->named(names[5])->chars(5);
    // The result can be typed only while it is not derived; otherwise the next change of a
    // component would overwrite it.
    for (TextBox* box : {resulting, angle}) box->editableWhen([entry] { return noPrismComponents(entry); });
    prism.push_back(
        {optics::titleOf(side), ui::prism(entry, f.horizontalPrism)->named(names[0])->onChange(changed),
         ui::combo(entry, f.horizontalBase,
                   {{QString(), ""}, {QString(optics::baseIn), "Innen"}, {QString(optics::baseOut), "Aussen"}})
             ->named(names[1])
             ->onChange(changed),
         ui::prism(entry, f.verticalPrism)->named(names[2])->onChange(changed),
         ui::combo(entry, f.verticalBase,
                   {{QString(), ""}, {QString(optics::baseUp), "Oben"}, {QString(optics::baseDown), "Unten"}})
             ->named(names[3])
             ->onChange(changed),
         resulting, angle});
  }
  auto* prismKind = ui::options(entry, R::prisdez, numberedChoices({"Prisma", "Dezentration"}))->named("optPrismaDez");
  auto* head = ui::row(
      {ui::display(entry, R::wann)->named("txtWann"), ui::display(entry, R::zeit)->named("txtZeit")->chars(8), "Kunde",
       ui::display(entry, R::kd_nr)->named("txtKd_nr"), "Auftrag", ui::display(entry, R::lf_nr)->named("txtLf_Nr"),
       ui::stretch(), ui::button("cmdCyl", "Cyl +/-", [entry] { transposeCylinders(entry); }),
       ui::display(entry, R::pmus)->named("txtPMus")->chars(2),
       ui::button("cmdPrisma", "Prismen",
                  [&host] {
                    // The prisms of the first pair of the spectacle order shown last, which is stored at once.
                    if (!host.storeFirst()) return;
                    DoForm(windows::prisma, {.pair = 1, .lf_nr = host.currentOrder(OrderKind::Spectacles)});
                  })
           ->tip("Prisma/Dezentration eintragen")
           ->enabledWhen([&host] { return host.currentOrder(OrderKind::Spectacles) > 0; }),
       ui::button("cmdEdit", "Bearbeiten", [&host, cursors] { editRefraction(host, cursors); })},
      4);
  auto* kinds =
      ui::row({"Art", ui::combo(entry, R::refart, listOf(Popdat::refart))->typable()->named("comboRefArt"), "für",
               ui::combo(entry, R::fer_naeh, purposes())->typable()->named("comboFer_naeh"), "mit",
               ui::combo(entry, R::refmit, listOf(Popdat::refmit))->typable()->named("comboRefMit"), ui::stretch()});
  auto* binocular = ui::row({"Vbin", ui::edit(entry, R::visbin)->named("txtVisbin")->chars(5), "Stereosehen",
                             ui::edit(entry, R::stereo)->named("txtStereo")->chars(5), "Refr.-einheit",
                             ui::edit(entry, R::einheit)->named("txtEinheit")->chars(10), ui::stretch()});
  auto* remarks = ui::row({ui::grow(ui::memo(entry, R::refbem)->named("edtRefBem")->lines(2)),
                           ui::grow(ui::memo(entry, R::lrefbem)->named("edtLRefBem")->lines(2))});
  auto* page = new QWidget;
  page->setObjectName("PageRefrak");
  // Finds the controls by object name, so renaming one above silently ends its step. The activated
  // signal comes from a choice by the user and not from a value set by the program, so loading a
  // record does not move the focus.
  const auto moveOnAfterChoice = [page](const char* from, const char* to) {
    auto* box = page->findChild<QComboBox*>(from);
    auto* next = page->findChild<QWidget*>(to);
    if (box && next) QObject::connect(box, &QComboBox::activated, next, [next] { next->setFocus(); });
  };
  // The controls have to be in the page before the loop below, as findChild searches only the
  // page's children.
  ui::fill(page, ui::column({head, kinds, ui::table(eyes), binocular, remarks,
                             ui::group("Prisma", ui::column({prismKind, ui::table(prism)})),
                             pressurePanel(entry, selectionList(session, Popdat::eyepress))}));
  // A choice from an opened list moves on, as counter staff go through an entry.
  for (const auto& [from, to] :
       std::initializer_list<std::pair<const char*, const char*>>{{"comboRefArt", "comboFer_naeh"},
                                                                  {"comboFer_naeh", "comboRefMit"},
                                                                  {"comboRefMit", "cmdCyl"},
                                                                  {"comboR_Anm", "txtR_pd"},
                                                                  {"comboL_Anm", "txtL_pd"},
                                                                  {"comboDruckPress", "txtR_pd"},
                                                                  {"comboR_bas", "txtR2_pris"},
                                                                  {"comboR2_bas", "edtRefBem"},
                                                                  {"comboL_bas", "txtL2_pris"},
                                                                  {"comboL2_bas", "edtLRefBem"}})
    moveOnAfterChoice(from, to);
  return page;
}

}  // namespace desktop
