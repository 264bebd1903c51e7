/*
 * Shows the customer's master data in three columns, with his photo and the block of buttons
 * beside them. The boxes work on the desktop's customer and are open only in the edit mode. Each
 * time a customer is shown, his missing values are completed, the photo is changed and the
 * background takes the colour of his category. Picks of a street or of a place with its town write
 * the fields and then end the edit mode, which stores them.
 */
#include <QtWidgets>

#include "core/colours.h"
#include "core/text.h"
#include "core/variants.h"
#include "customers/record/rules/customer_record.h"
#include "data/tables/customers/category.h"
#include "data/tables/frame/yolplz.h"
#include "desktop/customer/windows/customer_buttons.h"
#include "desktop/customer/windows/insurer_page.h"
#include "frame/contracts/customers.h"
#include "frame/dialogs/pick_list.h"
#include "frame/field_labels.h"

namespace desktop {
namespace {

// Used by both tables of five lines, so that their lines keep the same spacing.
constexpr int lineSpacing = 2;

/// The shown customer's master data on the colour of his category. They can be changed in the customer edit mode; a
/// pick from a list ends that mode and is stored at once.
class CustomerPanel : public QWidget {
 public:
  explicit CustomerPanel(Desktop& desk) : desk_(desk), stamm_(desk.stamm), fields_(*this, desk.session) {
    // The application's style sheet gives its controls their height by this name. A style sheet of the panel's own
    // would restyle all its controls again each time the panel is put into a container.
    setObjectName("Contcustomer");
    // Only these three columns are locked and unlocked with the edit mode; photo and buttons stay
    // outside, since the buttons have to work when nothing is being edited.
    QWidget* data = ui::row(
        {ui::grow(nameAndAddress(), 10), ui::grow(contact(), 9), ui::grow(new InsurerPage(desk, fields_), 9)}, 10);
    ui::editableWhen(data, [&desk] { return desk.editsCustomer(); });
    // Locked before the customer's values are in the boxes, which then need no second layout.
    ui::setLocked(data, !desk.editsCustomer());
    ui::fill(this, ui::row({ui::grow(data), photo_, customerButtons(desk)}, 6));
    layout()->setContentsMargins(8, 3, 5, 3);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ContainerInit(*this);

    desk.customerShown.listen(this, [this] { lostrefresh(); });
    // The signal comes at the beginning and at the end of the edit mode; the focus moves to the
    // surname only at the beginning.
    desk.editModeChanged.listen(this, [this] {
      if (desk_.editsCustomer()) surname_->setFocus();
    });
  }

 private:
  void lostrefresh() {
    // Comes first, so that what follows sees the completed customer.
    customers::completeCustomer(stamm_);
    photo_->showCustomer(desk_.session, desk_.kd_nr());
    const Rows<Category>& palette = desk_.categories();
    // The category number is a position in the list, not a key: category 2 is the third entry. A
    // number past the end gives white, and so does a negative one, which becomes very large as
    // size_t.
    const size_t category = stamm_[Stamm::cat];
    const QColor colour =
        category < palette.size() ? colourOfNumber(palette[category][Category::catcolor]) : QColor(Qt::white);
    // Painting the panel again paints every control on it.
    if (property("backColor").value<QColor>() == colour) return;
    // Kept as a property for two readers: the comparison above at the next showing, and
    // paintEvent. At the first showing the property is still unset, so even white counts as a
    // change.
    setProperty("backColor", colour);
    update();
  }

  // Painted, since a style sheet would make all controls restyle on every step.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(217, 222, 228));
    painter.setBrush(property("backColor").value<QColor>());
    // Moved in by half a pixel, so the one-pixel outline falls on whole pixels and is not cut off
    // at the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  }

  /// The tool tips of remark and indications are made when they are asked for.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    // The cast holds because the filter is installed only on the remark and indication boxes.
    // Whoever installs it on another kind of widget has to change this.
    auto* box = static_cast<QLineEdit*>(watched);
    guarded([&] {
      // Only the remark of this one firm shows profession and hobby. In all other cases the text
      // of the box itself is looked up as indications.
      box->setToolTip(box == remark_ && isFirm("BERVANE")
                          ? "Beruf: " + stamm_[Stamm::beruf].trimmed() + "\nHobby: " + stamm_[Stamm::hobby].trimmed()
                          : customers::describeIndications(desk_.session, box->text(), stamm_[Stamm::ibem]));
    });
    // Letting the event pass makes Qt show the tip that has just been set.
    return false;
  }

  QWidget* nameAndAddress() {
    const auto openAddresses = [this] {
      if (desk_.kd_nr() != 0) DoFormRetVal(windows::adress, {desk_.kd_nr()});
    };
    ComboBox* salutation = fields_.salutation()->tip("Anrede");
    fields_.leadOn(salutation, Qt::Key_Up, Stamm::gebdat);
    // Kept as a member, since the edit mode puts the focus here when it begins.
    surname_ = fields_.properName(Stamm::name)->chars(16)->wide()->tip("Name");
    TextBox* firstName = fields_.properName(Stamm::vorname)->chars(14)->wide()->tip("Vorname");
    remark_ = fields_.edit(Stamm::bemtext)->named("txtbemerktext")->chars(16)->wide()->onDoubleClick(openAddresses);
    remark_->installEventFilter(this);
    return ui::table(
        {{"Anrede",
          ui::row({salutation, ui::space(6), "Titel", fields_.title()->chars(7)->wide()->tip("Titel"), ui::space(6),
                   "Kennung", fields_.mailingMark()->chars(7)->wide()->tip("Kennzeichnung für Direct Mailing")},
                  6)},
         {"Name", ui::row({surname_, firstName->onDoubleClick(openAddresses)}, 3)},
         {"Straße", street()},
         {"Plz / Ort", place()},
         {"Bemerkung", ui::row({remark_, practiceButton(desk_)}, 3)}},
        lineSpacing);
  }

