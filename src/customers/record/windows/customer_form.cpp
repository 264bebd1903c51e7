/*
 * Runs the form in which a customer is created or edited. Init() appends a record or seeks the
 * stored one, the controls change it through the shared cursor, and store() writes it together
 * with its address and the caller's own follow-up in one transaction. Save() puts its checks in
 * front of store(), while the buttons for further windows call store() directly when those need a
 * stored customer. lnKd_Nr decides between creating and editing, and thereby the list of
 * namesakes, the address button and the way Escape works.
 */
#include <QScopeGuard>

#include "core/ini_file.h"
#include "core/settings.h"
#include "core/text.h"
#include "customers/record/rules/addresses.h"
#include "customers/record/rules/customer_record.h"
#include "customers/record/rules/insurance_card.h"
#include "customers/record/windows/customer_form_groups.h"
#include "data/tables/customers/country.h"
#include "frame/contracts/customers.h"
#include "frame/controls/grid.h"
#include "frame/field_labels.h"
#include "frame/form.h"

namespace customers {
namespace {

// Applies to the surname only: "Hub" starts no search, "Hube" does. Typing in the first name
// searches at any length.
constexpr int lettersForNamesakes = 4;

/// Adds a customer or edits one. While a new one is typed it lists those of a similar name, so that nobody is entered
/// twice.
class CustomerForm : public Dialog<qint64> {
 public:
  explicit CustomerForm(const windows::CustomerFormArguments& arguments)
      : Dialog({.name = "wCustadd",
                .caption = "Kunden hinzufügen",
                .size = {1280, 690},
                // A new customer is the first step of a new order, whichever window asks for him.
                .right = arguments.kd_nr == 0 ? "newkun" : ""}),
        lnKd_Nr(arguments.kd_nr),
        storedWith_(arguments.storedWith),
        caller_(Form::active()) {
    // The order is set once here, before gridfull() puts any rows into the list.
    curstamm_.sortBy({Stamm::name, Stamm::vorname});
    // The settings have to be loaded before the groups are built, as some choices are made only
    // once while building. nameAndAddress(), for instance, leaves out the buttons of the post code
    // for good when Standalone is 1.
    oSettingSeek(&Settings::CountryCode);
    oSettings.Standalone = startIni().number("Defaults", "StandAlone");

    QWidget* person = ui::column({nameAndAddress(), ui::grow(insuranceGroup(fields_, insurer_))});
    QWidget* details =
        ui::column({contactGroup(fields_), ui::grow(ui::row({bankGroup(fields_), ui::grow(memoGroup(fields_))})),
                    ui::grow(namesakeList())});
    setContent(ui::row({ui::grow(person, 36), ui::grow(details, 64)}), 8);
    setbuttons({{Cmd::SaveBack, "Speichern", "Speichern und zurück"},
                {Cmd::Back, "Abbrechen", "Änderungen verwerfen und zurück"}});
    contsteuerbutton().addWidget(furtherWindows());
    formlabelset(*this);
    tooltiplabel(*this);
  }

 private:
  // A number that isn't found doesn't close the form. It is set to 0, so the second test sees a
  // new customer and appends an empty record after the message.
  bool Init() override {
    if (!isCreating() && !stamm_.newseek(Stamm::by_kd_nr, lnKd_Nr)) {
      lnKd_Nr = 0;
      waitwindow("Die Stammdaten des Kunden wurden nicht gefunden!");
    }
    if (isCreating()) {
      appendCustomer(stamm_);
    } else {
      contsteuerbutton().setHeadline(customerCaption(stamm_.row()));
      showPhoto();
    }
    return true;
  }

  void FirstActivate() override {
    // Being larger in one direction is enough: at 1280 x 690 the form is maximized over a caller
    // of 1024 x 768, because that one is narrower. Without a caller, or when it has been closed
    // meanwhile, the size stays.
    const bool coversCaller = caller_ && (caller_->width() < width() || caller_->height() < height());
    if (coversCaller && !sameText(caller_->objectName(), u"WTERMINPLUS")) setWindowState(Qt::WindowMaximized);
  }

