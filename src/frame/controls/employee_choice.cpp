/*
 * Makes one choice per employee row, in the given order, with the code trimmed.
 */
#include "frame/controls/employee_choice.h"

Choices employeeChoices(const Rows<Employ>& staff) {
  Choices choices;
  for (const Row<Employ>& employee : staff) {
    const QString code = employee[Employ::em_kurz].trimmed();
    choices.push_back({code, code, {listedName(employee)}});
  }
  return choices;
}
