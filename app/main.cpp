// Program entry. The main window is not built yet: this shows what the library holds.
#include <QApplication>
#include <QLabel>

#include "orva_tables/cie1931_2deg_cmf_1nm.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("orva-one"));
  QLabel label(QStringLiteral("ORVA ONE\n\nThe main window is not built yet.\n"
                              "Compiled CIE 1931 observer: %1 rows, %2–%3 nm.")
                   .arg(orva::tables::cie1931_2deg_cmf_1nm.rows)
                   .arg(orva::tables::cie1931_2deg_cmf_1nm.firstKey())
                   .arg(orva::tables::cie1931_2deg_cmf_1nm.lastKey()));
  label.setAlignment(Qt::AlignCenter);
  label.resize(480, 200);
  label.setWindowTitle(QStringLiteral("ORVA ONE"));
  label.show();
  return QApplication::exec();
}
