/*
 * Builds the bin and ellipse panels of the editor dialog, captions them and ends the dialog. Both
 * panels are made once by the constructor and stacked, and ShowEllipsePanel picks the visible one.
 * Widgets are registered in components_ under a name and a class name, through which LoadLanguage
 * later reaches them. Every showing reads the language file again. All ways of closing meet in
 * FormClose, but the bin panel's Close button checks the title first.
 */
#include "binning/bin_editor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/language/caption_rules.h"
#include "app/language/fixed_texts.h"
#include "app/language/language_files.h"
#include "app/ui/window_placement.h"
#include "binning/bin_editor_pictures.h"
#include "platform/qt/app_data_folder.h"

namespace orva {
namespace {

constexpr int kClientWidth = 657;
constexpr int kClientHeight = 488;
const QSize kPictureSize(200, 200);

// The first text of each rule is a class name that the build functions pass to components_.add, so
// the two must be changed together. The table is built on the first call and shared afterwards.
const CaptionRules& binEditorCaptionRules() {
  static const CaptionRules rules = {
      {QStringLiteral("TButton"), {}, {}, true, {nameCaption("TButton Caption"), nameHint("TButton Hint")}},
      {QStringLiteral("TLabel"), {}, {}, false, {nameCaption("TLabel Caption", true)}},
      {QStringLiteral("TGroupBox"), {}, {}, false, {nameCaption("TGroupBox Caption")}},
      {QStringLiteral("TsCheckBox"),
       {},
       {},
       false,
       {nameCaption("TsCheckBox Caption"), nameHint("TsCheckBox Hint")}},
  };
  return rules;
}

}  // namespace

// One row of a panel's button table. The texts are read as Latin-1, and the handler is a member of
// the editor that the button's click calls directly.
struct TBinEdt::CommandButton {
  const char* name;
  const char* caption;
  CommandImage image;
  void (TBinEdt::*handler)();
};

// ownPrompts_ is declared before prompts_ and so is initialised first, which lets the reference
// bind to it when the caller passes none. Prompts that are passed in stay the caller's and must
// outlive the editor.
TBinEdt::TBinEdt(QWidget* owner, UserPrompts* prompts, QString languageFilePath)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      ownPrompts_(prompts ? nullptr : std::make_unique<QtUserPrompts>(this)),
      prompts_(prompts ? *prompts : *ownPrompts_),
      languageFilePath_(languageFilePath.isEmpty() ? defaultLanguageFilePath() : std::move(languageFilePath)),
      languageCode_(QLatin1String(kDefaultLanguageCode)) {
  nameComponent(this, QStringLiteral("BinEdt"), "TBinEdt");
  setWindowTitle(QStringLiteral("BIN Editor"));
  setFixedSize(kClientWidth, kClientHeight);
  // Loaded here already so that GetMsg has texts to look up before the first showing; the result
  // is ignored because LoadLanguage reports a file it cannot read.
  languageFile_.load(languageFilePath_);
  build();
  // The refills come after build(), which creates the grids; both lists are still empty here.
  RefillBinGrid();
  RefillEllipseGrid();
  new CentredPlacement(this, CentreOn::Owner);
}

TBinEdt::~TBinEdt() = default;

// The parent widget owns the edit; components_ registers it and hands the same pointer back.
QLineEdit* TBinEdt::addEdit(QWidget* parent, const char* name) {
  return components_.add(new QLineEdit(parent), QLatin1String(name), "TsEdit");
}

QLabel* TBinEdt::addLabel(QWidget* parent, const char* name, const char* caption) {
  return components_.add(new QLabel(QLatin1String(caption), parent), QLatin1String(name), "TLabel");
}

void TBinEdt::addCommandButtons(QWidget* group, QVBoxLayout* column,
                                const std::array<CommandButton, 3>& buttons) {
  for (const CommandButton& command : buttons) {
    auto* button =
        components_.add(new QPushButton(CommandIcon(command.image), QLatin1String(command.caption), group),
                        QLatin1String(command.name), "TButton");
    button->setIconSize(QSize(24, 24));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in an edit box
    // would press one of them.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, command.handler);
    column->addWidget(button);
  }
  // The stretch takes the spare height and keeps the buttons together at the top.
  column->addStretch();
}

// The stacked layout must stay the dialog's own layout, because ShowEllipsePanel casts layout()
// back to it.
void TBinEdt::build() {
  auto* panels = new QStackedLayout(this);
  panels->setContentsMargins(0, 0, 0, 0);
  sPnBIN_ = buildBinPanel();
  sPnElps_ = buildEllipsePanel();
  panels->addWidget(sPnBIN_);
  panels->addWidget(sPnElps_);
  ShowEllipsePanel(false);
}

// Lays out the editor group with the picture beside it, the grid below and Close at the bottom. In
// the group, column 0 holds labels, 1 and 2 the x and y edits, and 3 the commands.
QWidget* TBinEdt::buildBinPanel() {
  auto* panel = components_.add(new QWidget(this), QStringLiteral("sPnBIN"), "TsPanel");
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(8, 8, 8, 8);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);

