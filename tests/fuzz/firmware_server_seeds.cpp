// Seeds of the server-file target: files as an installation writes them.
#include "tests/fuzz/seed_folder.h"

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  bool written = seeds.write("tls", "[FTP]\r\nHost=ftp.example.org\r\nAccount=reader\r\nPassword=p=w;d\r\n");
  written = seeds.write("plain", "[FTP]\nHost=127.0.0.1\nPort=2121\nAccount=reader\nPassword=x\nEncryption=none\n") &&
            written;
  written = seeds.write("ipv6", "[ftp]\nhost=[::1]\nport=21\nencryption=TLS\n") && written;
  return written ? 0 : 1;
}
