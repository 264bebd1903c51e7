
/*
 * Leads from a data source to a finished mailing. source_ comes from the caller, a file dialog or
 * the filter window; then a Word document or an own layout is chosen, and run() asks for a range,
 * reads the rows and passes them to the matching branch. The menu handlers mostly just set fields,
 * from which the conditions on buttons, labels and name boxes derive what is visible and enabled.
 * Once a new document or layout has been made, the state switches to an existing one, so the next
 * run uses that file.
 */
#include "core/files.h"
#include "core/folder.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "data/excel_export.h"
#include "frame/access/access.h"
#include "frame/contracts/messaging.h"
#include "frame/controls/menu.h"
#include "frame/form.h"
#include "frame/message_box.h"
#include "frame/printing/print.h"
#include "messaging/mailmerge/rules/data_source.h"
#include "messaging/mailmerge/windows/data_source_files.h"
#include "messaging/mailmerge/windows/word_hand_over.h"

namespace messaging {
namespace {

using Kind = windows::MailingArguments::Kind;

/// The kinds of own layouts, with their folders, extensions and texts.
struct LayoutKind {
  QString folder;
  QString extension;
  QString dialogText;
  QString menuText;
  // Shown as the chosen layout while the dialog for editing is open.
  QString editing;
  // Serves both as the label and as the proposed file name of a new layout.
  QString fresh;
  // A file in the same folder whose content a new layout begins with.
  QString starter;
};
// kind_ and the menu entries hold positions in this list, and position 0 is the kind in force
// before anything is chosen.
const std::vector<LayoutKind> layoutKinds = {
    {"Briefe", "frx", "Berichte", "Briefe...", "Bericht bearbeiten", "Neuer Bericht", "Serienbrief.frx"},
    {"Adressetiketten", "lbx", "Etiketten", "Adressetiketten...", "Etikette bearbeiten", "Neue Etikette",
     "Adressetiketten.lbx"},
    {"Listen", "frx", "Listen", "Listen...", "Liste bearbeiten", "Neue Liste", "Adressliste.frx"},
    {"Umschläge", "frx", "Umschläge", "Umschläge...", "Umschlag bearbeiten", "Neuer Umschlag", "Umschlag.frx"}};

// The numbers are the values of the optDokuWahl options, while the buttons of that group count
// from 0, so Word is button 1.
enum class Document { OwnLayout = 1, Word = 2 };
// Decides what run() does with an own layout: Open prints or shows it, Edit opens the editor, and
// New first copies the starter file and then opens the editor.
enum class LayoutAction { Open, Edit, New };

QString headlineOf(Kind kind) {
  switch (kind) {
    case Kind::Sms: return "SMS - Mailing erstellen";
    case Kind::Email: return "email - Mailing erstellen";
    default: return "Ausdrucke und Direct Mailings";
  }
}

/// A typed name as a file of a folder: a name that would leave it is refused.
QString fileIn(const QString& folder, const QString& name, const QString& extension) {
  const QString trimmed = name.trimmed();
  // Only the text is examined, so a name such as "brief..alt" is refused as well. The colon rules
  // out drive names like "C:brief".
  if (trimmed.contains('/') || trimmed.contains('\\') || trimmed.contains("..") || trimmed.contains(':'))
    throw Refusal("Der Dateiname darf keinen Ordner enthalten.");
  // The name is expected without its extension: "Neuer Bericht" with "frx" becomes "Neuer
  // Bericht.frx" in the folder.
  return pathWithin(folder, trimmed + "." + extension);
}

/// Turns a data source into printed letters, labels, lists and envelopes, or into a mail merge of the word processor,
/// and leads to the filter, the editor and the register of mailings.
class MailMergeDesk : public Form {
 public:
  // Whether Word is available is asked once, before the controls are built, and holds for the life
  // of the window.
  explicit MailMergeDesk(const windows::MailingArguments& arguments)
      : Form({.name = "wDirectMail", .caption = "Direct Mailing", .headline = headlineOf(arguments.kind)}),
        wordAvailable_(wordProcessorAvailable()),
        source_(arguments.source) {
    document_ = ui::optionInput(
        "optDokuWahl", {{int(Document::OwnLayout), "Eigene Berichte  "}, {int(Document::Word), "Microsoft Word"}});
    document_->onChange([this] {
      // Without Word, a choice of it is turned back into own layouts.
      if (!wordAvailable_) document_->setValue(int(Document::OwnLayout));
    });
    docName_ = ui::textInput("txtDocName", 100)->withValue("Neues Dokument");
    docName_->onLeave([this] { refuseExisting(docName_, mailMergeFolder("Dokumente"), "docx"); });
    docName_->visibleWhen([this] { return isWord() && newDocument_; });
    layoutName_ = ui::textInput("txtBerichtName", 100);
    // The folder and extension are looked up when the box is left, so they follow the kind chosen
    // last.
    layoutName_->onLeave([this] { refuseExisting(layoutName_, mailMergeFolder(kind().folder), kind().extension); });
    layoutName_->visibleWhen([this] { return !isWord() && action_ == LayoutAction::New; });
    setContent(ui::column(
        {section("1", "Datenquelle", dataSourceSection()), section("2", "Dokument", documentSection()),
         section("3", "Seriendruck ausführen",
                 ui::row({ui::button("cmdWeiter", "Weiter ...", [this] { run(); })->primary()->enabledWhen([this] {
                            return readyToRun();
                          }),
                          ui::stretch()})),
         section("4", "Seriendrucke verwalten",
                 ui::row({ui::button("cmdOpen", "Öffnen ...", [this] { DoForm(windows::mailinfo, source_); })
                              ->tip("Vorhandene Datenquelle öffnen"),
                          // The firm's own actions are not part of this program yet.
                          ui::button("cmdAktionen", "Aktionen", [] { warn(NOMODULE_LOC); })->visibleWhen([] {
                            return isFirm("GROLMAN");
                          }),
                          ui::stretch()})),
         ui::stretch()}));
    setbuttons({{Cmd::SaveBack, "speichern", "speichern"},
                {Cmd::Back, "zurück", "zurück"},
                {Cmd::Close, "Schließen", "Schließen"}});
  }

