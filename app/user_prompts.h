#pragma once
#include <QString>

namespace orva {

// Message boxes, input boxes and beeps. The program answers them with Qt dialogs; tests answer
// them from a script, so nothing blocks on a modal box.
class UserPrompts {
 public:
  virtual ~UserPrompts() = default;
  // A message with an OK button.
  virtual void ShowMessage(const QString& text) = 0;
  // An input box; true with the entered text in `value` when the user confirms.
  virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
  virtual void Beep() = 0;
};

class QtUserPrompts final : public UserPrompts {
 public:
  void ShowMessage(const QString& text) override;
  bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
  void Beep() override;
};

}  // namespace orva
