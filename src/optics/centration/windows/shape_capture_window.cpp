/*
 * Edits one lens outline, held in percent of the drawing area, together with the sizes in the
 * centration record. A text from the record, a tracer file or a stored shape goes into working_,
 * and load() turns it into measured_ and shape_; clicks fill shape_ directly. draw() then maps
 * shape_ and the end points of measured_ to pixels. store() writes the outline and sizes to the
 * centration record, storeShape() adds it to the stored shapes. Init() must find or make the
 * record before build(), and load() needs the controls that build() creates.
 */
#include <QImageReader>

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/optics/formtable.h"
#include "data/tables/orders/auffssg.h"
#include "data/tables/orders/auftrag.h"
#include "frame/contracts/optics.h"
#include "frame/form.h"
#include "optics/centration/rules/lens_slide.h"
#include "optics/centration/rules/shape_geometry.h"
#include "optics/centration/rules/tracer_file.h"
#include "optics/centration/windows/canvas.h"
#include "optics/centration/windows/frame_parameter_panel.h"
#include "optics/centration/windows/frame_pictures.h"
#include "optics/centration/windows/measure_box.h"
#include "optics/centration/windows/shown_centration.h"
#include "optics/spectacles/rules/centration_record.h"

namespace optics {
namespace {

using F = Fsgdaten;
using T = Formtable;

// Pixels of the drawing area before the screen corrections.
constexpr int areaWidth = 418, areaHeight = 314;
constexpr double handleSize = 14;
// The numbers are part of the window's arguments, which are cast to this type, so they must not be
// renumbered.
enum class Mode { Approach = 1, Oval, Tracer, Box };

/// Captures the frame shape of a pair: clicked in, generated, read from a tracer file or taken from the stored shapes,
/// scaled to the lens size, and kept in the centration record and as a stored shape.
class ShapeCaptureWindow : public Form {
 public:
  // The corrections start from the settings and are changed later by the two spinners.
  explicit ShapeCaptureWindow(const windows::ShapeCaptureArguments& arguments)
      : Form({.name = "wFormenerfassen", .caption = "Formenerfassen", .modal = true}),
        arguments_(arguments.pair),
        fromDesktop_(arguments.fromDesktop),
        mode_(Mode(arguments.mode)),
        record_(session().fileselect<F>()),
        horizontal_(screenCorrection(oSettings.horfaktor)),
        vertical_(screenCorrection(oSettings.verfaktor)) {}

 private:
  // Returns false, with a message, when the pair has no record and none could be made.
  bool Init() override {
    for (const AnyCursor& order :
         {AnyCursor(session().fileselect<Auftrag>()), AnyCursor(session().fileselect<Auffssg>())}) {
      // Both order tables are narrowed to the order, as fsgcompare() takes the current row of
      // each.
      order.setFilter(OrderKey::lf_nr == arguments_.lf_nr);
    }
    record_.setFilter(F::lf_nr == arguments_.lf_nr && F::brille == int(arguments_.pair));
    if (record_.eof() && !session().fileselect<Auftrag>().eof()) {
      // As the desktop would: the record is made from the order.
      fsgcompare(session(), arguments_.pair, session().fileselect<Auftrag>().row(),
                 session().fileselect<Auffssg>().row());
      // The filter is set again so that the cursor finds the record just made.
      record_.setFilter(F::lf_nr == arguments_.lf_nr && F::brille == int(arguments_.pair));
    }
    if (record_.eof()) {
      inform("Zu diesem Auftrag gibt es keine Zentrierdaten.");
      return false;
    }
    // scale() works towards these sizes, so an empty width or height gets a starting value of 50
    // or 32.
    if (record_[F::fsgbreite].isZero()) record_.setValue(F::fsgbreite, 50);
    if (record_[F::fsghohe].isZero()) record_.setValue(F::fsghohe, 32);
    working_ = record_[F::formfdaten];
    // Until a text is read, the measured shape is the full square with the record's size.
    measured_ = {shape_, {}, record_[F::fsgbreite].toDouble(), record_[F::fsghohe].toDouble()};
    build();
    // The panel exists only after build(). A record with a stock number shows the stock's values,
    // so its boxes are locked.
    if (record_[F::art_nr] != 0) panel_->lockTexts(true);
    load();
    setbuttons({{Cmd::Save, "Änderungen speichern", "Übernehmen", [this] { store(true), RefreshForm(); }},
                {Cmd::SaveBack, "speichern und zurück", "speichern",
                 [this] {
                   store(true);
                   Release();
                 }},
                {Cmd::Close, "Schließen", "Schließen", [this] { Release(); }}});
    return true;
  }

