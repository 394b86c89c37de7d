#pragma once
// Answers the real modal boxes and dialogs a page opens, as the user at the screen does: each
// one is handed to the next scripted step, which must close it; a message box without a step
// is read and closed with a click on its first button. A window kept and shown again (a dialog a
// page reuses) is answered again. An open dialog's step types its path as the user does.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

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

// The open dialog answered as the user does: a click into the name, the path typed, then Open.
inline std::function<void(QWidget&)> openFile(const QString& path) {
  return [path](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    if (!dialog) {
      ADD_FAILURE() << "no open dialog but " << modal.metaObject()->className();
      modal.close();
      return;
    }
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!name || !buttons) {
      ADD_FAILURE() << "the dialog has no name box or buttons";
      dialog->reject();
      return;
    }
    QApplication::setActiveWindow(dialog);
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog)) ADD_FAILURE() << "the dialog is not active";
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, path);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
  };
}

}  // namespace orva::testing
