// Every text of every dialog, popup, prompt and panel fits the room its form
// gives it, in all ten languages: the long ones (Russian, German, French,
// Polish, Spanish) and the wide scripts find any width sized for English.
#include "app/AppManager.h"
#include "app/Settings.h"
#include "controls/ChangeColorWidget.h"
#include "controls/HudView.h"
#include "controls/Palette.h"
#include "controls/PromptBox.h"
#include "controls/RoundedDialog.h"
#include "controls/SpeedPlayWidget.h"
#include "controls/Video360ModelType.h"
#include "controls/VolumeWidget.h"
#include "edit/VideoEdit.h"
#include "library/AddLoadWidget.h"
#include "library/FilesListView.h"
#include "library/LibraryModel.h"
#include "library/PlayQueue.h"
#include "library/RecordStore.h"
#include "library/VideoMessage.h"
#include "settings/SetWidget.h"
#include "telemetry/MessageInfoView.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
// One entry per interface language: number is what AppManager::setLanguage takes, and name becomes
// part of the row tag.
struct Language
{
    int number; // AppManager's language number
    const char *name;
};
// All ten languages in language-number order; textsFit and tripHeadersFit make one row per entry.
const Language kLanguages[]
    = {{1, "Chinese"},  {2, "English"}, {3, "French"}, {4, "German"},  {5, "Italian"},
       {6, "Japanese"}, {7, "Korean"},  {8, "Polish"}, {9, "Russian"}, {10, "Spanish"}};

// Surfaces still known not to fit, by "surface language"; each must fail, so
// a fix shows up as an unexpected pass and comes off the list.
const QSet<QString> kKnownMisfits = {};

QString shown(QString text)
{
    // A mnemonic marker takes no room; a doubled one is one ampersand.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// The width and height the label's words take when laid out in width.
QSize labelWords(const QLabel *label, int width)
{
    const QString text = label->text();
    // Rich text is measured through a QTextDocument with the label's font and no margin. A wrapped
    // label fixes the document width, so the height counts the wrapped lines. An unwrapped label
    // reports idealWidth, the width its lines need without wrapping.
    if (Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText) {
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(label->font());
        doc.setHtml(text);
        if (label->wordWrap())
            doc.setTextWidth(width);
        return QSize(qCeil(label->wordWrap() ? doc.size().width() : doc.idealWidth()),
                     qCeil(doc.size().height()));
    }
    // Plain text is bounded inside a 100000-pixel box that never constrains it; only a wrapped
    // label gets its real width, so the bounding height counts the broken lines.
    const QFontMetrics metrics = label->fontMetrics();
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    return metrics
        .boundingRect(QRect(0, 0, label->wordWrap() ? width : 100000, 100000), flags, text)
        .size();
}

// A text's demand set against its space, in pixels; needed greater than available marks a misfit.
struct Room
{
    int needed = 0;
    int available = 0;
    bool height = false; // a wrapped label: heights, not widths
};

// How much room the text of a widget needs and how much it has; no value for
// a widget that shows no words.
std::optional<Room> textRoom(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().trimmed().isEmpty())
            return std::nullopt;
        const QRect inside = label->contentsRect();
        // Both margins and a non-negative indent come off the contents width; a negative indent
        // counts as none.
        const int margin = label->margin() * 2 + qMax(label->indent(), 0);
        const QSize words = labelWords(label, inside.width() - margin);
        if (label->wordWrap())
            return Room {words.height(), inside.height() - label->margin() * 2, true};
        return Room {words.width(), inside.width() - margin, false};
    }
    auto *button = qobject_cast<QAbstractButton *>(w);
    if (!button || button->text().trimmed().isEmpty())
        return std::nullopt; // icon-only buttons
    // Button text is measured as drawn, without mnemonic markers, plus the icon's width and 4
    // pixels when an icon is set; for example, a 16-pixel icon adds 20.
    const int words = button->fontMetrics().horizontalAdvance(shown(button->text()));
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle *style = button->style();
    // Check boxes, radio buttons and push buttons are measured against the style's contents
    // rectangle, the part left beside the indicator or inside the bevel.
    if (qobject_cast<QCheckBox *>(button))
        return Room {words + icon,
                     style->subElementRect(QStyle::SE_CheckBoxContents, &option, button).width(),
                     false};
    if (qobject_cast<QRadioButton *>(button))
        return Room {words + icon,
                     style->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width(),
                     false};
    if (qobject_cast<QPushButton *>(button))
        return Room {words + icon,
                     style->subElementRect(QStyle::SE_PushButtonContents, &option, button).width(),
                     false};
    // A tool button is judged by its own size hint against its current width; one that shows only
    // an icon has no text to fit.
    if (auto *tool = qobject_cast<QToolButton *>(button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return std::nullopt;
        return Room {tool->sizeHint().width(), tool->width(), false};
    }
    // Any other kind of button compares text plus icon with the whole widget width.
    return Room {words + icon, button->width(), false};
}

