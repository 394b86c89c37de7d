// Every page, dialog and menu of the main window in every language, walked as the user walks them
// with a meter connected: no text shown is a class name or a placeholder, and a translated window
// shows no English but names, units and symbols.
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSysInfo>
#include <algorithm>
#include <map>
#include <set>

#include "app/ui/slider_switch.h"
#include "connect_support.h"
#include "data/items/item_dictionary.h"
#include "data/items/item_table.h"
#include "view/spectrum/spectrum_chart_widget.h"
#include "window_walk.h"

namespace orva::testing {
namespace {

const QStringList kTranslations = {"CHT", "JPN", "DEU", "ITA", "ESP", "RUS", "FRA"};

// Names, units and symbols that read the same in every language, beside the quantities' names and
// units and the texts the language file itself keeps alike.
const QStringList kNames = {
    "ORVA", "ONE", "SIMUSB", "FWVer", "CIE",   "BIN",     "REL",     "FIT",     "ABS",      "OK",      "us",
    "ms",   "sec", "min",    "hour",  "day",   "Hz",      "nm",      "lx",      "mWm",      "mol",     "molm",
    "JPEG", "PDF", "IntelX", "KB",    "Linux", "English", "Deutsch", "Español", "Français", "Italiano"};

// Where a text is shown ("tsDEVICE/tpDevice/GroupBox1/btnConnect text") and the text.
using Seen = std::map<QString, QString>;

// An object's path of names from its window, unnamed objects by their class and place.
QString placeOf(const QObject* object) {
  QStringList path;
  for (const QObject* at = object; at != nullptr; at = at->parent()) {
    QString name = at->objectName();
    if (name.isEmpty()) {
      int index = 0;
      if (at->parent() != nullptr) {
        for (const QObject* sibling : at->parent()->children()) {
          if (sibling == at) break;
          if (sibling->metaObject() == at->metaObject()) ++index;
        }
      }
      name = QStringLiteral("%1#%2").arg(QLatin1String(at->metaObject()->className())).arg(index);
    }
    path.prepend(name);
    if (at->isWidgetType() && static_cast<const QWidget*>(at)->isWindow()) break;
  }
  return path.join(QLatin1Char('/'));
}

void note(Seen& seen, const QString& place, const QString& text) {
  if (!text.trimmed().isEmpty()) seen[place] = text;
}

void noteModel(Seen& seen, const QString& place, const QAbstractItemModel& model, const QModelIndex& parent) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    for (int column = 0; column < model.columnCount(parent); ++column) {
      const QModelIndex cell = model.index(row, column, parent);
      note(seen, QStringLiteral("%1 cell %2,%3").arg(place).arg(row).arg(column), cell.data().toString());
      noteModel(seen, QStringLiteral("%1 >%2,%3").arg(place).arg(row).arg(column), model, cell);
    }
  }
}

