/*
 * Drives the settings page, SetWidget, through Qt Test, both alone and inside a RoundedDialog, and
 * checks it against AppManager, the Settings accessors, MapKeys and the stored QSettings. Before
 * each test, init wipes the user-scope store and removes installed translators. After each test,
 * cleanup closes leftover prompts and flushes deferred deletions, so every test sees an empty
 * store and only its own prompts. Tests click buttons, type into fields and switch languages, then
 * read back signals, stored strings, widget texts, geometry and grabbed pixels. Helpers in the
 * anonymous namespace find widgets by object name and return null or a marker string when one is
 * missing. Several tests also save screenshots for a person to inspect.
 */
#include "app/AppManager.h"
#include "app/Helpers.h"
#include "app/MapKeys.h"
#include "app/Settings.h"
#include "app/SettingsKeys.h"
#include "controls/Palette.h"
#include "controls/RoundedDialog.h"
#include "settings/SetWidget.h"
#include "telemetry/TelemetryEvents.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestHome.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Opens the native, user-scope store under the names the program uses; each call returns a new
// QSettings object over the same stored data.
QSettings store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Kelmora", "KelmoraPlayer");
}

// True when the key has any stored value; used after a clear or a removal to prove that a later
// action wrote nothing.
bool isStored(const char *key)
{
    QSettings s = store();
    return s.contains(key);
}

// Uninstalls and deletes every QTranslator that is a child of the application object, which
// includes each one installCatalogue creates, so a language from one test cannot leak into the
// next.
void removeTranslators()
{
    for (QTranslator *t : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

// Loads the catalogue that AppManager::catalogPath gives for the number into a translator parented
// to the application, then installs it; a failed load or install is reported as a test failure.
void installCatalogue(int number)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    QVERIFY(translator->load(AppManager::catalogPath(number)));
    QVERIFY(QCoreApplication::installTranslator(translator));
}

// Looks the push button up by object name; on a miss it warns with the name and returns null,
// which most callers check with QVERIFY.
QPushButton *button(QWidget *page, const char *name)
{
    auto *b = page->findChild<QPushButton *>(name);
    if (!b)
        qWarning() << "missing button" << name;
    return b;
}

// Returns the text of a label or, failing that, of a push button with this object name; when
// neither exists it returns a marker holding the name, so a comparison fails with the name in its
// message.
QString text(QWidget *page, const char *name)
{
    if (auto *label = page->findChild<QLabel *>(name))
        return label->text();
    if (auto *b = page->findChild<QPushButton *>(name))
        return b->text();
    return "<missing " + QString(name) + ">";
}

// Collects the visible widgets named orbHudView, the prompt the player-type buttons open; the
// tests expect zero or one of them.
QList<QWidget *> hudPrompts()
{
    QList<QWidget *> found;
    for (QWidget *w : QApplication::allWidgets()) {
        if (w->objectName() == "orbHudView" && w->isVisible())
            found << w;
    }
    return found;
}

// The page inside the rounded popup, as the file list shows it.
struct Popup
{
    // Declared before page so it is built first: page is created with the dialog as parent, and
    // the dialog's destruction deletes it.
    RoundedDialog dialog;
    SetWidget *page;
    Popup()
        : page(new SetWidget(&dialog))
    {
        // A zero-margin layout lets the page fill the dialog exactly, as the geometry and pixel
        // checks assume; the dialog is shown at once, and tests wait for it to be exposed before
        // clicking.
        auto *layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        dialog.show();
    }
};

// The language list in combo order, each name in its own script; it must read the same whichever
// catalogue is installed, so it is compared as it stands.
const QStringList kOwnNames = {QString::fromUtf8("简体中文"),
                               "English",
                               QString::fromUtf8("Français"),
                               "Deutsch",
                               "Italiano",
                               QString::fromUtf8("日本語"),
                               QString::fromUtf8("한국어"),
                               "Polski",
                               QString::fromUtf8("Русский"),
                               QString::fromUtf8("Español")};
} // namespace

// Each private slot is a test; a slot ending in _data fills the rows its namesake reads with
// QFETCH, and init and cleanup run around every test and every row.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void choiceButtonsReachAppManager_data();
    void choiceButtonsReachAppManager();
    void pageShowsCurrentChoices_data();
    void pageShowsCurrentChoices();
    void languageListInOwnScript_data();
    void languageListInOwnScript();
    void languageChangeRetranslates();
    void choicesFitTheirRow_data();
    void choicesFitTheirRow();
    void eventLimitsAreSavedAndReadBack();
    void mapKeyFollowsChosenService_data();
    void mapKeyFollowsChosenService();
    void mapKeyOfTheKeyFileIsShownNotSaved();
    void languageListLooksLikeTheFields();
    void aboutText();
    void saveFolderChooser_data();
    void saveFolderChooser();
    void longSaveFolderLosesItsMiddle_data();
    void longSaveFolderLosesItsMiddle();
    void cancelButtonClosesDialog();
    void activePlayerTypeDoesNothing();
    void playerTypePromptCancel();
    void playerTypePromptConfirmEndsProgram();
    void screenshots();

private:
    // Returns the shared AppManager, whose state outlives each test; init resets only the player
    // type, so tests set the speed unit or map type they need.
    AppManager *app() { return AppManager::instance(); }
};

void TestSettings::init()
{
    removeTranslators();
    QSettings s = store();
    // Clearing and syncing makes every test start with no saved values, so the default and
    // isStored checks hold; the player type is then set to the one the player-type tests treat as
    // active, button One.
    s.clear();
    s.sync();
    app()->setPlayerType(PlayerType::OpenGL);
}

