#pragma once
#include <QDialog>
#include <QString>
#include <functional>

#include "app/ui/component_list.h"

class QLabel;
class QPushButton;

namespace orva {

// The small window that says dark calibration is running and then how it ended. It is shown
// modeless while the calibration blocks the user-interface thread, so it only shows its text
// until the result brings its Close button.
class TfmDark : public QDialog {
  Q_OBJECT

 public:
  // The text of a message key in the main window's language.
  using MessageLookup = std::function<QString(const QString& key)>;

  TfmDark(QWidget* owner, MessageLookup message);

  // Shown with its in-process text painted, before a calibration blocks the thread that paints.
  void ShowPainted();
  // The result text and the Close button.
  void SetDispMode(bool success);
  // Close: hidden, ready for the next run with no Close button.
  void sbtnCommitClick();

  const ComponentList& components() const { return components_; }

  QLabel* slbCaption;
  QPushButton* sbtnCommit;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();

  MessageLookup message_;
  ComponentList components_;
};

}  // namespace orva
