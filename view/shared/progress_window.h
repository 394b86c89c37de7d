#pragma once
// The small progress window of long runs: a gauge of percent, shown without a modal loop. The
// program makes one at start and keeps it hidden until a run shows it.
#include <QWidget>

class QProgressBar;

namespace orva {

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 237;
  static constexpr int kClientHeight = 29;

  explicit TForm2(QWidget* owner = nullptr);

  // The gauge's percent, kept within 0 to 100 and painted at once.
  void SetProgress(int percent);
  int progress() const;

  QProgressBar* sGauge1 = nullptr;
};

// The program's progress window, found among the top-level windows; none when it has none.
TForm2* ProgramProgressWindow();

}  // namespace orva
