#pragma once
// An editor of its own for each test, its message boxes answered by a script, its language the
// shipped English, its data folder a scratch one.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "app/ini/ini_file.h"
#include "app/language/language_files.h"
#include "binning/bin_editor.h"
#include "tests/app/support/app_test_support.h"

namespace orva::testing {

inline const QString kProgramFolder = QDir::cleanPath(QStringLiteral(ORVA_FIXTURES_DIR "/../../resources"));

class BinEditorTest : public ::testing::Test {
 protected:
  BinEditorTest()
      : language_(shippedLanguageFile()),
        editor_(std::make_unique<TBinEdt>(nullptr, &prompts_, shippedLanguageFile())) {}

  template <class T = QWidget>
  T* widget(const char* name) const {
    T* found = editor_->components().find<T>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QLineEdit* edit(const char* name) const { return widget<QLineEdit>(name); }
  QTableWidget* grid(const char* name) const { return widget<QTableWidget>(name); }
  void click(const char* name) const { widget<QPushButton>(name)->click(); }

  // The English text of a message key.
  QString text(const char* key) const {
    return lookupMessage(language_, QStringLiteral("ENG"), QLatin1String(key));
  }

  void setCorners(const QStringList& corners) const {
    static const char* const names[] = {"edtP1X", "edtP1Y", "edtP2X", "edtP2Y",
                                        "edtP3X", "edtP3Y", "edtP4X", "edtP4Y"};
    for (int i = 0; i < 8; ++i) edit(names[i])->setText(corners.value(i));
  }
  QStringList corners() const {
    QStringList texts;
    for (const char* name : {"edtP1X", "edtP1Y", "edtP2X", "edtP2Y", "edtP3X", "edtP3Y", "edtP4X", "edtP4Y"})
      texts << edit(name)->text();
    return texts;
  }
  // Adds a bin through the edits; true when the editor said it was added.
  bool addBin(const QString& name, const QStringList& cornerTexts) {
    edit("edtName")->setText(name);
    setCorners(cornerTexts);
    prompts_.messages.clear();
    click("tbBinEdtAdd");
    return prompts_.messages == QStringList{text("M_BIN_ADD_POINT_SUCCESS")};
  }
  void setEllipse(const QString& name, const QStringList& fields) const {
    edit("edtElpsName")->setText(name);
    static const char* const names[] = {"edtElpsX", "edtElpsY", "edtElpsA", "edtElpsB", "edtElpsAngle"};
    for (int i = 0; i < 5; ++i) edit(names[i])->setText(fields.value(i));
  }
  bool addEllipse(const QString& name, const QStringList& fields) {
    setEllipse(name, fields);
    prompts_.messages.clear();
    click("tbElpsEdtAdd");
    return prompts_.messages == QStringList{text("M_ELPS_ADD_POINT_SUCCESS")};
  }
  QStringList binNames() const {
    QStringList names;
    for (const TBinRecord& bin : editor_->bins())
      names << QString::fromStdString(std::string(RecordName(bin.name)));
    return names;
  }
  QStringList ellipseNames() const {
    QStringList names;
    for (const TEllipseRecord& e : editor_->ellipses())
      names << QString::fromStdString(std::string(RecordName(e.name)));
    return names;
  }

  ScratchDataHome home_;
  ScriptedPrompts prompts_;
  IniFile language_;
  std::unique_ptr<TBinEdt> editor_;
};

}  // namespace orva::testing
