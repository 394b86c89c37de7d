#pragma once
#include <QString>

namespace orva {

// Message boxes, input boxes and beeps. The program answers them with Qt dialogs; tests answer
// them from a script, so nothing blocks on a modal box.
class UserPrompts {
 public:
  virtual ~UserPrompts() = default;
  // A message with an OK button.
  virtual void showMessage(const QString& text) = 0;
  // An input box; true with the entered text in `value` when the user confirms.
  virtual bool inputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
  virtual void beep() = 0;
};

class QtUserPrompts final : public UserPrompts {
 public:
  void showMessage(const QString& text) override;
  bool inputQuery(const QString& caption, const QString& prompt, QString& value) override;
  void beep() override;
};

}  // namespace orva