  QWidget* street() {
    Button* pick = ui::button("cmdStr", "Str.", [this] {
      fields_.pickStreet();
      desk_.editing.checkexit();
    });
    // Without a focus of its own, the button does not pull it out of the box being edited when it
    // is clicked.
    pick->enabledWhen([this] { return desk_.editsCustomer(); })->setFocusPolicy(Qt::NoFocus);
    TextBox* box = fields_.properName(Stamm::strasse)->chars(16)->wide()->tip("Strasse");
    // The double click goes through the button, and a disabled button ignores click(). So it does
    // nothing outside the edit mode, without a check of its own.
    return ui::row({box->onDoubleClick([pick] { pick->click(); }), pick}, 3);
  }

  QWidget* place() {
    PostCodeAndTown* place = fields_.postCodeAndTown()->withoutButtons()->afterPick([this] {
      // A post code whose length leaves the country open keeps the one typed.
      if (const QString country = customers::countryOfPostCode(stamm_[Stamm::plz]); !country.isEmpty())
        stamm_.set(Stamm::land, country);
      // Runs after the code is set, as the country's name is taken from it: 94032 gives "DE" and
      // then "Deutschland". Ending the edit mode has to come last, or these values would miss the
      // saving.
      customers::takeCountryCode(desk_.session, stamm_);
      desk_.editing.checkexit();
    });
    // A post code typed without a pick ends here, and the edit mode goes on.
    place->postCode()->onChange([this] { customers::completeCustomer(stamm_); });
    TextBox* country = fields_.edit(Stamm::land)->onDoubleClick([this] { pickPostCodeOnly(); })->onChange([this] {
      customers::takeCountryCode(desk_.session, stamm_);
    });
    // The button is not shown, but it has to remain a child of the place under this name, since
    // the result is used unchecked.
    country->onKey(Qt::ALT | Qt::Key_Down, [place] { place->findChild<QPushButton*>("cmdPlz")->click(); });
    return ui::row({ui::grow(place), country}, 3);
  }

  void pickPostCodeOnly() {
    if (!desk_.editsCustomer()) return;
    const auto places = desk_.session.newCursor<Yolplz>();
    // The list has to be ordered by post code for the seek below, which starts at the customer's
    // own.
    places.neworderset(Yolplz::by_number);
    const std::vector<GridColumn> columns{{.caption = "Plz", .field = Yolplz::pstlz},
                                          {.caption = "Ort", .field = Yolplz::ort}};
    // After a pick the cursor stands on the chosen row. Only its post code is taken: the town
    // stays as it is, and the edit mode goes on.
    if (popupedit(places, columns, {.seek = stamm_[Stamm::plz]})) stamm_.set(Stamm::plz, places[Yolplz::pstlz]);
    fields_.focus(Stamm::plz);
  }

  QWidget* contact() {
    const auto box = [this](const FieldInfo& field, const QString& tip) {
      return fields_.edit(field)->chars(14)->wide()->tip(tip);
    };
    TextBox* birth = fields_.edit(Stamm::gebdat)->tip("Geburtsdatum des Kunden");
    ui::track(birth, [this, birth] {
      // Tests the typed text of the date, not the date. With the dots removed, an untouched box is
      // blank and stays plain, while digits left in it, as in "05.  .", turn it red.
      const bool isIncomplete = !isBlank(stamm_[Stamm::sgebdat].remove('.'));
      setColours(birth, isIncomplete ? QColor(255, 200, 200) : QColor());
    });
    // Gets an empty tip here, because the event filter fills it in when it is asked for.
    TextBox* indications = box(Stamm::indikation, {})->onDoubleClick([this] { openIndications(desk_); });
    indications->installEventFilter(this);
    QWidget* birthLine =
        ui::row({birth, "Alter", fields_.age(Stamm::gebdat)->tip("Alter des Kunden"), ui::stretch(),
                 ui::check(stamm_, Stamm::zuversich, "ZV")->tip("Zusatzversichert"), cardButton(desk_)},
                6);
    return ui::table({{"Geboren", ui::spanning(3, birthLine)},
                      {"Telefon", box(Stamm::telefon, "Privat Telefon"), "Mobil",
                       ui::row({box(Stamm::telefon1, "Mobil Telefon"), telephoneButton(desk_)}, 3)},
                      {"Geschäft", box(Stamm::telefon2, "Mobil Business"), "Fax", box(Stamm::telefon3, "Fax")},
                      {"E-Mail", ui::spanning(3, box(Stamm::telefon4, "eMail Adresse"))},
                      {"Indikation", ui::spanning(3, ui::row({indications, indicationButton(desk_)}, 3))}},
                     lineSpacing);
  }

  Desktop& desk_;
  // Declared after desk_ and before fields_, in the order in which the constructor sets them up.
  Cursor<Stamm> stamm_;
  customers::CustomerFields fields_;
  // Created before the constructor's body runs, which puts it into the layout.
  customers::CustomerPhoto* photo_ = new customers::CustomerPhoto({88, 118});
  TextBox* surname_ = nullptr;
  TextBox* remark_ = nullptr;
};

}  // namespace

DESKTOP_PANEL(Place::Customer, 0, [](Desktop& desk) { return new CustomerPanel(desk); });

}  // namespace desktop