void TestSettings::cleanup()
{
    // Closes any prompt a test left open, then delivers pending deferred deletions, so widgets
    // scheduled with deleteLater are gone before hudPrompts runs in the next test.
    for (QWidget *hud : hudPrompts())
        hud->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSettings::choiceButtonsReachAppManager_data()
{
    // Each row names a button, the settings key it writes, the tag of the AppManager signal it
    // should emit and the value both should carry; e.g. the mph row expects speed signal 1 and a
    // stored "1".
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("value");

    QTest::newRow("km/h") << "speedButonnKMH" << SettingsKeys::SpeedUnit << "speed" << 0;
    QTest::newRow("mph") << "speedButonnPMH" << SettingsKeys::SpeedUnit << "speed" << 1;
    QTest::newRow("dms") << "LongOrLatType" << SettingsKeys::LongOrLat << "coord" << 0;
    QTest::newRow("decimal") << "LongOrLatTypeOne" << SettingsKeys::LongOrLat << "coord" << 1;
    QTest::newRow("google") << "mapType" << SettingsKeys::MapType << "map" << 0;
    QTest::newRow("baidu") << "mapTypeOne" << SettingsKeys::MapType << "map" << 1;
    QTest::newRow("openstreetmap") << "mapTypeTwo" << SettingsKeys::MapType << "map" << 2;
    QTest::newRow("one channel") << "playModelOne" << SettingsKeys::PlayModel << "mode" << 0;
    QTest::newRow("two channels") << "playModelTwo" << SettingsKeys::PlayModel << "mode" << 1;
    QTest::newRow("three channels") << "playModelThree" << SettingsKeys::PlayModel << "mode" << 2;
    QTest::newRow("four channels") << "playModelFour" << SettingsKeys::PlayModel << "mode" << 3;
}

void TestSettings::choiceButtonsReachAppManager()
{
    QFETCH(QString, button);
    QFETCH(QString, key);
    QFETCH(QString, signal);
    QFETCH(int, value);

    // Start from another value so the click is a change.
    const int other = value == 0 ? 1 : 0;
    // All four choices are set to the other value, so the button under test starts unchecked; for
    // values 2 and 3 that other value is 0.
    AppManager *m = app();
    m->setSpeedUnitType(SpeedUnit(other));
    m->setLongOrLatType(CoordinateFormat(other));
    m->setMapType(MapType(other));
    m->setPlayModelType(PlayMode(other));
    {
        // The store is cleared after the setters, so any value found later was written by the
        // click and not by these calls.
        QSettings s = store();
        s.clear();
    }

    // Every connection is tied to context, a local QObject, so the lambdas that capture emitted by
    // reference are disconnected when the function returns.
    QList<QPair<QString, int>> emitted;
    QObject context;
    connect(m, &AppManager::changeSpeedUnitType, &context,
            [&](int v) { emitted << qMakePair(QString("speed"), v); });
    connect(m, &AppManager::changeLongOrLatType, &context,
            [&](int v) { emitted << qMakePair(QString("coord"), v); });
    connect(m, &AppManager::changeMapType, &context,
            [&](int v) { emitted << qMakePair(QString("map"), v); });
    connect(m, &AppManager::changePlayModelType, &context,
            [&](int v) { emitted << qMakePair(QString("mode"), v); });

    Popup popup;
    QVERIFY(QTest::qWaitForWindowExposed(&popup.dialog));
    // The leading :: reaches the namespace helper, which the fetched QString named button hides.
    QPushButton *b = ::button(popup.page, button.toLatin1());
    QVERIFY(b);
    QVERIFY(!b->isChecked());
    QTest::mouseClick(b, Qt::LeftButton);

    // Exactly one signal is expected, the row's, with its value; e.g. row decimal clicks
    // LongOrLatTypeOne after the format was set to 0, and expects {coord, 1} and a stored "1".
    QCOMPARE(emitted, (QList<QPair<QString, int>> {{signal, value}}));
    QCOMPARE(settingsValue(key), QString::number(value));
    QVERIFY(b->isChecked());

    // The same choice again neither writes nor announces.
    {
        // Removing the key makes a second write visible: had the repeated click written, isStored
        // would find the key again.
        QSettings s = store();
        s.remove(key);
    }
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(emitted.size(), 1);
    QVERIFY(!isStored(key.toLatin1()));
    // A plain choice leaves the popup open, unlike the player-type buttons.
    QVERIFY(popup.dialog.isVisible());
}

void TestSettings::pageShowsCurrentChoices_data()
{
    // Each row gives the AppManager values to set, the saved language text, the checkable buttons
    // expected checked and the combo index expected; in the first four rows the index is the
    // language text minus one, e.g. "10" gives 9.
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("coord");
    QTest::addColumn<int>("map");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("player");
    QTest::addColumn<QString>("language"); // saved text
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<int>("comboIndex");

    QTest::newRow("zeros, Chinese") << 0 << 0 << 0 << 0 << 0 << "1"
                                    << QStringList {"speedButonnKMH", "LongOrLatType", "mapType",
                                                    "playModelOne", "playerTypeButtonOne"}
                                    << 0;
    QTest::newRow("ones, Spanish")
        << 1 << 1 << 1 << 1 << 1 << "10"
        << QStringList {"speedButonnPMH", "LongOrLatTypeOne", "mapTypeOne", "playModelTwo",
                        "playerTypeButtonTwo"}
        << 9;
    QTest::newRow("OpenStreetMap, German")
        << 0 << 0 << 2 << 3 << 0 << "4"
        << QStringList {"speedButonnKMH", "LongOrLatType", "mapTypeTwo", "playModelFour",
                        "playerTypeButtonOne"}
        << 3;
    QTest::newRow("three channels, Korean")
        << 0 << 1 << 0 << 2 << 0 << "7"
        << QStringList {"speedButonnKMH", "LongOrLatTypeOne", "mapType", "playModelThree",
                        "playerTypeButtonOne"}
        << 6;
    // Out-of-range numbers fall to the last mode and to English (the catalogue
    // such a language number loads).
    QTest::newRow("odd values") << 0 << 0 << 0 << 9 << 0 << "15"
                                << QStringList {"speedButonnKMH", "LongOrLatType", "mapType",
                                                "playModelFour", "playerTypeButtonOne"}
                                << 1;
}

void TestSettings::pageShowsCurrentChoices()
{
    QFETCH(int, speed);
    QFETCH(int, coord);
    QFETCH(int, map);
    QFETCH(int, mode);
    QFETCH(int, player);
    QFETCH(QString, language);
    QFETCH(QStringList, checked);
    QFETCH(int, comboIndex);

    AppManager *m = app();
    m->setSpeedUnitType(SpeedUnit(speed));
    m->setLongOrLatType(CoordinateFormat(coord));
    m->setMapType(MapType(map));
    m->setPlayModelType(PlayMode(mode));
    m->setPlayerType(PlayerType(player));
    // The language is saved as text, the form the store keeps it in, rather than set through an
    // AppManager setter.
    settingsValue(SettingsKeys::Language, language, true);

    SetWidget page;
    // The page must come up at 530 by 962 for each row.
    QCOMPARE(page.size(), QSize(530, 962));
    const QList<QPushButton *> buttons = page.findChildren<QPushButton *>();
    // A checkable button must be checked exactly when its name is in the row's list, so a button
    // checked outside the list fails as well.
    for (QPushButton *b : buttons) {
        if (b->isCheckable())
            QCOMPARE(b->isChecked(), checked.contains(b->objectName()));
    }
    auto *combo = page.findChild<QComboBox *>("comboBox");
    QCOMPARE(combo->currentIndex(), comboIndex);
    // OpenStreetMap takes no key.
    QCOMPARE(page.findChild<QLineEdit *>("mapKeyEdit")->isVisibleTo(&page), map != 2);
    QCOMPARE(page.findChild<QLabel *>("mapKeyLabel")->isVisibleTo(&page), map != 2);
    // Opening the page does not set the language again.
    QCOMPARE(settingsValue(SettingsKeys::Language), language);
}

void TestSettings::languageListInOwnScript_data()
{
    // Row none installs no catalogue; rows 1 to 10 install the catalogue of that number and are
    // named after its path.
    QTest::addColumn<int>("catalogue");
    QTest::newRow("none") << 0;
    for (int number = 1; number <= 10; ++number)
        QTest::newRow(qPrintable(AppManager::catalogPath(number))) << number;
}

void TestSettings::languageListInOwnScript()
{
    QFETCH(int, catalogue);
    if (catalogue > 0)
        installCatalogue(catalogue);
    SetWidget page;
    auto *combo = page.findChild<QComboBox *>("comboBox");
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, kOwnNames);
}

