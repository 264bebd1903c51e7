/*
 * Lets the user enter and measure the centration data of one pair over the customer's photo. The
 * cursor record_ is the shared state: typed boxes write into it, the drawing fetches a fresh copy
 * through its values callback at every redraw, and dragged circles come back through callbacks
 * into the record. Init() has to open the record first, then create canvas and drawing, then build
 * the controls, and only then fill in standards and order values. Saving stores the photo row,
 * then the record, and last the order, if the caller handed in a session.
 */
#include <QTabBar>

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/pictures.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/tables/optics/formtable.h"
#include "data/tables/orders/auffssg.h"
#include "data/tables/orders/auftrag.h"
#include "frame/contracts/optics.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "optics/centration/rules/centration_opening.h"
#include "optics/centration/windows/centration_drawing.h"
#include "optics/centration/windows/edging_controls.h"
#include "optics/centration/windows/frame_parameter_panel.h"
#include "optics/centration/windows/measure_box.h"
#include "optics/centration/windows/overlay_switch.h"
#include "optics/centration/windows/shown_centration.h"
#include "optics/spectacles/rules/centration_record.h"

namespace optics {
namespace {

using F = Fsgdaten;

constexpr QSize drawingSize(640, 400);

/// The photo of the pair with its calibration, read from the shop's picture folder.
CentrationPhoto loadPhoto(const std::optional<Row<Linkfiles>>& row, qint64 kd_nr, qint64 lf_nr, Pair pair) {
  CentrationPhoto photo;
  PictureReader reader(dataFolder(), "zelto\\bilder\\" + photoName(kd_nr, lf_nr, pair));
  reader.setAutoTransform(true);
  photo.image = reader.read();
  // A picture that cannot be read leaves the image null and the scale empty, so hasPhoto() and
  // isCalibrated() are both false and the drawing uses the fixed scale.
  if (photo.image.isNull()) return photo;
  // Without a stored row the photo gets starting marks but no scale: hasPhoto() is true while
  // isCalibrated() stays false.
  if (!row) {
    photo.calibration = startingCalibration(photo.image.size());
    return photo;
  }
  photo.place = QPointF((*row)[Linkfiles::bildleft], (*row)[Linkfiles::bildtop]);
  photo.calibration = calibrationOf(*row);
  // The scale is worked out from the stored marks before the next line can replace an empty
  // calibration by the starting marks. In the reverse order a photo that nobody has calibrated
  // could get a scale from marks that were only placed there as a start.
  photo.scale = photoScale(photo.calibration.first.x(), photo.calibration.second.x(), oSettings.messweite.toDouble());
  if (photo.calibration == Calibration{}) photo.calibration = startingCalibration(photo.image.size());
  return photo;
}

/// The centration data of one pair: frame box, PDs, fitting heights and the lenses, measured on the customer's photo.
class CentrationWindow : public Form {
 public:
  // The order's cursors come from the caller's session if there is one, otherwise from the
  // window's own; the centration record always belongs to the window's own session. As orders_ is
  // a reference, a session handed in must outlive the window.
  explicit CentrationWindow(const windows::CentrationArguments& arguments)
      : Form({.name = "wZentrierdaten", .caption = "Formenwahl", .headline = "Zentrierdaten", .modal = true}),
        arguments_(arguments),
        orders_(arguments.session ? *arguments.session : session()),
        record_(session().fileselect<F>()) {}

