// The bin editor's two grids with their "Del" column, and its bin-file reader and writer.
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>

#include "app/ini/legacy_text.h"
#include "app/language/fixed_texts.h"
#include "binning/bin_editor.h"
#include "data/bins/bin_file.h"
#include "data/bins/bin_file_io.h"
#include "data/items/number_format.h"

namespace orva {
namespace {

// Grid rows from 1 (row 0 holds the titles) up to this one can have their delete mark toggled.
constexpr int kLastMarkableRow = 30;
// The longest title the reader puts into edtTitle.
constexpr std::size_t kReadTitleLength = 99;
constexpr int kDeleteColumn = 1;
constexpr int kAngleColumn = 6;
constexpr int kMarkRole = Qt::UserRole;

// Draws a "Del" cell as a check box on black, checked when the row's record is marked.
class DeleteMarkDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.column() != kDeleteColumn) return QStyledItemDelegate::paint(painter, option, index);
    painter->fillRect(option.rect, Qt::black);
    QStyleOptionButton box;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    box.rect = QRect(0, 0, style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, option.widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, option.widget));
    box.rect.moveCenter(option.rect.center());
    box.state =
        QStyle::State_Enabled | (index.data(kMarkRole).toBool() ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
  }
};

// A grid number in the pattern, with the decimal separator of the user's regional settings.
QString formatted(float value, std::string_view pattern) {
  return QString::fromStdString(FormatFloatPattern(value, pattern, NumberSeparatorsOf(QLocale::system())));
}

QTableWidgetItem* cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

QTableWidgetItem* markCell(std::uint8_t mark) {
  QTableWidgetItem* item = cell(QString());
  item->setData(kMarkRole, mark != 0);
  return item;
}

// A column at least as wide as its title, whatever the language.
void fitTitle(QTableWidget* grid, int column, int width) {
  const QTableWidgetItem* title = grid->horizontalHeaderItem(column);
  const int needed =
      title ? grid->horizontalHeader()->fontMetrics().horizontalAdvance(title->text()) + 12 : 0;
  grid->setColumnWidth(column, std::max(width, needed));
}

void setTitles(QTableWidget* grid, const QStringList& titles, const std::vector<int>& widths) {
  grid->setColumnCount(static_cast<int>(titles.size()));
  grid->setHorizontalHeaderLabels(titles);
  for (int column = 0; column < static_cast<int>(widths.size()); ++column)
    fitTitle(grid, column, widths[column]);
}

}  // namespace

QTableWidget* TBinEdt::addGrid(QWidget* parent, const char* name) {
  auto* grid = components_.add(new QTableWidget(parent), QLatin1String(name), "TStringGrid");
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->verticalHeader()->setVisible(false);
  grid->verticalHeader()->setDefaultSectionSize(20);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->setItemDelegate(new DeleteMarkDelegate(grid));
  grid->viewport()->installEventFilter(this);
  const bool bins = QLatin1String(name) == QLatin1String("sgBinTlb");
  const auto click = bins ? &TBinEdt::sgBinTlbClick : &TBinEdt::sgElpsTlbClick;
  connect(grid, &QTableWidget::cellClicked, this, click);
  connect(grid, &QTableWidget::currentCellChanged, this, click);
  return grid;
}

