#pragma once

#include <QTextBrowser>

/// A text browser that reads a page's pictures and style sheets from the page's folder, walked as every file of the
/// installation is, none above it: Qt's own would open a name of the page by its path, through whatever link or FIFO
/// stands there. A page set as text takes them from the folder that the browser was given, none where it was given
/// none.
class FolderBrowser : public QTextBrowser {
 public:
  explicit FolderBrowser(const QString& folder = {});

  /// Shows the web page of that file, read by its folder, whose pictures and style sheets come from there.
  void showPage(const QString& file);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QString folder_;
};