  // Closing asks nothing; changes not stored by then do not hold the window open.
  bool QueryUnload() override { return true; }

  void build() {
    canvas_ = new Canvas("shpMain", {areaWidth + 40, areaHeight + 40});
    canvas_->setBackground(Qt::transparent);
    canvas_->onPress([this](QPointF at) { click(at); });
    // The marks are created once here and found again by name in draw() and the handlers, so the
    // names must match.
    Canvas::Mark& picture = canvas_->mark("imgForm", Canvas::Kind::Picture);
    picture.visible = false;
    canvas_->mark("Shape1", Canvas::Kind::Box).pen = QPen(Qt::black, 1);
    canvas_->mark("Line1", Canvas::Kind::Line).pen = QPen(QColor(150, 150, 150), 1, Qt::DashLine);
    canvas_->mark("Line2", Canvas::Kind::Line).pen = QPen(QColor(150, 150, 150), 1, Qt::DashLine);
    Canvas::Mark& outline = canvas_->mark("aPoly", Canvas::Kind::Outline);
    outline.pen = QPen(theme().gnBlue03, 2);
    for (int end = 1; end <= 4; ++end) {
      Canvas::Mark& marker = canvas_->mark(QString("shp0%1").arg(end), Canvas::Kind::Box);
      marker.fill = QColor(255, 0, 0);
      marker.pen = Qt::NoPen;
      marker.visible = false;
    }
    Canvas::Mark& pointer = canvas_->mark("shpZeiger", Canvas::Kind::Box);
    pointer.fill = QColor(255, 128, 0);
    pointer.visible = false;
    // The round handle at the picture's top right corner, by which the picture is dragged over the drawing.
    Canvas::Mark& handle = canvas_->mark("shpBildmove", Canvas::Kind::Circle);
    handle.fill = QColor(255, 128, 0, 200);
    handle.pen = QPen(QColor(200, 90, 0));
    handle.visible = false;
    // The handle can be dragged only while the photo is shown.
    canvas_->draggable(
        "shpBildmove", [this](QPointF at) { movePicture(at); }, [this] { return canvas_->isShown("imgForm"); }, {},
        fromDesktop_);
    sides_ = new Canvas("Tsimages", {150, 60});
    sides_->setBackground(Qt::transparent);

    const auto sizeBox = [this](const FieldInfo& field, const QString& name) {
      TextBox* box = measureBox(record_, field, {.step = 0.1, .spinMin = 10, .spinMax = 100, .places = 2})->named(name);
      // A size above 78 is lowered instead of refused: 85 becomes 78.
      box->validate([](const Value& typed) -> Value { return std::min(typed.toDecimal(), Decimal(78)); });
      return box->onChange([this] { takeSize(); })->enabledWhen([this] { return !capturing_; });
    };
    side_ = ui::optionInput("Tsoptiongroup1", numberedChoices({"rechts", "links"}))->onChange([this] { load(); });
    tilted_ = ui::optionInput("Tsoptiongroup2", numberedChoices({"aufrecht", "gekippt"}))->onChange([this] { load(); });
    mirror_ = ui::optionInput("Tsoptiongroup3", numberedChoices({"normal", "gespiegelt"}))->onChange([this] {
      // Back to normal reads the working text again; mirrored flips the outline as it stands.
      if (mirror_->value().toInt() == 1) return load();
      setShape(mirrored(shape_));
    });
    label_ = ui::label("Tracerform", Label::Look::Strong)->named("lblTracerOrAn");
    label_->setVisible(false);
    hint_ = ui::label("Machen Sie mindestens 2 Klick pro Viertel")->named("lblHinweis1");
    hint_->setVisible(false);
    finish_ = ui::label("Mit  <fertig> abschließen!")->named("lblHinweis2");
    finish_->setVisible(false);
    capture_ = ui::button("cmdNew", "Form neu", [this] { captureButton(); })->tip("Form mit Klicks erfassen");
    // Only a finished capture can be kept as a stored shape.
    saveShape_ = ui::button("cmdFormSave", "Form speichern", [this] { storeShape(); })->enabledWhen([this] {
      return captured_ && !capturing_;
    });
    // The order of these names fixes the indexes 0 to 4 that the layout below and storeShape()
    // use.
    for (const QString name : {"txtFormtext", "txtFormliefer", "txtFormlinie", "txtFormnum", "txtFormgros"}) {
      TextBox* box = ui::textInput(name, 60);
      box->setVisible(false);
      // A description box takes input only after a capture is finished and while it is still
      // empty.
      ui::editableWhen(box, [this, box] { return captured_ && !capturing_ && box->value().toText().isEmpty(); });
      description_.push_back(box);
    }
    panel_ = new FrameParameterPanel(session(), record_);
    // value refers to horizontal_ or vertical_, which live as long as the window, so the handlers
    // may hold it.
    const auto correction = [this](const QString& name, Decimal Settings::*member, double& value) {
      TextBox* box = measureInput(
          name, {.step = 1, .spinMin = -100, .spinMax = 100, .typedMin = -100, .typedMax = 100, .places = 0}, value);
      return box
          ->onChange([this, box, &value] {
            // Each change redraws at once, but the setting is stored only on leaving the box, and
            // only if it differs.
            value = numberIn(*box);
            draw();
          })
          ->onLeave([box, member] {
            if (box->value().toDecimal() != oSettings.*member) oSettings.store(member, box->value().toDecimal());
          })
          ->enabledWhen([this] { return !capturing_; });
    };
    QWidget* values = ui::column(
        {ui::group("Fassungswerte", ui::fields({{"Scheibenlänge", sizeBox(F::fsgbreite, "spFsgBreite")},
                                                {"Scheibenhöhe", sizeBox(F::fsghohe, "spFsgHohe")},
                                                {"Stegweite", sizeBox(F::fsgazg, "spFsgsteg")}})),
         ui::group("Korrektur", ui::fields({{"Korr.Hor.", correction("Spinner1", &Settings::horfaktor, horizontal_)},
                                            {"Korr.Ver.", correction("Spinner2", &Settings::verfaktor, vertical_)}})),
         ui::stretch()},
        6);
    QWidget* description = ui::fields({{"Bezeichnung", description_[0]},
                                       {"Lieferant", description_[1]},
                                       {"Linie", description_[2]},
                                       {"Modell", description_[3]},
                                       {"Größe", description_[4]}});
    ui::visibleWhen(description, [this] { return capturing_ || captured_; });
    QWidget* choices = ui::column({side_, tilted_, mirror_, sides_}, 4);
    QWidget* commands =
        ui::row({capture_, saveShape_,
                 ui::button("Command3", "Formdaten zum Kunden speichern", [this] { store(false), RefreshForm(); }),
                 ui::button("Tscommandbutton1", "Bild", [this] { togglePicture(); })->tip("Bild der Fassung"),
                 ui::button("Tscommandbutton2", "Tracer", [this] { openCentration(); })->tip("Zentrierdaten"),
                 ui::button("cmdGetRacer", "Get-Tracerdat ", [this] { readTracer(); })->tip("Tracerdatei laden"),
                 ui::button("cmdApproach", "Approachdata", [this] { takeStoredShape(); })->tip("gespeicherte Formen")},
                6);
    setContent(
        ui::column({ui::row({ui::column({canvas_, ui::row({label_, hint_, finish_, ui::stretch()}), commands}, 6),
                             ui::column({choices, description, ui::stretch()}, 6), values},
                            10),
                    panel_},
                   8));
    // Gives the marks their first positions, as load() draws nothing when the working text has no
    // points.
    draw();
  }