 private:
  static QWidget* section(const QString& number, const QString& title, QWidget* content) {
    return ui::group(number + "  " + title, content);
  }

  bool isWord() const { return document_->value().toInt() == int(Document::Word); }
  const LayoutKind& kind() const { return layoutKinds[size_t(kind_)]; }
  // An empty path is the one sign of a missing source; the count is not consulted.
  bool hasSource() const { return !source_.path.isEmpty(); }

  QWidget* dataSourceSection() {
    const auto tip = "Vorhandene Datenquelle öffnen";
    return ui::column(
        {ui::row({ui::button("cmdDatenQuelle", "Öffnen ...", [this] { chooseSource(); })->tip(tip),
                  ui::button("cmdDataErstellen", "Erstellen ...", [this] { createSource(); })->tip(tip),
                  ui::button("cmdDatenEdit", "Bearbeiten ...", [this] { DoForm(windows::editmail, source_); })
                      ->tip(tip)
                      ->enabledWhen([this] { return hasSource(); }),
                  ui::stretch()}),
         ui::fields({{"Datenquelle:",
                      ui::label()->named("lblDatenQuelleInfo1")->showing([this] { return lastNameOf(source_.path); })},
                     {"Pfad:", ui::label()->named("lblDatenQuelleInfo2")->showing([this] { return source_.path; })},
                     {"Anzahl Sätze:", ui::label()->named("lblDatenQuelleInfo3")->showing([this] {
                        // Stays blank without a source, which keeps that apart from a source with
                        // 0 rows.
                        return hasSource() ? QString::number(source_.count) : QString();
                      })}})});
  }

  QWidget* documentSection() {
    Button* word = ui::button("cmdWordDokument", "Microsoft Word", [this] { wordMenu(); });
    word->enabledWhen([this] { return isWord() && hasSource(); });
    Button* own = ui::button("cmdEigenDokument", "Eigene Berichte  ", [this] { ownMenu(); });
    own->enabledWhen([this] { return !isWord() && hasSource(); });
    Label* missing = ui::label("Microsoft Word nicht verfügbar", Label::Look::Note);
    missing->visibleWhen([this] { return !wordAvailable_; });
    document_->button(1)->setEnabled(wordAvailable_);
    return ui::column(
        {ui::row({document_, word, own, missing, ui::stretch()}),
         ui::fields({{"", chosenDocument()},
                     {"Pfad:", ui::label()->showing([this] { return isWord() ? docPath_ : layoutPath_; })},
                     {"", nameRow()}})});
  }

  /// The name of a new document or layout, while one is to be made.
  QWidget* nameRow() {
    // Both name boxes share this row. Each has its own condition, and those exclude each other, so
    // at most one is visible.
    QWidget* row = ui::row({"Dateiname", docName_, layoutName_, ui::stretch()});
    ui::visibleWhen(row, [this] { return isWord() ? newDocument_ : action_ == LayoutAction::New; });
    return row;
  }