// Horizontal distance in pixels that two sibling texts must keep; anything closer is reported as
// running together.
constexpr int kGap = 4;

QString rectText(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Names a widget by its object name or, without one, its class name; a label or button also shows
// the first 60 characters of its text in quotes, so the widget can be found in the failure list.
QString nameOf(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    const auto *button = qobject_cast<const QAbstractButton *>(w);
    if (!label && !button)
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    return (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                      : w->objectName())
        + QStringLiteral(" \"") + (label ? label->text() : button->text()).left(60)
        + QLatin1Char('"');
}

// Every visible text of the window that does not fit, one line each.
QStringList misfits(QWidget *window)
{
    QStringList found;
    QList<QWidget *> texts;
    // All visible texts are gathered first so that each can then be compared with every other.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isVisible() && textRoom(w))
            texts << w;
    }
    for (QWidget *w : qAsConst(texts)) {
        const Room room = *textRoom(w);
        if (room.needed > room.available)
            found << QStringLiteral("%1: %2 %3 px, room %4 px")
                         .arg(nameOf(w), room.height ? "height" : "width")
                         .arg(room.needed)
                         .arg(room.available);
        // Words closer than a blank to the next ones read as one run.
        for (QWidget *other : qAsConst(texts)) {
            // w's rectangle is widened by kGap to the left and right but not up or down, so
            // stacked rows that only touch stay apart.
            const QRect near = w->geometry().adjusted(-kGap, 0, kGap, 0);
            // Only siblings are compared, and each pair is reported once: the left one reports,
            // and when both share an x the pointer order picks one. For example, labels at x 10
            // and x 30, each 18 wide, overlap once the first is widened to 6..31, and the one at x
            // 10 reports.
            if (other != w && other->parentWidget() == w->parentWidget()
                && near.intersects(other->geometry()) && w->x() <= other->x()
                && (w->x() != other->x() || w < other))
                found << QStringLiteral("%1 %2 runs into %3 %4")
                             .arg(nameOf(w), rectText(w->geometry()), nameOf(other),
                                  rectText(other->geometry()));
        }
        // Nothing past an edge of what holds it; a scrolled page only sideways.
        for (QWidget *holder = w->parentWidget(); holder; holder = holder->parentWidget()) {
            // The walk starts at the direct parent and ends at the window or at the first edge
            // passed, so each widget yields at most one such line.
            const QRect here(w->mapTo(holder, QPoint(0, 0)), w->size());
            // For a holder that is a QScrollArea's viewport, the edge spans the holder's full
            // width but takes w's own top and height, so only the sideways check can fail.
            const bool scrolled = qobject_cast<QScrollArea *>(holder->parentWidget())
                && holder == qobject_cast<QScrollArea *>(holder->parentWidget())->viewport();
            const QRect edge
                = scrolled ? QRect(0, here.top(), holder->width(), here.height()) : holder->rect();
            if (!edge.contains(here)) {
                found << QStringLiteral("%1 passes the edge of %2: %3 outside %4")
                             .arg(nameOf(w), nameOf(holder), rectText(here), rectText(edge));
                break;
            }
            if (holder == window)
                break;
        }
    }
    return found;
}

