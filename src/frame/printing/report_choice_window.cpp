/*
 * Lets the user pick a report from the catalogue or a layout file, together with the suppliers,
 * the first label and the words of a letter. The selected row of the list decides through `kind`
 * which inputs are enabled. Both ways of choosing end in `take`, which gathers the inputs into one
 * `ReportChoice` and finishes the dialog with it.
 */
#include "core/numbers.h"
#include "core/paths.h"
#include "core/text.h"
#include "frame/contracts/printing.h"
#include "frame/form.h"
#include "frame/printing/report_list.h"
#include "reports/catalogue.h"

namespace {

using windows::ReportChoice;
using Kind = ReportChoice::Kind;

/// Spreads a text over the numbered names "bt01", "bt02" ...; the last one takes all that is left.
void setBlocks(ReportData& data, const QString& prefix, int count, const QString& text, const QString& separator) {
  // Line breaks are unified first, because the separators are made of `\n`. Empty blocks are
  // skipped and do not use up a name.
  const QStringList blocks = withUnixLineBreaks(text).trimmed().split(separator, Qt::SkipEmptyParts);
  for (int i = 0; i < count; ++i) {
    // With a count of 10 and 12 paragraphs, `bt01` to `bt09` take one each and `bt10` takes the
    // last three, joined again by the separator. With fewer blocks than names the remaining names
    // are set to empty texts, so every name is present in the data.
    data.set(prefix + zeroPadded(i + 1, 2), blocks.mid(i, i + 1 < count ? 1 : -1).join(separator).trimmed());
  }
}

/// Asks which report to print for which suppliers, where labels begin and what a letter says.
class ReportChoiceWindow : public Dialog<ReportChoice> {
 public:
  explicit ReportChoiceWindow(const windows::ReportChoiceArguments& arguments)
      : Dialog({.name = "wChoiceReport", .caption = "Ausdruck wählen", .size = {940, 560}}),
        reports_(repolistRows(Repolist::ctype.in({arguments.ctype.begin(), arguments.ctype.end()}) &&
                              Repolist::basisprint.is(arguments.cbasisprint))) {
    QStringList names;
    // The names go into the list in the order of `reports_`, because a row number of the list is
    // used as an index into `reports_` throughout. Sorting or filtering one without the other
    // would print the wrong report.
    for (const auto& report : reports_) names << report[Repolist::cfullname];
    list_ = new ReportList(names);
    for (size_t i = 0; i < reports_.size(); ++i) {
      // The names are compared by `sameText`; if several rows match, the last one stays selected.
      if (sameText(reports_[i][Repolist::cdosname], arguments.cselectreport)) list_->setCurrentRow(int(i));
    }
    // `take` casts the chosen number to `ReportChoice::Suppliers`, so the order of these texts has
    // to agree with the values of that enum.
    suppliers_ =
        ui::optionInput("optLiefber",
                        numberedChoices({"angezeigter Lieferant", "alle Lieferanten", "markierte Lieferanten"}))
            ->stacked();
    // `kind` reads `list_`, so the list has to exist before this condition or the letter panel's
    // is evaluated.
    firstLabel_ =
        ui::numberInput("txtAbzeile", 3, 0)->withValue(1)->enabledWhen([this] { return kind() == Kind::Labels; });
    firstLabel_->validate([](const Value& position) {
      if (position.toInt() < 1) throw Refusal("Das erste Etikett hat die Nummer 1.");
      return position;
    });
    setContent(ui::row({ui::column({ui::grow(ui::group("Ausdruck", ui::grow(list_))), ui::group("Umfang", suppliers_),
                                    ui::group("Etiketten", ui::fields({{"Beginnen bei Etikett", firstLabel_}}))}),
                        ui::grow(letterPanel())}));
    // With no report in the list printing is disabled, while a layout file can still be chosen.
    setbuttons({{Cmd::Print,
                 "drucken",
                 "den gewählten Ausdruck drucken",
                 [this] { takeReport(); },
                 {},
                 [this] { return !reports_.empty(); }},
                {Cmd::Lts01, "andere Vorlage", "eine Vorlagendatei wählen", [this] { takeFile(); }, "folder2-open"},
                {Cmd::Back, "abbrechen"}});
  }