  // Returning false or throwing leaves the record unstored. The question about mailing comes
  // before the check for a surname, and its default answer is No. On success the customer's number
  // becomes the form's result.
  bool Save() override {
    const bool doubtsConsent = oSettings.WarningOnMailingFalse == 1 && !stamm_[Stamm::werbja];
    if (doubtsConsent && !confirm("Der Kunde wird keine Informationen von Ihnen bekommen.\nIst das so gewünscht?",
                                  YOL_LOC, Answer::No)) {
      return false;
    }
    if (!hasSurname()) {
      // The focus moves only after the running event, so it can be requested before the refusal is
      // thrown.
      fields_.focus(Stamm::name);
      throw Refusal("Ohne Namen kann nicht gespeichert werden!");
    }
    store();
    uRetVal = kd_nr();
    return true;
  }

  void tsclose() override { tsback(); }

  /// A slip of the finger must not throw a typed customer away.
  void pressEscape() override {
    // An empty new form has nothing to lose and closes at once. Otherwise settleChanges() has to
    // agree before the form is released.
    if (isBlank(surname_->text()) && isCreating()) return tsback();
    if (settleChanges()) Release();
  }

  bool isCreating() const { return lnKd_Nr == 0; }
  bool hasSurname() const { return !isBlank(stamm_[Stamm::name]); }
  qint64 kd_nr() const { return stamm_[Stamm::kd_nr]; }

  void store() {
    const std::initializer_list<FieldInfo> address{Stamm::anrede,  Stamm::titel, Stamm::vorname, Stamm::name,
                                                   Stamm::strasse, Stamm::plz,   Stamm::ort};
    // Has to be found out before newtableupdate(), which writes the changes that isChanged()
    // reports. A change of title or name counts like one of street or town, since all of these
    // belong to the saved address.
    const bool hasMoved =
        std::ranges::any_of(address, [&](const auto& field) { return stamm_.record().isChanged(field); });
    stamm_.set(Stamm::smssearch, smsSearchKey(stamm_[Stamm::telefon1]));
    // Remembered before the update for the same reason: afterwards the record is no longer a new
    // one, and the caller's follow-up would be left out.
    const bool isNew = stamm_.isNew();
    // Customer, address and the caller's follow-up belong together. If one of them throws,
    // commit() is not reached. storedWith_ runs after the update, so it can refer to the number of
    // an existing customer.
    Transaction transaction{session()};
    stamm_.newtableupdate();
    if (hasMoved) saveadress(session(), stamm_.row());
    if (isNew && storedWith_) storedWith_(session(), kd_nr());
    transaction.commit();
  }

  void showPhoto() {
    if (oSettings.Standalone != 1) photo_->showCustomer(session(), kd_nr());
  }

  QWidget* nameAndAddress() {
    // Choosing a salutation also sets the sex in gesch, which is only displayed further down.
    ComboBox* salutation =
        fields_.salutation()->onChange([this] { stamm_.set(Stamm::gesch, genderOfSalutation(stamm_[Stamm::anrede])); });
    surname_ = fields_.properName(Stamm::name)->wide()->onType([this] { surnameChanged(); });
    firstName_ = fields_.properName(Stamm::vorname)->wide()->onType([this] { gridfull(); });
    TextBox* street = fields_.properName(Stamm::strasse)->chars(18)->wide();
    fields_.leadOn(street, Qt::Key_Down, Stamm::plz);
    Button* streets = ui::button("cmdStr", "Str.", [this] { fields_.pickStreet(); });
    // The button never takes the focus, so a click on it doesn't count as leaving the street
    // field. pickStreet() puts the focus there afterwards.
    streets->visibleWhen([] { return oSettings.Strassen == 17 && oSettings.Standalone != 1; })
        ->setFocusPolicy(Qt::NoFocus);
    PostCodeAndTown* place = fields_.postCodeAndTown();
    if (oSettings.Standalone == 1) place->withoutButtons();
    TextBox* birth = fields_.edit(Stamm::gebdat)->onChange([this] { checkBirthDate(stamm_[Stamm::gebdat]); });

    QWidget* lines =
        ui::fields({{"", ui::row({salutation, fields_.title()->chars(8)->wide()})},
                    {"", fields_.mailingMark()->wide()},
                    {"", surname_},
                    {"", firstName_},
                    {"", ui::row({street, streets}, 4)},
                    {"", place},
                    {"", ui::row({countryCode(), countryList()}, 4)},
                    {"", ui::row({birth, fields_.age(Stamm::gebdat), ui::display(stamm_, Stamm::gesch)})}});
    return ui::group("Kundenname und Adressdaten", ui::row({ui::grow(lines), photo_}));
  }

