// What the user sees of an import: the import panel over the window, showing
// the job's progress and sending its cancel, the notice when the library
// cannot be written, and the report of the files that were not added.
#include "tests/fixtures/RecordingFactory.h"
#include "tests/support/LibraryRows.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestHome.h"

#include "controls/HudDialog.h"
#include "controls/HudView.h"
#include "controls/Palette.h"
#include "controls/PromptBox.h"
#include "library/AddLoadWidget.h"
#include "library/DbManager.h"
#include "library/ImportJob.h"
#include "library/ImportPresenter.h"
#include "library/RecordStore.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Succeeds only when the file opens and every byte is written, so a short write fails the caller's
// QVERIFY instead of leaving a partial fixture behind.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The shown top-level widget of that name, if any.
template<class Widget> Widget *shown(const QString &name)
{
    // Scans QApplication::allWidgets() and returns the first visible widget with that object name;
    // qobject_cast gives null when that widget is of another type, so a hidden or wrongly typed
    // match reads as absent.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return qobject_cast<Widget *>(widget);
    }
    return nullptr;
}
} // namespace

class TestImportPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void panelShowsProgressAndClosesItsLayer();
    void cancelButtonCancelsTheImport();
    void reportListsTheRefusedFiles();
    void noticeWhenTheLibraryCannotBeSaved();

private:
    // Copies of one small recording under the given names.
    QStringList clips(const QStringList &names);

    // Holds the source recording and every copy for the whole run, since it is set up once in
    // initTestCase rather than per test.
    QTemporaryDir m_dir;
    QString m_source;
    std::unique_ptr<QWidget> m_host;
    // Created once and shared by all tests; init empties the LoadFiles table, so each test starts
    // from an empty library.
    std::unique_ptr<RecordStore> m_store;
};

QStringList TestImportPanel::clips(const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names) {
        paths << m_dir.filePath(name);
        // QFile::copy does not overwrite an existing file, and m_dir outlives each test, so every
        // test needs its own names; a reused name makes this return an empty list and the caller's
        // size check fails.
        if (!QFile::copy(m_source, paths.last()))
            return {};
    }
    return paths;
}

void TestImportPanel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    RecordingFactory factory(m_dir.path());
    factory.setVideo(640, 360);
    QVERIFY2(factory.makePlain(QStringLiteral("source.mp4"), 1, false),
             qPrintable(factory.error()));
    m_source = factory.path(QStringLiteral("source.mp4"));
    m_store = std::make_unique<RecordStore>();
}

void TestImportPanel::init()
{
    // The table is created before it is emptied, so deleteAllData has a table to act on in the
    // first test.
    DbManager::instance()->helper().createTable(DbManager::tableDefinition(DbTableKind::LoadFiles));
    DbManager::instance()->deleteAllData(DbTableKind::LoadFiles);
    // A fresh host per test, shown and exposed, so the import layer is placed over a visible
    // window; cleanup destroys it together with any HudDialog child.
    m_host = std::make_unique<QWidget>();
    m_host->resize(800, 600);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestImportPanel::cleanup()
{
    // Closes leftover report and notice windows by name so they cannot satisfy a later test's
    // shown() check.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "importReport" || widget->objectName() == "importNotice")
            widget->close();
    }
    m_host.reset();
}

void TestImportPanel::panelShowsProgressAndClosesItsLayer()
{
    // Names with spaces, quotes and non-ASCII characters exercise path handling in the copy, the
    // import and the stored rows.
    const QStringList files = clips({"a b 'q'.mp4", QString::fromUtf8("b_日本.mp4"), "c.mp4"});
    QCOMPARE(files.size(), 3);
    ImportJob job(m_store.get());
    ImportPresenter presenter(&job, m_host.get());
    QList<int> values;
    QStringList texts;
    QPointer<HudDialog> layer;
    QImage shot;
    QPoint barEnd;
    // The panel's checks run inside importStarted because the panel exists only while the job
    // runs; once the job has finished, presenter.panel() is null.
    connect(&job, &ImportJob::importStarted, this, [&] {
        AddLoadWidget *panel = presenter.panel();
        QVERIFY(panel);
        layer = m_host->findChild<HudDialog *>();
        QVERIFY(layer && layer->isVisible() && layer->panel() == panel);
        QCOMPARE(panel->findChild<QLabel *>("titleLabel")->text(), QString("Video is loading"));
        // Before any file is done the counter reads 0 of 3.
        QVERIFY(panel->findChild<QLabel *>("connectLable")->text().endsWith("0/3"));
        auto *bar = panel->findChild<QProgressBar *>("progressBar");
        auto *text = panel->findChild<QLabel *>("connectLable");
        // The line is set before the bar.
        connect(bar, &QProgressBar::valueChanged, this, [&, text](int value) {
            values << value;
            texts << text->text();
        });
        // Only the last progress signal is acted on, e.g. done 3 of total 3, so the grab shows the
        // bar at its final value.
        connect(&job, &ImportJob::progress, this, [&, panel, bar](int done, int total) {
            if (done < total)
                return;
            shot = panel->grab().toImage();
            // A point 6 pixels in from the bar's right edge at half its height, mapped into panel
            // coordinates so it indexes the grabbed image.
            barEnd = bar->mapTo(panel, QPoint(bar->width() - 6, bar->height() / 2));
        });
    });
    QSignalSpy finished(&job, &ImportJob::finished);
    job.importPaths(files, false);
    QVERIFY(finished.wait(60000));

    // Three files give truncated percentages: 100*1/3 = 33, 100*2/3 = 66, 100*3/3 = 100.
    QCOMPARE(values, (QList<int> {33, 66, 100}));
    QVERIFY(texts.last().endsWith("3/3"));
    // The bar is drawn full: the accent reaches its right end.
    QVERIFY(shot.save(screenshotPath("importcut-addload.png")));
    QCOMPARE(shot.pixelColor(barEnd), Palette::accent());
    // QTRY waits because the layer closes after finished; the QPointer turns null once the dialog
    // is destroyed.
    QTRY_VERIFY(!layer);
    QVERIFY(!presenter.panel());
    QVERIFY(!shown<PromptBox>("importReport"));
    QVERIFY(!shown<HudView>("importNotice"));
    // The expected list is sorted, so storedPaths() must return the stored paths in sorted order
    // for this comparison to hold.
    QStringList sorted = files;
    sorted.sort();
    QCOMPARE(storedPaths(), sorted);
}

