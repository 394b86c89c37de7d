#pragma once
// What the TM-30 page asks of its two report pages. The report side makes one run per command:
// a header record (texts empty, a file-loaded entry, the report engine's PDF export) with the
// output file, language code and caption file filled in, which the report-information dialog
// and both pages read.
#include <QString>
#include <QStringList>
#include <memory>

#include "data/queues/sp_tank_q_item.h"

namespace orva {

class IniFile;

class Tm30ReportRun {
 public:
  virtual ~Tm30ReportRun() = default;
  // The report-information dialog over the run's header, shown modally.
  virtual void AskInformation() = 0;
  // The documents the two pages write, the first page's first.
  virtual QStringList Documents() const = 0;
  // Each page written from the entry; true on success.
  virtual bool PrintFirstPage(const TSPTankQItem& entry) = 0;
  virtual bool PrintSecondPage(const TSPTankQItem& entry) = 0;
};

class Tm30Reports {
 public:
  virtual ~Tm30Reports() = default;
  virtual std::unique_ptr<Tm30ReportRun> StartRun(const QString& fileName, const QString& languageCode,
                                                  const IniFile* captionFile) = 0;
};

}  // namespace orva
