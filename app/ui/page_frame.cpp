/*
 * Gives pages their component name and chooses the source of their texts.
 */
#include "app/ui/page_frame.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/language/fixed_texts.h"
namespace orva {

PageFrame::PageFrame(QWidget* parent, Qt::WindowFlags flags, const QString& name, const char* vclClass,
                     TSpLang* language, const IniFile& languageFile)
    : QWidget(parent, flags), language_(language), languageFile_(languageFile) {
  nameComponent(this, name, vclClass);
}

QString PageFrame::Text(const FixedText& text) const {
  // languageCode_ matters only without a language service; the service is not given it.
  return language_ ? fixedText(language_, text) : fixedText(languageFile_, languageCode_, text);
}

// Call it on a frame without a layout: a widget holds one layout, and this installs it.
void PageFrame::showNote(const QString& note) {
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(note, this);
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
}

}  // namespace orva