// VideoMessage keeps its figures as strings, so duration, bit rates, width and size are set as
// text.
VideoMessage cutRecord()
{
    VideoMessage record;
    record.path = QStringLiteral("/nonexistent/20240101_120000_F.MP4");
    record.duration = QStringLiteral("120");
    record.videoBitRate = QStringLiteral("8000000");
    record.audioBitRate = QStringLiteral("128000");
    record.width = QStringLiteral("1920");
    record.size = QStringLiteral("116.3");
    return record;
}

// A drive of 47 minutes and 38.2 km in three files on two channels, and
// enough recordings without a date for the list to scroll, as library rows.
QList<DbModel> exampleTripRows()
{
    const qint64 start = 1704106800000; // 2024-01-01 11:00 UTC
    // Half of 47 minutes in milliseconds is 1410000; each front file covers one half, and the rear
    // file covers both, 2820000.
    const qint64 half = 47 * 60 * 1000 / 2;
    QList<DbModel> rows;
    const auto add = [&rows](const QString &name, qint64 startMs, qint64 durationMs, double metres,
                             int fixes) {
        DbModel row;
        row.fileName = name;
        row.path = QStringLiteral("/media/card/DCIM/") + name;
        row.time = QStringLiteral("20240101120000000");
        row.size = QStringLiteral("116.3");
        // A negative start means no clip; the dateless rows pass -1 and get hasClip false.
        row.hasClip = startMs >= 0;
        row.clip.path = row.path;
        row.clip.startMs = startMs;
        row.clip.durationMs = durationMs;
        row.clip.metres = metres;
        row.clip.fixes = fixes;
        rows << row;
    };
    // The two front files add up to 19100 + 19100 = 38200 metres, the rear file's single figure.
    add(QStringLiteral("20240101_110000_F.MP4"), start, half, 19100, 1410);
    add(QStringLiteral("20240101_112330_F.MP4"), start + half, half, 19100, 1410);
    add(QStringLiteral("20240101_110000_R.MP4"), start, 2 * half, 38200, 10);
    for (int n = 0; n < 12; ++n)
        add(QStringLiteral("20240101_12%1_F.MP4").arg(n, 4, 10, QChar('0')), -1, 0, 0, 0);
    return rows;
}

// The rightmost column of a trip row's picture where something is drawn on
// the header's background, between the rounded ends.
int inkEnd(const QImage &row)
{
    const QColor background = Palette::tripHeaderBackground();
    // Columns are scanned from the right, and the first one holding a non-background pixel is
    // returned. The top and bottom 8 rows are skipped, and -1 means the row shows only background.
    for (int x = row.width() - 1; x >= 0; --x) {
        for (int y = 8; y < row.height() - 8; ++y) {
            const QColor pixel = row.pixelColor(x, y);
            // A pixel counts as ink when its red, green and blue differences from the background
            // add up to more than 60: 25 in each channel gives 75 and counts, while 20 in each
            // gives 60 and does not.
            if (qAbs(pixel.red() - background.red()) + qAbs(pixel.green() - background.green())
                    + qAbs(pixel.blue() - background.blue())
                > 60)
                return x;
        }
    }
    return -1;
}

// Looks a text up through QCoreApplication::translate; note is passed as the disambiguation.
QString translated(const char *context, const char *key, const char *note = nullptr)
{
    return QCoreApplication::translate(context, key, note);
}

// The settings page as the file list shows it: in a scroll area of a rounded popup.
QWidget *settingsDialog()
{
    return SetWidget::makeDialog(nullptr);
}

using Surface = std::function<QWidget *(QWidget *host)>;
// A named surface and how to build it over the host; the name forms the row tags, and the array
// index is the surface column.
struct SurfaceEntry
{
    const char *name;
    Surface make;
};