void TestSettings::languageChangeRetranslates()
{
    // The folder has non-ASCII letters, a space and quotes, so a label that translated, escaped or
    // re-encoded the path would fail the comparisons below.
    const QString folder = QString::fromUtf8("/tmp/录像 'x'");
    settingsValue(SettingsKeys::SaveFilePath, folder, true);
    // Language 2 must give the English texts checked next, although it is set before the page
    // exists.
    app()->setLanguage(2);
    Popup popup;
    SetWidget *page = popup.page;
    QCOMPARE(text(page, "speedLabel"), QString("Speed Unit"));
    QCOMPARE(text(page, "playerTypeButtonTwo"), QString("Smoothness priority"));
    QCOMPARE(text(page, "savePathLabel"), folder);
    QCOMPARE(page->findChild<QPushButton *>("openPathButton")->toolTip(),
             QString("File Save Path"));

    auto *combo = page->findChild<QComboBox *>("comboBox");
    // Combo index 0 maps to language 1, both in AppManager and in the stored text: the index is
    // one less than the language number.
    combo->setCurrentIndex(0);
    QCOMPARE(app()->languageIndex(), 1);
    QCOMPARE(settingsValue(SettingsKeys::Language), QString("1"));
    // The language change reaches the widgets as a posted event.
    QTRY_COMPARE(text(page, "speedLabel"), QString::fromUtf8("速度单位"));
    // The name has no blanks of its own: it takes its neighbours' gap after the icon.
    QCOMPARE(text(page, "mapTypeTwo"), QString("  OpenStreetMap"));
    QCOMPARE(text(page, "mapKeyLabel"), QString::fromUtf8("密钥"));
    QCOMPARE(page->findChild<QLineEdit *>("mapKeyEdit")->placeholderText(),
             QString::fromUtf8("未填写密钥时，地图显示 OpenStreetMap"));
    QCOMPARE(text(page, "playModelText"),
             QString::fromUtf8("注意：多路播放可能会导致电脑运行速度变慢。"));
    QCOMPARE(text(page, "savePathLabel"), folder);
    QVERIFY(text(page, "appConnect").contains("3.0.2"));
    // The about label must equal SetWidget::aboutText() in the new language too.
    QCOMPARE(text(page, "appConnect"), SetWidget::aboutText());
    QCOMPARE(combo->itemText(0), kOwnNames.at(0));

    // Index 1 maps to language 2 and brings back the English texts; mapTypeOne is trimmed because
    // only its words are checked, while mapTypeTwo must carry no blanks in this language.
    combo->setCurrentIndex(1);
    QCOMPARE(settingsValue(SettingsKeys::Language), QString("2"));
    QTRY_COMPARE(text(page, "speedLabel"), QString("Speed Unit"));
    QCOMPARE(text(page, "mapTypeOne").trimmed(), QString("Baidu Map"));
    QCOMPARE(text(page, "mapTypeTwo"), QString("OpenStreetMap"));
    QCOMPARE(text(page, "mapKeyLabel"), QString("Key"));
    QCOMPARE(page->findChild<QLineEdit *>("mapKeyEdit")->placeholderText(),
             QString("Without a key the map shows OpenStreetMap"));
}

