#pragma once

#include "data/procedures/employees.h"
#include "frame/controls/choices.h"

/// The employees by their short codes, with their names beside them.
Choices employeeChoices(const Rows<Employ>& staff);