  /// "Gewählter Bericht:" for own layouts, "Gewähltes Dok:" for the word processor.
  QWidget* chosenDocument() {
    QWidget* layout = ui::row({"Gewählter Bericht:", ui::label()->showing([this] { return layoutLabel_; })});
    ui::visibleWhen(layout, [this] { return !isWord(); });
    QWidget* word = ui::row({"Gewähltes Dok:", ui::label()->showing([this] { return docLabel_; })});
    ui::visibleWhen(word, [this] { return isWord() && wordAvailable_; });
    return ui::row({layout, word, ui::stretch()});
  }

  void chooseSource() {
    const QString path = chooseMailMergeFile("Datenquellen", "dbf", "Datenquelle");
    // Cancelling keeps the former source.
    if (path.isEmpty()) return;
    source_ = {path, rowCount(path)};
  }

  void createSource() {
    // The filter window may be closed without saving; then no answer or an empty path comes back
    // and the former source stays.
    if (const auto saved = DoFormRetVal(windows::filtermail); saved && !saved->path.isEmpty()) source_ = *saved;
  }

  void wordMenu() {
    popup({{"Dokument öffnen...",
            [this] {
              const QString path = chooseMailMergeFile("Dokumente", "docx", "Dokument");
              if (path.isEmpty()) return;
              newDocument_ = false;
              docLabel_ = lastNameOf(path);
              // The lower-case path is only for display; documentPath_ keeps the spelling used for
              // the merge.
              docPath_ = path.toLower();
              documentPath_ = path;
            }},
           {"Neues Dokument erstellen.", [this] {
              newDocument_ = true;
              docName_->setValue("Neues Dokument");
              docLabel_ = "Neues Dokument";
              // Just the folder for display. The full path is built from the typed name in
              // mergeWithWord().
              docPath_ = "Serienbrief\\Dokumente\\";
              documentPath_.clear();
              docName_->setFocus();
            }}});
  }

  void ownMenu() {
    const auto kinds = [this](LayoutAction action) {
      Menu entries;
      for (int which = 0; which < int(layoutKinds.size()); ++which)
        entries.push_back(
            {layoutKinds[size_t(which)].menuText, [this, action, which] { chooseLayout(action, which); }});
      return entries;
    };
    popup({submenu("Vorhandene öffnen...", kinds(LayoutAction::Open)),
           submenu("Vorhandene bearbeiten...", kinds(LayoutAction::Edit)),
           submenu("Neu erstellen...", kinds(LayoutAction::New))});
  }

  void chooseLayout(LayoutAction action, int which) {
    const LayoutKind& chosen = layoutKinds[size_t(which)];
    // No dialog is needed here, as the file is only made in printOwnLayout(). chosenLayout_ keeps
    // its old path, which does no harm because action_ is tested first wherever the path is used.
    if (action == LayoutAction::New) {
      kind_ = which;
      action_ = action;
      layoutLabel_ = chosen.fresh;
      layoutName_->setValue(chosen.fresh);
      layoutPath_ = "Serienbrief\\" + chosen.folder + "\\";
      layoutName_->setFocus();
      return;
    }
    // Kept so that a cancelled dialog can put the label back.
    const QString previous = layoutLabel_;
    if (action == LayoutAction::Edit) {
      layoutLabel_ = chosen.editing;
      // Shows the changed label before the file dialog takes over.
      RefreshForm();
    }
    const QString path = chooseMailMergeFile(chosen.folder, chosen.extension, chosen.dialogText);
    if (path.isEmpty()) {
      layoutLabel_ = previous;
      RefreshForm();
      return;
    }
    // Kind and action are set only once a file is chosen, so after a cancelled dialog the former
    // layout still goes with its own kind and action.
    kind_ = which;
    action_ = action;
    layoutLabel_ = lastNameOf(path);
    layoutPath_ = path.toLower();
    chosenLayout_ = path;
  }

  // Runs when a name box is left. A name already taken in the folder is reported, cleared and
  // given the focus again; a name with a folder in it is refused by fileIn().
  void refuseExisting(TextBox* box, const QString& folder, const QString& extension) {
    const QString name = box->text().trimmed();
    // An empty name is let through, since readyToRun() keeps the run locked until something is
    // typed.
    if (name.isEmpty()) return;
    const QString path = fileIn(folder, name, extension);
    const std::optional<Folder> there = chosenFolder(folderPathOf(path));
    // A folder that does not exist cannot hold the file, so the name counts as free.
    if (!there || !there->has(lastNameOf(path))) return;
    inform(QString(FILEEXIST_LOC) + " " + path);
    box->setValue("");
    box->setFocus();
  }

