// The picture of the main window, saved as a JPEG.
#include <QApplication>
#include <QImage>
#include <QPixmap>

#include "app/language/language_files.h"
#include "app/language/sp_lang.h"
#include "app/ui/component_list.h"
#include "app/ui/picture_jpeg.h"
#include "app/ui/user_prompts.h"
#include "data/files/file_bytes.h"
#include "data/files/file_extension.h"
#include "view/page/view_files.h"
#include "view/page/view_files_dialogs.h"

namespace orva {
namespace {

constexpr int kPictureQuality = 90;

// The window is found by its component class name, not through a stored pointer; the result is
// null when no top-level widget carries that class.
QWidget* mainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (vclClassOf(widget) == QLatin1String("TForm1")) return widget;
  return nullptr;
}

}  // namespace

void ViewFiles::SaveImage() {
  // Looked up in the main window's language.
  const auto windowMessage = [this](const char* key) {
    prompts_.showMessage(lookupMessage(language_.languageFile(), language_.languageCode(), QLatin1String(key)));
  };
  QWidget* window = mainWindow();
  if (window == nullptr) return windowMessage("M_BIN_NO_FIND_WINDOW");
  // Grabbed and encoded before a name is asked for, so a failed picture, which shows as an empty
  // byte array, ends the command with no dialog opened. Cancelling the dialog later merely drops
  // the bytes.
  const QByteArray picture = JpegBytes(window->grab().toImage(), kPictureQuality);
  if (picture.isEmpty()) return windowMessage("M_BIN_NO_GET_DC");
  const QString chosen = saveDialog(QStringLiteral("*.jpg"));
  if (chosen.isEmpty()) return;
  const QString name = WithFileExtension(chosen, QStringLiteral(".jpg"));
  // Asked with the name WithFileExtension returned, not the one typed, so that the question is
  // about the very file written below.
  if (!mayWrite(name)) return;
  const bool written = SaveFileBytes(name, std::string_view(picture.constData(), static_cast<std::size_t>(picture.size())));
  prompts_.showMessage(name + QLatin1Char(' ') + msg(written ? "M_BIN_SAVE_DONE" : "M_BIN_SAVE_FAIL"));
}

}  // namespace orva