// What a user reads on one widget: its caption, hint, items, titles and cells.
void noteWidget(Seen& seen, const QWidget& widget) {
  const QString place = placeOf(&widget);
  note(seen, place + QStringLiteral(" hint"), widget.toolTip());
  if (widget.isWindow()) note(seen, place + QStringLiteral(" title"), widget.windowTitle());
  if (const auto* label = qobject_cast<const QLabel*>(&widget))
    note(seen, place + QStringLiteral(" text"), label->text());
  if (const auto* slider = qobject_cast<const SliderSwitch*>(&widget)) {
    note(seen, place + QStringLiteral(" off"), slider->offCaption());
    note(seen, place + QStringLiteral(" on"), slider->onCaption());
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    note(seen, place + QStringLiteral(" text"), button->text());
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
    note(seen, place + QStringLiteral(" title"), group->title());
  if (const auto* bar = qobject_cast<const QTabBar*>(&widget)) {
    for (int i = 0; i < bar->count(); ++i)
      note(seen, place + QStringLiteral(" tab %1").arg(i), bar->tabText(i));
  }
  if (const auto* box = qobject_cast<const QComboBox*>(&widget)) {
    for (int i = 0; i < box->count(); ++i)
      note(seen, place + QStringLiteral(" item %1").arg(i), box->itemText(i));
  }
  if (const auto* line = qobject_cast<const QLineEdit*>(&widget))
    note(seen, place + QStringLiteral(" placeholder"), line->placeholderText());
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&widget)) {
    note(seen, place + QStringLiteral(" placeholder"), memo->placeholderText());
    if (memo->isReadOnly()) note(seen, place + QStringLiteral(" text"), memo->toPlainText());
  }
  // A grid's titles are read from the grid, not from its header views.
  if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget);
      view && view->model() && !qobject_cast<const QHeaderView*>(view)) {
    const QAbstractItemModel& model = *view->model();
    for (int column = 0; column < model.columnCount(); ++column)
      note(seen, place + QStringLiteral(" heading %1").arg(column),
           model.headerData(column, Qt::Horizontal).toString());
    noteModel(seen, place, model, {});
  }
  if (const auto* chart = qobject_cast<const SpectrumChartWidget*>(&widget)) {
    note(seen, place + QStringLiteral(" bottom title"), chart->model().bottom.title);
    note(seen, place + QStringLiteral(" left title"), chart->model().left.title);
  }
}

// Every text of the window's visible widgets.
void noteWindow(Seen& seen, const QWidget& window) {
  if (!window.isVisible()) return;
  noteWidget(seen, window);
  for (const QWidget* widget : window.findChildren<QWidget*>())
    if (widget->isVisible()) noteWidget(seen, *widget);
}

// Every item of every menu under root, as its menu shows it.
void noteMenus(Seen& seen, const QObject& root) {
  for (const QMenu* menu : root.findChildren<QMenu*>()) {
    const QString place = placeOf(menu);
    note(seen, place + QStringLiteral(" title"), menu->title());
    const QList<QAction*> items = menu->actions();
    for (int i = 0; i < items.size(); ++i) {
      if (!items[i]->isVisible() || items[i]->isSeparator()) continue;
      const QString item = place + QStringLiteral(" item ") +
                           (items[i]->objectName().isEmpty() ? QString::number(i) : items[i]->objectName());
      note(seen, item, items[i]->text());
      if (menu->toolTipsVisible()) note(seen, item + QStringLiteral(" hint"), items[i]->toolTip());
    }
  }
}

bool isClassName(const QString& text) {
  static const QRegularExpression kClass(
      QStringLiteral(R"(^T[sQ]?[A-Z]\w*[a-z]\w*(?: (?:Caption|Hint|Off|On))?$)"));
  return kClass.match(text).hasMatch();
}

QStringList wordsOf(const QString& text) {
  static const QRegularExpression kWord(QStringLiteral("\\p{Latin}{2,}"));
  QStringList words;
  for (const QRegularExpressionMatch& match : kWord.globalMatch(text)) words << match.captured();
  return words;
}

// The words a translated section may show as English does: names, units, symbols, the
// quantities' names and units, and what the section's own texts keep alike.
std::set<QString> wordsKeptIn(const IniFile& shipped, const QString& code, const QStringList& englishKeys) {
  std::set<QString> kept(kNames.begin(), kNames.end());
  // The name and version of the system the about page describes.
  for (const QString& system :
       {QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion()})
    for (const QString& word : wordsOf(system)) kept.insert(word);
  for (const ItemRow& row : ItemRows()) {
    for (std::string_view text : {row.name, row.alias, row.unit})
      for (const QString& word :
           wordsOf(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))))
        kept.insert(word);
    for (const QString& word :
         wordsOf(ItemUnitText(QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size())))))
      kept.insert(word);
  }
  // A text this section keeps as English is a translator's choice ("Name" in German), unless no
  // translation changes it: then it stands for a name or symbol, and only its words that read as
  // symbols (no three small letters in a row: BIN, CIE1931, REL) are kept.
  static const QRegularExpression kSmallLetters(QStringLiteral("\\p{Ll}{3}"));
  for (const QString& key : englishKeys) {
    const QString english = shipped.readString(QStringLiteral("ENG"), key, {});
    if (shipped.readString(code, key, {}) != english) continue;
    const bool everywhere =
        std::all_of(kTranslations.begin(), kTranslations.end(),
                    [&](const QString& other) { return shipped.readString(other, key, {}) == english; });
    for (const QString& word : wordsOf(english))
      if (!everywhere || !kSmallLetters.match(word).hasMatch()) kept.insert(word);
  }
  return kept;
}