void TestSettings::choicesFitTheirRow_data()
{
    // Reuses the catalogue rows, none and 1 to 10, so the fit is checked in each language.
    languageListInOwnScript_data();
}

// Choice buttons take the width of their words: in no language may one run
// into the next of its row or past the row's end, nor the key's words be cut.
void TestSettings::choicesFitTheirRow()
{
    QFETCH(int, catalogue);
    if (catalogue > 0)
        installCatalogue(catalogue);
    SetWidget page;
    // Checkable buttons are grouped into rows by their top y, so only buttons sharing a y are
    // checked against each other; QMap keeps the rows in top-to-bottom order.
    QMap<int, QList<QPushButton *>> rows;
    for (QPushButton *b : page.findChildren<QPushButton *>()) {
        if (b->isCheckable())
            rows[b->y()] << b;
    }
    // The right edge of the label named line marks where a row may end.
    const int rowEnd = page.findChild<QLabel *>("line")->geometry().right();
    // row is a copy, so sorting it by x leaves the map untouched.
    for (QList<QPushButton *> row : rows) {
        std::sort(row.begin(), row.end(),
                  [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
        for (int i = 0; i < row.size(); ++i) {
            const QRect here = row.at(i)->geometry();
            const QString name = row.at(i)->objectName() + " \"" + row.at(i)->text() + '"';
            QVERIFY2(here.right() <= rowEnd, qPrintable(name + " passes the row's end"));
            if (i + 1 < row.size())
                QVERIFY2(here.right() < row.at(i + 1)->x(),
                         qPrintable(name + " runs into " + row.at(i + 1)->objectName()));
        }
    }

    // For each event limit, the label's preferred width must fit its actual width, so no words are
    // cut, and the label must end before its field starts.
    for (const char *name :
         {"brakingLimit", "accelerationLimit", "turnLimit", "impactLimit", "speedLimit"}) {
        auto *words = page.findChild<QLabel *>(QLatin1String(name) + QLatin1String("Label"));
        QVERIFY2(words->sizeHint().width() <= words->width(), qPrintable(words->text()));
        QVERIFY(words->geometry().right() < page.findChild<QLineEdit *>(name)->x());
    }

    auto *label = page.findChild<QLabel *>("mapKeyLabel");
    auto *edit = page.findChild<QLineEdit *>("mapKeyEdit");
    QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
    QVERIFY(label->geometry().right() < edit->x());
    // Polishing applies the style sheet first, so the font measured is the one the edit draws
    // with.
    edit->ensurePolished();
    const int words = edit->fontMetrics().horizontalAdvance(edit->placeholderText());
    // 20 pixels are left for the edit's frame and padding; e.g. a hint 300 pixels wide needs an
    // edit at least 320 wide.
    QVERIFY2(words + 20 <= edit->width(), qPrintable(edit->placeholderText()));
}

void TestSettings::eventLimitsAreSavedAndReadBack()
{
    // Nothing saved: the detector's own defaults.
    const EventThresholds defaults;
    QCOMPARE(Settings::brakingLimitG().get(), defaults.brakingG);
    QCOMPARE(Settings::accelerationLimitG().get(), defaults.accelerationG);
    QCOMPARE(Settings::turnLimitG().get(), defaults.turnG);
    QCOMPARE(Settings::impactLimitG().get(), defaults.impactG);
    QCOMPARE(Settings::speedLimitKnots().get(), defaults.speedLimitKnots);
    // The speed field is read in km/h here; the later switch to mph is undone at the end, since
    // init does not reset the unit.
    app()->setSpeedUnitType(SpeedUnit::KilometresPerHour);
    // The spy counts changeEventLimits over the whole test, including the save made when the popup
    // hides.
    QSignalSpy changed(app(), &AppManager::changeEventLimits);
    {
        Popup popup;
        SetWidget *page = popup.page;
        const auto field = [page](const char *name) { return page->findChild<QLineEdit *>(name); };
        // Limits in g show two decimals and the speed limit a whole number, e.g. 1.5 shows as 1.50
        // and 0 as 0.
        QCOMPARE(field("brakingLimit")->text(), QString("0.35"));
        QCOMPARE(field("impactLimit")->text(), QString("1.50"));
        QCOMPARE(field("speedLimit")->text(), QString("0"));
        QCOMPARE(text(page, "speedLimitUnit"), QString("km/h"));

        // Emitting editingFinished stands for the user finishing the edit; the save, the reformat
        // to 0.50 and one changeEventLimits follow from it.
        field("brakingLimit")->setText("0.5");
        emit field("brakingLimit")->editingFinished();
        QCOMPARE(Settings::brakingLimitG().get(), 0.5);
        QCOMPARE(field("brakingLimit")->text(), QString("0.50"));
        QCOMPARE(changed.size(), 1);
        // Finishing again without a change announces nothing.
        emit field("brakingLimit")->editingFinished();
        QCOMPARE(changed.size(), 1);
        // Not a number: the saved limit stays and shows again.
        field("turnLimit")->setText("x");
        emit field("turnLimit")->editingFinished();
        QCOMPARE(field("turnLimit")->text(), QString("0.40"));
        QCOMPARE(changed.size(), 1);

        // The speed is typed in the user's unit and kept in knots.
        field("speedLimit")->setText("100");
        emit field("speedLimit")->editingFinished();
        QCOMPARE(changed.size(), 2);
        // 100 km/h divided by 1.852 km per knot is about 53.996 knots, compared within 1e-9.
        QVERIFY(qAbs(Settings::speedLimitKnots().get() - 100 / 1.852) < 1e-9);
        page->findChild<QPushButton *>("speedButonnPMH")->click();
        // Switching to mph redraws the same limit in the new unit: 53.996 knots times 1.852 is 100
        // km/h, about 62.14 mph, shown rounded as 62; no limit changed, so no signal is sent.
        QCOMPARE(field("speedLimit")->text(), QString("62"));
        QCOMPARE(text(page, "speedLimitUnit"), QString("mph"));
        QCOMPARE(changed.size(), 2);
        // Typed but never finished: hiding the page keeps it.
        field("impactLimit")->setText("2.25");
        popup.dialog.hide();
    }
    // Leaving the block destroys the popup; the unfinished 2.25 was saved when the dialog hid,
    // with the third signal.
    QCOMPARE(Settings::impactLimitG().get(), 2.25);
    QCOMPARE(changed.size(), 3);
    // A fresh page reads every limit back from the store, the speed still in mph.
    SetWidget again;
    QCOMPARE(again.findChild<QLineEdit *>("brakingLimit")->text(), QString("0.50"));
    QCOMPARE(again.findChild<QLineEdit *>("impactLimit")->text(), QString("2.25"));
    QCOMPARE(again.findChild<QLineEdit *>("speedLimit")->text(), QString("62"));
    app()->setSpeedUnitType(SpeedUnit::KilometresPerHour);
}

void TestSettings::mapKeyFollowsChosenService_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("otherButton");
    QTest::addColumn<int>("other");
    // Each row names the service chosen, the button of the other keyed service and that service's
    // number.
    QTest::newRow("google") << 0 << "mapTypeOne" << 1;
    QTest::newRow("baidu") << 1 << "mapType" << 0;
}

// The field shows and saves the key of the service chosen, and only its key.
void TestSettings::mapKeyFollowsChosenService()
{
    QFETCH(int, chosen);
    QFETCH(QString, otherButton);
    QFETCH(int, other);
    // Reads the stored key for a service number from Settings, not from the field.
    const auto savedKey = [](int service) { return Settings::mapKey(MapType(service)).get(); };
    // The two services get distinct keys, so a key shown or saved for the wrong service fails a
    // comparison.
    Settings::mapKey(MapType::Google).set(QString("google-saved"));
    Settings::mapKey(MapType::Baidu).set(QString("baidu-saved"));
    const QString chosenSaved = savedKey(chosen);
    const QString otherSaved = savedKey(other);
    app()->setMapType(MapType(chosen));

    // The key is a credential: no log line may carry it.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { logged << message; });

    Popup popup;
    QVERIFY(QTest::qWaitForWindowExposed(&popup.dialog));
    auto *edit = popup.page->findChild<QLineEdit *>("mapKeyEdit");
    auto *label = popup.page->findChild<QLabel *>("mapKeyLabel");
    QVERIFY(edit->isVisible() && label->isVisible());
    QCOMPARE(edit->text(), chosenSaved);

    edit->selectAll();
    // The key is typed with blanks on both sides; Return saves it trimmed, for the chosen service
    // only.
    QTest::keyClicks(edit, "  typed-key ");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(savedKey(chosen), QString("typed-key"));
    QCOMPARE(edit->text(), QString("typed-key"));
    QCOMPARE(savedKey(other), otherSaved);

    // The choices take no focus: words typed but not confirmed stay with the
    // service they were typed for.
    QTest::keyClicks(edit, "-2");
    // Clicking the other service saves typed-key-2 for the chosen one before the field switches to
    // the other's saved key.
    QTest::mouseClick(button(popup.page, otherButton.toLatin1()), Qt::LeftButton);
    QCOMPARE(edit->text(), otherSaved);
    QCOMPARE(savedKey(chosen), QString("typed-key-2"));
    QCOMPARE(savedKey(other), otherSaved);

    // Service 2 takes no key, so field and label hide and neither key changes.
    QTest::mouseClick(button(popup.page, "mapTypeTwo"), Qt::LeftButton);
    QVERIFY(!edit->isVisible() && !label->isVisible());
    QCOMPARE(savedKey(chosen), QString("typed-key-2"));
    QCOMPARE(savedKey(other), otherSaved);

    // Closing the popup keeps what was typed, unconfirmed.
    QTest::mouseClick(button(popup.page, otherButton.toLatin1()), Qt::LeftButton);
    QVERIFY(edit->isVisible());
    edit->selectAll();
    QTest::keyClicks(edit, "other-typed");
    // Closing saves the unconfirmed text for the service the field shows.
    popup.dialog.close();
    QCOMPARE(savedKey(other), QString("other-typed"));
    QCOMPARE(savedKey(chosen), QString("typed-key-2"));

    // Restores the previous handler, then checks that no captured line holds a typed or saved key.
    qInstallMessageHandler(previous);
    for (const QString &line : qAsConst(logged))
        QVERIFY2(!line.contains("typed") && !line.contains("-saved"), qPrintable(line));
}

// A key written in map_keys.js beside the program is the one the map uses
// while the settings hold none: the field shows it, and it stays in that file
// until the user types another.
void TestSettings::mapKeyOfTheKeyFileIsShownNotSaved()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("map_keys.js"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file gives service 0 a key and service 1 an empty one; MapKeys reads it until the path
    // is cleared at the end.
    file.write("window.KELMORA_MAP_KEYS = {\n    google: \"file-google\",\n    baidu: \"\"\n};\n");
    file.close();
    MapKeys::setKeyFilePath(file.fileName());
    const auto savedKey = [] { return Settings::mapKey(MapType::Google).get(); };
    Settings::mapKey(MapType::Baidu).set(QString("baidu-saved"));
    app()->setMapType(MapType::Google);
    {
        Popup popup;
        QVERIFY(QTest::qWaitForWindowExposed(&popup.dialog));
        auto *edit = popup.page->findChild<QLineEdit *>("mapKeyEdit");
        // No key is saved for service 0, so the field shows the file's key, and the tool tip names
        // the file in native separators.
        QCOMPARE(edit->text(), QString("file-google"));
        QVERIFY2(edit->toolTip().contains(QDir::toNativeSeparators(file.fileName())),
                 qPrintable(edit->toolTip()));
        // A saved key wins over the file's, and says nothing of the file.
        QTest::mouseClick(button(popup.page, "mapTypeOne"), Qt::LeftButton);
        QCOMPARE(edit->text(), QString("baidu-saved"));
        QCOMPARE(edit->toolTip(), QString());
        QTest::mouseClick(button(popup.page, "mapType"), Qt::LeftButton);
        QCOMPARE(edit->text(), QString("file-google"));
        // Confirming the unchanged file key with Return must not copy it into the settings: after
        // closing, the saved key is still empty.
        QTest::keyClick(edit, Qt::Key_Return);
        popup.dialog.close();
    }
    QCOMPARE(savedKey(), QString());
    QCOMPARE(Settings::mapKey(MapType::Baidu).get(), QString("baidu-saved"));

    Popup popup;
    QVERIFY(QTest::qWaitForWindowExposed(&popup.dialog));
    auto *edit = popup.page->findChild<QLineEdit *>("mapKeyEdit");
    edit->selectAll();
    QTest::keyClicks(edit, "typed-key");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(savedKey(), QString("typed-key"));
    // Once saved, the typed key is what MapKeys gives the map, ahead of the file's key, and the
    // tool tip no longer names the file.
    QCOMPARE(MapKeys::key(MapType::Google), QString("typed-key"));
    QCOMPARE(edit->toolTip(), QString());
    // Emptied, the field shows the key the map falls back on, unsaved.
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(savedKey(), QString());
    QCOMPARE(edit->text(), QString("file-google"));
    QVERIFY(!edit->toolTip().isEmpty());
    popup.dialog.close();
    QCOMPARE(savedKey(), QString());
    // Clears the key file path so later tests read no key file.
    MapKeys::setKeyFilePath(QString());
}

// Once styled, a combo box draws no platform frame or arrow of its own: the
// language list must be filled as the page's dark fields and show its arrow.
void TestSettings::languageListLooksLikeTheFields()
{
    Popup popup;
    QVERIFY(QTest::qWaitForWindowExposed(&popup.dialog));
    auto *combo = popup.page->findChild<QComboBox *>("comboBox");
    // grab renders the page into an image; pixels are read in page coordinates, so the combo's
    // rectangle is mapped into the page.
    const QImage shot = popup.page->grab().toImage();
    QVERIFY(shot.save(screenshotPath("settings-language-list.png")));
    const QRect box(combo->mapTo(popup.page, QPoint(0, 0)), combo->size());
    // 3 pixels in from the left edge, at mid-height, must be the field fill.
    QCOMPARE(shot.pixelColor(box.left() + 3, box.center().y()), Palette::fieldBackground());
    // Its button: a light face in the field's frame, the dark arrow on it.
    QCOMPARE(shot.pixelColor(box.right() - 1, box.center().y()), Palette::fieldBackground());
    // 4 pixels in from the top right corner lies on the button face.
    QCOMPARE(shot.pixelColor(box.right() - 4, box.top() + 4), Palette::popupBackground());
    // The arrow is looked for in a 14-pixel-wide strip ending 7 pixels before the right edge and
    // inset 4 pixels top and bottom; more than three colours there means something is drawn.
    const QRect arrow(box.right() - 20, box.top() + 4, 14, box.height() - 8);
    QVERIFY2(colourCount(shot, arrow) > 3, "the drop-down shows no arrow");

    // The list it opens keeps the field's colours.
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // The short wait lets the opened list paint before it is grabbed.
    QTest::qWait(50);
    const QImage opened = list->viewport()->grab().toImage();
    QVERIFY(opened.save(screenshotPath("settings-language-list-open.png")));
    int dark = 0;
    for (int y = 0; y < opened.height(); ++y) {
        for (int x = 0; x < opened.width(); ++x)
            dark += opened.pixelColor(x, y) == Palette::fieldBackground();
    }
    // More than half of the viewport's pixels must be exactly the field fill, e.g. over 10000 in a
    // 100 by 200 list.
    QVERIFY2(dark > opened.width() * opened.height() / 2, "the list is not dark");
    combo->hidePopup();
}

void TestSettings::aboutText()
{
    installCatalogue(2);
    // The year comes from today's date, so the expected text follows the year the widget writes.
    const int year = QDate::currentDate().year();
    const QString expected
        = QString("Version: 3.0.2\nWebsite: www.kelmora.example\n"
                  "Technical support: support@kelmora.example\n"
                  "Copyright © %1 Kelmora Player maintainers\n"
                  "Free software under the GNU General Public License, version 3 or later")
              .arg(year);
    QCOMPARE(SetWidget::aboutText(), expected);
    SetWidget page;
    auto *about = page.findChild<QLabel *>("appConnect");
    QCOMPARE(about->text(), expected);
    // The about text can be selected with the mouse but offers no context menu.
    QCOMPARE(about->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(about->textInteractionFlags() & Qt::TextSelectableByMouse);
    QCOMPARE(text(&page, "appName"), QString("KELMORA PLAYER"));
}

void TestSettings::saveFolderChooser_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("name");
    // The accepted row's folder name has non-ASCII letters, spaces and both kinds of quote; the
    // cancel row never uses its name, but still creates that folder.
    QTest::newRow("odd name") << true << QString::fromUtf8("行车 记录 'a\" b");
    QTest::newRow("cancel") << false << QString("unused");
}

void TestSettings::saveFolderChooser()
{
    QFETCH(bool, accept);
    QFETCH(QString, name);

    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath("start"));
    QVERIFY(QDir(root.path()).mkpath(name));
    const QString start = root.path() + "/start";
    const QString target = root.path() + "/" + name;
    settingsValue(SettingsKeys::SaveFilePath, start, true);

    Popup popup;
    QVERIFY(QTest::qWaitForWindowExposed(&popup.dialog));
    QCOMPARE(text(popup.page, "savePathLabel"), start);
    QPushButton *open = button(popup.page, "openPathButton");

    QString startedAt;
    bool qtDialog = false;
    bool disabledMeanwhile = false;
    // mouseClick does not return while the chooser is open, so this timer, firing every 50 ms
    // meanwhile, finds the visible QFileDialog and drives it.
    QTimer driver;
    driver.setInterval(50);
    connect(&driver, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            // Stopping first makes sure the dialog is handled only once.
            driver.stop();
            startedAt = dialog->directory().absolutePath();
            // The test requires the non-native Qt dialog, which is what lets this timer find and
            // drive it.
            qtDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
            // The open button must be disabled while the chooser is up, and enabled again
            // afterwards.
            disabledMeanwhile = !open->isEnabled();
            if (accept) {
                dialog->setDirectory(target);
                static_cast<QDialog *>(dialog)->accept(); // protected in QFileDialog
            } else {
                dialog->reject();
            }
        }
    });
    driver.start();
    QTimer guard; // never hang on an undriven dialog
    guard.setSingleShot(true);
    // After 20 s, rejects any visible chooser the driver missed.
    connect(&guard, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                d->reject();
    });
    guard.start(20000);
    QTest::mouseClick(open, Qt::LeftButton);

    QVERIFY(qtDialog);
    QCOMPARE(startedAt, start);
    QVERIFY(disabledMeanwhile);
    QVERIFY(open->isEnabled());
    // Accepting saves and shows the chosen folder; cancelling keeps the starting one.
    const QString expected = accept ? target : start;
    QCOMPARE(settingsValue(SettingsKeys::SaveFilePath), expected);
    QCOMPARE(text(popup.page, "savePathLabel"), expected);
}

