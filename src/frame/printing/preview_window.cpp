/*
 * Shows a finished document in a page view, with buttons that print it or save it as a PDF file.
 * Either way sets `handedOut_` once it has succeeded, and nothing resets it, so the caller can
 * read after closing whether the document left the screen at least once.
 */
#include "frame/printing/preview_window.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "frame/printing/page_view.h"
#include "reports/printers.h"

PreviewWindow::PreviewWindow(Document document)
    : Form({.name = "wVorschau",
            .caption = "Druckvorschau: " + document.title,
            .headline = "Druckvorschau",
            .size = {1080, 700},
            .modal = true}),
      document_(std::move(document)) {
  setFontsizing(false);
  auto* view = new PageView;
  view->setDocument(document_);
  setContent(view, 0);

  std::vector<BarButton> buttons = view->addControlsTo(contsteuerbutton());
  buttons.push_back({Cmd::Print, "drucken", "auf einem Drucker ausgeben", [this] { print(); }});
  buttons.push_back({Cmd::Lts03, "als PDF", "als PDF-Datei speichern", [this] { savePdf(); }, "file-earmark-pdf"});
  buttons.push_back({Cmd::Close, "schließen"});
  setbuttons(buttons);
  contsteuerbutton().hideHelp();
}

void PreviewWindow::print() {
  // A print that answers false leaves the flag as it is, so an earlier success still counts.
  if (Printers::current().print(document_, {.ask = true, .parent = this})) handedOut_ = true;
}

void PreviewWindow::savePdf() {
  const QString proposal = pathWithin(programPath("Pdf"), safeFileName(document_.title + ".pdf"));
  const QString file = chooseFileToSave("Als PDF speichern", "PDF-Dateien (*.pdf)", proposal);
  if (file.isEmpty()) return;
  const std::optional<Folder::Entry> chosen = chosenFile(file, true);
  document_.savePdf(chosen->folder, chosen->name);
  // Reached only when `savePdf` has returned; a cancelled choice or an exception does not count as
  // handed out.
  handedOut_ = true;
}
