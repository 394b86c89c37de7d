#pragma once
#include <QAbstractButton>
#include <QString>

namespace orva {

// An on/off switch that shows one caption while off and another while on (the framework's
// slider). Its text() is the caption it shows.
class SliderSwitch : public QAbstractButton {
  Q_OBJECT

 public:
  explicit SliderSwitch(QWidget* parent = nullptr);

  void setOffCaption(const QString& caption);
  void setOnCaption(const QString& caption);
  const QString& offCaption() const { return offCaption_; }
  const QString& onCaption() const { return onCaption_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  // Sent before a click changes the state; willBeOn is the state it is about to take.
  void changing(bool willBeOn);

 protected:
  void nextCheckState() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void showCaption();
  QString offCaption_;
  QString onCaption_;
};

}  // namespace orva
