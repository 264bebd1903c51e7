#pragma once

#include "data/tables/suppliers/linked_file.h"

/// Suppliers' invoices, credit notes and delivery notes.
struct Linkliefers : LinkedFile {
  TABLE(Linkliefers, "linkliefers");
};
REGISTER_TABLE(Linkliefers);
