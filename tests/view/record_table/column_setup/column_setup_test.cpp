// The column-setup dialog: slots loaded from and written to the settings file for every page,
// the lists it offers, putting and moving items with the messages that refuse them, Commit and
// Cancel. Messages are answered by a script; the click flags are each test's own.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QToolButton>

#include "app/ini/ini_file.h"
#include "app/language/language_files.h"
#include "tests/app/support/app_test_support.h"
#include "view/record_table/column_setup_lists.h"
#include "view/record_table/sp_exp_bset.h"

namespace orva::testing {
namespace {

// Drives the column-setup dialog through its own click handlers and compares what its two lists
// show, what messages it gives and what the settings file holds. Each PageCase pairs a page with
// its settings section and default slots, and the tests that cover every page loop over them. The
// fixture keeps one dialog on a scratch data folder; open() sets the page and then fills the
// offered list, after which put(), choose() and the handlers work on the chosen rows. Settings are
// read back through a fresh IniFile, so the dialog's own state can't hide a missing write.
struct PageCase {
  int page;
  const char* section;
  QStringList defaults;
};

// The order matters, as one test takes the checker page by its index 3. The checker page has eight
// slots, the others five.
const PageCase kPages[] = {
    {kColumnSetupBasic, "BASIC_INFO", {"CCT", "x", "y", "LambdaD", "LambdaP"}},
    {kColumnSetupLog, "LOG_INFO", {"x", "y", "u'", "v'", "CCT"}},
    {kColumnSetupBin, "BIN_INFO", {"CCT", "x", "y", "u'", "v'"}},
    {kColumnSetupChecker, "CHK_INFO", {"LUX", "CCT", "CRI", "fc", "x", "y", "u'", "v'"}},
    {kColumnSetupPhotonFlux, "PFD_INFO", {"PPFD", "PFD-UV", "PFD-B", "PFD-G", "PFD-R"}},
};

// Builds the texts the slot list shows: the number counts from 1 and follows a blank, so {"CCT",
// "x"} becomes " 1. CCT" and " 2. x".
QStringList Numbered(const QStringList& names) {
  QStringList texts;
  for (int i = 0; i < names.size(); ++i) texts << QStringLiteral(" %1. %2").arg(i + 1).arg(names[i]);
  return texts;
}

class ColumnSetup : public ::testing::Test {
 protected:
  // The dialog is made in the body, once the members whose addresses it is given have been
  // constructed.
  ColumnSetup() : language_(shippedLanguageFile()) { dialog_ = makeDialog(); }

  std::unique_ptr<TSpExpBSet> makeDialog() {
    return std::make_unique<TSpExpBSet>(nullptr, &prompts_, shippedLanguageFile(), &clicks_);
  }
  // The default luxFlag of 1 offers the illuminance item as LUX; 0 offers it as Lv.
  void open(int page, int luxFlag = 1, int specialModel = 0) {
    dialog_->SetPage(page);
    dialog_->FillAvailable(page, luxFlag, specialModel);
  }
  QListWidget* list(const char* name) const {
    return dialog_->components().find<QListWidget>(QLatin1String(name));
  }
  QStringList texts(const char* name) const {
    QStringList texts;
    for (int i = 0; i < list(name)->count(); ++i) texts << list(name)->item(i)->text();
    return texts;
  }
  // Gives -1 when no slot or more than one is selected, so a test for 0 also proves that the
  // selection is single.
  int selectedSlot() const {
    const QList<QListWidgetItem*> selected = list("slbBasic")->selectedItems();
    return selected.size() == 1 ? list("slbBasic")->row(selected.front()) : -1;
  }
  // ClearAndSelect drops the former selection, so the row becomes both the current and the only
  // selected one.
  void choose(const char* listName, int row) const {
    list(listName)->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
  }
  // Chooses the offered item of that name and puts it into the chosen slot.
  void put(const QString& name) const {
    // Offered items stand behind two blanks, so the name " X" is looked up with three. The exact
    // match keeps "PFD" from also finding "PFD-B".
    const QList<QListWidgetItem*> found =
        list("slbAll")->findItems(QStringLiteral("  ") + name, Qt::MatchExactly);
    // A failed assertion here leaves only put(); the calling test goes on.
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list("slbAll")->setCurrentItem(found.front(), QItemSelectionModel::ClearAndSelect);
    dialog_->ssbRightClick();
  }
  // Takes the expected wording from the shipped English section, so the tests name message keys
  // and not texts.
  QString message(const char* key) const {
    return lookupMessage(language_, QStringLiteral("ENG"), QLatin1String(key));
  }
  QString stored(const char* section, int slot) const {
    return IniFile(home_.settingsFile())
        .readString(QLatin1String(section), QStringLiteral("COLUMN%1").arg(slot), QStringLiteral("<none>"));
  }