void TestSettings::longSaveFolderLosesItsMiddle_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("elided");
    QTest::newRow("short") << "/home/driver/Videos" << false;
    // The long row is 13 + 8 × 22 + 15 = 204 characters, more than the label can show.
    QTest::newRow("long") << "/home/driver/" + QString("Very long folder name/").repeated(8)
            + "Dashcam exports"
                          << true;
}

// The folder's own name at the end and the start of the path stay in sight;
// the tool tip holds all of it.
void TestSettings::longSaveFolderLosesItsMiddle()
{
    QFETCH(QString, folder);
    QFETCH(bool, elided);
    settingsValue(SettingsKeys::SaveFilePath, folder, true);
    Popup popup;
    QVERIFY(QTest::qWaitForWindowExposed(&popup.dialog));
    auto *label = popup.page->findChild<QLabel *>("savePathLabel");
    // The tool tip holds the whole path in both rows.
    QCOMPARE(label->toolTip(), folder);
    // The drawn text must fit the label's contents rectangle.
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text())
            <= label->contentsRect().width());
    if (!elided) {
        QCOMPARE(label->text(), folder);
        return;
    }
    // U+2026 is the ellipsis character that elision inserts; the start of the path and its last
    // folder must stay.
    QVERIFY2(label->text().contains(QChar(0x2026)), qPrintable(label->text()));
    QVERIFY(label->text().startsWith("/home/driver/"));
    QVERIFY(label->text().endsWith("/Dashcam exports"));
    QVERIFY(label->text().size() < folder.size());
    // Another language keeps it so.
    app()->setLanguage(9);
    QTRY_COMPARE(text(popup.page, "speedLabel"),
                 QCoreApplication::translate("SetWidget", "速度单位"));
    QCOMPARE(label->toolTip(), folder);
    QVERIFY(label->text().endsWith("/Dashcam exports"));
}

