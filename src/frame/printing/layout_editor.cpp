/*
 * Edits the text of a report's layout beside a preview of its pages. A change of the text restarts
 * a timer, and when it runs out `updatePreview` lays the text out with the report's data and shows
 * the result. Saving goes through `updatePreview` first, so a text that cannot be laid out does
 * not reach the file. `saved_` holds the text as last read or written, and reverting puts that
 * text back.
 */
#include "frame/printing/layout_editor.h"

#include "core/paths.h"
#include "frame/printing/page_view.h"

namespace {

/// Sets the tags apart from the text that is printed.
class LayoutHighlighter : public QSyntaxHighlighter {
 public:
  using QSyntaxHighlighter::QSyntaxHighlighter;

 protected:
  void highlightBlock(const QString& line) override {
    static const std::pair<QRegularExpression, QColor> kinds[] = {
        {QRegularExpression("<[^>]*>"), {23, 92, 163}},
        {QRegularExpression(R"(\{\{.*?\}\})"), {176, 74, 0}},
        {QRegularExpression(R"(\{\{!.*?\}\})"), Qt::darkGray}};
    // A later pattern paints over an earlier one, so the order counts: `{{!x}}` matches the second
    // and the third pattern and ends up grey, and `{{x}}` inside a tag stands out from the tag's
    // blue.
    for (const auto& [pattern, colour] : kinds) {
      for (const auto& match : pattern.globalMatch(line)) {
        setFormat(int(match.capturedStart()), int(match.capturedLength()), colour);
      }
    }
  }
};

/// The layout's file name, for the caption.
QString shownName(const QString& layout) {
  const std::optional<Folder::Entry> file = findLayout(layout);
  return file ? lastNameOf(file->name) : QString();
}

}  // namespace

// The members are built in the order of their declaration, and each needs the one before:
// `report_` gives the layout, `file_` its file, `saved_` the file's text, and `text_` starts with
// that.
LayoutEditor::LayoutEditor(Report report)
    : Form({.name = "wVorlage",
            .caption = "Druckvorlage bearbeiten: " + shownName(report.layout),
            .headline = "Druckvorlage bearbeiten",
            .size = {1320, 700},
            .modal = true}),
      report_(std::move(report)),
      file_(requireLayout(report_.layout)),
      saved_(readLayout(file_)),
      text_(new QPlainTextEdit(saved_)),
      view_(new PageView),
      status_(ui::label({}, Label::Look::Alert)->named("lblStatus")->wrapped()) {
  setFontsizing(false);
  text_->setObjectName("edtVorlage");
  text_->setStyleSheet("font-family: Consolas, 'DejaVu Sans Mono', monospace");
  new LayoutHighlighter(text_->document());
  QWidget* panes = ui::split(Qt::Horizontal, ui::column({ui::grow(text_), status_}), view_);
  if (auto* splitter = qobject_cast<QSplitter*>(panes)) splitter->setSizes({600, 700});
  setContent(panes);

  std::vector<BarButton> buttons = view_->addControlsTo(contsteuerbutton());
  buttons.insert(buttons.end(), {{Cmd::Save, "speichern"},
                                 {Cmd::Revert, "verwerfen", "zurück zur gespeicherten Vorlage"},
                                 {Cmd::Close, "schließen"}});
  setbuttons(buttons);
  contsteuerbutton().hideHelp();

  pause_.setSingleShot(true);
  pause_.callOnTimeout(this, [this] { guarded([this] { updatePreview(); }); });
  connect(text_, &QPlainTextEdit::textChanged, this, [this] { pause_.start(400); });
  updatePreview();
}

// A `Refusal` is only shown in the status line and answers no fault, so a layout can be saved even
// when the report has no data to fill it. Unknown names do not stop saving either.
QString LayoutEditor::updatePreview() {
  // Drops a waiting run, so that a call from `Save` is not followed by a second layout of the same
  // text.
  pause_.stop();
  try {
    const Document document = layOut(report_, text_->toPlainText());
    view_->setDocument(document);
    const QStringList& unknown = document.unknownNames;
    status_->setText(unknown.isEmpty() ? "" : "Diese Namen sind unbekannt: " + unknown.join(", "));
  } catch (const Refusal& noData) {
    status_->setText(noData.message());
  } catch (const Error& fault) {
    status_->setText(fault.message());
    return fault.message();
  }
  return {};
}

bool LayoutEditor::DataChanged() { return text_->document()->isModified(); }

bool LayoutEditor::Save() {
  // The text is laid out anew here, because the preview may lag behind the typing by up to 400 ms.
  if (const QString fault = updatePreview(); !fault.isEmpty()) {
    warn("Die Druckvorlage wurde nicht gespeichert.\n" + fault);
    return false;
  }
  file_.folder.write(file_.name, text_->toPlainText().toUtf8());
  saved_ = text_->toPlainText();
  text_->document()->setModified(false);
  return true;
}

// `setPlainText` also clears the modified flag, so `DataChanged` is false again, and the change of
// text lets the preview follow.
void LayoutEditor::Restore() { text_->setPlainText(saved_); }
