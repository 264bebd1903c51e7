/*
 * Builds two pages on the INI files, one to edit single keys and one to look through whole files.
 * On the first, the chooser reports a row, showKey() turns it into an IniKey and fills the box,
 * and storeValue() writes the box back and shows the key again. On the second, the choices feed
 * each other from file to section to line to value, all drawn from the text last read into
 * `content_`. Both ask isSecretKey() before a value reaches the screen. The first page also offers
 * the firm code and the rebuild of the receipt lines.
 */
#include "core/setting_keys.h"
#include "core/text.h"
#include "data/database.h"
#include "data/tables/calendar/teiltermin.h"
#include "frame/dialogs/progress.h"
#include "frame/presets/preset_chooser.h"
#include "frame/presets/preset_pages.h"
#include "frame/presets/receipt_origins.h"
#include "frame/ui.h"
#include "frame/windows.h"

namespace {

/// An INI key as a row of `feldvorgaben` names it.
struct IniKey {
  // The group of the row serves as the INI section and `popdatfeld` as the name of the key.
  explicit IniKey(const Row<Feldvorgaben>& row)
      : section(row[Feldvorgaben::gruppe].trimmed()), name(row[Feldvorgaben::popdatfeld].trimmed()) {
    // Case and outer blanks do not matter, so " main " is accepted. Any other word leaves `file`
    // at None, which hasFile() reports.
    const QString internfile = row[Feldvorgaben::internfile].trimmed().toUpper();
    if (internfile == "MAIN") file = SettingsFile::Main;
    if (internfile == "LOCAL") file = SettingsFile::Local;
    if (internfile == "ZELTO") file = SettingsFile::Start;
  }

  /// Tells the user when it has none.
  bool hasFile() const {
    if (file == SettingsFile::None) {
      warn("Der Wert im Feld 'internfile' kann nicht zugewiesen werden\nErwartet wird - main, local, zelto");
    }
    return file != SettingsFile::None;
  }
  QString stored() const { return iniFile(file).value(section, name); }

  QString section;
  QString name;
  SettingsFile file = SettingsFile::None;
};

class InternalSettingsPage : public QWidget {
 public:
  explicit InternalSettingsPage(Session& session)
      : session_(session),
        chooser_(new PresetChooser(session, "Einstellung", 56, [this] { showKey(); })),
        txtWert_(ui::textInput("txtWert")->wide()->onEnter([this] { storeValue(); })) {
    setObjectName("contfeldintern1");
    const auto keyName = [this] { return chooser_->chosen() ? IniKey(*chooser_->chosen()).name : QString(); };
    QWidget* value = ui::group(
        "Wert", ui::column({ui::label({}, Label::Look::Note)->showing(keyName), txtWert_,
                            ui::row({ui::button("cmdWert", "Wert speichern", [this] { storeValue(); })->primary()})}));
    // storeValue() takes the chosen row without checking, and value() throws when there is none,
    // so the box and its button are usable only with a row.
    ui::enabledWhen(value, [this] { return chooser_->chosen().has_value(); });
    ui::fill(this, ui::row({ui::grow(chooser_, 2), ui::grow(ui::column({value, firmCode(), ui::grow(tools())}))}));
    // Has to come last: it runs the callback, and showKey() needs both `chooser_` and `txtWert_`
    // to be set.
    chooser_->offer(Feldvorgaben::poptabelle.is("intern"));
  }

 private:
  QWidget* firmCode() {
    auto* code =
        ui::comboInput("comboClientToCode",
                       textChoices({"KESTRANOVA", "DORVANT", "WESTRAGO", "VELDRIN", "DUVRAIN", "MORTANE", "HELMQUIR",
                                    "TALBRIN", "MOSKURA", "VENDRAL", "DESMARK", "OSKELIN", "ALDRIX", "UMBRIEL"}));
    // The stored code is put in before the handler is attached, so merely opening the page stores
    // nothing.
    code->withValue(oSettingSeek(&Settings::ClientToCode))->onChange([code] {
      oSettings.store(&Settings::ClientToCode, code->value().toText());
    });
    return ui::group("Firmenvariante", ui::fields({{"Kennung", code}}));
  }

  QWidget* tools() {
    auto* allowed = ui::checkInput("chkAufbau", "Neuaufbau der Bonzeilen freigeben");
    auto* rebuild = ui::button("cmdBonstati", "Bonstati Aufbau", [this, allowed] {
      rebuildReceiptLines();
      // Each run needs a new tick. The tick stays if the rebuild ends with an exception, since
      // this line is then not reached.
      allowed->setValue(false);
      inform("Lieferant, Marke und Modell der Bonzeilen wurden neu aufgebaut.");
    });
    rebuild->tip("Lieferant, Marke und Modell aller Bonzeilen neu ermitteln")->enabledWhen([allowed] {
      return allowed->isChecked();
    });
    auto* groups = ui::button("cmdWGruppen", "WGruppen", [] { DoForm("wgruppen"); })->tip("Warengruppen bearbeiten");
    return ui::group("Werkzeuge", ui::column({ui::row({groups}), ui::line(), allowed, ui::row({rebuild})}));
  }

  void rebuildReceiptLines() {
    Progress progress("Bonzeilen werden aufgebaut");
    rebuildReceiptOrigins(session_, [&](qint64 done, qint64 total) {
      progress.step(done, total, QString("%1 / %2").arg(done).arg(total));
    });
  }