 private:
  bool Init() override {
    // Only the window's own session is filtered to the order here. The cursors of a session handed
    // in are used as they stand, so the caller must already have them on the right order.
    if (!arguments_.session) {
      session().fileselect<Auftrag>().setFilter(Auftrag::lf_nr == arguments_.lf_nr);
      session().fileselect<Auffssg>().setFilter(Auffssg::lf_nr == arguments_.lf_nr);
    }
    openCentrationRecord(record_, orders_.fileselect<Auftrag>().row(), orders_.fileselect<Auffssg>().row(),
                         arguments_.kd_nr, arguments_.lf_nr, arguments_.pair);
    // Nothing below is built without a record, so canvas_, drawing_ and the controls are still
    // null when Init() returns false.
    if (record_.eof()) return false;
    const bool isNew = record_.isNew();
    photoRow_ = photoRow(session(), arguments_.kd_nr, arguments_.lf_nr, arguments_.pair);
    const double heightCorrection = screenCorrection(oSettings.verfaktor);
    // The canvas comes before the drawing, which keeps a reference to it, and both come before
    // build(), which hangs callbacks on them.
    canvas_ = new Canvas("shpZeichnung", drawingSize);
    drawing_ = std::make_unique<CentrationDrawing>(
        *canvas_, loadPhoto(photoRow_, arguments_.kd_nr, arguments_.lf_nr, arguments_.pair),
        fixedScale(heightCorrection));
    build();
    // The order of these steps decides which value wins. The standards come first, then load()
    // puts the order's values over them, so a standard diameter of 60 gives way to an ordered 65.
    // The lens texts can be read only after load() has taken them, and takeFirstValues() needs the
    // standard height in place to halve it.
    if (isNew) showNewRecord();
    edging_->load(isNew, lensOrderValues(session(), arguments_.lf_nr, arguments_.pair));
    for (const Side side : bothSides) lensTexts_[int(side)]->setValue(edging_->lensText(side));
    takeFirstValues();
    drawing_->setOffsets(int(record_[F::toptogeth]), int(record_[F::lefttogeth]));
    // Two zeros count as boxes that have not been placed yet. The zeros were just handed to the
    // drawing, so boxes() gives the unmoved position and the difference is the whole offset: with
    // the photo at 20, the line at 300 and the bottom of the boxes at 250, the top offset becomes
    // 70.
    if (drawing_->isCalibrated() && record_[F::toptogeth] == 0 && record_[F::lefttogeth] == 0) {
      // The boxes start on the lower measure line.
      const PairBoxes boxes = drawing_->boxes();
      drawing_->setOffsets(
          int(std::lround(drawing_->photo().place.y() + drawing_->photo().calibration.lowLine - boxes.bottom())), 0);
    }
    drawing_->showshapenew();
    // Saving and leaving closes the window only when guardedSave() returns true; input that is
    // refused keeps it open.
    setbuttons({{Cmd::Save, "speichern", "speichern", [this] { guardedSave(); }},
                {Cmd::SaveBack, "speichern und verlassen", "speichern und zurück",
                 [this] {
                   if (guardedSave()) close();
                 }},
                {Cmd::Close, "zurück", "zurück", [this] { close(); }}});
    return true;
  }

  bool QueryUnload() override { return true; }

  void build() {
    // Must be set before the first redraw, because calling an empty std::function throws. The
    // lambda may hold this, as the window owns the drawing.
    drawing_->values = [this] { return values(); };
    drawing_->fittingMoved = [this](Side side, double pd, double height) {
      setMeasure(side, Decimal::fromDouble(pd), Decimal::fromDouble(height));
    };
    // A near circle's numbers pass through measuredValue() first, those of a fitting circle do
    // not. Both then end in setMeasure(), which does the rounding.
    drawing_->nearMoved = [this](Side side, double pd, double height) {
      setMeasure(side, measuredValue(pd).value, measuredValue(height).value);
    };
    // The page is handed over as a function, not as a number, because the tab bar does not exist
    // yet and the page changes later.
    edging_ = new EdgingControls(
        record_, [this] { return page(); }, [this] { drawing_->showshapenew(); });
    panel_ = new FrameParameterPanel(session(), record_);
    // Built now although hidden, since showNewRecord() and takeFirstValues() write into its boxes
    // during opening.
    extras_ = extras();
    extras_->setVisible(false);
    // The edging page takes the place of the frame parameters.
    ui::visibleWhen(edging_, [this] { return page() == 3; });
    ui::visibleWhen(panel_, [this] { return page() != 3; });
    setContent(ui::column({ui::row({switches(), canvas_, ui::column({values_(), ui::stretch()}, 6)}, 8), pageBar(),
                           ui::row({panel_, edging_, ui::stretch()}, 10), extras_},
                          6));
  }

