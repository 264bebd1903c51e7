#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/customers/vorlagentab.h"

class Grid;
class OptionGroup;
class TextBox;
class CheckBox;

namespace hearing {

/// The customer's repair tickets of hearing aids or ear moulds: printing a new one, and what can be done with one.
class RepairTicketsPanel : public QWidget {
 public:
  struct Customer {
    qint64 kd_nr = 0;
    qint64 lf_nr = 0;
    QString right;
    QString left;
    bool earMoulds = false;
  };

  RepairTicketsPanel(Session& session, Customer customer);

 private:
  QWidget* printing();
  void print();
  void custpop();
  void printvorlage();
  void mail();
  void remove();
  void setStatus(const QString& status);

  Session& session_;
  const Customer customer_;
  Cursor<Vorlagentab> documents_;
  Grid* grid_ = nullptr;
  OptionGroup* device_ = nullptr;
  TextBox* otherNumber_ = nullptr;
  CheckBox* edit_ = nullptr;
};

}  // namespace hearing