  /// A code typed names its country, as a country chosen gives its code.
  TextBox* countryCode() {
    return fields_.edit(Stamm::land)->onChange([this] { takeCountryCode(session(), stamm_); });
  }

  // Each country is listed under its name, with both of its ISO codes as further texts. The list
  // accepts typing, so a text may match no country; the code in land then stays as it was.
  ComboBox* countryList() {
    Choices countries;
    for (const Row<Countries>& row : session().rows<Countries>().all()) {
      countries.push_back(
          {row[Countries::country], row[Countries::country], {row[Countries::isoa2], row[Countries::isoa3]}});
    }
    return ui::combo(stamm_, Stamm::staat, countries)->typable()->chars(16)->wide()->onChange([this] {
      const auto country = session().find<Countries>(Countries::country.is(stamm_[Stamm::staat]));
      if (country) stamm_.set(Stamm::land, (*country)[Countries::isoa2]);
    });
  }

  QWidget* namesakeList() {
    // Both buttons read the current row of the list, so they are enabled only while there is one.
    const auto hasRow = [this] { return !curstamm_.eof(); };
    auto* grid = new Grid("grdCustomer", curstamm_, customerColumns());
    grid->setVisibleRows(3)->setEmptyText("Keine Kunden mit diesem Namen");
    QWidget* list = ui::column(
        {ui::row({ui::label("Vorhandene Kunden", Label::Look::Heading), ui::stretch(),
                  ui::button("cmdTakeAdress", "Name und Adresse übernehmen", [this] { takeAddress(); })
                      ->enabledWhen(hasRow),
                  ui::button("cmdZuKunden", "zu diesem Kunden wechseln", [this] { finish(curstamm_[Stamm::kd_nr]); })
                      ->discarding()
                      ->enabledWhen(hasRow)}),
         grid},
        4);
    ui::visibleWhen(list, [this] { return isCreating(); });
    return list;
  }

  void surnameChanged() {
    if (surname_->text().trimmed().size() >= lettersForNamesakes) gridfull();
  }

  // Only the list for a new customer is filled. The texts are taken from the boxes, because the
  // record may not have received them yet while typing goes on.
  void gridfull() {
    if (!isCreating()) return;
    Rows<Stamm> rows = namesakes(session(), surname_->text().trimmed(), firstName_->text().trimmed());
    // A new customer who was stored on the way to another window still counts as being created, as
    // lnKd_Nr stays 0. Without this line he could appear as his own namesake.
    std::erase_if(rows, [this](const Row<Stamm>& row) { return row[Stamm::kd_nr] == kd_nr(); });
    curstamm_.setRows(rows);
  }

  // Takes surname, street, post code and town, as for a relative in the same household. The first
  // name is left alone and gets the focus, being what sets the two apart.
  void takeAddress() {
    for (const auto& field : {Stamm::name, Stamm::strasse, Stamm::plz, Stamm::ort}) stamm_.set(field, curstamm_[field]);
    fields_.focus(Stamm::vorname);
  }

