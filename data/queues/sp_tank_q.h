#pragma once
// The result queue of the measurement view, checker, transmittance and TM-30 pages: its entries
// in arrival order, each owning its result. It names and colours new entries and answers the
// spectrum chart's questions. User-interface thread only.
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "data/queues/queue_services.h"
#include "data/queues/sp_tank_q_item.h"
#include "data/queues/t_color.h"
#include "instrument/colour/spectrum_record.h"

namespace orva {

// The transmittance page's rows hold a whole spectrum.
inline constexpr int kTransmitSpectrumPoints = kSpectrumCapacity;

// Why a spectrum read from a file is refused for not covering 400 to 700 nm, the range of the
// narrowest meter, with its own range; none when it covers it. What it does not reach would be
// taken for darkness.
ReadRefusal NarrowSpectrumRefusal(const ColourResult& loaded);

class TSPTankQMgr {
 public:
  static constexpr int kPaletteSize = 16;
  static constexpr int kMeterPositions = 16;
  // What the file readers are asked to do; the only mode there is.
  static constexpr std::int32_t kReaderMode = 0;

  // Colour n of the spectrum palette, repeating every kPaletteSize.
  static TColor PaletteColor(std::int32_t n);

  explicit TSPTankQMgr(QueueServices services = {});
  TSPTankQMgr(const TSPTankQMgr&) = delete;
  TSPTankQMgr& operator=(const TSPTankQMgr&) = delete;

  // A live result: a copy of source with the meter's model and serial, named by the sequence
  // counter ("0000", "0001", ...) and coloured by the colour counter; both counters then go up.
  // Null, with the queue unchanged, when memory runs out.
  TSPTankQItem* AddMeasurement(const ColourResult& source, QStringView model, QStringView serial);
  // Refills an entry in place with a new live result: copy, flags 0, extended-model flag, empty
  // memo, time stamp of now, measured 1. Name, model, serial and colour stay.
  void FillFromResult(TSPTankQItem& entry, const ColourResult& source);

  // A result loaded from a single-measurement file, or, when the file is none or has no peak
  // value, from a spectrum value file (unit code: 0 microwatts, 1 milliwatts, 2 watts) that
  // covers 400 to 700 nm, as every meter does (NarrowSpectrumRefusal); the file is read once for
  // both. Null when refused, with why in refusal when one is given. Loaded entries are shown (flags 1),
  // measured 0, named "%04d_" of the sequence counter followed by the path and coloured by the
  // colour counter.
  TSPTankQItem* AddFromFile(const QString& path, std::int32_t unitCode, ReadRefusal* refusal = nullptr);
  // Every row of a measurement table as a loaded entry, appended to the queue and to the
  // caller's list (which keeps plain pointers; the queue owns the entries); false when the table
  // is refused. The refusals of rows refused go to refused when it is given.
  bool AddTableFile(const QString& path, std::vector<TSPTankQItem*>& list,
                    std::vector<ReadRefusal>* refused = nullptr);
  bool AddTableFileNoUv(const QString& path, std::vector<TSPTankQItem*>& list,
                        std::vector<ReadRefusal>* refused = nullptr);
  // A loaded entry from a spectrum text file, evaluated; null when refused, with why in refusal
  // when one is given: the import's fault, a spectrum that does not cover 400 to 700 nm, or
  // values no light gives.
  TSPTankQItem* AddSpectrumTextFile(const QString& path, std::int32_t unitCode, ReadRefusal* refusal = nullptr);
  // The transmittance page's ready spectrum: peak-normalised values from start nm on at 1 nm, the
  // peak as scale and peak value; shown, measured 0, the given colour and name. Its point count is
  // end - start, which the transmittance page's charts expect.
  TSPTankQItem* AddSpectrum(std::span<const float, kTransmitSpectrumPoints> values, TColor colour,
                            QStringView name, float peak, std::int32_t start, std::int32_t end);

  TSPTankQItem* Find(QStringView name) const;
  // Takes the first entry of the name out of the queue and hands it, with its result, to the
  // caller, no longer any meter's latest entry; null when there is none.
  std::unique_ptr<TSPTankQItem> Remove(QStringView name);
  void SetShown(QStringView name, bool shown);
  void SetColor(QStringView name, TColor colour);

  // The largest peak of the shown entries (non-zero flags) when above 0, else of all entries; 0
  // for an empty queue. Photon: each peak as a photon flux at the whole peak wavelength. A peak
  // not measured or not finite takes no part.
  float MaxPeak(bool photon) const;
  // The named entry's spectral value at a whole wavelength as the spectrum chart plots it
  // (relative or absolute, power or photons); 0 for an unknown name or a wavelength outside the
  // spectrum.
  float ValueAt(QStringView name, std::int32_t wavelength, bool absolute, bool photon) const;

  const std::vector<std::unique_ptr<TSPTankQItem>>& Entries() const { return entries_; }
  std::int32_t SequenceCounter() const { return sequenceCounter_; }
  std::int32_t ColourCounter() const { return colourCounter_; }

  // The main window's model-mask option, stored by the page; nothing here depends on it.
  void SetModelMask(const std::uint8_t* option) { modelMask_ = option; }
  const std::uint8_t* ModelMask() const { return modelMask_; }

  // The latest entry of each connected meter by its position in the connected list, kept by the
  // measurement view for its continuous and averaged captures; the queue only clears a removed
  // entry there.
  std::array<TSPTankQItem*, kMeterPositions> latestEntries{};

 private:
  std::unique_ptr<TSPTankQItem> NewLoadedEntry() const;
  TSPTankQItem* AppendLoaded(std::unique_ptr<TSPTankQItem> entry, const QString& path);
  bool AddTable(const QString& path, std::vector<TSPTankQItem*>& list, std::vector<ReadRefusal>* refused,
                const QueueServices::TableLoad& load);

  QueueServices services_;
  std::int32_t sequenceCounter_ = 0;
  std::int32_t colourCounter_ = 0;
  std::vector<std::unique_ptr<TSPTankQItem>> entries_;
  const std::uint8_t* modelMask_ = nullptr;
};

}  // namespace orva