void TestSettings::cancelButtonClosesDialog()
{
    Popup popup;
    QVERIFY(QTest::qWaitForWindowExposed(&popup.dialog));
    QTest::mouseClick(button(popup.page, "CancelButton"), Qt::LeftButton);
    QVERIFY(!popup.dialog.isVisible());

    // Shown on its own, the page closes itself.
    SetWidget alone;
    alone.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alone));
    QTest::mouseClick(button(&alone, "CancelButton"), Qt::LeftButton);
    QVERIFY(!alone.isVisible());
}

void TestSettings::activePlayerTypeDoesNothing()
{
    Popup popup;
    QVERIFY(QTest::qWaitForWindowExposed(&popup.dialog));
    // Button One is the type init set, so clicking it opens no prompt, keeps the popup open and
    // saves nothing.
    QTest::mouseClick(button(popup.page, "playerTypeButtonOne"), Qt::LeftButton);
    QVERIFY(hudPrompts().isEmpty());
    QVERIFY(popup.dialog.isVisible());
    QVERIFY(!isStored(SettingsKeys::PlayerType));
}

void TestSettings::playerTypePromptCancel()
{
    Popup popup;
    QVERIFY(QTest::qWaitForWindowExposed(&popup.dialog));
    // Choosing the other type hides the popup and opens a prompt instead of switching.
    QTest::mouseClick(button(popup.page, "playerTypeButtonTwo"), Qt::LeftButton);
    QVERIFY(!popup.dialog.isVisible());
    // Until confirmed the page keeps showing the type in use.
    QVERIFY(button(popup.page, "playerTypeButtonOne")->isChecked());

    const QList<QWidget *> huds = hudPrompts();
    QCOMPARE(huds.size(), 1);
    QPushButton *cancel = huds.first()->findChild<QPushButton *>("cancelButton");
    QVERIFY(cancel);
    // The prompt may be removed later, hence the QTRY; afterwards the type is still 0 and nothing
    // is saved.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTRY_VERIFY(hudPrompts().isEmpty());
    QCOMPARE(choiceNumber(app()->playerType()), 0);
    QVERIFY(!isStored(SettingsKeys::PlayerType));
}

