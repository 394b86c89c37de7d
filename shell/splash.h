#pragma once
#include <QString>
#include <QWidget>
#include <functional>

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

  // The text of a language key in the main window's language; the English text without one.
  using TextLookup = std::function<QString(const char* key, const QString& english)>;

  // The picture "images/Product image/ORVA-start.jpg" of the program folder replaces the built-in
  // one, subtitle and all, when it is there.
  TfmSplash(QWidget* owner, const QString& versionText, const QString& programFolder, TextLookup text);

  const ComponentList& components() const { return components_; }

  QLabel* Image1;
  QLabel* slbVer;
  QLabel* sLabel2;
  // The built-in picture's subtitle, in the language of the show; hidden under a start-up picture.
  QLabel* slbSubtitle;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TextLookup text_;
  ComponentList components_;
};

}  // namespace orva
