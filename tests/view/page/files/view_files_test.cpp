// The view's data files: rows saved one file each or all into one table file, loaded back, the
// overwrite questions, failed writes, the memo rule and the file-name prefix.
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>

#include "data/files/measure_file.h"
#include "tests/view/page/files/view_files_fixture.h"

namespace orva::testing {
namespace {

using ViewFilesTest = ViewFilesFixture;

// A folder nothing can be written to, for whoever runs the test: a folder without write
// permission, or, where permissions don't stop the user, one of the kernel's.
QString UnwritableFolder(const QTemporaryDir& dir) {
  const QString folder = dir.filePath(QStringLiteral("locked"));
  QDir().mkpath(folder);
  // Reading and entering stay allowed, so a failure in this folder comes from creating the file
  // and not from reaching it.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  // Permission bits alone don't settle it, since root may write in spite of them. Only opening a
  // real file shows whether this folder serves the purpose.
  QFile probe(folder + QStringLiteral("/probe"));
  if (!probe.open(QIODevice::WriteOnly)) return folder;
  probe.close();
  probe.remove();
  return QStringLiteral("/proc/self");
}

TEST_F(ViewFilesTest, TickedRowsAreSavedOneFileEachAndLoadBackAsFileRows) {
  measureRows(3);
  tick(QStringLiteral("0000"));
  tick(QStringLiteral("0002"));
  dialogs_.paths = {path(QStringLiteral("run"))};
  files_->SaveRowsToFiles(true);

  EXPECT_EQ(dialogs_.questions, QStringList{message("M_CONFIRMATION") + '|' + message("M_VIEW_SAVE_SELECTED_ITEMS")});
  EXPECT_EQ(dialogs_.filters, QStringList{QLatin1String(kExcelFilter)});
  // The number counts the files written, not the table's rows: with 0000 and 0002 ticked, row 0002
  // goes into file 001. The prefix and the extension are added to the bare "run" that was chosen.
  const QString first = path(QStringLiteral("ESPD_run-000.xls"));
  const QString second = path(QStringLiteral("ESPD_run-001.xls"));
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), (QStringList{"ESPD_run-000.xls", "ESPD_run-001.xls"}));
  EXPECT_EQ(cell(QStringLiteral("0000"), kSpExpSavedField), QStringLiteral("Yes"));
  EXPECT_EQ(cell(QStringLiteral("0001"), kSpExpSavedField), QStringLiteral("No"));
  EXPECT_EQ(cell(QStringLiteral("0002"), kSpExpSavedField), QStringLiteral("Yes"));
  EXPECT_EQ(prompts_.messages, QStringList{message("M_BIN_SAVE_DONE")});

  dialogs_.fileLists = {{first, second}};
  files_->LoadFiles(true, 1);
  // Both files were picked in one dialog answer, so the chart is cleared once for the load and not
  // once for each file.
  EXPECT_EQ(chartClears_, 1);
  ASSERT_EQ(loaded_.size(), 2);
  // A loaded entry's name is a running number, an underscore and the full path. The three measured
  // rows took 0000 to 0002, so the first file gets 0003.
  EXPECT_EQ(loaded_[0], QStringLiteral("0003_") + first);
  EXPECT_EQ(loaded_[1], QStringLiteral("0004_") + second);
  for (const QString& name : loaded_) {
    EXPECT_EQ(cell(name, kSpExpTypeField), QStringLiteral("File"));
    EXPECT_EQ(cell(name, kSpExpStateField), QStringLiteral("false")) << "loaded rows start unticked";
    EXPECT_EQ(queue_.Find(name)->flags, 0);
  }
  // Shows that file 001 holds row 0002 and not the unticked 0001. Each row was measured under a
  // brighter light, which SameLight's tolerance of one percent can tell apart.
  EXPECT_TRUE(SameLight(*queue_.Find(loaded_[1]), *queue_.Find(QStringLiteral("0002"))));
  EXPECT_TRUE(dialogs_.warnings.isEmpty());
}