  // The corrections are added in pixels: a horizontal correction of 10 makes the area 428 wide.
  // draw() and click() both use this rectangle, which keeps clicks and outline in step.
  QRectF area() const { return {20, 20, areaWidth + horizontal_, areaHeight + vertical_}; }

  void draw() {
    const QRectF place = area();
    canvas_->find("Shape1")->rect = place;
    canvas_->find("Line1")->line = QLineF(place.left(), place.center().y(), place.right(), place.center().y());
    canvas_->find("Line2")->line = QLineF(place.center().x(), place.top(), place.center().x(), place.bottom());
    Canvas::Mark& outline = *canvas_->find("aPoly");
    // One point makes no line, so the outline stays empty until the second.
    outline.points = shape_.size() > 1 ? placed(QPolygonF(shape_.begin(), shape_.end()), place) : QPolygonF();
    Canvas::Mark& picture = *canvas_->find("imgForm");
    // Over the photo the outline is not filled, so that the frame remains visible.
    outline.fill = picture.visible ? QBrush(Qt::NoBrush) : QBrush(QColor(235, 243, 250));
    const EndPoints& ends = measured_.ends;
    // Top, right, bottom and left, in the order of the marks shp01 to shp04. Each lies on a middle
    // axis: a right end of 90 gives x = 20 + 90 * 418 / 100 = 396.2 without correction.
    const QPointF marks[] = {{50, ends.top}, {ends.right, 50}, {50, ends.bottom}, {ends.left, 50}};
    for (int end = 0; end < 4; ++end) {
      const QPointF at(place.left() + marks[end].x() * place.width() / 100,
                       place.top() + marks[end].y() * place.height() / 100);
      canvas_->find(QString("shp0%1").arg(end + 1))->rect = QRectF(at - QPointF(2, 2), QSizeF(4, 4));
    }
    drawSides();
    canvas_->redraw();
  }