  // Needs a source first, then either a typed name for something new or the path of an existing
  // file.
  bool readyToRun() const {
    if (!hasSource()) return false;
    if (isWord()) return newDocument_ ? !docName_->text().trimmed().isEmpty() : !documentPath_.isEmpty();
    if (action_ == LayoutAction::New) return !layoutName_->text().trimmed().isEmpty();
    return !chosenLayout_.isEmpty();
  }

  void run() {
    const auto range = DoFormRetVal(windows::bereich, {windows::RangeArguments::Page::PrintRange, {}});
    // No answer and 0 both end the run without doing anything.
    if (!range || *range == 0) return;
    // The source is opened anew at every run instead of being held by the window.
    const AnyCursor rows = openDataSource(source_.path);
    const std::vector<Record> taken = rowsInRange(rows, Range(*range));
    if (isWord()) return mergeWithWord(rows, taken);
    printOwnLayout(taken);
  }

  void printOwnLayout(const std::vector<Record>& rows) {
    const ReportData data = ReportData{{"title", stemOf(source_.path)}}.set("rows", rows);
    if (action_ == LayoutAction::New) {
      const Folder layouts = programFolder().madeFolder("Serienbrief/" + kind().folder);
      const QString path = fileIn(layouts.path(), layoutName_->text(), kind().extension);
      // Copies the starter under the new name. It is read from the folder of the kind, so it has
      // to be there.
      layouts.write(lastNameOf(path), layouts.read(kind().starter));
      chosenLayout_ = path;
      // From here on the layout counts as an existing one being edited. Left at New, the next run
      // would copy the starter over the edited file.
      action_ = LayoutAction::Edit;
      layoutLabel_ = lastNameOf(path);
      layoutPath_ = path.toLower();
      return editLayout({path, data});
    }
    if (action_ == LayoutAction::Edit) return editLayout({chosenLayout_, data});
    const int answer = paraclass("Wollen Sie den Audruck auf dem Bild-\r\nschirm anzeigen oder ausdrucken?",
                                 {"Drucken", "Anzeigen", "Abbrechen"});
    // Answers 1 and 2, "Drucken" and "Anzeigen", decide the destination; everything else counts as
    // cancelled.
    print({chosenLayout_, data}, answer == 1 || answer == 2 ? Destination::answered(answer) : Destination::cancelled());
  }

  /// The data sheet names every recipient and stays beside the data source: an export like any other.
  void mergeWithWord(const AnyCursor& rows, const std::vector<Record>& taken) {
    // The right and the number of recipients are checked before the sheet is written, so a refusal
    // leaves no file with addresses behind.
    if (!granted("excelexport")) return;
    checkWordRecipients(taken.size());
    const QString sheet = dataSheetOf(source_.path);
    std::vector<ExportColumn> columns;
    for (const FieldInfo& field : dataFields(rows)) {
      // Memo and blob fields are left out of the sheet.
      if (field.type != FieldType::Memo && field.type != FieldType::Blob) columns.push_back({field, {}});
    }
    // Holds only the rows of the chosen range, while the columns come from the whole data source.
    writeExcel(*chosenFile(sheet, true), taken, columns);
    const QString document =
        newDocument_ ? fileIn(mailMergeFolder("Dokumente"), docName_->text(), "docx") : documentPath_;
    const bool handed = mergeInWord({.document = document, .newDocument = newDocument_, .dataSheet = sheet});
    // Only a successful hand-over turns the new document into an existing one. After a failure the
    // typed name stays in force and the run can be repeated.
    if (handed && newDocument_) {
      newDocument_ = false;
      documentPath_ = document;
      docLabel_ = lastNameOf(document);
      docPath_ = document.toLower();
    }
  }

  bool wordAvailable_;
  OptionGroup* document_ = nullptr;
  TextBox* docName_ = nullptr;
  TextBox* layoutName_ = nullptr;
  windows::DataSourceChoice source_;
  bool newDocument_ = false;
  QString documentPath_;
  QString docLabel_;
  QString docPath_;
  // Position in layoutKinds; changed only together with action_.
  int kind_ = 0;
  LayoutAction action_ = LayoutAction::Open;
  // The path used for printing and editing, whereas layoutPath_ is the text on display.
  QString chosenLayout_;
  QString layoutLabel_;
  QString layoutPath_;
};

}  // namespace

REGISTER_WINDOW(MailMergeDesk, windows::deskmail);

}  // namespace messaging