  QWidget* switches() {
    // Ties a switch to one of the drawing's show functions through a member pointer. The call goes
    // through get() because unique_ptr has no ->* operator.
    const auto layer = [this](const QString& name, const QStringList& words, bool on, auto show) {
      return new OverlaySwitch(name, words, on, [this, show](bool state) { (drawing_.get()->*show)(state); });
    };
    auto* photo = layer("chkBildview", {"Bild"}, true, &CentrationDrawing::showPhoto);
    auto* marks = layer("chkBildmass", {"Bild", "Maße"}, false, &CentrationDrawing::showMarks);
    ui::shownIf(photo, drawing_->hasPhoto());
    ui::shownIf(marks, drawing_->hasPhoto());
    auto* pdHeight = new OverlaySwitch("chkPDEH", {"PD", "Höhe"}, false, [](bool) {});
    pdHeight->setEnabled(false);
    // On means fixed, off means that the boxes can be moved; takeMoveSwitch() therefore passes the
    // opposite of the state to setMoveMode().
    move_ = new OverlaySwitch("chkMovePic", {"click to", "move"}, true, [this](bool fixed) { takeMoveSwitch(fixed); });
    ui::visibleWhen(move_, [this] { return page() == 1; });
    // In the move mode the space bar ends it, as the switch does.
    canvas_->onSpace([this] {
      if (move_->isOn()) return false;
      move_->click();
      return true;
    });
    return ui::column({photo, layer("chkShape", {"Shape"}, true, &CentrationDrawing::showOutlines),
                       layer("chkFormKreuz", {"Form", "Kreuz"}, true, &CentrationDrawing::showCentreLines),
                       layer("chkFormRahmen", {"Form", "Rahmen"}, false, &CentrationDrawing::showOutlineRectangles),
                       marks, layer("chkSteg", {"Steg", "Weite"}, false, &CentrationDrawing::showBridge),
                       layer("chkKastenRahmen", {"Kasten", "Rahmen"}, false, &CentrationDrawing::showBoxes), pdHeight,
                       ui::stretch(), move_},
                      4);
  }

  // Builds the input boxes, while values() without the underscore reads the record for the
  // drawing. Frame measures and angles redraw everything; PDs and fitting heights redraw only the
  // crosses of their own side.
  QWidget* values_() {
    const auto redraw = [this] { drawing_->showshapenew(); };
    const MeasureLimits frame{.step = 0.5, .spinMin = 1, .spinMax = 100};
    TextBox* width = measureBox(record_, F::fsgbreite, frame)->named("spFsgBreite")->onChange(redraw);
    // A typed width above 68 is cut to 68: 72 becomes 68, 55 stays.
    width->validate([](const Value& typed) -> Value { return std::min(typed.toDecimal(), Decimal(68)); });
    const auto pd = [this](Side side, const FieldInfo& field, const QString& name) {
      return measureBox(record_, field, {.spinMax = 60, .typedMin = 0, .typedMax = 60})
          ->named(name)
          ->blankZero()
          ->onChange([this, side, field] {
            // A new PD also becomes the corrected PD of the same side and replaces a correction
            // typed there. This relies on the record already holding the new number when onChange
            // runs. The lambda copies field, as the reference parameter ends with the call.
            record_.setValue(side == Side::Right ? F::korrpdr : F::korrpdl, record_.value(field));
            drawing_->setkreuze(side);
          });
    };
    const auto height = [this](Side side, const FieldInfo& field, const QString& name, double lowest, double highest) {
      return measureBox(record_, field,
                        {.spinMin = lowest, .spinMax = highest, .typedMin = lowest, .typedMax = highest})
          ->named(name)
          ->onChange([this, side] { drawing_->setkreuze(side); });
    };
    const MeasureLimits angles{.step = 0.5, .spinMax = 50, .typedMin = 0, .typedMax = 50};
    const auto angle = [&](const FieldInfo& field, const QString& name) {
      return measureBox(record_, field, angles)->named(name)->onChange(redraw);
    };
    TextBox* vertex = measureBox(record_, F::fsghsa, {.spinMax = 60, .typedMin = 0, .typedMax = 60})
                          ->named("spHSA")
                          ->onChange([this] { berechkorrpd(); });
    return ui::group(
        "Zentrierung",
        ui::table(
            {{"", "rechts", "links"},
             {"Breite", width, ""},
             {"Höhe", measureBox(record_, F::fsghohe, frame)->named("spFsgHohe")->onChange(redraw), ""},
             {"AzG", measureBox(record_, F::fsgazg, {.step = 0.5, .spinMax = 50})->named("spFsgAzG")->onChange(redraw),
              ""},
             {"PD", pd(Side::Right, F::fsgpdr, "spiPDR")->tip("PD rechts"),
              pd(Side::Left, F::fsgpdl, "spiPDL")->tip("PD links")},
             {"PD korr.", ui::edit(record_, F::korrpdr)->named("txtpdrkorr")->chars(5),
              ui::edit(record_, F::korrpdl)->named("txtpdlkorr")->chars(5)},
             {"EH", height(Side::Right, F::fsgehr, "spiEHR", -30, 90)->tip("EH rechts"),
              height(Side::Left, F::fsgehl, "spiEHL", 0, 60)->tip("EH links")},
             {"HSA", vertex, ""},
             {"INK", angle(F::fsgink, "spiVOR"), ""},
             {"SBW", angle(F::fsgsbw, "spiSBW"), ""}}));
  }

