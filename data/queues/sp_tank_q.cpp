/*
 * Builds queue entries from live results, files and ready spectra, and answers the chart's
 * questions from them. Every adding path fills an entry outside the queue and appends it last, so
 * an entry that is refused or short of memory never reaches entries_. Live and file entries take
 * their names and colours from two shared counters, which move only after a successful append.
 * Ready spectra use neither counter. The plain pointers handed out stay valid while the vector
 * grows, because it holds owning pointers and not the entries themselves.
 */
#include "data/queues/sp_tank_q.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/files/spectrum_text_refusal.h"
#include "data/queues/queue_lookup.h"
#include "data/queues/whole_wavelength.h"
#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/colour/photon_flux.h"
#include "instrument/colour/spectrum_gate.h"
#include "instrument/colour/spectrum_text_import.h"

namespace orva {
namespace {

// The list must hold kPaletteSize colours: a shorter one would still compile and leave black (0)
// in the remaining places.
constexpr std::array<TColor, TSPTankQMgr::kPaletteSize> kSpectrumPalette{
    ColorFromRgb(0, 255, 0),     ColorFromRgb(0, 0, 255),     ColorFromRgb(209, 4, 125),
    ColorFromRgb(255, 255, 1),   ColorFromRgb(254, 129, 255), ColorFromRgb(255, 217, 217),
    ColorFromRgb(0, 148, 188),   ColorFromRgb(235, 104, 110), ColorFromRgb(137, 255, 177),
    ColorFromRgb(127, 0, 255),   ColorFromRgb(14, 149, 77),   ColorFromRgb(255, 116, 21),
    ColorFromRgb(128, 127, 255), ColorFromRgb(0, 255, 255),   ColorFromRgb(242, 149, 108),
    ColorFromRgb(255, 255, 128),
};

// A spectrum-only file carries no meter: the entry says so.
void MarkSpectrumOnly(TSPTankQItem& entry) {
  entry.model = u"SPD";
  entry.serial = u" ";
  entry.memo = u" ";
  entry.timeText = u"null";
}

// The photon peak is worked out from the main spectrum's scale, not from peakValue, as ValueAt
// does for its relative photon values.
float PeakOf(const TSPTankQItem& entry, bool photon) {
  const ColourResult& result = *entry.result;
  if (!photon) return result.peakValue;
  return PhotonFluxFromPower(result.mainSpectrum->scale, WholeWavelength(result.peakWavelength));
}

}  // namespace

TColor TSPTankQMgr::PaletteColor(std::int32_t n) {
  // The remainder keeps the sign of n, so a negative one is lifted into range: 17 gives 1, while
  // -1 gives -1 and then 15.
  const std::int32_t position = n % kPaletteSize;
  return kSpectrumPalette[static_cast<std::size_t>(position < 0 ? position + kPaletteSize : position)];
}

TSPTankQMgr::TSPTankQMgr(QueueServices services) : services_(std::move(services)) {}

TSPTankQItem* TSPTankQMgr::AddMeasurement(const ColourResult& source, QStringView model, QStringView serial) {
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  if (!entry) return nullptr;
  entry->model = model;
  entry->serial = serial;
  FillFromResult(*entry, source);
  // The counters are only read here and go up after the append, so a failed append uses up no
  // number or colour.
  entry->color = PaletteColor(colourCounter_);
  entry->name = QString::asprintf("%04d", sequenceCounter_);
  TSPTankQItem* added = AppendQueueEntry(entries_, std::move(entry));
  if (!added) return nullptr;
  ++colourCounter_;
  ++sequenceCounter_;
  return added;
}

// Copies into the result the entry already owns, so the entry must have one. With flags 0 the
// refilled entry counts as not shown until SetShown is called.
void TSPTankQMgr::FillFromResult(TSPTankQItem& entry, const ColourResult& source) {
  ColourResultCopy(*entry.result, source);
  entry.flags = 0;
  entry.extendedModel = source.extendedModel != 0 ? 1 : 0;
  entry.memo = u"";
  entry.timeText = TimeStampText(services_.localNow());
  entry.measured = 1;
}

std::unique_ptr<TSPTankQItem> TSPTankQMgr::NewLoadedEntry() const {
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  if (!entry) return nullptr;
  entry->model = u"ORVA ONE";
  entry->serial = u" ";
  entry->memo = u" ";
  entry->timeText = u"null";
  return entry;
}

// Takes over a non-null entry and sets flags, colour, measured and name last, over whatever a
// reader left in them.
TSPTankQItem* TSPTankQMgr::AppendLoaded(std::unique_ptr<TSPTankQItem> entry, const QString& path) {
  entry->flags = 1;
  entry->color = PaletteColor(colourCounter_);
  entry->measured = 0;
  // The path is joined on after formatting, so a percent sign in it is plain text. With the
  // counter at 7, "a.txt" becomes "0007_a.txt".
  entry->name = QString::asprintf("%04d_", sequenceCounter_) + path;
  TSPTankQItem* added = AppendQueueEntry(entries_, std::move(entry));
  if (!added) return nullptr;
  ++colourCounter_;
  ++sequenceCounter_;
  return added;
}

ReadRefusal NarrowSpectrumRefusal(const ColourResult& loaded) {
  const SpectrumRecord& spectrum = *loaded.mainSpectrum;
  // A spectrum without a point is the reader's to refuse.
  if (spectrum.count == 0) return {};
  return NarrowRefusal(spectrum.start, spectrum.end);
}

namespace {

ReadRefusal OutOfMemory() {
  ReadRefusal refusal;
  refusal.code = ReadRefusalCode::OutOfMemory;
  return refusal;
}

}  // namespace

TSPTankQItem* TSPTankQMgr::AddFromFile(const QString& path, std::int32_t unitCode, ReadRefusal* refusal) {
  // Writes the reason only when the caller wants one; on success the caller's refusal is left
  // untouched.
  const auto refuse = [refusal](const ReadRefusal& why) -> TSPTankQItem* {
    if (refusal) *refusal = why;
    return nullptr;
  };
  const DataFileText read = services_.readDataFile(path);
  if (read.refusal.refused()) return refuse(read.refusal);
  std::unique_ptr<TSPTankQItem> entry = NewLoadedEntry();
  if (!entry) return refuse(OutOfMemory());
  if (const ReadRefusal measure = services_.readMeasureText(read.text, *entry, kReaderMode); measure.refused()) {
    // A measurement file refused for what it holds is no plain spectrum file either.
    if (measure.code != ReadRefusalCode::NotMeasureFile && measure.code != ReadRefusalCode::NoPeakKey)
      return refuse(measure);
    // The refused reading may have left texts, flags and values behind; the second reader starts afresh.
    entry = NewLoadedEntry();
    // The assignment has already freed the first entry along with its result, so nothing of the
    // refused reading can be appended.
    if (!entry) return refuse(OutOfMemory());
    const ReadRefusal why = services_.readSpectrumText(read.text, *entry->result, kReaderMode, unitCode);
    if (why.refused()) return refuse(why);
    if (const ReadRefusal narrow = NarrowSpectrumRefusal(*entry->result); narrow.refused()) return refuse(narrow);
    MarkSpectrumOnly(*entry);
  }
  TSPTankQItem* added = AppendLoaded(std::move(entry), path);
  return added ? added : refuse(OutOfMemory());
}

// Rows are read into a local list first and then moved into the queue one by one, so the caller's
// list gets pointers only to entries the queue took. Rows of one table share the path in their
// names and differ by number, such as "0003_" and "0004_" before it.
bool TSPTankQMgr::AddTable(const QString& path, std::vector<TSPTankQItem*>& list,
                           std::vector<ReadRefusal>* refused, const QueueServices::TableLoad& load) {
  std::vector<std::unique_ptr<TSPTankQItem>> read;
  if (!load(path, read, refused)) return false;
  for (std::unique_ptr<TSPTankQItem>& entry : read) {
    if (TSPTankQItem* added = AppendLoaded(std::move(entry), path)) list.push_back(added);
  }
  return true;
}

bool TSPTankQMgr::AddTableFile(const QString& path, std::vector<TSPTankQItem*>& list,
                               std::vector<ReadRefusal>* refused) {
  return AddTable(path, list, refused, services_.loadTableFile);
}

bool TSPTankQMgr::AddTableFileNoUv(const QString& path, std::vector<TSPTankQItem*>& list,
                                   std::vector<ReadRefusal>* refused) {
  return AddTable(path, list, refused, services_.loadTableFileNoUv);
}

TSPTankQItem* TSPTankQMgr::AddSpectrumTextFile(const QString& path, std::int32_t unitCode, ReadRefusal* refusal) {
  const auto refuse = [refusal](const ReadRefusal& why) -> TSPTankQItem* {
    if (refusal) *refusal = why;
    return nullptr;
  };
  std::unique_ptr<TSPTankQItem> entry = NewLoadedEntry();
  if (!entry) return refuse(OutOfMemory());
  const QStringView pathView(path);
  // The view borrows the characters of path without copying them, which is enough because it is
  // used only during this call.
  const std::u16string_view widePath(pathView.utf16(), static_cast<std::size_t>(pathView.size()));
  SpectrumTextFault fault;
  if (SpecImportText(widePath, *entry->result, kReaderMode, unitCode, &fault) != 0)
    return refuse(SpectrumTextRefusal(fault));
  // Coverage is checked before evaluation, so a spectrum that is too narrow is refused for its
  // range and not for what its values evaluate to.
  if (const ReadRefusal narrow = NarrowSpectrumRefusal(*entry->result); narrow.refused()) return refuse(narrow);
  ColourResult& result = *entry->result;
  if (!ColourResultEvaluate(result))
    return refuse(SpectrumGateRefusal(ColourResultSpectrumRefusal(result, result.spectrumGain)));
  MarkSpectrumOnly(*entry);
  TSPTankQItem* added = AppendLoaded(std::move(entry), path);
  return added ? added : refuse(OutOfMemory());
}

// Does not look for an entry already using the name; with duplicates, Find and Remove reach the
// earlier one.
TSPTankQItem* TSPTankQMgr::AddSpectrum(std::span<const float, kTransmitSpectrumPoints> values, TColor colour,
                                       QStringView name, float peak, std::int32_t start, std::int32_t end) {
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  if (!entry) return nullptr;
  entry->flags = 1;
  entry->color = colour;
  entry->measured = 0;
  entry->name = name;
  SpectrumRecord& spectrum = *entry->result->mainSpectrum;
  spectrum.start = static_cast<float>(start);
  spectrum.end = static_cast<float>(end);
  // Subtracting in 64 bits keeps extreme limits from overflowing before the clamp. 380 to 780
  // gives 400, and an end below start gives 0.
  const std::int64_t count = static_cast<std::int64_t>(end) - start;
  spectrum.count = static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, kSpectrumCapacity));
  spectrum.scale = peak;
  // All the values are copied whatever the count. ValueAt goes by start and end and not by count,
  // so it can still read the value at end itself.
  std::copy(values.begin(), values.end(), spectrum.values);
  entry->result->peakValue = peak;
  return AppendQueueEntry(entries_, std::move(entry));
}

