#include "app/ui/combo_enter.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <utility>

namespace orva {
namespace {

class ComboEnterFilter final : public QObject {
 public:
  ComboEnterFilter(QComboBox* box, std::function<void()> onEnter)
      : QObject(box), box_(box), onEnter_(std::move(onEnter)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_ || event->type() != QEvent::KeyPress || !box_->isEnabled()) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    onEnter_();
    return true;
  }

 private:
  QComboBox* box_;
  std::function<void()> onEnter_;
};

}  // namespace

void onComboEnter(QComboBox* box, std::function<void()> onEnter) {
  box->installEventFilter(new ComboEnterFilter(box, std::move(onEnter)));
}

}  // namespace orva