  auto* group = components_.add(new QGroupBox(QStringLiteral("Editor"), panel), QStringLiteral("gbBinEdt"),
                                "TGroupBox");
  auto* fields = new QGridLayout(group);
  fields->setVerticalSpacing(3);
  fields->addWidget(addLabel(group, "lbBinEdtTitle", "BIN Title"), 0, 0);
  edtTitle_ = addEdit(group, "edtTitle");
  fields->addWidget(edtTitle_, 0, 1, 1, 3);
  fields->addWidget(addLabel(group, "lbBinEdtName", "Point Name"), 1, 0);
  edtName_ = addEdit(group, "edtName");
  // The longest name a bin file keeps.
  edtName_->setMaxLength(32);
  fields->addWidget(edtName_, 1, 1, 1, 2);
  fields->addWidget(addLabel(group, "lbBinEdtX", "x"), 2, 1, Qt::AlignHCenter);
  fields->addWidget(addLabel(group, "lbBinEdtY", "y"), 2, 2, Qt::AlignHCenter);
  static const char* const cornerLabels[] = {"lbBinEdtP1", "lbBinEdtP2", "lbBinEdtP3", "lbBinEdtP4"};
  static const char* const cornerCaptions[] = {"P1", "P2", "P3", "P4"};
  static const char* const cornerNames[] = {"edtP1X", "edtP1Y", "edtP2X", "edtP2Y",
                                            "edtP3X", "edtP3Y", "edtP4X", "edtP4Y"};
  for (int k = 0; k < 4; ++k) {
    fields->addWidget(addLabel(group, cornerLabels[k], cornerCaptions[k]), 3 + k, 0);
    for (int axis = 0; axis < 2; ++axis) {
      // The edits lie as x, y pairs in corner order: for P3's y, k = 2 and axis = 1 give index 5,
      // edtP3Y, in grid row 5 and column 2.
      cornerEdits_[2 * k + axis] = addEdit(group, cornerNames[2 * k + axis]);
      fields->addWidget(cornerEdits_[2 * k + axis], 3 + k, 1 + axis);
    }
  }
  auto* commands = new QVBoxLayout;
  sChkBinEdtOverlap_ = components_.add(new QCheckBox(QStringLiteral("Allow Overlapping"), group),
                                       QStringLiteral("sChkBinEdtOverlap"), "TsCheckBox");
  // clicked comes from the user's action and not from setChecked, so setting the box in code does
  // not run the handler.
  connect(sChkBinEdtOverlap_, &QCheckBox::clicked, this, &TBinEdt::sChkBinEdtOverlapClick);
  commands->addWidget(sChkBinEdtOverlap_);
  addCommandButtons(
      group, commands,
      {{{"tbBinEdtAdd", "Add Point", CommandImage::Add, &TBinEdt::tbBinEdtAddClick},
        {"tbBinEdtModify", "Modify Point", CommandImage::Modify, &TBinEdt::tbBinEdtModifyClick},
        {"tbBinEdtDelete", "Remove Point", CommandImage::Remove, &TBinEdt::tbBinEdtDeleteClick}}});
  // Spans rows 1 to 6, beside the name, the x and y headings and the four corners; row 0 is taken
  // by the title edit, which reaches over column 3.
  fields->addLayout(commands, 1, 3, 6, 1);
  fields->setColumnStretch(1, 1);
  fields->setColumnStretch(2, 1);
  top->addWidget(group, 1);