 private:
  // `keep` stores each input in its member, and `letter` reads these members later, so an input
  // added here needs both a member and an entry there.
  QWidget* letterPanel() {
    QWidget* panel = ui::group(
        "Brief",
        ui::grow(ui::fields(
            {{"Betreff", ui::textInput("txtBetreff", 100)->wide()->keep(subject_)},
             {"Anrede",
              ui::textInput("txtAnrede", 100)->wide()->withValue("Sehr geehrte Damen und Herren,")->keep(salutation_)},
             {"Einleitung", ui::textInput("txtEinleitung", 200)->wide()->keep(opening_)},
             {"Text", ui::grow(ui::memoInput("edtText")->keep(text_))},
             {"Gruß", ui::textInput("txtGruss", 100)->wide()->withValue("Mit freundlichen Grüßen")->keep(greeting_)},
             {"Unterzeichner", ui::textInput("txtUnterzeichner", 100)->wide()->keep(signer_)},
             {"Nachsatz", ui::memoInput("edtNachsatz")->lines(2)->keep(postscript_)},
             {"Anlagen", ui::memoInput("edtAnlagen")->lines(2)->keep(enclosures_)},
             {"", ui::checkInput("chkLogozeig", "Logo drucken", true)->keep(logo_)}})));
    ui::enabledWhen(panel, [this] { return kind() == Kind::Letter; });
    return panel;
  }

  // No selection counts as a list. The type `ETIK` is tested first and makes labels whatever
  // `optvalue` holds; among the others only the value of `Kind::Letter` makes a letter, and any
  // other value falls back to a list.
  Kind kind() const {
    if (list_->currentRow() < 0) return Kind::List;
    const Row<Repolist>& report = reports_[list_->currentRow()];
    if (sameText(report[Repolist::ctype], u"ETIK")) return Kind::Labels;
    return report[Repolist::optvalue] == int(Kind::Letter) ? Kind::Letter : Kind::List;
  }

  ReportData letter() const {
    ReportData data{{"betreff", subject_->value()}, {"logozeig", logo_->value()}, {"bv01", salutation_->value()},
                    {"bv02", opening_->value()},    {"bz01", greeting_->value()}, {"bz02", signer_->value()}};
    // Paragraphs of the text are parted by an empty line, so single line breaks stay inside a
    // block; in the postscript and the enclosures each line is a block of its own.
    setBlocks(data, "bt", 10, text_->value().toText(), "\n\n");
    setBlocks(data, "bn", 10, postscript_->value().toText(), "\n");
    setBlocks(data, "ab", 9, enclosures_->value().toText(), "\n");
    // The name `logo` is set only when the box is off, and then to an empty image.
    if (!logo_->value().toBool()) data.set("logo", QImage());
    return data;
  }

  // The letter is filled in for every kind, also while its panel is disabled. The kind is that of
  // the selected row even when the layout comes from a file, so a chosen file is handled like the
  // report selected in the list.
  void take(const QString& layout, qint64 rep_id, const QString& name) {
    finish({.cselereport = layout,
            .crepid = rep_id,
            .cfullname = name,
            .nliefber = ReportChoice::Suppliers(suppliers_->value().toInt()),
            .noptvalue = kind(),
            .nabzeile = int(firstLabel_->value().toInt()),
            .betreff = subject_->value().toText(),
            .letter = letter()});
  }

  void takeReport() {
    const Row<Repolist>& report = reports_.at(list_->currentRow());
    take(report[Repolist::cdosname], report[Repolist::rep_id], report[Repolist::cfullname]);
  }

  void takeFile() {
    const QString file = chooseFile("Druckvorlage wählen", "Druckvorlagen (*.html)", programPath("reports"));
    // An empty path means that no file was chosen, and the dialog stays open. A file has no
    // catalogue row, so it goes with the id 0 and its own name without folder and ending.
    if (!file.isEmpty()) take(file, 0, stemOf(file));
  }

  Rows<Repolist> reports_;
  ReportList* list_;
  OptionGroup* suppliers_;
  TextBox *firstLabel_, *subject_, *salutation_, *opening_, *greeting_, *signer_;
  MemoBox *text_, *postscript_, *enclosures_;
  CheckBox* logo_;
};

}  // namespace

REGISTER_WINDOW(ReportChoiceWindow, windows::choicereport);