  ScratchDataHome home_;
  ScriptedPrompts prompts_;
  ColumnSetupClicks clicks_;
  IniFile language_;
  // Declared last and so destroyed first, while the prompts and click flags it points to still
  // exist.
  std::unique_ptr<TSpExpBSet> dialog_;
};

TEST_F(ColumnSetup, EmptySettingsGiveEachPageItsDefaultSlots) {
  for (const PageCase& page : kPages) {
    SCOPED_TRACE(page.section);
    open(page.page);
    EXPECT_EQ(texts("slbBasic"), Numbered(page.defaults));
    EXPECT_EQ(selectedSlot(), 0);
  }
}

TEST_F(ColumnSetup, CommitWritesEverySlotAndTheNextRunReadsThemBack) {
  for (const PageCase& page : kPages) {
    SCOPED_TRACE(page.section);
    open(page.page);
    // The first slot takes the first offered item, the last slot the item after it.
    const QString first = texts("slbAll").at(0).trimmed();
    const QString second = texts("slbAll").at(1).trimmed();
    QStringList expected = page.defaults;
    // An item already in a slot would be refused with a message, and the test ends by expecting
    // none. On the photon flux page PPFD and PFD-B are both defaults, so nothing is put and Commit
    // writes the defaults.
    if (!expected.contains(first)) {
      put(first);
      expected[0] = first;
    }
    // Needed because a successful put moves the choice on to the next slot.
    choose("slbBasic", static_cast<int>(expected.size()) - 1);
    if (!expected.contains(second)) {
      put(second);
      expected.back() = second;
    }
    dialog_->tbCommitClick();
    EXPECT_TRUE(dialog_->TakeCommitted());
    // Taking the flag also clears it, so a second call gives false.
    EXPECT_FALSE(dialog_->TakeCommitted());
    for (int slot = 0; slot < expected.size(); ++slot)
      EXPECT_EQ(stored(page.section, slot + 1), expected[slot]);
    // One key past the last slot must be absent: Commit writes as many keys as the page has slots.
    EXPECT_EQ(stored(page.section, static_cast<int>(expected.size()) + 1), QStringLiteral("<none>"));

    // A new dialog has nothing but the file to go by, and SetPage alone loads the slots.
    const std::unique_ptr<TSpExpBSet> again = makeDialog();
    again->SetPage(page.page);
    auto* slotList = again->components().find<QListWidget>(QStringLiteral("slbBasic"));
    QStringList reread;
    for (int i = 0; i < slotList->count(); ++i) reread << slotList->item(i)->text();
    EXPECT_EQ(reread, Numbered(expected));
  }
  EXPECT_TRUE(prompts_.messages.isEmpty()) << prompts_.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(ColumnSetup, StoredNamesAreNormalisedExceptTheLoggingPagesWavelengths) {
  ASSERT_TRUE(writeFile(home_.settingsFile(),
                        "[LOG_INFO]\nCOLUMN1=555nm\nCOLUMN2=PPFD(400~700nm)\nCOLUMN3=CCT(K)\n"
                        "[BASIC_INFO]\nCOLUMN1=PPFD(400~700nm)\nCOLUMN2=dx\n"));
  open(kColumnSetupLog);
  // Only "CCT(K)" is shortened here. COLUMN4 and COLUMN5 are not in the file and take the defaults
  // v' and CCT, so CCT stands twice: loading doesn't refuse repeats as putting does.
  EXPECT_EQ(texts("slbBasic"), Numbered({"555nm", "PPFD(400~700nm)", "CCT", "v'", "CCT"}));
  open(kColumnSetupBasic);
  // The same stored PPFD name is shortened on this page, and dx becomes deltax.
  EXPECT_EQ(texts("slbBasic"), Numbered({"PPFD", "deltax", "y", "LambdaD", "LambdaP"}));
}

TEST_F(ColumnSetup, ListsOfferedPerPage) {
  const QStringList general = ColumnSetupItems(kColumnSetupBasic, 1, 0, false);
  EXPECT_EQ(general.size(), 57);
  EXPECT_EQ(general.mid(0, 10), (QStringList{"Pct Flicker", "Flicker Idx", "Gallilux", "I-Time", "LUX", "CCT",
                                             "Duv", " X", " Y", "Z"}));
  EXPECT_EQ(general.last(), QStringLiteral("IRR"));
  EXPECT_EQ(ColumnSetupItems(kColumnSetupChecker, 1, 0, false), general);
  EXPECT_EQ(ColumnSetupItems(kColumnSetupBin, 0, 0, false).at(4), QStringLiteral("Lv"));

  const QStringList log = ColumnSetupItems(kColumnSetupLog, 1, 0, false);
  // The wavelengths run from 350 to 780 nm in steps of one, 780 - 350 + 1 = 431 items, after 50
  // others; index 50 is therefore the first of them.
  EXPECT_EQ(log.size(), 50 + 431);
  EXPECT_FALSE(log.contains(QStringLiteral("PPFD")));
  EXPECT_EQ(log.at(50), QStringLiteral("350nm"));
  EXPECT_EQ(log.last(), QStringLiteral("780nm"));
  // Special models: another order, and the flicker items only while the view is shown.
  EXPECT_EQ(ColumnSetupItems(kColumnSetupLog, 1, 1, true).mid(0, 6),
            (QStringList{"Pct Flicker", "Flicker Idx", "I-Time", "LUX", "Gallilux", "CCT"}));
  const QStringList hidden = ColumnSetupItems(kColumnSetupLog, 0, 1, false);
  // Two fewer than 50, as both flicker items are left out.
  EXPECT_EQ(hidden.size(), 48 + 431);
  EXPECT_EQ(hidden.mid(0, 3), (QStringList{"I-Time", "Lv", "Gallilux"}));

  EXPECT_EQ(ColumnSetupItems(kColumnSetupPhotonFlux, 1, 0, false),
            (QStringList{"PPFD", "PFD-B", "PFD-G", "PFD-R", "PFD-UV", "PFD-FR", "PFD"}));
  EXPECT_TRUE(ColumnSetupItems(5, 1, 0, false).isEmpty());

  // The dialog shows them behind two blanks, the first chosen; the view-active byte is read.
  std::uint8_t viewActive = 1;
  // Handed over by address and before open(), since the filling of the list depends on the byte.
  dialog_->SetViewActiveFlag(&viewActive);
  open(kColumnSetupLog, 1, 1);
  EXPECT_EQ(texts("slbAll").first(), QStringLiteral("  Pct Flicker"));
  EXPECT_EQ(list("slbAll")->currentRow(), 0);
}

// CRI is the checker page's third slot while the first is chosen, so the refusal looks at the
// other slots too and leaves them all as they were.
TEST_F(ColumnSetup, PuttingARepeatedItemIsRefused) {
  open(kColumnSetupChecker);
  put(QStringLiteral("CRI"));
  EXPECT_EQ(prompts_.messages, QStringList{message("M_SETUP_ITEM_ALREADY_EXIST")});
  EXPECT_EQ(texts("slbBasic"), Numbered(kPages[3].defaults));
}

TEST_F(ColumnSetup, PuttingAdvancesToTheNextSlotButStaysOnTheLast) {
  open(kColumnSetupBasic);
  put(QStringLiteral("Duv"));
  EXPECT_EQ(selectedSlot(), 1);
  // Slot 4 is the last of five, so the choice stays there after the put, and the next put replaces
  // CRI in the same slot.
  choose("slbBasic", 4);
  put(QStringLiteral("CRI"));
  EXPECT_EQ(selectedSlot(), 4);
  EXPECT_EQ(texts("slbBasic"), Numbered({"Duv", "x", "y", "LambdaD", "CRI"}));
  // Tristimulus names lose their blank in a slot.
  put(QStringLiteral(" X"));
  EXPECT_EQ(texts("slbBasic").last(), QStringLiteral(" 5. X"));
}

TEST_F(ColumnSetup, LuminanceWordingPutsLv) {
  open(kColumnSetupBasic, 0);
  EXPECT_FALSE(texts("slbAll").contains(QStringLiteral("  LUX")));
  put(QStringLiteral("Lv"));
  EXPECT_EQ(texts("slbBasic").first(), QStringLiteral(" 1. Lv"));
}

TEST_F(ColumnSetup, NothingChosenIsRefused) {
  // A page without lists: neither an item nor a slot.
  dialog_->SetPage(5);
  dialog_->FillAvailable(5, 1, 0);
  // Both choices are missing, yet only the message about the item comes: it is checked before the
  // slot.
  dialog_->ssbRightClick();
  EXPECT_EQ(prompts_.messages, QStringList{message("M_SETUP_CHICK_LEFT_WINDOW")});
  prompts_.messages.clear();

  open(kColumnSetupBasic);
  // The first offered item is still chosen after open(), so only the slot is missing now.
  list("slbBasic")->clearSelection();
  dialog_->ssbRightClick();
  EXPECT_EQ(prompts_.messages, QStringList{message("M_SETUP_CHICK_RIGHT_WINDOW")});
}

TEST_F(ColumnSetup, MovingNeedsAClickIntoTheSlotListFirst) {
  open(kColumnSetupBasic);
  // The slot chosen by open() doesn't count as a click, so both moves are refused although a slot
  // is selected.
  ASSERT_EQ(selectedSlot(), 0);
  dialog_->ssbDownClick();
  dialog_->ssbUpClick();
  EXPECT_EQ(prompts_.messages,
            (QStringList{message("M_SETUP_CHICK_RIGHT_WINDOW"), message("M_SETUP_CHICK_RIGHT_WINDOW")}));
  // A click into any dialog's slot list counts for every dialog.
  const std::unique_ptr<TSpExpBSet> other = makeDialog();
  // Both dialogs were given the same click flags, so this click unlocks moving in the first one.
  other->slbBasicClick();
  prompts_.messages.clear();
  dialog_->ssbDownClick();
  EXPECT_TRUE(prompts_.messages.isEmpty());
  EXPECT_EQ(texts("slbBasic"), Numbered({"x", "CCT", "y", "LambdaD", "LambdaP"}));
  // The choice follows the moved item: CCT went from slot 0 to slot 1.
  EXPECT_EQ(selectedSlot(), 1);
}

TEST_F(ColumnSetup, MovingStopsAtTheFirstAndLastSlot) {
  open(kColumnSetupPhotonFlux);
  dialog_->slbBasicClick();
  dialog_->ssbUpClick();
  EXPECT_EQ(prompts_.messages, QStringList{message("M_SETUP_ITEM_ALREADY_FISRT")});
  choose("slbBasic", 4);
  dialog_->ssbDownClick();
  EXPECT_EQ(prompts_.messages.last(), message("M_SETUP_ITEM_ALREADY_LAST"));
  // Swaps PFD-R in slot 4 with PFD-G in slot 3 and takes the choice along. The message count stays
  // at 2, so this move was not refused.
  dialog_->ssbUpClick();
  EXPECT_EQ(texts("slbBasic"), Numbered({"PPFD", "PFD-UV", "PFD-B", "PFD-R", "PFD-G"}));
  EXPECT_EQ(selectedSlot(), 3);
  EXPECT_EQ(prompts_.messages.size(), 2);
}

TEST_F(ColumnSetup, CancelWritesNothing) {
  open(kColumnSetupBin);
  put(QStringLiteral("Duv"));
  dialog_->tbCancelClick();
  EXPECT_FALSE(dialog_->TakeCommitted());
  // The file may not exist at all after Cancel; if it does, it must lack the page's section.
  EXPECT_FALSE(QFile::exists(home_.settingsFile()) && readFile(home_.settingsFile()).contains("BIN_INFO"));
  // Closing the window leaves the flag as Commit set it.
  dialog_->tbCommitClick();
  dialog_->close();
  EXPECT_TRUE(dialog_->TakeCommitted());
}

TEST_F(ColumnSetup, ALongStoredNameIsCutToItsField) {
  const QByteArray longName(40, 'n');
  ASSERT_TRUE(writeFile(home_.settingsFile(), "[BIN_INFO]\nCOLUMN2=" + longName + "\n"));
  open(kColumnSetupBin);
  dialog_->tbCommitClick();
  // Of 40 characters 30 remain. Slot 3, absent from the file, still gets its default y, so the
  // long name doesn't spill into its neighbour.
  EXPECT_EQ(stored("BIN_INFO", 2), QString(30, QLatin1Char('n')));
  EXPECT_EQ(stored("BIN_INFO", 3), QStringLiteral("y"));
}

TEST_F(ColumnSetup, CaptionAndSlotListHeightFollowThePage) {
  struct Look {
    int page;
    const char* captionKey;
    int height;
  };
  auto* up = dialog_->components().find<QToolButton>(QStringLiteral("ssbUp"));
  // The tall checker page comes between five-slot pages, so the list has to shrink back as well as
  // grow on the same dialog.
  for (const Look look :
       {Look{kColumnSetupBasic, "BASIC_SETUP", 177}, Look{kColumnSetupChecker, "CHECKER_SETUP", 260},
        Look{kColumnSetupLog, "LOG_SETUP", 177}, Look{kColumnSetupPhotonFlux, "LOG_SETUP", 177},
        Look{kColumnSetupBin, "BIN_SETUP", 177}}) {
    dialog_->SetPage(look.page);
    EXPECT_EQ(dialog_->windowTitle(), message(look.captionKey));
    EXPECT_EQ(list("slbBasic")->height(), look.height);
    // QRect::bottom() is top + height - 1, hence the + 1; the button sits 14 pixels below the
    // list. With a height of 177 that is 191 below the list's top.
    EXPECT_EQ(up->y(), list("slbBasic")->geometry().bottom() + 1 + 14);
  }
  EXPECT_EQ(dialog_->page(), kColumnSetupBin);
}

}  // namespace
}  // namespace orva::testing