  auto* picture = components_.add(new QLabel(panel), QStringLiteral("sImage1"), "TsImage");
  picture->setPixmap(BinCornersPicture(kPictureSize));
  top->addWidget(picture, 0, Qt::AlignTop);

  sgBinTlb_ = addGrid(panel, "sgBinTlb");
  layout->addWidget(sgBinTlb_, 1);
  auto* close = components_.add(new QPushButton(QStringLiteral("Close"), panel),
                                QStringLiteral("tbBinEdtClose"), "TButton");
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &TBinEdt::tbBinEdtCloseClick);
  layout->addWidget(close, 0, Qt::AlignRight);
  return panel;
}

// Same arrangement as the bin panel, with a single column of edits.
QWidget* TBinEdt::buildEllipsePanel() {
  auto* panel = components_.add(new QWidget(this), QStringLiteral("sPnElps"), "TsPanel");
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(8, 8, 8, 8);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);

  auto* group = components_.add(new QGroupBox(QStringLiteral("Ellipse Editor"), panel),
                                QStringLiteral("gbElpsEdt"), "TGroupBox");
  auto* fields = new QGridLayout(group);
  fields->setVerticalSpacing(3);
  fields->addWidget(addLabel(group, "lbElpsName", "CCT"), 0, 0);
  edtElpsName_ = addEdit(group, "edtElpsName");
  fields->addWidget(edtElpsName_, 0, 1);
  static const char* const labels[] = {"lbElpsX", "lbElpsY", "lbElpsA", "lbElpsB", "lbElpsAngle"};
  static const char* const captions[] = {"x", "y", "a", "b", "Angle"};
  static const char* const names[] = {"edtElpsX", "edtElpsY", "edtElpsA", "edtElpsB", "edtElpsAngle"};
  for (int i = 0; i < 5; ++i) {
    // Row 0 holds the name, so edit i sits in row 1 + i: b, at index 3, is in row 4.
    fields->addWidget(addLabel(group, labels[i], captions[i]), 1 + i, 0);
    ellipseEdits_[i] = addEdit(group, names[i]);
    fields->addWidget(ellipseEdits_[i], 1 + i, 1);
  }
  auto* commands = new QVBoxLayout;
  addCommandButtons(
      group, commands,
      {{{"tbElpsEdtAdd", "Add Ellipse", CommandImage::Add, &TBinEdt::tbElpsEdtAddClick},
        {"tbElpsEdtModify", "Modify Ellipse", CommandImage::Modify, &TBinEdt::tbElpsEdtModifyClick},
        {"tbElpsEdtDelete", "Remove Ellipse", CommandImage::Remove, &TBinEdt::tbElpsEdtDeleteClick}}});
  fields->addLayout(commands, 0, 2, 6, 1);
  fields->setColumnStretch(1, 1);
  top->addWidget(group, 1);

  auto* picture = components_.add(new QLabel(panel), QStringLiteral("sImage2"), "TsImage");
  // Drawn with the English word for now; LoadLanguage finds the label by its name sImage2 and
  // redraws it.
  picture->setPixmap(EllipseFieldsPicture(kPictureSize, QStringLiteral("angle")));
  top->addWidget(picture, 0, Qt::AlignTop);

  sgElpsTlb_ = addGrid(panel, "sgElpsTlb");
  layout->addWidget(sgElpsTlb_, 1);
  auto* close = components_.add(new QPushButton(QStringLiteral("Close"), panel),
                                QStringLiteral("tbElpsEdtClose"), "TButton");
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &TBinEdt::tbElpsEdtCloseClick);
  layout->addWidget(close, 0, Qt::AlignRight);
  return panel;
}

// Messages use the new code at once, while the captions follow at the next showing.
void TBinEdt::SetLanguageCode(const QString& code) { languageCode_ = code; }

