#pragma once
#include <QWidget>
#include <memory>
#include <vector>

#include "shell/main_form.h"

namespace orva {

// The program's windows, each one instance for the whole run.
struct ProgramWindows {
  // The dialogs, editors and report forms, hidden, in the order they were made; they outlive the
  // main window, which keeps the report-information dialog.
  std::vector<std::unique_ptr<QWidget>> forms;
  std::unique_ptr<TForm1> mainForm;
};

// Makes the main window and then the other windows in their fixed order.
ProgramWindows createProgramWindows(const MainFormSetup& setup);

// The program: takes the single-instance lock first and ends at once, touching no meter, when
// another instance holds it; otherwise makes the windows and runs until the main window
// closes. Returns 0.
int programEntry(int& argc, char** argv);

}  // namespace orva
