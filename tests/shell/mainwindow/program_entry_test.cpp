#include "shell/program_entry.h"

#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>

#include "platform/qt/app_data_folder.h"
#include "platform/qt/single_instance_lock.h"
#include "test_support.h"

namespace orva::testing {
namespace {

using platform::SingleInstanceLock;

using ProgramWindowsTest = MainWindowTest;

TEST_F(ProgramWindowsTest, AreMadeAfterTheMainWindowInTheirFixedOrderAndHidden) {
  const ProgramWindows windows = createProgramWindows(setup_);
  ASSERT_NE(windows.mainForm, nullptr);
  QStringList classes;
  for (const auto& form : windows.forms) {
    classes << vclClassOf(form.get());
    EXPECT_TRUE(form->isWindow());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->parent(), nullptr);
  }
  EXPECT_EQ(classes, (QStringList{"TSpExpBSet", "TspQRItem", "TfmTQRA2View", "TForm2", "TBinEdt",
                                  "TspQRItemPPF", "TspQRItemPPF_dravo", "TfmReportInfomation",
                                  "TfmTQRA2View2", "TfmReportTM30_2", "TfmOrvaeReport1"}));
}

// The program itself, started as a child with its data folder in `home`.
class ProgramProcess {
 public:
  ProgramProcess(const QString& home, const QString& bridge) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ORVA_BRIDGE"), bridge);
    process_.setProcessEnvironment(environment);
    process_.setProgram(QStringLiteral(ORVA_PROGRAM_PATH));
  }
  ~ProgramProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished();
  }

  QProcess& process() { return process_; }

 private:
  QProcess process_;
};

constexpr int kGenerousMs = 60000;

// A bridge setting the program cannot use: the program says so on its error output as soon as
// it picks its bridge, before it opens any meter.
const QString kUnusableBridge = QStringLiteral("sim:no such model");
constexpr char kNoBridgeNote[] = "starting without meters";

TEST(SecondInstance, EndsAtOnceWithoutPickingABridgeWhileTheFirstKeepsRunning) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  const QString lockPath = SingleInstanceLock::defaultPath();

  ProgramProcess first(home.path(), kUnusableBridge);
  first.process().start();
  ASSERT_TRUE(first.process().waitForStarted(kGenerousMs));
  // The first instance takes the lock before it makes any window. Look at the lock file
  // without trying to take it: a try could win and turn the first instance away.
  bool firstHoldsLock = false;
  for (int waited = 0; waited < kGenerousMs && !firstHoldsLock; waited += 20) {
    qint64 holder = 0;
    QString host;
    QString application;
    firstHoldsLock = QLockFile(lockPath).getLockInfo(&holder, &host, &application) &&
                     holder == first.process().processId();
    if (!firstHoldsLock) first.process().waitForFinished(20);
    ASSERT_EQ(first.process().state(), QProcess::Running)
        << first.process().readAllStandardError().toStdString();
  }
  ASSERT_TRUE(firstHoldsLock);

  QByteArray firstErrors;
  for (int waited = 0; waited < kGenerousMs && !firstErrors.contains(kNoBridgeNote); waited += 20) {
    first.process().waitForReadyRead(20);
    firstErrors += first.process().readAllStandardError();
  }
  ASSERT_TRUE(firstErrors.contains(kNoBridgeNote)) << firstErrors.toStdString();

  ProgramProcess second(home.path(), kUnusableBridge);
  second.process().start();
  ASSERT_TRUE(second.process().waitForFinished(kGenerousMs));
  EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.process().exitCode(), 0);
  EXPECT_FALSE(second.process().readAllStandardError().contains(kNoBridgeNote))
      << "the second instance got as far as its bridge";
  EXPECT_EQ(first.process().state(), QProcess::Running);
  // Nothing was saved by the second instance.
  EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("orva-one/ocon.ini"))));
}

}  // namespace
}  // namespace orva::testing
