/*
 * Builds the page that shows one contact lens control beside the protocol tree. Its panels work on
 * the same control cursor: the geometry panel draws the eyes, two picture panels supply the photos
 * that are laid under the drawing, and the findings panel stands below. When the cursor moves to
 * another control, showControl fills in the drawing defaults and then refreshes drawing and
 * pictures. Editing leaves the page through editProtocol, which is handed the call that opens the
 * control window.
 */
#include "contactlenses/control/rules/control_records.h"
#include "contactlenses/control/windows/findings_panel.h"
#include "contactlenses/control/windows/geometry_panel.h"
#include "contactlenses/control/windows/picture_panel.h"
#include "desktop/protocols/windows/protocol_pages.h"
#include "frame/contracts/contactlenses.h"
#include "frame/panels/rating_bar.h"
#include "frame/ui.h"
#include "frame/windows.h"

namespace desktop {
namespace {

using K = Prtkontrl;
using namespace contactlenses;

/// The control that the tree has made current, with its drawn eyes, pictures and findings. Here the lens's circle
/// stands on the eye's centre, and the right lid aperture is taken for the left eye.
class ControlPage : public QWidget {
 public:
  ControlPage(ProtocolHost& host, const ProtocolCursors& cursors)
      : host_(host),
        control_(cursors.control),
        geometry_(
            new GeometryPanel(control_, storedCalibration(), {.lensCircleOnLens = false, .copyLidAperture = true})) {
    setObjectName("PageKontrl");
    // The picture panels come after the geometry panel because its graphic takes their pictures as
    // overlays here. The index is the side's number, with the right eye at 0.
    for (const Side side : bothSides) {
      cameras_[int(side)] =
          new PicturePanel(host.protocolSession(), control_, side, {.byCustomer = true, .paintOnDoubleClick = true});
      geometry_->graphic()->overlayPicture(side, cameras_[int(side)]->picture());
    }
    // The calibration box acts on the graphic of the geometry panel, although it stands under the
    // right photo on the other page.
    auto* right = ui::column(
        {ui::grow(cameras_[0]), ui::row({"Kalibrierwert", calibrationBox(*geometry_->graphic()), ui::stretch()}, 4)});
    auto* photos = ui::row({ui::grow(ui::group("Rechts", right)), ui::grow(ui::group("Links", cameras_[1]))});
    auto* pictures = ui::pages({{"Grafik", geometry_}, {"Bilder, Kamera", photos}})->named("pgfRight");
    pictures->setCornerWidget(geometry_->crossButton(), Qt::TopRightCorner);
    // A page of its own makes both circles the corneas again.
    pictures->onChange([this] {
      for (const Side side : bothSides) geometry_->graphic()->setActive(side, EyeElement::Cornea);
      for (PicturePanel* camera : cameras_) camera->reload();
    });
    auto* when = ui::fields({{"Datum", ui::edit(control_, K::kontrodat)->named("txtKontrodat")},
                             {"Uhrzeit", ui::edit(control_, K::uhrzeit)->named("txtUhrzeit")->chars(8)},
                             {"Tragedauer empf.", ui::edit(control_, K::tagtrag)->named("txtTagtrag")->chars(16)},
                             {"am Auge seit", ui::edit(control_, K::amauge)->named("txtAmauge")->chars(16)}});
    // Made ahead of the layout because the findings panel takes it by reference; the page is its
    // parent and deletes it.
    auto* ratings = new RatingBar(this);
    // The drawing is as wide as the page beside the tree allows; the sizes and dates stand beneath it.
    ui::fill(
        this,
        ui::column({ui::row({ui::label("Kontrolle", Label::Look::Strong), ui::stretch(),
                             ui::button("cmdEdit", "Bearbeiten", [this] { edit(); })}),
                    ui::row({pictures, ui::stretch()}),
                    ui::row({geometry_->sizes(), ui::group("Kontrolle", when), ui::stretch()}),
                    ui::grow(new FindingsPanel(host.protocolSession(), control_, *ratings, FindingCaptions::Protocol))},
                   4));
    // Only a move to another record redraws the page. Changes of any other kind are passed over,
    // which matters because showControl itself assigns to the record.
    control_.changed().listen(this, [this](AnyCursor::Change change) {
      if (change == AnyCursor::Change::Moved) showControl();
    });
  }

 private:
  void showControl() {
    // An empty cursor has no record to read, so the page keeps what it last showed.
    if (control_.eof()) return;
    // The defaults must be in the record before the geometry panel is told to show it.
    control_.assign(drawingDefaults(control_.record()));
    geometry_->showControl();
    for (PicturePanel* camera : cameras_) camera->reload();
  }

  void edit() {
    // The table name, the control's date and the permitted order kind go along with the call. The
    // keys for the window are read from the cursor when the call runs, not when the button is
    // built.
    editProtocol(host_, control_, "prtkontrl", control_[K::kontrodat], {OrderKind::ContactLenses}, [this] {
      DoForm(windows::prtkontrl, {host_.customer(), control_[K::lf_nr], control_[K::cont_nr]});
    });
  }

  // Members are initialised in the order they are declared: control_ has to stay above geometry_,
  // whose panel is constructed with it.
  ProtocolHost& host_;
  Cursor<Prtkontrl> control_;
  GeometryPanel* geometry_;
  PicturePanel* cameras_[2] = {};
};

}  // namespace

QWidget* controlPage(ProtocolHost& host, const ProtocolCursors& cursors) { return new ControlPage(host, cursors); }

}  // namespace desktop
