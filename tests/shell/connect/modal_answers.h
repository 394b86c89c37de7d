#pragma once
// Answers the real modal boxes and dialogs a page opens, as the user at the screen does: each
// one is handed to the next scripted step, which must close it; a message box without a step
// is read and closed with a click on its first button. A window kept and shown again (a dialog a
// page reuses) is answered again.
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

namespace orva::testing {

class ModalAnswers : public QObject {
 public:
  ModalAnswers() {
    connect(&look_, &QTimer::timeout, this, &ModalAnswers::answer);
    look_.start(1);
  }

  // The next modal window opened is worked by step.
  void then(std::function<void(QWidget&)> step) { steps_.push_back(std::move(step)); }

  // "title|text" of every message box closed so far.
  QStringList boxes;
  // Modal windows that came without a step and were no message box.
  int unexpected = 0;

 private:
  void answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->property("answered").toBool()) return;
    modal->setProperty("answered", true);
    modal->installEventFilter(this);
    if (!steps_.empty()) {
      const std::function<void(QWidget&)> step = std::move(steps_.front());
      steps_.pop_front();
      step(*modal);
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box || box->buttons().isEmpty()) {
      ++unexpected;
      modal->close();
      return;
    }
    boxes << box->windowTitle() + QLatin1Char('|') + box->text();
    QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      watched->setProperty("answered", QVariant());
      watched->removeEventFilter(this);
    }
    return false;
  }

  QTimer look_;
  std::deque<std::function<void(QWidget&)>> steps_;
};

}  // namespace orva::testing