  /// Which lens of the frame the shape is: two places for the upright view and two for the tilted one, of which the
  /// other view's are hidden.
  void drawSides() {
    const bool tilted = tilted_->value().toInt() == 2;
    const auto [first, second] = sidePictures(side_->value().toInt() == 2 ? Side::Left : Side::Right, tilted);
    // Upright uses the places 1 and 2, tilted 3 and 4; showing one pair hides the other along with
    // its letters.
    const int shown = tilted ? 3 : 1, hidden = tilted ? 1 : 3;
    drawSidePicture(*sides_, QString("Tsimage%1").arg(shown), QRectF(2, 2, 70, 56), first);
    drawSidePicture(*sides_, QString("Tsimage%1").arg(shown + 1), QRectF(76, 2, 70, 56), second);
    for (const int place : {0, 1}) {
      for (const QString suffix : {"", "text"}) {
        sides_->setShown(QString("Tsimage%1").arg(shown + place) + suffix, true);
        sides_->setShown(QString("Tsimage%1").arg(hidden + place) + suffix, false);
      }
    }
    sides_->redraw();
  }

  // Changes only the outline; the end marks and sizes come from measured_, which the caller sets
  // first where they should follow.
  void setShape(Shape shape) {
    shape_ = std::move(shape);
    draw();
  }