  QWidget* pageBar() {
    pages_ = new QTabBar;
    pages_->setObjectName("Pageframe1");
    for (const QString caption : {"Fassungs-Form", "Fassungsparameter", "Einschleifparameter"}) pages_->addTab(caption);
    // Connected only after the tabs are in, because adding the first tab to an empty QTabBar
    // already emits currentChanged, and enterPage() would then run in the middle of building.
    QObject::connect(pages_, &QTabBar::currentChanged, pages_, [this] { enterPage(); });
    auto* back = ui::button("cmdZurück", "zurück", [this] { stepPage(-1); })->withIcon("arrow-left");
    ui::visibleWhen(back, [this] { return backShown_; });
    auto* more = ui::button("cmdMoreorclose", "more", [this] { toggleExtras(); })->withIcon("arrow-down");
    more_ = more;
    return ui::row({pages_, ui::stretch(), back,
                    ui::button("cmdWeiter", "weiter", [this] { stepPage(1); })->withIcon("arrow-right"),
                    ui::button("cmdFormen", "Form", [this] { captureShape(); })->tip("Form erfassen"), more},
                   8);
  }

  QWidget* extras() {
    for (const auto& [name, field] :
         std::initializer_list<std::pair<QString, FieldInfo>>{{"txtLiefer", F::firm_nam},
                                                              {"txtLinie", F::unfirm_nam},
                                                              {"txtModell", F::fa_modell},
                                                              {"TxtGrosse", F::fa_grosse}}) {
      // The sequence matters: the layout below picks the boxes by index 0 to 3. The field kept
      // beside each box tells takeFirstValues() and captureShape() which text belongs in it.
      frameTexts_.push_back({field, ui::textInput(name, 50)});
    }
    for (const Side side : bothSides) {
      lensTexts_[int(side)] = ui::textInput(side == Side::Right ? "txtRGlasText" : "txtLGlasText", 100);
    }
    basis_ = ui::numberInput("spBasis", 4, 1);
    basis_->setEnabled(false);
    auto* material = ui::comboInput("Combo1", textChoices({"Metall", "Kunststoff", "Optyl", "Bohrbrille",
                                                           "Titanium Air", "Randlos", "Nylor", "Andere"}));
    material->setEnabled(false);
    const auto correction = [](const QString& name, Decimal Settings::*member) {
      TextBox* box =
          measureInput(name, {.step = 1, .spinMin = -50, .spinMax = 50, .typedMin = -100, .typedMax = 100, .places = 0},
                       screenCorrection(oSettings.*member));
      // The drawing takes a new correction from the next opening.
      return box->onChange([] { waitwindow("ausser Betrieb", Wait::Nowait); })->onLeave([box, member] {
        // Compared first, so that leaving the box with the number already in the settings stores
        // nothing.
        if (box->value().toDecimal() != oSettings.*member) oSettings.store(member, box->value().toDecimal());
      });
    };
    return ui::row({ui::group("Fassung", ui::fields({{"Lieferant", frameTexts_[0].second},
                                                     {"Linie", frameTexts_[1].second},
                                                     {"Modell", frameTexts_[2].second},
                                                     {"Größe", frameTexts_[3].second}})),
                    ui::group("Gläser", ui::fields({{"rechts", lensTexts_[0]},
                                                    {"links", lensTexts_[1]},
                                                    {"Basis", basis_},
                                                    {"Material", material}})),
                    ui::group("Bildschirm", ui::fields({{"Hor.", correction("Spinner1", &Settings::horfaktor)},
                                                        {"Ver.", correction("Spinner2", &Settings::verfaktor)}}))},
                   10);
  }

