#pragma once
// Continuous capture of the measurement view: the starting capture makes one entry per meter,
// the page's periodic engine then measures every meter cycle after cycle, and the page's result
// timer writes each completed cycle into those same entries. The page owns this object and the
// engine; what the capture asks of the page goes through ContinuousCaptureHost.
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace orva {

struct DeviceContext;
struct TChkTankQ;
struct FixedText;
struct TSPTankQItem;
class TSPTankQMgr;

// The page's side: its meters, its capture and the sub-frames an entry is drawn on.
class ContinuousCaptureHost {
 public:
  virtual ~ContinuousCaptureHost() = default;
  // The connected meters in the page's order.
  virtual const std::vector<std::shared_ptr<DeviceContext>>& CaptureDevices() const = 0;
  // One capture of every meter, each new entry becoming its meter's latest entry; the last
  // entry made, or null when none was.
  virtual TSPTankQItem* CaptureOnce() = 0;
  // A cycle's entries drawn again: each one's table row, chart line (shown) and diagram points,
  // and the quick view showing the last of them. The page draws once for all of them.
  virtual void RefreshCycle(std::span<TSPTankQItem* const> entries) = 0;
  // The entry's line on the spectrum chart alone.
  virtual void HideSeries(const QString& name) = 0;
  virtual void ClearArea() = 0;
  // The peak of the spectrum chart's current entry, when it has one.
  virtual void SearchCurrentPeak() = 0;
  // Running: Capture disabled and Continuous down; idle: the reverse.
  virtual void SetCaptureButtons(bool running) = 0;
  virtual void StartResultTimer() = 0;
  virtual void StopResultTimer() = 0;
  virtual void ShowMessage(const QString& text) = 0;
  virtual QString LanguageText(const char* key) const = 0;
  virtual QString LanguageText(const FixedText& text) const = 0;
  virtual bool AutomaticExposure() const = 0;
  virtual std::int32_t GetExposureCode() = 0;
};

// What one tick of the result timer did.
enum class ContinuousTick {
  Idle,            // not running, no cycle of this run ready, or the engine's lock was busy
  Refreshed,       // a complete cycle went into the meters' entries
  Skipped,         // fewer results than meters, or one of a meter not in the run: the cycle was
                   // dropped, its slots returned
  ConnectionLost,  // the cycle's measurement failed: the capture has stopped
};

class ViewContinuousCapture {
 public:
  static constexpr std::size_t kRunPositions = 16;

  // running and connectionLost are the page's flags that the main window reads.
  ViewContinuousCapture(ContinuousCaptureHost& host, TSPTankQMgr& queue, TChkTankQ& engine, std::int32_t& running,
                        std::uint8_t& connectionLost);
  ViewContinuousCapture(const ViewContinuousCapture&) = delete;
  ViewContinuousCapture& operator=(const ViewContinuousCapture&) = delete;

  // The Continuous button clicked: starts when it is down after the click, else stops.
  void ButtonClicked(bool down);
  // Checks, the starting capture, then the engine; false when nothing was started.
  bool Start();
  // The engine set up and started over the page's meters; false when it refused the run.
  bool StartContinuous();
  // The button released: buttons idle, the engine stopped, and every meter's line but the
  // last one's hidden.
  void Stop();
  // Running cleared and the engine stopped; the engine's answer.
  bool StopCapture();
  // The result timer's tick.
  ContinuousTick Timer1Timer();
  // The exposure the engine's next cycles use.
  void SetWorkerExposure(bool automatic, std::int32_t code);

  bool firstStart() const { return firstStart_; }
  // The number of meters the current or last run measures.
  int runMeters() const { return runMeters_; }

 private:
  // The run's entry of a position while it is still that meter's latest entry (the queue
  // forgets a removed entry as anyone's latest); else none.
  TSPTankQItem* RunEntry(std::size_t position) const;
  void HideAllButLast();
  void ConnectionFailed();

  ContinuousCaptureHost& host_;
  TSPTankQMgr& queue_;
  TChkTankQ& engine_;
  std::int32_t& running_;
  std::uint8_t& connectionLost_;
  bool firstStart_ = true;
  int runMeters_ = 0;
  // The entries the starting capture made, by meter position; none for a meter that it could
  // not measure. A cycle writes into these alone, never into an older capture's entry.
  std::array<TSPTankQItem*, kRunPositions> runEntries_{};
  // The device slot of each position's meter in the current run; -1 for none.
  std::array<int, kRunPositions> runDeviceSlots_{};
};

}  // namespace orva