TSPTankQItem* TSPTankQMgr::Find(QStringView name) const { return FindQueueEntry(entries_, name); }

std::unique_ptr<TSPTankQItem> TSPTankQMgr::Remove(QStringView name) {
  std::unique_ptr<TSPTankQItem> removed = RemoveQueueEntry(entries_, name);
  // No meter's latest entry outlives its removal.
  if (removed) {
    // Every position is compared by address, so an entry held at several positions is cleared from
    // each, and another entry of the same name keeps its place.
    for (TSPTankQItem*& latest : latestEntries)
      if (latest == removed.get()) latest = nullptr;
  }
  return removed;
}

void TSPTankQMgr::SetShown(QStringView name, bool shown) {
  if (TSPTankQItem* entry = Find(name)) {
    // Only bit 0 changes; the other bits keep their values.
    entry->flags = shown ? (entry->flags | 1) : (entry->flags & ~1);
  }
}

void TSPTankQMgr::SetColor(QStringView name, TColor colour) {
  if (TSPTankQItem* entry = Find(name)) entry->color = colour;
}

// One pass keeps both maxima. With a hidden peak of 2 and a shown one of 1.5 the answer is 1.5;
// with neither shown it is 2. Both start at 0, so the answer is never negative.
float TSPTankQMgr::MaxPeak(bool photon) const {
  float allEntries = 0.0f;
  float shownEntries = 0.0f;
  for (const auto& entry : entries_) {
    const float peak = PeakOf(*entry, photon);
    if (!std::isfinite(peak) || peak == NotMeasured) continue;  // no part of a scale
    allEntries = std::max(allEntries, peak);
    if (entry->flags != 0) shownEntries = std::max(shownEntries, peak);
  }
  return shownEntries > 0.0f ? shownEntries : allEntries;
}