  QWidget* furtherWindows() {
    const auto button = [](const QString& name, const QString& caption, const QString& icon,
                           std::function<void()> action) {
      return unlessStandalone(ui::button(name, caption, std::move(action))->withIcon(icon));
    };
    // The card button depends on a card reader alone and remains in standalone mode, whereas the
    // others disappear there. The address button also needs an existing customer.
    cardButton_ = ui::button("Tscommandbutton4", "von E-Card", [this] { readCard(); })->withIcon("credit-card-2-front");
    Button* addresses = ui::button("cmdAdresse", "Adresse", [this] { DoFormRetVal(windows::adress, {kd_nr()}); });
    addresses->withIcon("envelope")->visibleWhen([this] { return !isCreating() && oSettings.Standalone != 1; });
    return ui::row({cardButton_->visibleWhen(hasCardReader), addresses,
                    button("Tscommandbutton2", "Familien", "people", [this] { openOnStored(windows::familien); }),
                    button("cmdKundenbild", "Kundenbild", "camera", [this] { openOnStored(windows::custfiles); }),
                    button("Tscommandbutton3", "Cat", "palette", [this] { chooseCategory(); }),
                    button("cmddsgv", "DSGV", "shield-check", [this] { askConsent(); })},
                   4);
  }

  void readCard() {
    cardButton_->setText("einlesen...");
    // Puts the caption back on every way out: after success, without a card, and when reading or
    // checking throws.
    const auto restore = qScopeGuard([this] { cardButton_->setText("von E-Card"); });
    const std::optional<ECard> card = readECard();
    if (!card) return;
    addfromcard(stamm_, *card);
    checkBirthDate(card->birth);
    fields_.focus(Stamm::name);
    // The card's data arrive without any typing, so the search for namesakes has to be started
    // here.
    surnameChanged();
  }

  // Hands over this form's own session, and unlike openOnStored() does not require the customer to
  // be stored first.
  void chooseCategory() { DoForm(windows::category, {.kd_nr = kd_nr(), .records = &session(), .customerOnly = true}); }

  // Answers true when the surname is missing and has already told the user so; callers just
  // return.
  bool needsSurname() {
    if (!hasSurname()) inform("Bitte zuvor zumindest den Kundennamen eingeben!", "Info");
    return !hasSurname();
  }

  void askConsent() {
    if (needsSurname()) return;
    // Stores an existing customer's changes too, which openOnStored() would not do. Going past
    // Save() also skips the question about mailing, which the window opened next is there to
    // settle.
    store();
    openOnStored(windows::dsgv);
  }

  /// For a window that links other records to the customer, which must not point to nobody.
  void openOnStored(WindowName<windows::CustomerFormArguments> window) {
    // A new customer is stored only with a surname and the user's agreement; otherwise the window
    // isn't opened.
    if (stamm_.isNew()) {
      if (needsSurname() || !confirm("Dazu muss der neue Kunde gespeichert sein. Jetzt speichern?")) return;
      store();
    }
    DoForm(window, {kd_nr()});
    // The other window may have changed the same customer, as the consent window does with the
    // ticks for advertising, or added a photo. Both are therefore fetched again.
    stamm_.requery();
    showPhoto();
  }

  // 0 stands for a new customer. It changes only in Init(), not in store().
  qint64 lnKd_Nr;
  std::function<void(Session&, qint64)> storedWith_;
  // Taken in the constructor, while the calling form is still the active one. The QPointer becomes
  // null if that form is deleted.
  QPointer<Form> caller_;
  // The order of these members matters: insurer_ and stamm_ are initialized from fields_, and C++
  // initializes members in the order of their declaration.
  CustomerFields fields_{*this, session()};
  InsurerFields insurer_{fields_, InsurerFields::Host::Form};
  Cursor<Stamm> stamm_ = fields_.stamm;
  Cursor<Stamm> curstamm_ = workingList<Stamm>();
  CustomerPhoto* photo_ = new CustomerPhoto({90, 120});
  TextBox* surname_ = nullptr;
  TextBox* firstName_ = nullptr;
  Button* cardButton_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(CustomerForm, windows::custadd, [] { return windows::CustomerFormArguments{100003}; });

}  // namespace customers
