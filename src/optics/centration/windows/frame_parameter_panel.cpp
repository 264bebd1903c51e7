/*
 * Shows and edits the frame values of one record in boxes bound to its fields, next to two lists
 * and a picker for the shape number. The constructor creates the controls, fills the lists from
 * the session's rows and then leaves it to refresh() to bring lists, size label and visibility in
 * line with the record. A list writes its code to the record when the user changes it. In the
 * picker a click only marks a shape; the number reaches the record through the callback once it is
 * handed over.
 */
#include "optics/centration/windows/frame_parameter_panel.h"

#include <QPushButton>

#include "data/tables/frame/popdat.h"
#include "frame/field_labels.h"
#include "frame/ui.h"
#include "optics/centration/windows/frame_pictures.h"

namespace optics {
namespace {

using F = Fsgdaten;

// The sketch spans two areas in each direction. arrowWidth is the strip at the left of the picker
// that its row buttons leave uncovered.
constexpr int areaHeight = 26, areaWidth = 80, arrowWidth = 28;

// Pairs of code and text, both trimmed. Rows without a text are left out, since they would show as
// blank lines.
Choices listOf(Session& session, const Field<Popdat, QString>& texts, const Field<Popdat, QString>& codes) {
  // The blank first entry lets the user clear the field, and it is what entryFor() returns for an
  // empty record value.
  Choices choices{{QString(), QString()}};
  for (const Row<Popdat>& row : session.rows<Popdat>().all()) {
    if (!row[texts].trimmed().isEmpty()) choices.push_back({row[codes].trimmed(), row[texts].trimmed()});
  }
  return choices;
}

/// The entry whose code the stored value begins with; the last of several.
std::optional<Value> entryFor(const Choices& choices, const QString& stored) {
  // Both sides are compared trimmed and in upper case, so the stored spelling does not matter.
  const QString value = stored.trimmed().toUpper();
  if (value.isEmpty()) return Value(QString());
  std::optional<Value> found;
  for (const Choice& choice : choices) {
    const QString code = choice.value.toText().trimmed().toUpper();
    // The loop runs on after a hit, so the order of the choices decides: with the codes "K" and
    // "KU" in that order, a stored "Kunst" gives "KU". A blank code is skipped because every text
    // begins with it.
    if (!code.isEmpty() && value.startsWith(code)) found = choice.value;
  }
  return found;
}

}  // namespace

// values() and frameData() create the lists and the size label, so they must run before
// showChoices() and refresh(), which use those pointers unchecked.
FrameParameterPanel::FrameParameterPanel(Session& session, const Cursor<Fsgdaten>& record) : record_(record) {
  setObjectName("Contfsgparameter1");
  // The number is written to the same field that the "txtFormnum" box is bound to. The picker has
  // no parent yet; togglePicker() gives it one.
  picker_ = new ShapePicker([this](int number) { record_.setValue(F::formnum, number); });
  picker_->setVisible(false);
  ui::fill(this, ui::row({values(), frameData()}, 10));
  // When the user leaves the panel it shows the record's lists again.
  ContainerInit(*this, [this] { refresh(); });
  showChoices(session);
  ui::track(this, [this] { refresh(); });
}

// An exhausted cursor counts as empty text, which selects the blank entry. If no code fits the
// stored text, the list is not touched.
void FrameParameterPanel::refresh() {
  if (const auto entry = entryFor(material_->choices(), record_.eof() ? "" : record_[F::fa_mat])) {
    material_->setValue(*entry);
  }
  if (const auto entry = entryFor(kind_->choices(), record_.eof() ? "" : record_[F::fsgarte])) kind_->setValue(*entry);
  size_->setText(record_.eof() ? "" : record_[F::fa_grosse].trimmed());
  // The frame window of the stock has no angles of its own.
  const bool frameHost = window()->objectName().toUpper().startsWith("WFASSUNG");
  for (const char* name : {"txtFsgINK", "txtFsgSBW"}) {
    if (frameHost) findChild<QWidget*>(name)->setVisible(false);
  }
}

QWidget* FrameParameterPanel::values() {
  // Builds a box on a record field and also puts it into texts_, which is how lockTexts() reaches
  // it.
  const auto box = [this](const QString& name, const FieldInfo& field, const QString& tip, int places = 1) {
    TextBox* text = ui::edit(record_, field)->named(name)->places(places)->chars(4)->blankZero()->tip(tip);
    texts_.push_back(text);
    return text;
  };
  QWidget* frame = ui::table(
      {{"", "Breite", "Höhe", "AzG"},
       {"Fassung", box("txtFsgBreite", F::fsgbreite, "Fassungsbreite"), box("txtFsgHohe", F::fsghohe, "Fassungshöhe"),
        box("txtFsgAZG", F::fsgazg, "Abstand zw. den Gläsern")},
       {"Kasten", box("txtfsgkbreite", F::fsgkbreite, "Fassungsbreite Kastenmaß"),
        box("txtfsgkhohe", F::fsgkhohe, "Fassungshöhe Kastenmaß"),
        box("txtfsgkazg", F::fsgkazg, "Abstand zw. den Gläsern Kastenmaß")},
       {"", "HSA", "INK", "SBW"},
       {"", box("txtHSA", F::fsghsa, "Hornhautscheitelabstand"), box("txtFsgINK", F::fsgink, "Fassungs-Inklination"),
        box("txtFsgSBW", F::fsgsbw, "Fassungs-Scheibenwinkel")}});
  QWidget* edging = ui::table(
      {{"", "R", "L"},
       {"PD", box("txtpdr", F::fsgpdr, "PD rechts"), box("txtpdl", F::fsgpdl, "PD links")},
       {"Höhe", box("txtehr", F::fsgehr, "Einschleifhöhe rechts"), box("txtehl", F::fsgehl, "Einschleifhöhe links")},
       {"Basis", box("txtBasis", F::fsgbasis, "Basiskurve", 2), ""}});
  // The canvas is 170 by 62 and the sketch 160 by 52 from (4, 2), so the outline pens have room at
  // the edges.
  auto* sketch = new Canvas("imgFsgform", {2 * areaWidth + 10, 2 * areaHeight + 10});
  sketch->setBackground(Qt::transparent);
  drawFrameSketch(*sketch, "sketch", QRectF(4, 2, 2 * areaWidth, 2 * areaHeight));
  return ui::row({ui::column({ui::group("Fassungswerte", frame), ui::stretch()}, 4),
                  ui::column({ui::group("Einschleifwerte", edging), sketch, ui::stretch()}, 4)},
                 8);
}

QWidget* FrameParameterPanel::frameData() {
  // The lists start empty here because their entries need the session, which only the constructor
  // has; showChoices() fills them.
  material_ = ui::comboInput("combofa_mat", {})->chars(16)->tip("Fassungsmaterial")->onChange([this] {
    record_.setValue(F::fa_mat, material_->value().toText());
  });
  kind_ = ui::comboInput("comboFsg_art", {})->chars(16)->tip("Fassungsart")->onChange([this] {
    record_.setValue(F::fsgarte, kind_->value().toText());
  });
  const auto text = [this](const QString& name, const FieldInfo& field, const QString& tip) {
    TextBox* box = ui::edit(record_, field)->named(name)->chars(12)->blankZero()->tip(tip);
    texts_.push_back(box);
    return box;
  };
  TextBox* number = ui::edit(record_, F::formnum)->named("txtFormnum")->chars(4)->blankZero()->tip("Fassungsform");
  texts_.push_back(number);
  size_ = ui::label()->named("lblWerte");
  return ui::group(
      "Fassungsdaten",
      ui::row({ui::fields({{"Modell", text("txtFa_modell", F::fa_modell, "Modell")},
                           {"Farbe", text("txtfa_farbe", F::fa_farbe, "Farbe")},
                           {"Größe", ui::row({text("txtfa_grosse", F::fa_grosse, "Grösse"), size_})},
                           {"Lager-Nr.", text("txtLagernummer", F::art_nr, "Lagernummer")}}),
               ui::fields({{"Material", material_},
                           {"Art", kind_},
                           {"Form", ui::row({number, ui::button("cmdForm", "Form", [this] { togglePicker(); })
                                                         ->tip("Fassungsform aus dem Bild wählen")})}})},
              10));
}

// The text field comes first and the code field second; swapped, the user would see codes and the
// record would store texts.
void FrameParameterPanel::showChoices(Session& session) {
  material_->setChoices(listOf(session, Popdat::fatxt_mate, Popdat::fa_mate));
  kind_->setChoices(listOf(session, Popdat::fsgarte, Popdat::fa_art));
}

// Reaches the boxes gathered in texts_; the two lists and the shape button are not among them.
void FrameParameterPanel::lockTexts(bool locked) {
  for (QWidget* text : texts_) ui::setLocked(text, locked);
}

void FrameParameterPanel::togglePicker() {
  // The button works as a toggle: a second press hides the picker and hands nothing over.
  if (picker_->isVisible()) return picker_->setVisible(false);
  // The picker stands over the window beside the button, not in the panel's layout.
  QWidget* host = window();
  // The button is found by its object name, so the name given in frameData() must stay the same as
  // this one.
  auto* button = findChild<QWidget*>("cmdForm");
  picker_->setParent(host);
  // The size must be settled before the position is worked out, because both the flip to the left
  // and the bottom alignment use it.
  picker_->adjustSize();
  QPoint beside = button->mapTo(host, QPoint(button->width() + 8, button->height()));
  // Without room on the right the picker goes to the left of the button. In a host 1000 wide, with
  // a picker of 160 and a button of 60 at x 900, 968 + 160 is too far, so x becomes 900 - 160 - 8
  // = 732.
  if (beside.x() + picker_->width() > host->width())
    beside.setX(button->mapTo(host, QPoint(0, 0)).x() - picker_->width() - 8);
  // The picker's lower edge lines up with the button's, and neither coordinate goes below zero, so
  // the top left corner stays inside the host.
  picker_->move(std::max(beside.x(), 0), std::max(beside.y() - picker_->height(), 0));
  picker_->setAutoFillBackground(true);
  picker_->raise();
  picker_->setVisible(true);
  // Only 1 to 8 have a row in the picker; with another number no row is marked here.
  const qint64 number = record_.eof() ? 0 : record_[F::formnum];
  if (number >= 1 && number <= 8) picker_->mark(int(number));
}

// Draws eight rows, each with a number and a right and left lens, and lays a transparent button
// over each row to catch the clicks.
ShapePicker::ShapePicker(std::function<void(int)> chosen) : chosen_(std::move(chosen)) {
  setObjectName("contfsgAnNahe1");
  setStyleSheet("#contfsgAnNahe1 { border: 1px solid #3485ce; background: white; }");
  setAttribute(Qt::WA_StyledBackground);
  constexpr int rowHeight = 32;
  canvas_ = new Canvas("imgFormen", {150, 8 * rowHeight});
  for (int number = 1; number <= 8; ++number) {
    const QRectF place(46, (number - 1) * rowHeight + 3, 96, rowHeight - 6);
    for (const bool left : {false, true}) {
      Canvas::Mark& shape = canvas_->mark(QString("shape%1%2").arg(number).arg(left), Canvas::Kind::Outline);
      // The two lenses of a row stand at x 46 to 90 and 98 to 142, which leaves 8 for the bridge.
      const QRectF lens(place.left() + (left ? 52 : 0), place.top(), 44, place.height());
      shape.points = placed(standardShape(number), lens, left);
      shape.pen = QPen(theme().gnBlue03, 1.5);
      shape.fill = QColor(235, 243, 250);
    }
    Canvas::Mark& digit = canvas_->mark(QString("digit%1").arg(number), Canvas::Kind::Text);
    digit.rect = QRectF(28, place.top(), 16, place.height() - 6);
    digit.text = QString::number(number);
    auto* area = new QPushButton(canvas_);
    area->setObjectName(QString("cmdForm%1").arg(number));
    area->setFlat(true);
    area->setStyleSheet("background: transparent; border: none;");
    // The arrow's column stays free, so that a click on the arrow hands the shape over.
    area->setGeometry(QRect(arrowWidth, (number - 1) * rowHeight, 150 - arrowWidth, rowHeight));
    area->setToolTip(QString("Form %1").arg(number));
    QObject::connect(area, &QPushButton::clicked, area, [this, number] { mark(number); });
  }
  // The arrow is drawn around y = 0 and hidden; mark() moves it to its row and shows it.
  Canvas::Mark& arrow = canvas_->mark("imgPfeil", Canvas::Kind::Outline);
  arrow.points = QPolygonF({{2, -5}, {16, -5}, {16, -10}, {26, 0}, {16, 10}, {16, 5}, {2, 5}});
  arrow.fill = QColor(255, 128, 0);
  arrow.pen = QPen(QColor(200, 90, 0));
  arrow.visible = false;
  // The arrow must be visible for a press to count, because a hidden arrow still has its old
  // position.
  canvas_->onPress([this](QPointF at) {
    if (canvas_->isShown("imgPfeil") && canvas_->find("imgPfeil")->bounds().contains(at)) handOver();
  });
  ui::onDoubleClick(canvas_, [this] { handOver(); });
  ui::fill(this, ui::column({canvas_, ui::row({ui::button("cmdOkay", "okay",
                                                          [this] {
                                                            chosen_(savenum_);
                                                            close();
                                                          }),
                                               ui::button("cmdZurueck", "zurück", [this] { close(); })},
                                              4)},
                            4));
}

// Remembers the shape and points the arrow at its row; the callback is not called yet.
void ShapePicker::mark(int number) {
  Canvas::Mark* arrow = canvas_->find("imgPfeil");
  // The 32 is the row height of the constructor and must change with it. Row 3 has its middle at
  // 2.5 * 32 = 80.
  const double middle = (number - 0.5) * 32;
  const double top = arrow->points.boundingRect().center().y();
  // The shift is taken from where the arrow stands now, so repeated calls do not add up.
  arrow->points.translate(0, middle - top);
  arrow->visible = true;
  savenum_ = number;
  canvas_->redraw();
}

void ShapePicker::handOver() {
  chosen_(savenum_);
  close();
}

// Hides the arrow as well, so that the picker opens unmarked unless togglePicker() marks the
// record's shape.
void ShapePicker::close() {
  canvas_->setShown("imgPfeil", false);
  setVisible(false);
}

}  // namespace optics