TEST_F(ViewFilesTest, TheFileNamesFollowTheRowCountAndKeepOnePrefix) {
  struct Case {
    int rows;
    const char* chosen;
    QStringList written;
  };
  // One row gets no number; two rows are numbered from 000. The extension is recognised in either
  // case and keeps its spelling, so x.XLS becomes ESPD_x-000.XLS. Another ending counts as part of
  // the name: x.txt becomes ESPD_x.txt-000.xls.
  const Case cases[] = {
      {1, "run", {"ESPD_run.xls"}},
      {1, "x.xls", {"ESPD_x.xls"}},
      // A name that ends in the extension gets its number before it.
      {2, "x.xls", {"ESPD_x-000.xls", "ESPD_x-001.xls"}},
      {2, "x.XLS", {"ESPD_x-000.XLS", "ESPD_x-001.XLS"}},
      {2, "x.txt", {"ESPD_x.txt-000.xls", "ESPD_x.txt-001.xls"}},
      {2, "ESPD_lamp", {"ESPD_lamp-000.xls", "ESPD_lamp-001.xls"}},
  };
  measureRows(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    // The whole folder listing is compared below, so each case needs an empty folder of its own.
    // The queue and grid are new as well, to hold exactly the case's number of rows, filled from
    // the results measured once above.
    QTemporaryDir folder;
    TSPTankQMgr queue;
    TfrmSpData grid;
    grid.Init(&queue, &language_, &language_.languageFile(), NumberSeparators{});
    for (int i = 0; i < c.rows; ++i)
      grid.AddRecord(*queue.AddMeasurement(*queue_.Entries()[static_cast<std::size_t>(i)]->result, u"PY310A", u"VF0001"));
    // Saving uses neither of the page's seams, so they are left empty.
    ViewFiles files(grid, language_, prompts_, dialogs_, NumberSeparators{}, {});
    EXPECT_EQ(files.SaveRows(false, folder.filePath(QLatin1String(c.chosen))), c.rows);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), c.written);
  }
}

TEST_F(ViewFilesTest, ThePrefixGoesBeforeTheFilePartUnlessThePathHasIt) {
  // The search for the prefix covers the whole path and minds case: a folder called ESPD_d is
  // enough to leave run.xls alone, while espd_run.xls still gets the prefix. It goes in after the
  // last slash, whatever dots the folders have.
  const std::pair<const char*, const char*> cases[] = {
      {"/d/run.xls", "/d/ESPD_run.xls"},
      {"run.xls", "ESPD_run.xls"},
      {"/a.b/run", "/a.b/ESPD_run"},
      {"/d/ESPD_run.xls", "/d/ESPD_run.xls"},
      {"/ESPD_d/run.xls", "/ESPD_d/run.xls"},
      {"/d/espd_run.xls", "/d/ESPD_espd_run.xls"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ViewFiles::AddFilePrefix(QLatin1String(in)), QLatin1String(out)) << in;
}

TEST_F(ViewFilesTest, ADeclinedOverwriteSkipsOnlyThatFile) {
  measureRows(2);
  const QString first = path(QStringLiteral("ESPD_run-000.xls"));
  ASSERT_TRUE(writeFile(first, "old"));
  dialogs_.paths = {path(QStringLiteral("run"))};
  // The answers are used in order: yes to saving all rows, then no to overwriting the first file.
  // The second file doesn't exist yet, so it raises no question.
  dialogs_.confirmations = {true, false};
  files_->SaveRowsToFiles(false);

  EXPECT_EQ(dialogs_.questions,
            (QStringList{message("M_CONFIRMATION") + '|' + message("M_VIEW_SAVE_ALL_ITEMS"),
                         message("M_WARNING") + '|' + message("M_BIN_SAVE_OVERWRITE") + first + '?'}));
  EXPECT_EQ(readFile(first), QByteArray("old"));
  EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("ESPD_run-001.xls"))));
  EXPECT_EQ(cell(QStringLiteral("0000"), kSpExpSavedField), QStringLiteral("No"));
  EXPECT_EQ(cell(QStringLiteral("0001"), kSpExpSavedField), QStringLiteral("Yes"));
  // A skipped file is not a failure: the closing message is the same as when every row was
  // written.
  EXPECT_EQ(prompts_.messages, QStringList{message("M_BIN_SAVE_DONE")});
}