  /// The working text as it stands: a tracer file is read for the chosen lens, a point list scaled to the lens size.
  void load() {
    const bool tilted = tilted_->value().toInt() == 2;
    if (shapeKind(working_) == ShapeKind::TracerFile) {
      const Side side = side_->value().toInt() == 2 ? Side::Left : Side::Right;
      const TracedLens lens = tracedLens(readTracerFile(working_), side, tilted);
      // The tracer file knows its own measures, so they replace the record's; they are rounded to
      // two places.
      record_.assign({F::fsgbreite.to(Decimal::fromDouble(lens.width).rounded(2)),
                      F::fsghohe.to(Decimal::fromDouble(lens.height).rounded(2)),
                      F::fsgkbreite.to(Decimal::fromDouble(lens.boxWidth).rounded(2)),
                      F::fsgkhohe.to(Decimal::fromDouble(lens.boxHeight).rounded(2))});
      measured_ = completed(lens.shape);
      setLabel(side == Side::Right ? "Tracerform rechts" : "Tracerform links");
      // The end points are those of the unmirrored shape; only the drawn outline is mirrored.
      setShape(tilted ? mirrored(measured_.shape) : measured_.shape);
      return;
    }
    const Shape read = readPointList(working_);
    // A text without points leaves outline and measures as they are.
    if (read.empty()) return;
    measured_ = completed(read);
    // scale() sets shape_, so the mirroring for the tilted view has to come after it.
    scale();
    if (tilted) setShape(mirrored(shape_));
  }

  // The first letter of this caption is what store() writes to tracornahe.
  void setLabel(const QString& text) {
    label_->setText(text);
    label_->setVisible(true);
  }

  void scale() {
    // The scaled shape becomes the new measured_, so the next change of size starts from it.
    measured_ = scaledTowards(measured_, record_[F::fsgbreite].toDouble(), record_[F::fsghohe].toDouble());
    // The four corners of the plain square are no captured shape and get no caption.
    if (measured_.shape.size() >= 5) setLabel("Annäherungsform");
    setShape(measured_.shape);
  }

  void takeSize() {
    // At 10 or less in either direction the outline stays as it is.
    if (record_[F::fsgbreite] <= 10 || record_[F::fsghohe] <= 10) return;
    const double width = record_[F::fsgbreite].toDouble(), height = record_[F::fsghohe].toDouble();
    // A clicked or stored shape is scaled, an oval or box is generated anew from the size, and a
    // traced outline is kept.
    switch (mode_) {
      case Mode::Approach: canvas_->setShown("shpZeiger", false), scale(); break;
      case Mode::Oval: setShape(ovalShape(width, height, area().width(), area().height())); break;
      case Mode::Box: setShape(boxShape(width, height)); break;
      case Mode::Tracer: break;
    }
  }

