// Seeds of the USB identity target: settings files with the identities a user adds.
#include "tests/fuzz/seed_folder.h"

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  bool written = seeds.write("two", "[GLOBAL_INFO]\r\nLANG=ENG\r\n[USB_INFO]\r\nDEVICE_IDS=1234:abcd, 1234:abce\r\n");
  written = seeds.write("separators", "[usb_info]\ndevice_ids=10C4:EA61;0001:0002 ffff:FFFF\n") && written;
  written = seeds.write("empty", "[USB_INFO]\nDEVICE_IDS=\n") && written;
  return written ? 0 : 1;
}
