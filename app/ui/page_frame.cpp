#include "app/ui/page_frame.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orva {

PageFrame::PageFrame(QWidget* parent, Qt::WindowFlags flags, const QString& name, const char* vclClass,
                     TSpLang* language, const IniFile& languageFile)
    : QWidget(parent, flags), language_(language), languageFile_(languageFile) {
  nameComponent(this, name, vclClass);
}

void PageFrame::showNote(const QString& note) {
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(note, this);
  label->setAlignment(Qt::AlignCenter);
  layout->addWidget(label);
}

}  // namespace orva