float TSPTankQMgr::ValueAt(QStringView name, std::int32_t wavelength, bool absolute, bool photon) const {
  const TSPTankQItem* entry = Find(name);
  if (!entry) return 0.0f;
  const ColourResult& result = *entry->result;
  const SpectrumRecord& spectrum = *result.mainSpectrum;
  const float nm = static_cast<float>(wavelength);
  // Compares with the uncut limits. For a start of 380.5, 380 is outside, while 381 passes and
  // gets index 381 - 380 = 1.
  if (nm < spectrum.start || nm > spectrum.end) return 0.0f;
  const std::int64_t index = static_cast<std::int64_t>(wavelength) - WholeWavelength(spectrum.start);
  // Still needed after the range test: limits that are not numbers pass that test, and a long
  // range could lead beyond the array.
  if (index < 0 || index >= kSpectrumCapacity) return 0.0f;
  const float value = spectrum.values[index];
  if (!photon) return absolute ? value * result.peakValue : value;
  // Stored values are relative, so the scale turns them back into power before the conversion,
  // which depends on the wavelength.
  const float flux = PhotonFluxFromPower(value * spectrum.scale, wavelength);
  if (absolute) return flux;
  // Relative photon values are divided by the flux at the peak wavelength of the power spectrum.
  // They can exceed 1 at longer wavelengths, where the same power carries more photons.
  const float peakFlux = PhotonFluxFromPower(spectrum.scale, WholeWavelength(result.peakWavelength));
  return peakFlux != 0.0f ? flux / peakFlux : 0.0f;
}

}  // namespace orva