  // Gives a new record its standard values. Width, height and bridge are filled only where they
  // are zero, so a width of 52 that is already there stays and a 0 becomes 48. The values in the
  // assign() below are set whatever the record holds.
  void showNewRecord() {
    const auto shown = [this](const FieldInfo& field, Decimal standard) {
      if (record_.value(field).toDecimal().isZero()) record_.setValue(field, standard);
    };
    shown(F::fsgbreite, 48);
    shown(F::fsghohe, 30);
    shown(F::fsgazg, 14);
    record_.assign({F::fsgink.to(7), F::fsgsbw.to(10), F::fsghsa.to(12), F::diar.to(60), F::dial.to(60),
                    F::proglangr.to(16), F::proglangl.to(16), F::glasart.to(1), F::prognum.to(2)});
    basis_->setValue(4.5_dec);
  }

  /// Frame texts from the record; an empty fitting height is half the lens height.
  void takeFirstValues() {
    for (const auto& [field, box] : frameTexts_) box->setValue(record_.value(field));
    for (const auto& field : {F::fsgehr, F::fsgehl}) {
      // Zero stands for a height not entered, in older records as well as new ones: a lens height
      // of 27 gives 13.5. A stored zero is therefore replaced at the next opening.
      if (record_[field].isZero()) record_.setValue(field, (record_[F::fsghohe] / 2).rounded(1));
    }
  }

  // Takes a new snapshot of the record at each call, so the drawing needs no notice of single
  // changes. Lens 0 is the right one and lens 1 the left one, the same numbering as int(side). The
  // decimals turn into double only for drawing; the record keeps its own.
  CentrationValues values() const {
    CentrationValues shown;
    shown.width = record_[F::fsgbreite].toDouble();
    shown.height = record_[F::fsghohe].toDouble();
    shown.bridge = record_[F::fsgazg].toDouble();
    shown.tilt = record_[F::fsgink].toDouble();
    shown.faceForm = record_[F::fsgsbw].toDouble();
    shown.page = page();
    shown.shape = readPointList(record_[F::formfdaten]);
    shown.lenses[0].pd = record_[F::fsgpdr].toDouble();
    shown.lenses[1].pd = record_[F::fsgpdl].toDouble();
    shown.lenses[0].height = record_[F::fsgehr].toDouble();
    shown.lenses[1].height = record_[F::fsgehl].toDouble();
    // The callback is installed before edging_ is created; until then the lens fields keep the
    // defaults of the struct.
    if (edging_) edging_->fill(shown);
    return shown;
  }

  // Tabs count from 0, pages from 1. Before pageBar() has made the tab bar, the answer is page 1.
  int page() const { return pages_ ? pages_->currentIndex() + 1 : 1; }

  // Takes measures dragged in the drawing into the record, rounded to one decimal: 31.46 becomes
  // 31.5. RefreshForm() then brings them into the boxes.
  void setMeasure(Side side, Decimal pd, Decimal height) {
    record_.setValue(side == Side::Right ? F::fsgpdr : F::fsgpdl, pd.rounded(1));
    record_.setValue(side == Side::Right ? F::fsgehr : F::fsgehl, height.rounded(1));
    RefreshForm();
  }

  // Sets both corrected PDs back to the plain PDs, which drops corrections typed by hand. It runs
  // whenever the HSA changes.
  void berechkorrpd() { record_.assign({F::korrpdr.to(record_[F::fsgpdr]), F::korrpdl.to(record_[F::fsgpdl])}); }

  // Runs on every change of tab, whether by click or through stepPage(). The third page shows the
  // crosses of both sides, the others hide them, and the redraw follows in either case.
  void enterPage() {
    const int now = page();
    if (now == 3) {
      drawing_->setkreuze();
    } else {
      drawing_->stepshow();
    }
    // Never set back, so the back button stays once the second page has been entered, even on the
    // first page, where stepPage(-1) only refreshes.
    if (now == 2) backShown_ = true;
    drawing_->showshapenew();
    RefreshForm();
  }

