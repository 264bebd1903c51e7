#pragma once

#include <QWidget>

#include "data/cursor.h"
#include "data/tables/suppliers/linked_file.h"

namespace money {

/// Shows the picture that a cursor's current record links, if it links one.
QWidget* linkedPicture(const Cursor<LinkedFile>& document);

/// The file of a document: linking, unlinking and opening it.
class LinkedFilePanel : public QWidget {
 public:
  explicit LinkedFilePanel(Cursor<LinkedFile> document);

 private:
  QString linkCaption() const;
  void link();
  void viewfile() const;

  Cursor<LinkedFile> document_;
};

}  // namespace money