  /// A secret is never put into the box; it can only be replaced.
  void showKey() {
    if (!chooser_->chosen()) return;
    const IniKey key(*chooser_->chosen());
    const bool secret = isSecretKey(key.name);
    // hasFile() warns by itself, so a row without a usable file is reported as soon as it is
    // chosen, and its box stays empty.
    const QString stored = key.hasFile() ? key.stored() : QString();
    txtWert_->setValue(secret ? QString() : stored);
    // Set in both directions because one box serves all keys; otherwise an ordinary key would stay
    // hidden after a secret one.
    txtWert_->setEchoMode(secret ? QLineEdit::Password : QLineEdit::Normal);
    // Since the box is empty for a secret, the hint is the only sign that one is stored.
    txtWert_->hint(secret && !stored.isEmpty() ? "hinterlegt, wird nicht angezeigt" : "");
  }

  void storeValue() {
    const IniKey key(chooser_->chosen().value());
    const QString value = txtWert_->text().trimmed();
    if (!key.hasFile()) {
      // Without a file the value goes only to the setting of that name, if there is one, and none
      // of the steps below follow.
      if (const SettingKey* member = findSetting(key.name)) member->assign(protectedValue(key.name, value));
      return;
    }
    // The box of a stored secret starts out empty, so saving without typing would delete it. That
    // is why an empty value is confirmed here, with No as the preset answer.
    const bool wipesSecret = isSecretKey(key.name) && value.isEmpty() && !key.stored().isEmpty();
    if (wipesSecret && !confirm("Das hinterlegte Kennwort löschen?", YOL_LOC, Answer::No)) return;
    storeSetting(key.file, key.section, key.name, value);
    prepareFor(key.name, value);
    // Also takes a newly typed secret out of the box again.
    showKey();
    waitwindow("Der Wert wurde gespeichert.", Wait::Nowait);
  }

  /// The extended planner keeps its participants in a table of its own, which nothing removes again.
  void prepareFor(const QString& name, const QString& value) {
    Database& database = session_.database();
    // Text that is not a number counts as 0, so "1" creates the table while "0" or an empty value
    // does not. Storing the key again finds the table and leaves it alone.
    if (sameText(name, u"kalenderplus") && value.toInt() > 0 && !database.hasTable("teiltermin")) {
      database.createTable(tableOf<Teiltermin>());
    }
  }

  Session& session_;
  PresetChooser* chooser_;
  TextBox* txtWert_;
};

/// Shows the INI files, secrets masked, and changes nothing.
class IniViewerPage : public QWidget {
 public:
  IniViewerPage() {
    setObjectName("contfeldmainini1");
    // The choices carry the numbers of SettingsFile, because showFile() casts the chosen number
    // straight back to it.
    file_ = ui::optionInput("opgDatei", numberedChoices({INIFILE, INILOCAL, INISTART}, int(SettingsFile::Main)));
    file_->onChange([this] { showFile(); });
    sections_ = (new ListBox("lstSektion"))->onChange([this] { showSection(); });
    // Takes everything after the first equals sign, so "a=b=c" gives "b=c". The text comes from
    // the list and not from the file, so a masked value stays masked here.
    lines_ = (new ListBox("lstZeilen"))->onChange([this] { value_->setValue(lines_->chosenText().section('=', 1)); });
    value_ = ui::textInput("txtIniWert")->wide()->readOnly();
    sought_ = ui::textInput("txtSuche")->wide()->onEnter([this] { search(); });
    afterLine_ = ui::numberInput("txtAbZeile", 4, 0);
    auto* find = ui::button("cmdSuchen", "suchen", [this] { search(); })->withIcon("search");
    QWidget* boxes = ui::fields({{"Wert", value_}, {"Suchtext", ui::row({sought_, "ab Zeile", afterLine_, find})}});
    ui::fill(this,
             ui::column({file_, ui::row({ui::grow(ui::group("Abschnitt", sections_)),
                                         ui::grow(ui::group("Zeilen", ui::column({ui::grow(lines_), boxes})), 3)})}));
  }

 private:
  void showEvent(QShowEvent*) override {
    // The file is read anew each time the page appears, so changes made on the other page show up.
    guarded([this] { showFile(); });
  }

  void showFile() {
    content_ = iniFile(SettingsFile(file_->value().toInt())).read();
    const QStringList names = content_.sections();
    // The chosen name is looked up before the list is replaced, so a section that the newly read
    // file also has can stay selected.
    sections_->setEntries(names, names.indexOf(sections_->chosenText()));
    showSection();
  }

  void showSection() {
    QStringList lines;
    for (const auto& [key, value] : content_.entries(sections_->chosenText())) {
      // An empty secret is left unmasked, which shows that nothing is stored under it.
      lines << key + '=' + (isSecretKey(key) && !value.isEmpty() ? "********" : value);
    }
    lines_->setEntries(lines);
    // Nothing is selected after a change of section, so the old value is cleared and the next
    // search starts at the top.
    lines_->setCurrentRow(-1);
    value_->setValue("");
    afterLine_->setValue(0);
  }

  void search() {
    const QStringList lines = lines_->entries();
    // Counts from 0 and treats a negative start as 0. It does not wrap around: without a match the
    // selection and the start stay as they are.
    for (qsizetype line = std::max<qint64>(0, afterLine_->value().toInt()); line < lines.size(); ++line) {
      if (!containsText(lines[line], sought_->text())) continue;
      lines_->choose(line);
      // Repeating the search finds the next match: a hit at index 4 sets the start to 5, so the
      // same line is not found twice.
      return afterLine_->setValue(line + 1);
    }
  }

  IniText content_;
  OptionGroup* file_;
  ListBox* sections_;
  ListBox* lines_;
  TextBox* value_;
  TextBox* sought_;
  TextBox* afterLine_;
};

}  // namespace

QWidget* internalSettingsPage(Session& session) { return new InternalSettingsPage(session); }
QWidget* iniViewerPage() { return new IniViewerPage; }