void TestImportPanel::cancelButtonCancelsTheImport()
{
    QStringList names;
    // Sixty files named cancel_00 to cancel_59, so that a cancel sent on the first progress signal
    // arrives well before the job could end.
    for (int i = 0; i < 60; ++i)
        names << QStringLiteral("cancel_%1.mp4").arg(i, 2, 10, QLatin1Char('0'));
    const QStringList files = clips(names);
    QCOMPARE(files.size(), 60);
    ImportJob job(m_store.get());
    ImportPresenter presenter(&job, m_host.get());
    QPointer<QPushButton> cancel;
    // Clicks only on the first progress signal; later signals return early because cancel is
    // already set, and the button must turn disabled at once.
    connect(&job, &ImportJob::progress, this, [&] {
        if (cancel)
            return;
        cancel = presenter.panel()->findChild<QPushButton *>("cancelButton");
        QVERIFY(cancel && cancel->isEnabled());
        cancel->click();
        QVERIFY(!cancel->isEnabled());
    });
    QSignalSpy finished(&job, &ImportJob::finished);
    job.importPaths(files, false);
    QVERIFY(finished.wait(60000));
    QVERIFY(cancel);
    QVERIFY(finished.first().first().value<ImportReport>().cancelled);
    QTRY_VERIFY(!m_host->findChild<HudDialog *>());
    // Only what was finished by the cancel: the files counted so far.
    const int stored = finished.first().first().value<ImportReport>().storedCount;
    QCOMPARE(storedPaths().size(), stored);
    // Fewer than all 60 stored shows that the cancel stopped the job early.
    QVERIFY(stored < files.size());
}

void TestImportPanel::reportListsTheRefusedFiles()
{
    const QStringList good = clips({"report_good.mp4"});
    const QString junk = m_dir.filePath("report_junk.mp4");
    const QString photo = m_dir.filePath("report_photo.jpg");
    // 8192 bytes of 'j' under a video extension and a one-byte .jpg; the report is expected to
    // reject both, listed in the order they were given.
    QVERIFY(writeFile(junk, QByteArray(8192, 'j')) && writeFile(photo, "x"));
    ImportJob job(m_store.get());
    ImportPresenter presenter(&job, m_host.get());
    QSignalSpy finished(&job, &ImportJob::finished);
    job.importPaths({photo, good.value(0), junk}, false);
    QVERIFY(finished.wait(60000));

    auto *report = shown<PromptBox>("importReport");
    QVERIFY(report);
    QCOMPARE(report->message(), QString("Files that could not be added: 2"));
    QCOMPARE(report->details(),
             (QStringList {photo + " — not a recording", junk + " — not a recording"}));
    QVERIFY(!shown<HudView>("importNotice"));
    QCOMPARE(storedPaths(), good);
}

void TestImportPanel::noticeWhenTheLibraryCannotBeSaved()
{
    // A library whose folder cannot be made: nothing is stored, and the user
    // is told how many files were lost.
    const QString blocker = m_dir.filePath("blocker");
    // A plain file named blocker makes the library folder beneath it impossible to create, so the
    // store opens in the CannotSave state.
    QVERIFY(writeFile(blocker, "x"));
    DbManager unwritable(blocker + "/library/KelmoraPlayerFile.db", "import-cannot-save");
    QCOMPARE(unwritable.openState(), DbManager::OpenState::CannotSave);
    RecordStore store(&unwritable);
    const QStringList files = clips({"unsaved_1.mp4", "unsaved_2.mp4"});
    ImportJob job(&store);
    ImportPresenter presenter(&job, m_host.get());
    QSignalSpy finished(&job, &ImportJob::finished);
    job.importPaths(files, false);
    QVERIFY(finished.wait(60000));

    const ImportReport result = finished.first().first().value<ImportReport>();
    // Both files fail to be stored, giving "2 of 2"; storedCount is 0.
    const QString text("The library cannot be saved: 2 of 2 files were not added.");
    QCOMPARE(result.storedCount, 0);
    QCOMPARE(result.notice, text);
    auto *notice = shown<HudView>("importNotice");
    QVERIFY(notice);
    QCOMPARE(notice->findChild<QLabel *>("messageLabel")->text(), text);
}

KELMORA_TEST_MAIN(QApplication, TestImportPanel)
#include "tst_importpanel.moc"
