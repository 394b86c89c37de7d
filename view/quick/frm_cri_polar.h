#pragma once
// The CRI PIE panel: the polar plot of R1 to R15 and Ra of the shown entry, kept square in the
// middle of the panel.
#include <QImage>
#include <QRect>
#include <QWidget>
#include <optional>

#include "data/queues/sp_tank_q_item.h"

namespace orva {

class TTfrmCRI2 : public QWidget {
  Q_OBJECT

 public:
  explicit TTfrmCRI2(QWidget* parent = nullptr);

  // Keeps the entry's indices (not the entry, which its queue may drop) and redraws.
  void ShowRecord(const TSPTankQItem& entry);
  // The picture is made again when it is next painted or asked for: a hidden panel, as when
  // another quick view is chosen, makes none however often its entry changes.
  void Redraw();
  // The square of side min(W, H) in the middle of a W x H panel, then a redraw.
  void FrameCanResize(int width, int height);

  const QImage& picture() const;
  const QRect& pictureRect() const { return pictureRect_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Indices {
    float ri[15];
    float ra;
  };
  std::optional<Indices> shown_;
  QRect pictureRect_;
  mutable QImage picture_;
  mutable bool stale_ = true;
};

}  // namespace orva
