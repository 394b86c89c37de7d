#pragma once
// A text field of fixed capacity in a queue entry: whatever is stored is cut to the capacity in
// UTF-16 code units, never between the two halves of a surrogate pair.
#include <QString>
#include <QStringView>

namespace orva {

// The text cut to at most capacity code units, never between the halves of a surrogate pair.
QString CutToCapacity(QStringView text, qsizetype capacity);

template <qsizetype Capacity>
class BoundedText {
 public:
  static constexpr qsizetype kCapacity = Capacity;

  BoundedText() = default;
  BoundedText(QStringView text) { assign(text); }  // NOLINT: stored like a plain text field
  BoundedText& operator=(QStringView text) {
    assign(text);
    return *this;
  }
  BoundedText& operator=(const QString& text) { return *this = QStringView(text); }
  BoundedText& operator=(const char16_t* text) { return *this = QStringView(text); }

  const QString& text() const { return text_; }
  operator const QString&() const { return text_; }  // NOLINT: read like a plain text field

 private:
  void assign(QStringView text) { text_ = CutToCapacity(text, Capacity); }

  QString text_;
};

}  // namespace orva