QStringList englishKeysOf(const QByteArray& file) {
  QStringList keys;
  bool english = false;
  for (const QByteArray& line : file.split('\n')) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[')) english = trimmed == "[ENG]";
    const qsizetype equals = trimmed.indexOf('=');
    if (english && equals > 0 && !trimmed.startsWith(';')) keys << QString::fromUtf8(trimmed.left(equals));
  }
  return keys;
}

class EveryCaption : public ConnectTest {
 protected:
  // The walk in one language, every window's texts noted where it shows, then every menu and the
  // gain box.
  Seen walk(TForm1& form, const QString& code) {
    Seen seen;
    walkEveryWindow(form, code, [&](const QString& where, QWidget& window) {
      Seen own;
      noteWindow(own, window);
      if (&window != &form) noteMenus(own, window);
      for (const auto& [place, text] : own) seen[where + QLatin1Char(':') + place] = text;
    });
    noteMenus(seen, form);
    select(form, 0);
    form.S1->trigger();
    for (int i = 0; i < boxes_.queries.size(); ++i)
      note(seen, QStringLiteral("input box %1").arg(i), boxes_.queries[i]);
    for (int i = 0; i < boxes_.messages.size(); ++i)
      note(seen, QStringLiteral("message %1").arg(i), boxes_.messages[i]);
    boxes_.queries.clear();
    boxes_.messages.clear();
    return seen;
  }
};

TEST_F(EveryCaption, NoWindowShowsAClassNameOrPlaceholderNorEnglishInATranslatedLanguage) {
  plugBrandMeters(1);
  auto form = makeListedForm();
  // Tall enough for every tab without the scroller.
  form->resize(1280, 1000);
  form->show();
  select(*form, 0);
  form->btnConnect->click();
  ASSERT_EQ(form->connectedDevices().size(), 1u);
  boxes_.messages.clear();

  const QByteArray file = readFile(shippedLanguageFile());
  const IniFile shipped(shippedLanguageFile());
  const QStringList englishKeys = englishKeysOf(file);
  const Seen english = walk(*form, QStringLiteral("ENG"));
  ASSERT_GT(english.size(), 300u);
  for (const QString& code : QStringList{QStringLiteral("ENG")} + kTranslations) {
    SCOPED_TRACE(code.toStdString());
    const Seen seen = code == QLatin1String("ENG") ? english : walk(*form, code);
    const std::set<QString> kept = wordsKeptIn(shipped, code, englishKeys);
    QStringList wrong;
    for (const auto& [place, text] : seen) {
      if (isClassName(text) || text.contains(QLatin1String("Put Right Message Here")))
        wrong << place + QStringLiteral(": ") + text;
      // The web address and the copyright line read the same in every language.
      if (text.startsWith(QLatin1String("https://")) || text.startsWith(QStringLiteral("Copyright \u00A9")))
        continue;
      const auto other = english.find(place);
      if (code == QLatin1String("ENG") || other == english.end() || other->second != text) continue;
      QStringList foreign;
      for (const QString& word : wordsOf(text))
        if (!kept.count(word)) foreign << word;
      if (!foreign.isEmpty()) wrong << place + QStringLiteral(": English ") + text;
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
  }
  form->hide();
}

}  // namespace
}  // namespace orva::testing