void TestSettings::playerTypePromptConfirmEndsProgram()
{
    // Starting from the native-window type, button Two is checked, so One is the change to
    // confirm.
    app()->setPlayerType(PlayerType::NativeWindow);
    Popup popup;
    QVERIFY(QTest::qWaitForWindowExposed(&popup.dialog));
    QVERIFY(button(popup.page, "playerTypeButtonTwo")->isChecked());
    QTest::mouseClick(button(popup.page, "playerTypeButtonOne"), Qt::LeftButton);
    const QList<QWidget *> huds = hudPrompts();
    QCOMPARE(huds.size(), 1);
    QPushButton *ok = huds.first()->findChild<QPushButton *>("sureButton");
    QVERIFY(ok);

    // The confirmation ends the application's event loop: run one here, so the
    // test process lives on. A stray exit code 7 marks a prompt that never ended it.
    QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
    QTimer guard;
    guard.setSingleShot(true);
    // If nothing ends the loop within 10 s, exit(7) does, and the comparison with 0 fails.
    connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    guard.start(10000);
    const int rc = QApplication::exec();
    QCOMPARE(rc, 0);
    // After confirming, the type in use and the stored text are both 0.
    QCOMPARE(choiceNumber(app()->playerType()), 0);
    QCOMPARE(settingsValue(SettingsKeys::PlayerType), QString("0"));
}

