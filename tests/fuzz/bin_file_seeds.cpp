// Seeds of the bin target: the example bin set as it ships and as the writer writes it, and a
// small set from the writer with a comma in its names.
#include <QFile>
#include <array>

#include "data/bins/bin_file.h"
#include "tests/fuzz/seed_folder.h"

int main(int argc, char** argv) {
  using namespace orva;
  const fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  QFile example(QString::fromUtf8(ORVA_SOURCE_DIR "/resources/Examples/BIN/ANSI_2011.xls"));
  if (!example.open(QIODevice::ReadOnly)) return 1;
  const QByteArray shipped = example.readAll();
  const std::string_view shippedText(shipped.constData(), static_cast<std::size_t>(shipped.size()));
  const BinFileContent set = ParseBinFile(shippedText);

  TBinRecord bin;
  SetRecordName(bin.name, "A,1");
  SetBinCorners(bin, {{{0.30f, 0.30f}, {0.32f, 0.31f}, {0.33f, 0.34f}, {0.30f, 0.33f}}});
  TEllipseRecord ellipse;
  SetRecordName(ellipse.name, "E,1");
  ellipse.cx = 0.3127f;
  ellipse.cy = 0.3290f;
  ellipse.a = 0.00223f;
  ellipse.b = 0.00095f;
  ellipse.angle = 58.6f;
  const std::array bins{bin};
  const std::array ellipses{ellipse};

  bool written = seeds.write("shipped", shippedText);
  written = seeds.write("rewritten", FormatBinFile(set.title, set.bins, set.ellipses)) && written;
  written = seeds.write("small", FormatBinFile("Title, with comma", bins, ellipses)) && written;
  written = seeds.write("bins_only", FormatBinFile("", bins, {})) && written;
  return written ? 0 : 1;
}