const SurfaceEntry kSurfaces[] = {
    {"settings", [](QWidget *) { return settingsDialog(); }},
    {"prompt box",
     [](QWidget *host) -> QWidget * {
         return new PromptBox(translated("FilesListView", "listFilesForDelete",
                                         "历史文件数量过多,删除列表文件避免加载卡顿"),
                              1, host, {QStringLiteral("/media/card/DCIM/20240101_120000_F.MP4")});
     }},
    {"hud notice",
     [](QWidget *host) -> QWidget * {
         return new HudView(
             0,
             translated("AddLoadWidget",
                        "The library cannot be saved: %1 of %2 files were not added.")
                 .arg(297)
                 .arg(300),
             false, 0, host);
     }},
    {"hud view",
     [](QWidget *host) -> QWidget * {
         return new HudView(1, translated("VideoView", "video_cannot_play"), false, 0, host);
     }},
    {"hud missing frames",
     [](QWidget *host) -> QWidget * {
         return new HudView(2, translated("QObject", "Video_missing_frame"), true, 0, host);
     }},
    {"hud player type",
     [](QWidget *host) -> QWidget * {
         return new HudView(10, translated("SetWidget", "UserChangePlayerType"), false, 1, host);
     }},
    {"colour", [](QWidget *host) -> QWidget * { return new ChangeColorWidget(host); }},
    {"speed", [](QWidget *host) -> QWidget * { return new SpeedPlayWidget(1.0, host); }},
    {"volume", [](QWidget *host) -> QWidget * { return new VolumeWidget(0.5, host); }},
    {"360 view", [](QWidget *host) -> QWidget * { return new Video360ModelType(0, host); }},
    {"cut",
     [](QWidget *host) -> QWidget * {
         // Static, so the record outlives the lambda whose address VideoEdit receives.
         static VideoMessage record = cutRecord();
         return new VideoEdit(&record, nullptr, host);
     }},
    {"import",
     [](QWidget *) -> QWidget * {
         return new AddLoadWidget(translated("FilesListView", "Video is loading"), {});
     }},
    {"file list",
     [](QWidget *host) -> QWidget * {
         auto *store = new RecordStore(host);
         auto *model = new LibraryModel(store, host);
         auto *list = new FilesListView(model, new PlayQueue(model, host), host, host);
         // Set to its minimum width and the host's 693-pixel height, so its texts are checked with
         // the least room.
         list->setGeometry(0, 0, list->minimumWidth(), 693);
         return list;
     }},
    {"info panel",
     [](QWidget *host) -> QWidget * {
         auto *info = new MessageInfoView(host);
         info->setGeometry(0, 0, 300, 693);
         return info;
     }},
};
} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT
private slots:
    void textsFit_data();
    void textsFit();
    void tripHeadersFit_data();
    void tripHeadersFit();
    void settingsScreenshots_data();
    void settingsScreenshots();
};

void TestTextFit::textsFit_data()
{
    QTest::addColumn<int>("surface");
    QTest::addColumn<int>("language");
    // One row per surface and language, 14 surfaces times 10 languages, tagged like "settings
    // Russian".
    for (int s = 0; s < int(std::size(kSurfaces)); ++s) {
        for (const Language &language : kLanguages)
            QTest::addRow("%s %s", kSurfaces[s].name, language.name) << s << language.number;
    }
}

void TestTextFit::textsFit()
{
    QFETCH(int, surface);
    QFETCH(int, language);
    // The language is set before anything is built, so each surface is created after the switch.
    AppManager::instance()->setLanguage(language);
    // The main window's size the popups open over.
    auto host = std::make_unique<QWidget>();
    host->setObjectName(QStringLiteral("mainWindow"));
    host->resize(1108, 693);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    // QPointer turns null if the surface deletes itself while events run, which the later QVERIFY
    // catches.
    QPointer<QWidget> shown = kSurfaces[surface].make(host.get());
    // A surface drawn inside the host is checked on its own rather than as the whole main window;
    // one with its own window is checked as that window.
    QWidget *window = shown->window() == host.get() ? shown.data() : shown->window();
    shown->show();
    // Pending events and a 20 ms wait let layouts settle before any geometry is measured.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    QVERIFY(shown);
    const QStringList found = misfits(window);
    const QString row = QString::fromLatin1(QTest::currentDataTag());
    // Deleted before the verdict, since a failing QVERIFY returns at once and would leave the
    // surface over the next row.
    delete shown.data();
    // Listed rows are expected to fail; Continue keeps the test going, and a listed row that
    // passes shows as an unexpected pass.
    if (kKnownMisfits.contains(row))
        QEXPECT_FAIL("", "known not to fit yet", Continue);
    QVERIFY2(found.isEmpty(),
             qPrintable(QStringLiteral("\n  ") + found.join(QStringLiteral("\n  "))));
}