// Pictures of the page for a person to look at, with the key field showing
// its hint on its dark fill.
void TestSettings::screenshots()
{
    // A fixed folder and a service that takes a key make the path and the key field appear in
    // every picture.
    settingsValue(SettingsKeys::SaveFilePath, "/home/driver/Videos/Dashcam exports", true);
    app()->setMapType(MapType::Google);
    // Each pair holds a language number and the word used in the file name.
    const QList<QPair<int, QString>> languages
        = {{2, "english"}, {1, "chinese"}, {4, "german"}, {9, "russian"}, {6, "japanese"}};
    for (const auto &language : languages) {
        // Any translator parented to the application is removed before each switch.
        removeTranslators();
        app()->setLanguage(language.first);
        Popup popup;
        QVERIFY(QTest::qWaitForWindowExposed(&popup.dialog));
        const QImage shot = popup.dialog.grab().toImage();
        QVERIFY(shot.save(screenshotPath("settings-" + language.second + ".png")));
        const auto *edit = popup.page->findChild<QLineEdit *>("mapKeyEdit");
        // More than two colours in the key field means its hint is drawn on the fill, not an empty
        // box.
        QVERIFY(colourCount(shot, QRect(edit->mapTo(&popup.dialog, QPoint(0, 0)), edit->size()))
                > 2);
    }
}

// The test's entry point comes from the support macro, given QApplication and TestSettings; since
// TestSettings declares Q_OBJECT in this file, its meta-object code is included from
// tst_settings.moc.
KELMORA_TEST_MAIN(QApplication, TestSettings)
#include "tst_settings.moc"
