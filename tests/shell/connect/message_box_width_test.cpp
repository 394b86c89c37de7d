// Every kind of message box the pages and the main window show is at least as wide as its title
// with the window manager's icon and buttons beside it, also when its text is short: a window
// manager cuts a title its bar has no room for ("OR... NE", "Confir...ation").
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStyle>
#include <QWidget>
#include <functional>

#include "app/brand.h"
#include "app/ui/user_prompts.h"
#include "binning/file_chooser.h"
#include "logging/log_page_prompts.h"
#include "modal_answers.h"
#include "view/page/view_files_dialogs.h"
#include "view/shared/page_dialogs.h"

namespace orva::testing {
namespace {

struct BoxKind {
  const char* name;
  // Opens the box over the window with a short text; the title is the product's or this one.
  std::function<void(QWidget& over, const QString& title)> open;
};

class MessageBoxes : public ::testing::TestWithParam<BoxKind> {};

TEST_P(MessageBoxes, AreAsWideAsTheirTitles) {
  QWidget window;
  window.resize(800, 600);
  window.show();
  ModalAnswers answers;
  QString title;
  int width = 0;
  answers.then([&](QWidget& modal) {
    title = modal.windowTitle();
    width = modal.width();
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (!box) {
      ADD_FAILURE() << "no message box but " << modal.metaObject()->className();
      modal.close();
      return;
    }
    box->buttons().front()->click();
  });
  GetParam().open(window, QStringLiteral("Confirmation"));
  ASSERT_FALSE(title.isEmpty()) << "no box";
  // The title in a bold face, and an icon and three buttons about as wide as the bar is high.
  QFont bold = QApplication::font("QMdiSubWindowTitleBar");
  bold.setBold(true);
  const int room = QFontMetrics(bold).horizontalAdvance(title) +
                   3 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  EXPECT_GE(width, room) << title.toStdString();
}

const QString kShort = QStringLiteral("OK.");

INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxes,
    ::testing::Values(
        BoxKind{"WindowMessage", [](QWidget& over, const QString&) { QtUserPrompts(&over).showMessage(kShort); }},
        BoxKind{"PageMessage", [](QWidget& over, const QString&) { QtPageDialogs(&over).message(kShort); }},
        BoxKind{"PageWarning",
                [](QWidget& over, const QString& title) { QtPageDialogs(&over).warning(title, kShort, true); }},
        BoxKind{"PageQuestion",
                [](QWidget& over, const QString& title) { QtPageDialogs(&over).confirm(title, kShort); }},
        BoxKind{"ViewFileQuestion",
                [](QWidget& over, const QString& title) { QtViewFileDialogs(&over).confirm(title, kShort); }},
        BoxKind{"ViewFileWarning",
                [](QWidget& over, const QString& title) { QtViewFileDialogs(&over).warn(title, kShort); }},
        BoxKind{"BinningQuestion",
                [](QWidget& over, const QString& title) { QtFileChooser(&over).confirmOverwrite(title, kShort); }},
        BoxKind{"LogBox", [](QWidget& over, const QString& title) { QtLogPagePrompts(&over).box(title, kShort); }},
        BoxKind{"LogMessage", [](QWidget& over, const QString&) { QtLogPagePrompts(&over).message(kShort); }},
        BoxKind{"LogQuestion",
                [](QWidget& over, const QString& title) { QtLogPagePrompts(&over).confirm(title, kShort); }}),
    [](const ::testing::TestParamInfo<BoxKind>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orva::testing