void TestTextFit::tripHeadersFit_data()
{
    QTest::addColumn<int>("language");
    for (const Language &language : kLanguages)
        QTest::addRow("%s", language.name) << language.number;
}

void TestTextFit::tripHeadersFit()
{
    // The headers' texts are drawn by the list's delegate, not shown by
    // widgets: each is drawn in its row of the narrowest list and once with
    // all the room it wants, and must end at the same place.
    QFETCH(int, language);
    AppManager::instance()->setLanguage(language);
    RecordStore store;
    // The store is emptied first so that only the example rows exist, and each addition must
    // succeed.
    QVERIFY(store.removeAll());
    for (const DbModel &row : exampleTripRows())
        QVERIFY(store.addRow(row));
    // The trip view setting is 1 while the rows are drawn and is put back to 0 at the end.
    Settings::tripView().set(1);
    auto host = std::make_unique<QWidget>();
    host->resize(1108, 693);
    LibraryModel model(&store);
    model.reload();
    PlayQueue queue(&model);
    auto *list = new FilesListView(&model, &queue, host.get(), host.get());
    list->setGeometry(0, 0, list->minimumWidth(), 693);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    QCOMPARE(model.tripCount(), 13);
    QTreeView *view = list->listView();
    // The rows are as narrow as they get: beside the scroll bar.
    QVERIFY(view->verticalScrollBar()->isVisible());
    // Each speed unit is drawn in turn for the first two trips.
    for (SpeedUnit unit : {SpeedUnit::KilometresPerHour, SpeedUnit::MilesPerHour}) {
        AppManager::instance()->setSpeedUnitType(unit);
        for (int trip : {0, 1}) {
            const QModelIndex index = model.tripIndex(trip);
            const QRect rect = view->visualRect(index);
            const QImage shown = view->viewport()->grab(rect).toImage();
            // The roomy copy is 2000 pixels wider than the row and filled with the panel
            // background, and the delegate paints the same index into it. If the narrow row drew
            // less, its ink would end at a different column than the roomy one.
            QImage roomy(rect.width() + 2000, rect.height(), QImage::Format_RGB32);
            roomy.fill(Palette::panelBackground());
            QStyleOptionViewItem option;
            option.initFrom(view);
            option.rect = roomy.rect();
            QPainter painter(&roomy);
            view->itemDelegate()->paint(&painter, option, index);
            painter.end();
            QVERIFY2(inkEnd(shown) == inkEnd(roomy),
                     qPrintable(QStringLiteral(
                                    "\"%1\" / \"%2\" ends at %3 px with room, at %4 px in its row")
                                    .arg(index.data(LibraryModel::TripTitleRole).toString(),
                                         index.data(LibraryModel::TripFiguresRole).toString())
                                    .arg(inkEnd(roomy))
                                    .arg(inkEnd(shown))));
        }
    }
    // The speed unit and trip view are put back so later rows start from kilometres per hour and
    // trip view 0.
    AppManager::instance()->setSpeedUnitType(SpeedUnit::KilometresPerHour);
    Settings::tripView().set(0);
}

void TestTextFit::settingsScreenshots_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("file");
    // Language numbers 9 and 6 are Russian and Japanese in kLanguages.
    QTest::newRow("Russian") << 9 << QStringLiteral("textfit-settings-russian.png");
    QTest::newRow("Japanese") << 6 << QStringLiteral("textfit-settings-japanese.png");
}

void TestTextFit::settingsScreenshots()
{
    QFETCH(int, language);
    QFETCH(QString, file);
    AppManager::instance()->setLanguage(language);
    std::unique_ptr<QWidget> dialog(settingsDialog());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // The picture is saved under screenshotPath before the misfit check, so it is written even
    // when that check fails.
    const QImage shot = dialog->grab().toImage();
    QVERIFY(shot.save(screenshotPath(file)));
    QVERIFY(misfits(dialog.get()).isEmpty());
}

KELMORA_TEST_MAIN(QApplication, TestTextFit)
#include "tst_textfit.moc"