bool TBinEdt::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    for (QTableWidget* grid : {sgBinTlb_, sgElpsTlb_}) {
      if (grid == nullptr || watched != grid->viewport()) continue;
      const QModelIndex index = grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      if (index.isValid()) {
        if (grid == sgBinTlb_)
          sgBinTlbMouseUp(index.row() + 1, index.column());
        else
          sgElpsTlbMouseUp(index.row() + 1, index.column());
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TBinEdt::ShowGridTitles() {
  const auto title = [](QTableWidget* grid, int column, const QString& text) {
    QTableWidgetItem* item = grid->horizontalHeaderItem(column);
    if (item == nullptr) return;
    item->setText(text);
    fitTitle(grid, column, grid->columnWidth(column));
  };
  title(sgBinTlb_, 0, gridTitles_.binName);
  title(sgBinTlb_, kDeleteColumn, gridTitles_.mark);
  title(sgElpsTlb_, 0, gridTitles_.ellipseName);
  title(sgElpsTlb_, kDeleteColumn, gridTitles_.mark);
  title(sgElpsTlb_, kAngleColumn, gridTitles_.angle);
}

void TBinEdt::RefillBinGrid() {
  const QSignalBlocker quiet(sgBinTlb_);
  sgBinTlb_->clear();
  setTitles(sgBinTlb_,
            {gridTitles_.binName, gridTitles_.mark, QStringLiteral("P1 X"), QStringLiteral("P1 Y"),
             QStringLiteral("P2 X"), QStringLiteral("P2 Y"), QStringLiteral("P3 X"), QStringLiteral("P3 Y"),
             QStringLiteral("P4 X"), QStringLiteral("P4 Y")},
            {80, 33, 64, 61, 64, 64, 64, 64, 64, 64});
  sgBinTlb_->setRowCount(static_cast<int>(bins_.size()));
  for (int row = 0; row < static_cast<int>(bins_.size()); ++row) {
    const TBinRecord& bin = bins_[static_cast<std::size_t>(row)];
    sgBinTlb_->setItem(row, 0, cell(recordName(bin.name)));
    sgBinTlb_->setItem(row, kDeleteColumn, markCell(bin.deleteMark));
    const BinQuad corners = BinCorners(bin);
    for (int k = 0; k < 4; ++k) {
      sgBinTlb_->setItem(row, 2 + 2 * k, cell(formatted(corners[static_cast<std::size_t>(k)].x, "0.0000")));
      sgBinTlb_->setItem(row, 3 + 2 * k, cell(formatted(corners[static_cast<std::size_t>(k)].y, "0.0000")));
    }
  }
}

void TBinEdt::RefillEllipseGrid() {
  const QSignalBlocker quiet(sgElpsTlb_);
  sgElpsTlb_->clear();
  setTitles(sgElpsTlb_,
            {gridTitles_.ellipseName, gridTitles_.mark, QStringLiteral("x"), QStringLiteral("y"),
             QStringLiteral("a"), QStringLiteral("b"), gridTitles_.angle},
            {100, 33, 64, 64, 64, 64, 64});
  sgElpsTlb_->setRowCount(static_cast<int>(ellipses_.size()));
  for (int row = 0; row < static_cast<int>(ellipses_.size()); ++row) {
    const TEllipseRecord& ellipse = ellipses_[static_cast<std::size_t>(row)];
    sgElpsTlb_->setItem(row, 0, cell(recordName(ellipse.name)));
    sgElpsTlb_->setItem(row, kDeleteColumn, markCell(ellipse.deleteMark));
    sgElpsTlb_->setItem(row, 2, cell(formatted(ellipse.cx, "0.0000")));
    sgElpsTlb_->setItem(row, 3, cell(formatted(ellipse.cy, "0.0000")));
    sgElpsTlb_->setItem(row, 4, cell(formatted(ellipse.a, "0.00000")));
    sgElpsTlb_->setItem(row, 5, cell(formatted(ellipse.b, "0.00000")));
    sgElpsTlb_->setItem(row, 6, cell(formatted(ellipse.angle, "0.00")));
  }
}

void TBinEdt::toggleDeleteMark(QTableWidget* grid, int row, std::uint8_t& mark) {
  mark = mark ? 0 : 1;
  if (QTableWidgetItem* item = grid->item(row - 1, kDeleteColumn)) item->setData(kMarkRole, mark != 0);
}

void TBinEdt::sgBinTlbMouseUp(int row, int column) {
  if (row > kLastMarkableRow)
    return prompts_.showMessage(fixedText(languageFile_, languageCode_, kTooManyPoints));
  if (column == kDeleteColumn && row >= 1 && row <= static_cast<int>(bins_.size()))
    toggleDeleteMark(sgBinTlb_, row, bins_[static_cast<std::size_t>(row - 1)].deleteMark);
}

void TBinEdt::sgElpsTlbMouseUp(int row, int column) {
  if (row > kLastMarkableRow)
    return prompts_.showMessage(fixedText(languageFile_, languageCode_, kTooManyPoints));
  if (column == kDeleteColumn && row >= 1 && row <= static_cast<int>(ellipses_.size()))
    toggleDeleteMark(sgElpsTlb_, row, ellipses_[static_cast<std::size_t>(row - 1)].deleteMark);
}

void TBinEdt::sgBinTlbClick() {
  const int row = sgBinTlb_->currentRow();
  if (row < 0 || row >= sgBinTlb_->rowCount()) return;
  edtName_->setText(sgBinTlb_->item(row, 0)->text());
  for (int i = 0; i < 8; ++i) cornerEdits_[i]->setText(sgBinTlb_->item(row, 2 + i)->text());
}

void TBinEdt::sgElpsTlbClick() {
  const int row = sgElpsTlb_->currentRow();
  if (row < 0 || row >= sgElpsTlb_->rowCount()) return;
  edtElpsName_->setText(sgElpsTlb_->item(row, 0)->text());
  for (int i = 0; i < 5; ++i) ellipseEdits_[i]->setText(sgElpsTlb_->item(row, 2 + i)->text());
}

bool TBinEdt::LoadBinFile(const QString& path) {
  bins_.clear();
  ellipses_.clear();
  const auto bytes = ReadBinFileBytes(path);
  if (!bytes) {
    RefillBinGrid();
    RefillEllipseGrid();
    return false;
  }
  BinFileContent content = ParseBinFile(*bytes);
  if (content.hasTitle) {
    const std::string title = content.title.substr(0, kReadTitleLength);
    edtTitle_->setText(decodeFileText(QByteArray(title.data(), static_cast<qsizetype>(title.size()))));
  }
  bins_ = std::move(content.bins);
  ellipses_ = std::move(content.ellipses);
  RefillBinGrid();
  RefillEllipseGrid();
  return content.complete;
}

bool TBinEdt::SaveBinFile(const QString& path, std::span<const TBinRecord> bins,
                          std::span<const TEllipseRecord> ellipses) {
  // Such a bin would end the bins of the saved file; the previous file stays instead.
  if (!std::all_of(bins.begin(), bins.end(),
                   [](const TBinRecord& bin) { return IsBinFileName(RecordName(bin.name)); }))
    return false;
  return WriteBinFileText(path, FormatBinFile(edtTitle_->text().toUtf8().toStdString(), bins, ellipses));
}

}  // namespace orva
