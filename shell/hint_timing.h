#pragma once
#include <QObject>
#include <QProxyStyle>

namespace orva {

inline constexpr int kHintDelayMs = 500;
inline constexpr int kHintShowTimeMs = 5000;

// Hints appear after 500 ms, on the Fusion style, the same on every desktop ...
class HintDelayStyle : public QProxyStyle {
  Q_OBJECT

 public:
  HintDelayStyle();
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
};

// ... and stay 5 s, for every widget of the application.
class HintShowTime : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Sets both on the running application; the second call changes nothing and returns false.
bool applyHintTiming();

}  // namespace orva
