// The six record commands: every check in its place, each with its one message.
#include "editor_fixture.h"

namespace orva::testing {
namespace {

// Clicks the add, modify and delete buttons of both panels and checks the prompt, the stored
// records and the pending change after a click, along with the grid and the edits where they
// matter. Set-up runs through the same buttons, so its prompts and its change must be cleared
// before the click under test. The two add tables build a new editor for each case; the two modify
// tables run on one editor, so the order of their cases counts. Corners are listed as x and y in
// turn, going round the shape.
const QStringList kSquare = {"0.2", "0.2", "0.4", "0.2", "0.4", "0.4", "0.2", "0.4"};
// Touches kSquare along the edge x = 0.4 without sharing any area, which must not count as an
// overlap.
const QStringList kRightOfSquare = {"0.4", "0.2", "0.6", "0.2", "0.6", "0.4", "0.4", "0.4"};
// Touches kSquare along y = 0.4 and kRightOfSquare in the single point (0.4, 0.4).
const QStringList kAboveSquare = {"0.2", "0.4", "0.4", "0.4", "0.4", "0.6", "0.2", "0.6"};
// Shares the area from 0.3 to 0.4 in both directions with kSquare.
const QStringList kOverSquare = {"0.3", "0.3", "0.5", "0.3", "0.5", "0.5", "0.3", "0.5"};

// One click on the add button while bin A lies on kSquare. The flag added decides the expected
// names, row count, pending change and contents of the edits.
struct AddBinCase {
  const char* what;
  QString name;
  QStringList corners;
  bool allowOverlap;
  const char* message;  // a message key, or the fixed text itself
  bool added;
};

TEST_F(BinEditorTest, AddPointChecksNameThenLettersThenCornersAndSaysWhy) {
  // Several cases carry two faults and expect the message of the check that comes first: an empty
  // name beats the corner "x", and a corner left empty beats an overlap. Others mark the range of
  // a corner: 1.0 is taken, 1.0001 is refused, and -0.5 is taken. A new check must be put in its
  // place in this order.
  const AddBinCase cases[] = {
      {"empty name", "", kRightOfSquare, false, "M_BIN_USE_EMPTY_NAME", false},
      {"empty name before bad corners", "", {"x"}, false, "M_BIN_USE_EMPTY_NAME", false},
      // Saved as a blank line, it would end the bins of the file.
      {"name of blanks", "  ", kRightOfSquare, false, "M_BIN_USE_EMPTY_NAME", false},
      {"name after a TAB", "\tB", kRightOfSquare, false, "M_BIN_USE_EMPTY_NAME", false},
      {"name in use", "A", kRightOfSquare, false, "M_BIN_USE_REPEAT_NAME", false},
      {"name in use before an overlap", "A", kSquare, false, "M_BIN_USE_REPEAT_NAME", false},
      {"other letters", "Grün", kRightOfSquare, false, "English only", false},
      {"other letters before an overlap", "Grün", kSquare, false, "English only", false},
      {"repeats a bin", "B", kSquare, false, "M_BIN_POINT_OVERLAP", false},
      {"overlaps a bin", "B", kOverSquare, false, "M_BIN_POINT_OVERLAP", false},
      {"a corner that is no number",
       "B",
       {"0.4", "0.2", "0.6", "0.2", "0.6", "0.4", "0.4", "0.4a"},
       false,
       "M_BIN_DATA_NO_FLOAT",
       false},
      {"a corner above 1",
       "B",
       {"0.4", "0.2", "1.0001", "0.2", "0.6", "0.4", "0.4", "0.4"},
       false,
       "M_BIN_DATA_NO_FLOAT",
       false},
      {"bad corners before an overlap",
       "B",
       {"0.2", "0.2", "0.4", "0.2", "0.4", "0.4", "0.2", ""},
       false,
       "M_BIN_DATA_NO_FLOAT",
       false},
      {"repeats a bin, overlapping allowed", "B", kSquare, true, "M_BIN_ADD_POINT_SUCCESS", true},
      {"shares an edge", "B", kRightOfSquare, false, "M_BIN_ADD_POINT_SUCCESS", true},
      {"a corner of 1.0",
       "B",
       {"0.4", "0.2", "1.0", "0.2", "1.0", "0.4", "0.4", "0.4"},
       false,
       "M_BIN_ADD_POINT_SUCCESS",
       true},
      {"negative corners",
       "B",
       {"-0.5", "-0.5", "-0.1", "-0.5", "-0.1", "-0.1", "-0.5", "-0.1"},
       false,
       "M_BIN_ADD_POINT_SUCCESS",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new editor for each case keeps an accepted B from being in the way of the next one.
    editor_ = std::make_unique<TBinEdt>(nullptr, &prompts_, shippedLanguageFile());
    ASSERT_TRUE(addBin(QStringLiteral("A"), kSquare));
    // Adding A has left a change pending; it is taken here so that the count below belongs to the
    // click alone.
    editor_->TakeChanges();
    widget<QCheckBox>("sChkBinEdtOverlap")->setChecked(c.allowOverlap);
    // setChecked does not emit clicked in Qt, so the handler is called by hand to make the editor
    // take over the box's state.
    editor_->sChkBinEdtOverlapClick();
    prompts_.messages.clear();
    edit("edtName")->setText(c.name);
    setCorners(c.corners);
    // Read back from the edits and not taken from the case, because a case may give fewer than
    // eight texts, such as {"x"}.
    const QStringList typed = corners();
    click("tbBinEdtAdd");
    // Keys start with M_ and are looked up in the language file; other messages, such as "English
    // only", are fixed and compared as they stand.
    const QString expected = QString::fromLatin1(c.message).startsWith(QLatin1String("M_"))
                                 ? text(c.message)
                                 : QString::fromUtf8(c.message);
    EXPECT_EQ(prompts_.messages, QStringList{expected});
    EXPECT_EQ(binNames(), c.added ? QStringList({"A", c.name}) : QStringList{"A"});
    EXPECT_EQ(grid("sgBinTlb")->rowCount(), c.added ? 2 : 1);
    EXPECT_EQ(editor_->TakeChanges(), c.added ? 1 : 0);
    // A refused command leaves what the user typed; an accepted one empties the edits.
    EXPECT_EQ(edit("edtName")->text(), c.added ? QString() : c.name);
    EXPECT_EQ(corners(), c.added ? QStringList(8, QString()) : typed);
  }
}

TEST_F(BinEditorTest, AddPointStoresACrossedEntryInTheOrderRoundItsCorners) {
  // Typed in this order, (0,0) to (1,1) and (1,0) to (0,1) are both sides of the shape, and they
  // cross at (0.5, 0.5).
  ASSERT_TRUE(addBin(QStringLiteral("X"), {"0", "0", "1", "1", "1", "0", "0", "1"}));
  // Already in order round its corners, so it must be stored as typed. It lies at y -2 to -1,
  // clear of X, and Z lies below it at -3 to -2.5, so no overlap gets in the way.
  ASSERT_TRUE(addBin(QStringLiteral("Y"), {"0", "-2", "1", "-2", "1", "-1", "0", "-1"}));
  ASSERT_TRUE(addBin(QStringLiteral("Z"), {"0.3", "-3", "0.4", "-3", "0.4", "-2.5", "0.3", "-2.5"}));
  const BinQuad crossed = BinCorners(editor_->bins()[0]);
  // The same four points with the crossing undone: they start at (1,0) and go round the unit
  // square, so each side joins neighbouring corners.
  const BinQuad expected = {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(crossed[k].x, expected[k].x);
    EXPECT_EQ(crossed[k].y, expected[k].y);
  }
  const BinQuad convex = BinCorners(editor_->bins()[1]);
  EXPECT_EQ(convex[0].x, 0.0f);
  EXPECT_EQ(convex[0].y, -2.0f);
  EXPECT_EQ(convex[2].x, 1.0f);
  // The grid shows the stored order.
  EXPECT_EQ(grid("sgBinTlb")->item(0, 2)->text(), "1.0000");
  EXPECT_EQ(grid("sgBinTlb")->item(0, 3)->text(), "0.0000");
  // Repaired corners keep their exact values, 0.3 included.
  EXPECT_EQ(BinCorners(editor_->bins()[2])[0].x, 0.3f);
}

TEST_F(BinEditorTest, AddPointRefusesACrossedEntryThatOverlapsABinOnlyOnceRepaired) {
  ASSERT_TRUE(addBin(QStringLiteral("Strip"), {"0", "0.6", "0.4", "0.6", "0.4", "0.7", "0", "0.7"}));
  prompts_.messages.clear();
  // Put in order, these corners are the rectangle from x 0 to 0.4 and y 0.55 to 0.75, which covers
  // the whole of Strip at y 0.6 to 0.7.
  EXPECT_FALSE(addBin(QStringLiteral("Bow"), {"0", "0.55", "0.4", "0.75", "0.4", "0.55", "0", "0.75"}));
  EXPECT_EQ(prompts_.messages, QStringList{text("M_BIN_POINT_OVERLAP")});
  // A dart with its notch at (0.2, 0.55). None of its corners lies in Strip, as their y are 0.45,
  // 0.55 and 0.75, but its arms pass through: at y 0.65 the left one runs from x 0.067 to 0.1.
  // Looking at corners alone would miss it.
  EXPECT_FALSE(addBin(QStringLiteral("Vee"), {"0", "0.75", "0.2", "0.45", "0.4", "0.75", "0.2", "0.55"}));
  EXPECT_EQ(binNames(), QStringList{"Strip"});
}

TEST_F(BinEditorTest, ModifyPointFindsTheBinByNameAndNeverTestsItAgainstItself) {
  ASSERT_TRUE(addBin(QStringLiteral("A"), kSquare));
  ASSERT_TRUE(addBin(QStringLiteral("B"), kRightOfSquare));
  editor_->TakeChanges();
  struct ModifyCase {
    const char* what;
    QString name;
    QStringList corners;
    const char* message;
    bool changed;
  };
  // The refused cases come first and must leave both bins as they were. A may then be given its
  // own corners again, which would be an overlap if it were tested against itself, and B moves
  // above A, where the two share just an edge.
  const ModifyCase cases[] = {
      {"other letters", "Grün", kAboveSquare, "English only", false},
      {"no such bin", "C", kAboveSquare, "M_BIN_DEL_NO_NAME", false},
      {"onto another bin", "B", kOverSquare, "M_BIN_POINT_MOD_OVERLAP", false},
      {"no number",
       "B",
       {"0.4", "0.2", "0.6", "0.2", "0.6", "0.4", "0.4", "y"},
       "M_BIN_DATA_MOD_NO_FLOAT",
       false},
      {"its own corners", "A", kSquare, "M_BIN_MOD_POINT_SUCCESS", true},
      {"moved", "B", kAboveSquare, "M_BIN_MOD_POINT_SUCCESS", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prompts_.messages.clear();
    // No row is selected here; the typed name alone picks the bin to change.
    edit("edtName")->setText(c.name);
    setCorners(c.corners);
    click("tbBinEdtModify");
    const QString expected = QString::fromLatin1(c.message).startsWith(QLatin1String("M_"))
                                 ? text(c.message)
                                 : QString::fromUtf8(c.message);
    EXPECT_EQ(prompts_.messages, QStringList{expected});
    EXPECT_EQ(editor_->TakeChanges(), c.changed ? 1 : 0);
  }
  EXPECT_EQ(binNames(), (QStringList{"A", "B"}));
  // The third corner of B had y = 0.4 before the move, so 0.6 shows that the new corners were
  // stored.
  EXPECT_EQ(BinCorners(editor_->bins()[1])[2].y, 0.6f);
}

TEST_F(BinEditorTest, RemovePointRemovesTheMarkedRowsWhateverTheName) {
  ASSERT_TRUE(addBin(QStringLiteral("A"), kSquare));
  ASSERT_TRUE(addBin(QStringLiteral("B"), kRightOfSquare));
  ASSERT_TRUE(addBin(QStringLiteral("C"), kAboveSquare));
  editor_->TakeChanges();

  prompts_.messages.clear();
  // With neither a known name nor a mark, the name is what gets reported.
  edit("edtName")->setText(QStringLiteral("D"));
  click("tbBinEdtDelete");
  EXPECT_EQ(prompts_.messages, QStringList{text("M_BIN_DEL_NO_NAME")});
  EXPECT_EQ(editor_->TakeChanges(), 0);

  // A name that exists and no mark: nothing goes, nothing is said, and the bins count as changed.
  prompts_.messages.clear();
  edit("edtName")->setText(QStringLiteral("A"));
  click("tbBinEdtDelete");
  EXPECT_TRUE(prompts_.messages.isEmpty());
  EXPECT_EQ(binNames(), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(editor_->TakeChanges(), 1);

  // Rows count from 1 here, so 2 is B and 3 is C. C is clicked three times, on, off and on again,
  // and ends up marked.
  editor_->sgBinTlbMouseUp(2, 1);
  editor_->sgBinTlbMouseUp(3, 1);
  editor_->sgBinTlbMouseUp(3, 1);
  editor_->sgBinTlbMouseUp(3, 1);
  // The typed name just has to exist for the command to go on. A is named and stays, while the
  // marked B and C go.
  edit("edtName")->setText(QStringLiteral("A"));
  click("tbBinEdtDelete");
  EXPECT_EQ(prompts_.messages, QStringList{text("M_BIN_DEL_POINT_SUCCESS")});
  EXPECT_EQ(binNames(), QStringList{"A"});
  EXPECT_EQ(grid("sgBinTlb")->rowCount(), 1);
  EXPECT_EQ(edit("edtName")->text(), QString());
}

// The fields are x, y, a, b and the angle, in the order of the edits.
const QStringList kEllipse3000 = {"0.44", "0.403", "0.00278", "0.00137", "53.21"};
const QStringList kEllipse4000 = {"0.38", "0.38", "0.00313", "0.00134", "53.71"};

TEST_F(BinEditorTest, AddEllipseChecksNameNumbersRangesAndCentreAndSaysWhy) {
  struct AddEllipseCase {
    const char* what;
    QString name;
    QStringList fields;
    const char* message;  // a key, or "CCT" for the composite colour-temperature message
    QString stored;       // the name stored, or empty when refused
    QString nameAfter;    // what edtElpsName holds afterwards
  };
  // The limits are tested on both sides: names 2700 and 8000 are taken, 2699 and 8001 refused; an
  // angle of 360 is taken, 360.5 refused; a may be 1 but not 0. Leading zeros are dropped once the
  // name has passed its checks, so "04000" reads "4000" in the edit even though a of 0 is refused
  // afterwards, while "03000", refused as a repeat of 3000, stays as typed.
  const AddEllipseCase cases[] = {
      {"empty name", "", kEllipse4000, "M_ELPS_USE_EMPTY_NAME", "", ""},
      {"name in use", "3000", kEllipse4000, "M_ELPS_USE_REPEAT_NAME", "", "3000"},
      {"name in use once written plainly", "03000", kEllipse4000, "M_ELPS_USE_REPEAT_NAME", "", "03000"},
      {"name with a unit", "4000K", kEllipse4000, "CCT", "", "4000K"},
      {"name below 2700", "2699", kEllipse4000, "CCT", "", "2699"},
      {"name above 8000", "8001", kEllipse4000, "CCT", "", "8001"},
      {"name with a point", "30.5", kEllipse4000, "CCT", "", "30.5"},
      {"bad name before bad numbers", "4000K", {"x"}, "CCT", "", "4000K"},
      {"no number", "4000", {"0.38", "0.38", "0.003", "b", "53"}, "M_ELPS_DATA_NO_FLOAT", "", "4000"},
      {"centre outside", "4000", {"0.38", "1.2", "0.003", "0.001", "53"}, "M_ELPS_XY_DATA_ERROR", "", "4000"},
      {"a of 0, name made plain",
       "04000",
       {"0.38", "0.38", "0", "0.001", "53"},
       "M_ELPS_AB_DATA_ERROR",
       "",
       "4000"},
      {"angle 360.5",
       "4000",
       {"0.38", "0.38", "0.003", "0.001", "360.5"},
       "M_ELPS_ANGLE_DATA_ERROR",
       "",
       "4000"},
      {"another ellipse's centre",
       "4000",
       {"0.44", "0.403", "0.003", "0.001", "53"},
       "M_ELPS_POINT_MOD_OVERLAP",
       "",
       "4000"},
      {"fine", "4000", kEllipse4000, "M_ELPS_ADD_POINT_SUCCESS", "4000", ""},
      {"angle 360, lowest name",
       "2700",
       {"0.46", "0.42", "0.003", "0.001", "360"},
       "M_ELPS_ADD_POINT_SUCCESS",
       "2700",
       ""},
      {"highest name", "8000", {"0.29", "0.30", "1", "1", "0"}, "M_ELPS_ADD_POINT_SUCCESS", "8000", ""},
      {"leading zero",
       "05000",
       {"0.346", "0.359", "0.003", "0.001", "59.6"},
       "M_ELPS_ADD_POINT_SUCCESS",
       "5000",
       ""},
  };
  // This message is put together from two texts of the language file and the range, so the whole
  // sentence is checked once below before the cases rely on it.
  const QString cctMessage = text("M_CHK_INPUT_NUMBERS") + "(" + text("lbElpsName.Caption") + " 2700~8000)";
  EXPECT_EQ(cctMessage, "Enter a whole number (CCT 2700~8000)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    editor_ = std::make_unique<TBinEdt>(nullptr, &prompts_, shippedLanguageFile());
    ASSERT_TRUE(addEllipse(QStringLiteral("3000"), kEllipse3000));
    editor_->TakeChanges();
    prompts_.messages.clear();
    setEllipse(c.name, c.fields);
    click("tbElpsEdtAdd");
    const QString expected = QLatin1String(c.message) == QLatin1String("CCT") ? cctMessage : text(c.message);
    EXPECT_EQ(prompts_.messages, QStringList{expected});
    // The stored name may differ from the typed one: "05000" is stored as "5000".
    EXPECT_EQ(ellipseNames(), c.stored.isEmpty() ? QStringList{"3000"} : QStringList({"3000", c.stored}));
    EXPECT_EQ(grid("sgElpsTlb")->rowCount(), c.stored.isEmpty() ? 1 : 2);
    // Ellipses report themselves as 2, where bins report 1.
    EXPECT_EQ(editor_->TakeChanges(), c.stored.isEmpty() ? 0 : 2);
    EXPECT_EQ(edit("edtElpsName")->text(), c.nameAfter);
  }
}

TEST_F(BinEditorTest, ModifyEllipseMayKeepItsCentreButNotTakeAnothers) {
  ASSERT_TRUE(addEllipse(QStringLiteral("3000"), kEllipse3000));
  ASSERT_TRUE(addEllipse(QStringLiteral("4000"), kEllipse4000));
  editor_->TakeChanges();
  struct ModifyCase {
    const char* what;
    QString name;
    QStringList fields;
    const char* message;
    bool changed;
  };
  // The first three cases are refused and must leave 4000 at its centre, or the last one would not
  // test an ellipse against its own place.
  const ModifyCase cases[] = {
      {"no such ellipse", "3500", kEllipse4000, "M_ELPS_NAME_NONEXIST_NAME", false},
      {"onto the other centre", "4000", kEllipse3000, "M_ELPS_POINT_MOD_OVERLAP", false},
      {"a of 0", "4000", {"0.38", "0.38", "0", "0.001", "53"}, "M_ELPS_AB_DATA_ERROR", false},
      {"its own centre", "4000", {"0.38", "0.38", "0.004", "0.002", "50"}, "M_ELPS_MOD_POINT_SUCCESS", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prompts_.messages.clear();
    setEllipse(c.name, c.fields);
    click("tbElpsEdtModify");
    EXPECT_EQ(prompts_.messages, QStringList{text(c.message)});
    EXPECT_EQ(editor_->TakeChanges(), c.changed ? 2 : 0);
  }
  EXPECT_EQ(editor_->ellipses()[1].a, 0.004f);
  EXPECT_EQ(editor_->ellipses()[1].angle, 50.0f);
  // The other ellipse keeps its a, so the change reached the named one alone.
  EXPECT_EQ(editor_->ellipses()[0].a, 0.00278f);
}

TEST_F(BinEditorTest, ModifyEllipseRenamesAnEllipseReadUnderAPaddedName) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("padded.xls"));
  // The add command drops leading zeros, so a padded name is brought in by a file written by hand:
  // title, end of the bins, CCT heading and one ellipse.
  ASSERT_TRUE(writeFile(path, "T\r\n\t\t\t\t\t\r\nCCT\r\n03000\t0.44\t0.403\t0.003\t0.001\t53\r\n"));
  ASSERT_TRUE(editor_->LoadBinFile(path));
  setEllipse(QStringLiteral("03000"), {"0.44", "0.403", "0.004", "0.001", "53"});
  click("tbElpsEdtModify");
  EXPECT_EQ(prompts_.messages, QStringList{text("M_ELPS_MOD_POINT_SUCCESS")});
  // Changing a without touching the name also writes the name plainly, and it does so in place:
  // there is still one ellipse, not a second one beside it.
  EXPECT_EQ(ellipseNames(), QStringList{"3000"});
  EXPECT_EQ(editor_->ellipses()[0].a, 0.004f);
}

TEST_F(BinEditorTest, RemoveEllipseNeedsAKnownNameAndRemovesTheMarkedRows) {
  ASSERT_TRUE(addEllipse(QStringLiteral("3000"), kEllipse3000));
  ASSERT_TRUE(addEllipse(QStringLiteral("4000"), kEllipse4000));
  editor_->TakeChanges();
  prompts_.messages.clear();
  edit("edtElpsName")->setText(QStringLiteral("5000"));
  click("tbElpsEdtDelete");
  EXPECT_EQ(prompts_.messages, QStringList{text("M_ELPS_DEL_NO_NAME")});
  // The mark goes on 3000, the first row, while the name typed next is 4000. The marked row must
  // be the one that goes.
  editor_->sgElpsTlbMouseUp(1, 1);
  edit("edtElpsName")->setText(QStringLiteral("4000"));
  click("tbElpsEdtDelete");
  // The prompts were not cleared in between, so the list holds the refusal and the success in the
  // order they came.
  EXPECT_EQ(prompts_.messages, (QStringList{text("M_ELPS_DEL_NO_NAME"), text("M_ELPS_DEL_POINT_SUCCESS")}));
  EXPECT_EQ(ellipseNames(), QStringList{"4000"});
  EXPECT_EQ(editor_->TakeChanges(), 2);
}

TEST_F(BinEditorTest, TakeChangesReportsOneListPerCall) {
  ASSERT_TRUE(addBin(QStringLiteral("A"), kSquare));
  ASSERT_TRUE(addEllipse(QStringLiteral("3000"), kEllipse3000));
  // Both lists have changed by now. The bins are reported first and their change is used up, then
  // the ellipses, then 0, so a caller who wants every change must ask until it gets 0.
  EXPECT_EQ(editor_->TakeChanges(), 1);
  EXPECT_EQ(editor_->TakeChanges(), 2);
  EXPECT_EQ(editor_->TakeChanges(), 0);
}

}  // namespace
}  // namespace orva::testing