  void stepPage(int step) {
    const int next = page() + step;
    if (next < 1 || next > 3) return RefreshForm();
    // Changing the index emits currentChanged, which runs enterPage(); calling it here as well
    // would do the work twice.
    pages_->setCurrentIndex(next - 1);
  }

  void toggleExtras() {
    // The block's own visibility is the only state, read before it is changed. The caption names
    // what the next click does, and adjustSize() fits the window to the block that has come or
    // gone.
    const bool opening = !extras_->isVisible();
    extras_->setVisible(opening);
    more_->setText(opening ? "close" : "more");
    more_->withIcon(opening ? "arrow-up" : "arrow-down");
    adjustSize();
  }

  // Called with true when the boxes are fixed again and with false when the move mode begins. The
  // caption names the next click: "click to move" while fixed, "click to save" while moving.
  void takeMoveSwitch(bool fixed) {
    move_->setWords({"click to", fixed ? "move" : "save"});
    drawing_->setMoveMode(!fixed);
    if (fixed) {
      // Leaving the move mode stores the offsets at once, and with them whatever else is pending in the record.
      record_.assign({F::toptogeth.to(drawing_->top()), F::lefttogeth.to(drawing_->left())});
      guarded([this] { storeShownCentration(session(), record_); });
    } else {
      // The canvas needs the keyboard focus, or the arrows and the space bar would go to another
      // control.
      canvas_->setFocus();
    }
    drawing_->showshapenew();
  }

  // Returns false only when commitTyping() refuses, and then nothing has been stored. The photo
  // row is committed in its own transaction first, so it stays stored even if storing the record
  // fails afterwards.
  bool guardedSave() {
    if (!commitTyping(*this)) return false;
    storePhotoRow();
    // Measures that another desk has stored for the pair meanwhile stand, and are shown.
    storeShownCentration(session(), record_);
    if (arguments_.session) takeMeasuresIntoOrder();
    RefreshForm();
    return true;
  }

  /// The desktop's order takes the pair's distances and fitting heights as the record has them now.
  void takeMeasuresIntoOrder() {
    const auto order = orders_.fileselect<Auftrag>();
    if (order.eof()) return;
    const std::vector<Assignment> measures = fsgcompare(orders_, arguments_.pair, order.row(),
                                                        orders_.fileselect<Auffssg>().row(), CentrationCopy::IntoOrder);
    order.assign(measures);
    // The list limits the storing to the fields just assigned.
    std::vector<FieldInfo> fields;
    for (const Assignment& measure : measures) fields.push_back(measure.field);
    storeEditedInPlace(order, fields);
  }

  /// The photo's place, and the calibration as its marks stand. The pair's row is looked for as it is stored now: a
  /// photo without one takes the customer's free one or gets one, once also when another workstation stores the pair
  /// or takes that free row meanwhile.
  void storePhotoRow() {
    // A pair without a photo gets no row.
    if (!drawing_->hasPhoto()) return;
    using L = Linkfiles;
    const qint64 kd_nr = arguments_.kd_nr, lf_nr = arguments_.lf_nr;
    // Serves as the new row if the search below finds none. It has no record number yet, which is
    // how the code further down tells an insert from an update.
    const Row<L> made{L::kd_nr.to(kd_nr), L::lf_nr.to(lf_nr),
                      L::kurzname.to(QString("Glasbild%1").arg(int(arguments_.pair))), L::filetype.to(3),
                      L::linkfile.to(photoName(kd_nr, lf_nr, arguments_.pair))};
    Transaction transaction{session()};
    // Every desk that stores a pair's photo row holds the customer's number: a free row is his for any of his orders.
    transaction.lock(LockTopic(*tableOf<L>(), L::kd_nr), kd_nr);
    // Searched only after the lock is held: two workstations that looked first could both find
    // nothing and both insert a row. The photoRow_ from the opening is not used, as it may be out
    // of date by now.
    Row<L> row = photoRow(session(), kd_nr, lf_nr, arguments_.pair).value_or(made);
    const QPointF place = drawing_->photo().place;
    // The place is stored in whole pixels, so 12.6 becomes 13.
    row.assign({L::bildleft.to(qint64(std::lround(place.x()))), L::bildtop.to(qint64(std::lround(place.y())))});
    setCalibration(row, drawing_->photo().calibration);
    if (row.recno() == 0) {
      photoRow_ = session().insert(row);
    } else {
      // Forced: the photo's place and calibration are what was dragged on this screen just now.
      session().update(row, Force::Yes);
      photoRow_ = row;
    }
    transaction.commit();
  }

