// yolvcardexport: writes a vCard file for each recipient of a data source who has an e-mail address.

#include "progs/address_export_program.h"

int main(int argc, char* argv[]) {
  return runAddressExport(argc, argv, {.extension = "vcf", .name = "yolvcardexport"});
}