void TBinEdt::ShowEllipsePanel(bool ellipses) {
  auto* panels = static_cast<QStackedLayout*>(layout());
  panels->setCurrentWidget(ellipses ? sPnElps_ : sPnBIN_);
}

void TBinEdt::LoadLanguage(const QString& code) {
  // Without an application data folder the captions stay as they are, and no message is shown.
  if (platform::appDataFolder().isEmpty()) return;
  // A trial read into a separate object: if it fails, languageFile_ still holds the earlier texts,
  // from which tell looks up the error message.
  IniFile fresh;
  if (!fresh.load(languageFilePath_)) {
    tell("M_CAN_OPEN_INI_FILE");
    return;
  }
  languageFile_.load(languageFilePath_);
  applyCaptionRules(binEditorCaptionRules(), components_, languageFile_, code);
  const auto text = [&](const char* key, const QString& english) {
    return languageText(languageFile_, code, key, english);
  };
  setWindowTitle(text("M_BIN_EDITOR_TITLE", QStringLiteral("BIN Editor")));
  // A fresh GridTitles supplies the English fallbacks; gridTitles_ cannot, since it may hold
  // another language's words from an earlier call.
  const GridTitles english;
  gridTitles_ = {text("M_BIN_GRID_NAME", english.binName), text("M_GRID_DEL", english.mark),
                 text("M_ELPS_GRID_NAME", english.ellipseName), text("M_ELPS_GRID_ANGLE", english.angle)};
  ShowGridTitles();
  if (auto* picture = components_.find<QLabel>(QStringLiteral("sImage2")))
    picture->setPixmap(
        EllipseFieldsPicture(kPictureSize, text("M_ELPS_PICTURE_ANGLE", QStringLiteral("angle"))));
}

// Reports one list per call, bins first. When both have changed, successive calls give 1, 2 and 0,
// so a caller that needs both must ask again.
int TBinEdt::TakeChanges() {
  if (binsChanged_) {
    binsChanged_ = 0;
    return 1;
  }
  if (ellipsesChanged_) {
    ellipsesChanged_ = 0;
    return 2;
  }
  return 0;
}

QString TBinEdt::GetMsg(const char* key) const {
  return lookupMessage(languageFile_, languageCode_, QLatin1String(key));
}

void TBinEdt::tell(const char* key) const { prompts_.showMessage(GetMsg(key)); }

// Captions are set before the base class handles the event, and on every showing, so a code given
// to SetLanguageCode while hidden takes effect here.
void TBinEdt::showEvent(QShowEvent* event) {
  LoadLanguage(languageCode_);
  QDialog::showEvent(event);
}

void TBinEdt::tbBinEdtCloseClick() {
  const QString title = edtTitle_->text();
  // all_of is true for an empty range, so an empty title counts as blank, like one of spaces and
  // tabs only.
  const bool blank = std::all_of(title.begin(), title.end(),
                                 [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); });
  if (blank) {
    // The message names the field by adding its caption in parentheses, looked up under the
    // label's own key.
    prompts_.showMessage(GetMsg("M_CHK_INPUT_TITLE") + QStringLiteral("(") + GetMsg("lbBinEdtTitle.Caption") +
                         QStringLiteral(")"));
    return;
  }
  // Both refusals return before FormClose, so the dialog stays open and keptTitle_ keeps its
  // earlier value.
  if (!IsAscii(title)) {
    prompts_.showMessage(fixedText(languageFile_, languageCode_, kEnglishOnly));
    return;
  }
  FormClose();
}

void TBinEdt::tbElpsEdtCloseClick() { FormClose(); }

// Escape and the window's close request arrive here. The base reject is not called, so the dialog
// does not end as Rejected.
void TBinEdt::reject() { FormClose(); }

// Keeps the title on every path, even one the Close button would have refused. The result is
// Accepted each time, so the caller learns of edits from TakeChanges and not from the dialog's
// result.
void TBinEdt::FormClose() {
  keptTitle_ = edtTitle_->text();
  hide();
  done(QDialog::Accepted);
}

}  // namespace orva