TEST_F(ViewFilesTest, AFailedWriteSaysSoAndLeavesTheRowUnsaved) {
  measureRows(2);
  const QString folder = UnwritableFolder(dir_);
  dialogs_.paths = {folder + QStringLiteral("/run")};
  files_->SaveRowsToFiles(false);
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/ESPD_run-000.xls")));
  for (const char* name : {"0000", "0001"}) EXPECT_EQ(cell(QLatin1String(name), kSpExpSavedField), QStringLiteral("No"));
  // Two rows can't be written, yet there is a single message, which opens with the first file's
  // path on a line of its own.
  ASSERT_EQ(prompts_.messages.size(), 1);
  EXPECT_TRUE(prompts_.messages[0].endsWith(message("M_BIN_SAVE_FAIL")));
  EXPECT_TRUE(prompts_.messages[0].startsWith(folder + QStringLiteral("/ESPD_run-000.xls\n")));

  // The Save button of one row the same way.
  prompts_.messages.clear();
  // Saving one row replaces a foreign extension: one.txt becomes ESPD_one.xls, where SaveRows
  // would have kept the .txt inside the name. Path and outcome also share one line here, parted by
  // a space.
  dialogs_.paths = {folder + QStringLiteral("/one.txt")};
  files_->SaveRecordFile(*queue_.Find(QStringLiteral("0001")));
  EXPECT_EQ(prompts_.messages,
            QStringList{folder + QStringLiteral("/ESPD_one.xls ") + message("M_BIN_SAVE_FAIL")});
  EXPECT_EQ(cell(QStringLiteral("0001"), kSpExpSavedField), QStringLiteral("No"));
  // Gives the owner write permission back before dir_ removes its tree. The locked folder exists
  // even when /proc/self was used instead, so this is done either way.
  QFile::setPermissions(dir_.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ViewFilesTest, NothingToSaveAsksNothing) {
  files_->SaveRowsToFiles(false);
  measureRows(1);
  files_->SaveRowsToFiles(true);
  // One message comes from the empty table, the other from a table whose only row isn't ticked.
  // Both cases end before any question is asked.
  EXPECT_EQ(prompts_.messages, QStringList(2, message("M_VIEW_NO_DATA_SELECTED")));
  EXPECT_TRUE(dialogs_.questions.isEmpty());

  dialogs_.confirmations = {false};
  files_->SaveRowsToFiles(false);
  EXPECT_TRUE(dialogs_.filters.isEmpty()) << "a declined confirmation opens no dialog";
  // The row is still unticked, so the one-file save also ends with the message and opens no
  // dialog.
  files_->SaveAllToOneFile();
  EXPECT_EQ(prompts_.messages.last(), message("M_VIEW_NO_DATA_SELECTED"));
  EXPECT_TRUE(dialogs_.filters.isEmpty());
}

TEST_F(ViewFilesTest, TheSaveButtonWritesOneRowAfterTheOverwriteQuestion) {
  measureRows(1);
  TSPTankQItem& entry = *queue_.Find(QStringLiteral("0000"));
  const QString target = path(QStringLiteral("ESPD_single.xls"));
  ASSERT_TRUE(writeFile(target, "old"));
  // Two attempts, one path each. Both single.txt and single lead to ESPD_single.xls, so both meet
  // the old file.
  dialogs_.paths = {path(QStringLiteral("single.txt")), path(QStringLiteral("single"))};
  // A single row is saved without a general confirmation, so each attempt uses just one answer,
  // for the overwrite.
  dialogs_.confirmations = {false, true};
  files_->SaveRecordFile(entry);
  EXPECT_EQ(readFile(target), QByteArray("old"));
  // Declining is the user's own choice and is passed over in silence, with neither a done nor a
  // failed message.
  EXPECT_TRUE(prompts_.messages.isEmpty());
  files_->SaveRecordFile(entry);
  EXPECT_EQ(prompts_.messages, QStringList{target + ' ' + message("M_BIN_SAVE_DONE")});
  EXPECT_EQ(cell(QStringLiteral("0000"), kSpExpSavedField), QStringLiteral("Yes"));
  // Reading the file back shows that a real measurement has replaced the text "old", which the
  // done message alone would not prove.
  auto back = NewQueueEntry<TSPTankQItem>();
  EXPECT_TRUE(LoadMeasureFile(target, *back, 0));
}

TEST_F(ViewFilesTest, AMemoEqualToTheLoadedFilesNameIsSavedEmptyAndTypedMemosKeepEveryCharacter) {
  struct Case {
    const char* entryName;
    QString memo;
    QString kept;
  };
  // The memo is compared with the last part of the entry's path without its extension, so "lamp"
  // is dropped for lamp.xls but "lamp.xls" is kept. The dot in /d.e/lamp belongs to a folder and
  // cuts nothing off. An entry without a path is compared by its whole name, as with 0003.
  const Case cases[] = {
      {"0000_/d/lamp.xls", QStringLiteral("lamp"), QString()},
      {"0000_/d/lamp.xls", QStringLiteral("lamp.xls"), QStringLiteral("lamp.xls")},
      {"0000_/d/lamp", QStringLiteral("lamp"), QString()},
      {"0000_/d.e/lamp", QStringLiteral("lamp"), QString()},
      {"0003", QStringLiteral("0003"), QString()},
      {"0003", QStringLiteral("Zoë 灯 ☀"), QStringLiteral("Zoë 灯 ☀")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ViewFiles::MemoToKeep(QLatin1String(c.entryName), c.memo), c.kept) << c.entryName;

  // Through a save and a load: the loaded entry's own base name as memo is dropped.
  measureRows(1);
  // Latin-1 has the ë but neither of the other two signs, so a file written in it would lose part
  // of this memo.
  setMemo(QStringLiteral("0000"), QStringLiteral("Zoë 灯 ☀"));
  const QString first = path(QStringLiteral("ESPD_lamp.xls"));
  ASSERT_TRUE(files_->SaveMemoAndFile(*queue_.Find(QStringLiteral("0000")), first));
  dialogs_.fileLists = {{first}};
  files_->LoadFiles(true, 1);
  ASSERT_EQ(loaded_.size(), 1);
  EXPECT_EQ(queue_.Find(loaded_[0])->memo.text(), QStringLiteral("Zoë 灯 ☀"));
  setMemo(loaded_[0], QStringLiteral("ESPD_lamp"));
  const QString second = path(QStringLiteral("again.xls"));
  // The target is named again.xls, so the memo ESPD_lamp can only be dropped by comparing it with
  // the name of the file the entry was loaded from, not of the one being written.
  ASSERT_TRUE(files_->SaveMemoAndFile(*queue_.Find(loaded_[0]), second));
  auto back = NewQueueEntry<TSPTankQItem>();
  // Read straight from the file, so the empty memo is what was stored and not something the table
  // did on loading.
  ASSERT_TRUE(LoadMeasureFile(second, *back, 0));
  EXPECT_EQ(back->memo.text(), QString());
}

TEST_F(ViewFilesTest, AllShownRowsGoIntoOneFileAndComeBackWithEveryEntry) {
  measureRows(3);
  // tick sets both the table's check mark and the queue's shown flag, keeping the two in step for
  // the save.
  for (const char* name : {"0000", "0001", "0002"}) tick(QLatin1String(name));
  // The grid sorted by name, last first: each entry still takes its own row's memo.
  grid_.dbgTankTitleClick(kSpExpNameField);
  grid_.dbgTankTitleClick(kSpExpNameField);
  // Set after sorting and found by name, so a save that paired entries with rows by position would
  // give 0000 the memo of 0002.
  for (const char* name : {"0000", "0001", "0002"})
    setMemo(QLatin1String(name), QStringLiteral("memo ") + QLatin1String(name));
  dialogs_.paths = {path(QStringLiteral("all"))};
  files_->SaveAllToOneFile();
  EXPECT_EQ(prompts_.messages, QStringList{message("M_BIN_SAVE_DONE")});
  // The one-file save adds the extension but no prefix: "all" becomes all.xls, not ESPD_all.xls.
  const QString written = path(QStringLiteral("all.xls"));
  ASSERT_TRUE(QFileInfo::exists(written));

  dialogs_.paths = {written};
  files_->LoadMultiRecords();
  ASSERT_EQ(loaded_.size(), 3);
  // The entries come back in the queue's order, not the grid's: although the grid shows 0002
  // first, the first one loaded carries "memo 0000". SaveRows, by contrast, follows the grid.
  for (int i = 0; i < 3; ++i) {
    const TSPTankQItem& back = *queue_.Find(loaded_[i]);
    EXPECT_EQ(cell(loaded_[i], kSpExpTypeField), QStringLiteral("File"));
    EXPECT_EQ(back.flags, 0);
    EXPECT_EQ(back.memo.text(), QStringLiteral("memo %1").arg(i, 4, 10, QLatin1Char('0')));
    EXPECT_TRUE(SameLight(back, *queue_.Entries()[static_cast<std::size_t>(i)]));
  }
  // Loading a multi-record file adds to what is there and leaves the chart alone, unlike
  // LoadFiles.
  EXPECT_EQ(chartClears_, 0);
}

// Spectra that only reach into the visible range, or hold values no light gives, would be
// evaluated as a light nobody measured: refused, saying why, with the range when that is why.
TEST_F(ViewFilesTest, ASpectrumTheColourScienceDoesNotTakeIsRefusedWithItsReason) {
  const QString refused = message("M_WARNING") + '|' + message("M_LOG_LOAD_WRONG_FILE") + '\n';
  // The first two spectra touch the visible range without covering 400 to 700 nm. The third does
  // cover it, so only its value can be at fault; 1e36 still fits a float, whose limit is about
  // 3.4e38, so it isn't refused merely for overflowing one.
  const struct {
    const char* name;
    const char* text;
    QString why;
  } cases[] = {
      {"two points astride 780 nm", "779\t1.0\r\n781\t1.0\r\n",
       QStringLiteral("The spectrum covers 779 to 781 nm; a spectrum must cover at least 400 to 700 nm.")},
      {"flat from 300 to 385 nm", "300\t1.0\r\n385\t1.0\r\n",
       QStringLiteral("The spectrum covers 300 to 385 nm; a spectrum must cover at least 400 to 700 nm.")},
      {"values beyond any light", "380\t1e36\r\n780\t1.0\r\n",
       QStringLiteral("The spectrum holds values far beyond any light.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = path(QStringLiteral("narrow.txt"));
    ASSERT_TRUE(writeFile(file, c.text));
    // The cases share one dialog object and one file path. Without clearing, the warnings of
    // earlier cases would pile up and break the comparison with a single one.
    dialogs_.warnings.clear();
    dialogs_.fileLists = {{file}};
    files_->LoadFiles(false, 1);
    EXPECT_TRUE(loaded_.isEmpty());
    EXPECT_EQ(dialogs_.warnings, QStringList{refused + file + '\n' + c.why});
  }
  // The same text in the layout of a spectrum text file.
  const QString file = path(QStringLiteral("narrow.txt"));
  // Here the wavelengths run across the first line with their values beneath, and another command
  // reads them. The points are those of the first case, so the reason must be word for word the
  // same.
  ASSERT_TRUE(writeFile(file, "\t779nm\t781nm\r\nSpectrum\t1\t1\r\n"));
  dialogs_.warnings.clear();
  dialogs_.fileLists = {{file}};
  files_->LoadSpectrumTextFiles();
  EXPECT_TRUE(loaded_.isEmpty());
  EXPECT_EQ(dialogs_.warnings, QStringList{refused + file + '\n' + cases[0].why});
}

TEST_F(ViewFilesTest, AWrongFileIsRefusedAndTheOthersStillLoad) {
  measureRows(2);
  const QString good1 = path(QStringLiteral("a.xls"));
  const QString good2 = path(QStringLiteral("b.xls"));
  const QString wrong = path(QStringLiteral("wrong.xls"));
  ASSERT_TRUE(files_->SaveMemoAndFile(*queue_.Find(QStringLiteral("0000")), good1));
  ASSERT_TRUE(files_->SaveMemoAndFile(*queue_.Find(QStringLiteral("0001")), good2));
  // Wavelengths going back: neither a measurement nor a spectrum.
  ASSERT_TRUE(writeFile(wrong, "500\t1.0\r\n400\t1.0\r\n"));
  // The wrong file stands in the middle, so the load of b.xls shows that a refusal doesn't end the
  // run.
  dialogs_.fileLists = {{good1, wrong, good2}};
  files_->LoadFiles(true, 1);
  // A refused file uses up no number: after rows 0000 and 0001 the good files get 0002 and 0003
  // with no gap.
  EXPECT_EQ(loaded_, (QStringList{QStringLiteral("0002_") + good1, QStringLiteral("0003_") + good2}));
  // The message names the file and says why.
  EXPECT_EQ(dialogs_.warnings, QStringList{message("M_WARNING") + '|' + message("M_LOG_LOAD_WRONG_FILE") + '\n' +
                                           wrong + "\nThe wavelengths do not rise, or span more than 1001 nm."});

  dialogs_.paths = {wrong};
  files_->LoadMultiRecords();
  ASSERT_EQ(dialogs_.warnings.size(), 2);
  // The multi-record load names the file but adds no reason, unlike the warning from LoadFiles
  // above.
  EXPECT_EQ(dialogs_.warnings[1], message("M_WARNING") + '|' + message("M_LOG_LOAD_WRONG_FILE") + '\n' + wrong);
  EXPECT_EQ(loaded_.size(), 2);

  // With no answers left, the scripted dialog returns an empty list, which stands for cancelling.
  dialogs_.fileLists = {};
  files_->LoadFiles(false, 2);
  EXPECT_EQ(dialogs_.filters.last(), QLatin1String(kAllFilesFilter));
  // The one clear counted here came from the first LoadFiles; the refused multi-record load added
  // none.
  EXPECT_EQ(chartClears_, 1) << "a cancelled dialog clears nothing";
}

TEST_F(ViewFilesTest, TheRowsAreWalkedInTheOrderTheGridShows) {
  measureRows(2);
  // Two clicks on the same title leave the names in falling order, so 0001 stands above 0000.
  grid_.dbgTankTitleClick(kSpExpNameField);
  grid_.dbgTankTitleClick(kSpExpNameField);
  EXPECT_EQ(files_->SaveRows(false, path(QStringLiteral("run"))), 2);
  auto back = NewQueueEntry<TSPTankQItem>();
  // File 000 takes the top row of the grid, which is now 0001. Going by the order of measuring
  // would have put 0000 there.
  ASSERT_TRUE(LoadMeasureFile(path(QStringLiteral("ESPD_run-000.xls")), *back, 0));
  EXPECT_TRUE(SameLight(*back, *queue_.Find(QStringLiteral("0001"))));
  // Guards the check above: were the two lights within SameLight's tolerance, it would pass
  // whichever row had been written.
  EXPECT_FALSE(SameLight(*back, *queue_.Find(QStringLiteral("0000"))));
  EXPECT_EQ(files_->CountRows().rows, 2);
  EXPECT_EQ(files_->CountRows().ticked, 0);
}

}  // namespace
}  // namespace orva::testing
