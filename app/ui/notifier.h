#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

namespace orva {

// Where the program's message boxes go: production shows a modal box, tests record the
// text, so no test waits on a box.
class Notifier {
 public:
  virtual ~Notifier() = default;
  // A text and an OK button; returns when the user has read it.
  virtual void showMessage(const QString& text) = 0;
};

class MessageBoxNotifier final : public Notifier {
 public:
  explicit MessageBoxNotifier(QWidget* parent = nullptr) : parent_(parent) {}
  void showMessage(const QString& text) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace orva
