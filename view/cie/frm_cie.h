#pragma once
// The diagram sub-page of the measurement view: a CIE 1931 and a CIE 1976 painter, one shown at
// a time by two radio buttons, with zoom buttons and panning by mouse.
#include <QString>
#include <QWidget>
#include <memory>

#include "app/ui/component_list.h"
#include "data/queues/sp_tank_q_item.h"
#include "view/cie/sp_exp_cie.h"

class QRadioButton;
class QToolButton;

namespace orva {

class CieDiagramImage;

class TfrmCIE : public QWidget {
  Q_OBJECT

 public:
  // Smallest side of the CIE 1931 panel.
  static constexpr int kMinimumPanelSide = 250;

  // Pictures are looked for in programFolder's "images" (the executable's folder when empty).
  explicit TfrmCIE(QWidget* parent = nullptr, QString programFolder = QString());
  ~TfrmCIE() override;

  // Fits both images to their panels and creates the painters: CIE 1931 on imgCIE1931, CIE 1976
  // on imgCIE1976.
  void Init();
  // Fits each image to its panel and redraws its painter.
  void ResizeDiagrams();
  // The entry's point on both diagrams.
  void AddRecord(const TSPTankQItem& entry);

  // The image becomes the largest square, of even side, that leaves 19 pixels of the panel.
  static void FitImageToPanel(int width, int height, CieDiagramImage* image);

  TSpExpCIE* cie1931() const { return cie1931_.get(); }
  TSpExpCIE* cie1976() const { return cie1976_.get(); }
  const ComponentList& components() const { return components_; }

  void sbtnZoomInClick();
  void sbtnZoomOutClick();
  void sbtnZoomFitClick();
  void srbCIE1931Click();
  void srbCIE1976Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitAndRedraw(QWidget* panel, CieDiagramImage* image, TSpExpCIE* painter);
  void wireMouse(CieDiagramImage* image, std::unique_ptr<TSpExpCIE>& painter);
  template <class Action>
  void onVisiblePainters(Action action);

  QString programFolder_;
  ComponentList components_;
  QRadioButton* srbCIE1931_ = nullptr;
  QRadioButton* srbCIE1976_ = nullptr;
  QWidget* tpCIE1931_ = nullptr;
  QWidget* tpCIE1976_ = nullptr;
  CieDiagramImage* imgCIE1931_ = nullptr;
  CieDiagramImage* imgCIE1976_ = nullptr;
  std::unique_ptr<TSpExpCIE> cie1931_;
  std::unique_ptr<TSpExpCIE> cie1976_;
};

}  // namespace orva
