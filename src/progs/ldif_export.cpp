// yolldifexport: writes the recipients of a data source as an LDIF file for a mail program's address book.

#include "progs/address_export_program.h"

int main(int argc, char* argv[]) {
  return runAddressExport(argc, argv, {.extension = "ldif", .name = "yolldifexport"});
}
