// Seeds of the meter's bin-file target: the example set and a small set inside the meter's
// window as the writer writes them, each with three step rings.
#include <QFile>
#include <array>
#include <string>

#include "data/bins/bin_file.h"
#include "tests/fuzz/seed_folder.h"

int main(int argc, char** argv) {
  using namespace orva;
  const fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  QFile example(QString::fromUtf8(ORVA_SOURCE_DIR "/resources/Examples/BIN/ANSI_2011.xls"));
  if (!example.open(QIODevice::ReadOnly)) return 1;
  const QByteArray shipped = example.readAll();

  TBinRecord bin;
  SetRecordName(bin.name, "A1");
  SetBinCorners(bin, {{{0.30f, 0.30f}, {0.32f, 0.31f}, {0.33f, 0.34f}, {0.30f, 0.33f}}});
  TEllipseRecord ellipse;
  SetRecordName(ellipse.name, "E1");
  ellipse.cx = 0.38f;
  ellipse.cy = 0.37f;
  ellipse.a = 0.01f;
  ellipse.b = 0.01f;
  const std::array bins{bin};
  const std::array ellipses{ellipse};

  const std::string rings(1, '\3');
  bool written = seeds.write("shipped", rings + std::string(shipped.constData(), static_cast<std::size_t>(shipped.size())));
  written = seeds.write("inside", rings + FormatBinFile("Inside the window", bins, ellipses)) && written;
  return written ? 0 : 1;
}