  // One button for both ends of a capture: the first press starts it, the second closes the
  // outline and measures it.
  void captureButton() {
    if (!capturing_) {
      clicks_ = 0;
      capturing_ = true;
      captured_ = false;
      capture_->setText("fertig");
      hint_->setVisible(true);
      finish_->setVisible(false);
      for (int end = 1; end <= 4; ++end) canvas_->setShown(QString("shp0%1").arg(end), false);
      for (TextBox* box : description_) box->setVisible(true);
      // The square only stands in until the first click, which removes it.
      setShape({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
      return RefreshForm();
    }
    capturing_ = false;
    captured_ = true;
    // From here on a change of size scales the clicked outline.
    mode_ = Mode::Approach;
    capture_->setText("neu");
    hint_->setVisible(false);
    finish_->setVisible(false);
    canvas_->setShown("shpZeiger", false);
    // The points are put in order from the first quarter before the outline is completed and
    // measured.
    measured_ = completed(startingInFirstQuarter(shape_));
    // The record takes the size that the clicks span, in place of the one entered before.
    record_.assign(
        {F::fsgbreite.to(Decimal::fromDouble(measured_.width)), F::fsghohe.to(Decimal::fromDouble(measured_.height))});
    for (int end = 1; end <= 4; ++end) canvas_->setShown(QString("shp0%1").arg(end), true);
    setShape(measured_.shape);
    RefreshForm();
  }

  // Adds a point to the outline while a capture runs; other presses do nothing.
  void click(QPointF at) {
    if (!capturing_) return;
    const QRectF place = area();
    // The reverse of the mapping in draw(): without correction a click at x = 229 gives (229 - 20)
    // / 4.18 = 50 percent.
    const QPointF point((at.x() - place.left()) / (place.width() / 100),
                        (at.y() - place.top()) / (place.height() / 100));
    ++clicks_;
    if (clicks_ == 1) shape_.clear();
    shape_.push_back(point);
    hint_->setVisible(false);
    finish_->setVisible(true);
    Canvas::Mark& pointer = *canvas_->find("shpZeiger");
    pointer.rect = QRectF(at, QSizeF(3, 3));
    pointer.visible = true;
    draw();
  }

  /// Into the centration record; the command bar also stores both bridge values.
  void store(bool withBridges) {
    // Typing still open in a box is taken over first; if that fails, nothing is stored.
    if (!commitTyping(*this)) return;
    if (!withBridges) {
      // Both bridge values go back to what is stored, so that the save below leaves them
      // unchanged.
      record_.setValue(F::fsgazg, record_.record().stored().value(F::fsgazg));
      record_.setValue(F::fsgkazg, record_.record().stored().value(F::fsgkazg));
    }
    // The caption's first letter tells the kind: "T" for a tracer shape, "A" for an
    // "Annäherungsform". Rewording the captions would change the stored data.
    record_.assign({F::formfdaten.to(pointListText(shape_)), F::tracornahe.to(label_->text().left(1))});
    // A shape or bridge that another desk has stored for the pair meanwhile stands, and is shown.
    storeShownCentration(session(), record_);
  }

  void storeShape() {
    if (!commitTyping(*this)) return;
    const double width = record_[F::fsgbreite].toDouble(), height = record_[F::fsghohe].toDouble();
    const auto text = [this](int index) { return description_[index]->value().toText(); };
    // The insert counts only with commit(), so no message appears for a shape that was not kept.
    Transaction transaction{session()};
    // formbreite and formhohe take the lens size, while fsgbreite and fsghohe of the stored shape
    // take the record's box measures. The radius list is worked out for the lens size.
    session().insert(Row<T>{T::formmemo.to(pointListText(shape_)), T::formdaten.to(radiusList(shape_, width, height)),
                            T::formtext.to(text(0)), T::formliefer.to(text(1)), T::formlinie.to(text(2)),
                            T::formnum.to(text(3)), T::formgros.to(text(4)), T::formseite.to("R+L"),
                            T::datasource.to("SELF-MADE"), T::formbreite.to(record_[F::fsgbreite]),
                            T::formhohe.to(record_[F::fsghohe]), T::fsgbreite.to(record_[F::fsgkbreite]),
                            T::fsghohe.to(record_[F::fsgkhohe])});
    transaction.commit();
    waitwindow("Die Form ist gespeichert.", Wait::Nowait);
  }

  void togglePicture() {
    Canvas::Mark& picture = *canvas_->find("imgForm");
    Canvas::Mark& handle = *canvas_->find("shpBildmove");
    if (picture.visible) {
      // Photo and handle are shown and hidden together.
      picture.visible = handle.visible = false;
      return draw();
    }
    const QString name =
        QString("Form_%1_%2_%3.JPG").arg(arguments_.kd_nr).arg(arguments_.lf_nr).arg(int(arguments_.pair));
    const Folder data = dataFolder();
    const QString stored = "zelto\\bilder\\" + name;
    // A missing file gives empty data and so a null image, which ends in the same message as an
    // unreadable one.
    const QImage image = QImage::fromData(data.readIfThere(stored).value_or(QByteArray()));
    if (image.isNull()) return inform("Das Bild der Fassung fehlt: " + QDir::toNativeSeparators(data.pathOf(stored)));
    picture.picture = image;
    // The photo keeps its own pixel size and starts at the corner of the drawing area.
    picture.rect = QRectF(area().topLeft(), QSizeF(image.size()));
    picture.visible = handle.visible = true;
    // Half a handle is taken off so that the handle's centre falls on the photo's corner; the
    // photo itself stays where it was just put. The call also redraws.
    movePicture(picture.rect.topRight() - QPointF(handleSize / 2, handleSize / 2));
  }

  /// The handle's top left corner to that point, and the picture's top right corner to the handle.
  void movePicture(QPointF at) {
    Canvas::Mark& handle = *canvas_->find("shpBildmove");
    handle.rect = QRectF(at, QSizeF(handleSize, handleSize));
    Canvas::Mark& picture = *canvas_->find("imgForm");
    // For a drag to (100, 50) the handle's centre is (107, 57), and that becomes the photo's top
    // right corner.
    picture.rect.moveTopRight(handle.rect.center());
    draw();
  }

  void openCentration() {
    // Stored first, so that the centration window opens on the current values; the requery
    // afterwards fetches what was changed there.
    store(true);
    DoForm(
        windows::zentrierdaten,
        {.kd_nr = arguments_.kd_nr, .lf_nr = arguments_.lf_nr, .pair = arguments_.pair, .session = arguments_.session});
    record_.requery();
  }

  void readTracer() {
    const QString folder = resolveFolder("..\\tracerdata", folders().gcCurDir);
    const QString file = chooseFile("Tracerdatei auswählen...", "Tracerdateien (*.txt)", folder, "Öffnen");
    // A cancelled dialog gives an empty name and changes nothing.
    if (file.isEmpty() || !hasChosenFile(file)) return;
    const QString text = fromWindows1252(readChosenFile(file));
    // The new text has to be in working_ for load() to read it. If reading throws, the former text
    // comes back, and the error goes on to the caller.
    const QString before = working_;
    working_ = text;
    try {
      mode_ = Mode::Tracer;
      load();
    } catch (...) {
      working_ = before;
      throw;
    }
  }

  void takeStoredShape() {
    // Leaving the selection without a choice counts as 0.
    const qint64 number = DoFormRetVal(windows::formapproach).value_or(0);
    if (number <= 0) return;
    const auto stored = session().find<T>(T::formlf_nr == number);
    // A shape that is no longer found leaves the window unchanged.
    if (!stored) return;
    working_ = (*stored)[T::formmemo];
    // Set before load(), so that later changes of size scale this shape.
    mode_ = Mode::Approach;
    load();
  }

  windows::CentrationArguments arguments_;
  bool fromDesktop_;
  Mode mode_;
  Cursor<F> record_;
  double horizontal_, vertical_;
  // The source text that load() reads again whenever side or tilt changes.
  QString working_;
  // Points in percent of the drawing area, not in millimetres; the sizes are in the record.
  Shape shape_{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  MeasuredShape measured_;
  Canvas* canvas_ = nullptr;
  Canvas* sides_ = nullptr;
  FrameParameterPanel* panel_ = nullptr;
  OptionGroup* side_ = nullptr;
  OptionGroup* tilted_ = nullptr;
  OptionGroup* mirror_ = nullptr;
  Label* label_ = nullptr;
  Label* hint_ = nullptr;
  Label* finish_ = nullptr;
  Button* capture_ = nullptr;
  Button* saveShape_ = nullptr;
  std::vector<TextBox*> description_;
  int clicks_ = 0;
  // capturing_ holds between the two presses of the capture button, captured_ after the second; a
  // new capture clears captured_.
  bool capturing_ = false;
  bool captured_ = false;
};

}  // namespace

// The function supplies arguments for opening the window without a caller's own.
REGISTER_WINDOW(ShapeCaptureWindow, windows::formenerfassen, [] {
  return windows::ShapeCaptureArguments{.pair = {.kd_nr = 100009, .lf_nr = 100012, .pair = Pair::First}};
});

}  // namespace optics
