#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

namespace orva {

// Message boxes, input boxes and beeps. The program answers them with Qt dialogs; tests answer
// them from a script, so no test waits on a modal box.
// Whether an object that reads the settings or language file at its start reports a file it
// cannot read, or leaves that to its owner, which has read the same files and said so once.
enum class FileProblems { Report, LeaveToOwner };

class UserPrompts {
 public:
  virtual ~UserPrompts() = default;
  // A text and an OK button; returns when the user has read it.
  virtual void showMessage(const QString& text) = 0;
  // An input box with a title, a prompt and `value` as the text it starts with; true with the
  // entered text in `value` when the user confirms, false with `value` untouched otherwise.
  virtual bool inputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
  virtual void beep() = 0;
};

class QtUserPrompts final : public UserPrompts {
 public:
  // Boxes sit over parent; without one, over the window that is active when they open.
  explicit QtUserPrompts(QWidget* parent = nullptr) : parent_(parent) {}

  void showMessage(const QString& text) override;
  bool inputQuery(const QString& caption, const QString& prompt, QString& value) override;
  void beep() override;

 private:
  QWidget* owner() const;
  QPointer<QWidget> parent_;
};

}  // namespace orva
