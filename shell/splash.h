#pragma once
#include <QString>
#include <QWidget>

#include "app/ui/component_list.h"

class QLabel;

namespace orva {

// The splash window: a borderless 600 x 360 picture with the version and copyright lines,
// shown while the main window first appears.
class TfmSplash : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 360;

  // The picture "images/Product image/ORVA-start.jpg" of the program folder replaces the built-in
  // one when it is there.
  TfmSplash(QWidget* owner, const QString& versionText, const QString& programFolder);

  const ComponentList& components() const { return components_; }

  QLabel* Image1;
  QLabel* slbVer;
  QLabel* sLabel2;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ComponentList components_;
};

}  // namespace orva