  void close() {
    // Pending edits are dropped without a question, and this has to happen before Release() ends
    // the window.
    record_.ftablerevert();
    Release();
  }

  /// A stored shape becomes the frame's shape, with its size unless that is to stay.
  void chooseStoredShape() {
    if (!commitTyping(*this)) return;
    const auto choice =
        DoFormRetVal(windows::formwahl, {record_[F::fsgbreite].toDouble(), record_[F::fsghohe].toDouble()});
    if (!choice || choice->recno == 0) return;
    const auto shape = session().findRecno<Formtable>(choice->recno);
    if (!shape) return;
    record_.setValue(F::formfdaten, (*shape)[Formtable::formmemo]);
    if (choice->size) {
      record_.assign({F::fsgbreite.to(Decimal::fromDouble(choice->size->first)),
                      F::fsghohe.to(Decimal::fromDouble(choice->size->second))});
    }
    drawing_->showshapenew();
  }

  void captureShape() {
    if (!commitTyping(*this)) return;
    // The capture window works on the stored record.
    if (record_.isNew()) storeShownCentration(session(), record_);
    DoForm(windows::formenerfassen, {.pair = arguments_, .mode = 1});
    // What the capture window stored replaces what is shown of the frame and the measures.
    record_.requery();
    // Pending edits in the fields listed below give way to the stored values. Fields that are not
    // listed, such as the lens type or the offsets of the boxes, are not touched here.
    const Record stored = record_.record().stored();
    // Each field is turned into a FieldInfo because a braced list in a range-for needs one element
    // type, and the shape is not a number like the measures.
    for (const FieldInfo& field :
         {FieldInfo(F::fsgbreite), FieldInfo(F::fsghohe), FieldInfo(F::fsgazg), FieldInfo(F::fsgpdr),
          FieldInfo(F::fsgpdl), FieldInfo(F::fsgehr), FieldInfo(F::fsgehl), FieldInfo(F::korrpdr),
          FieldInfo(F::korrpdl), FieldInfo(F::fsgink), FieldInfo(F::fsgsbw), FieldInfo(F::diar), FieldInfo(F::diardez),
          FieldInfo(F::dial), FieldInfo(F::dialdez), FieldInfo(F::formfdaten)}) {
      record_.setValue(field, stored.value(field));
    }
    for (const auto& [field, box] : frameTexts_) box->setValue(stored.value(field));
    drawing_->showshapenew();
  }

  windows::CentrationArguments arguments_;
  Session& orders_;
  Cursor<F> record_;
  // The row as found at opening or as last stored; storePhotoRow() searches again instead of
  // relying on it.
  std::optional<Row<Linkfiles>> photoRow_;
  Canvas* canvas_ = nullptr;
  // Refers to canvas_ without owning it. Members are destroyed before the Qt base class deletes
  // its child widgets, so the canvas is still there when the drawing goes.
  std::unique_ptr<CentrationDrawing> drawing_;
  EdgingControls* edging_ = nullptr;
  FrameParameterPanel* panel_ = nullptr;
  QWidget* extras_ = nullptr;
  QTabBar* pages_ = nullptr;
  Button* more_ = nullptr;
  OverlaySwitch* move_ = nullptr;
  TextBox* basis_ = nullptr;
  std::vector<std::pair<FieldInfo, TextBox*>> frameTexts_;
  std::array<TextBox*, 2> lensTexts_{};
  bool backShown_ = false;
};

}  // namespace

// These arguments name no session, so the window works on its own and filters the order itself.
REGISTER_WINDOW(CentrationWindow, windows::zentrierdaten,
                [] { return windows::CentrationArguments{.kd_nr = 100009, .lf_nr = 100012, .pair = Pair::First}; });

}  // namespace optics
