// Whole folders into the library: finding the recordings of a card tree, and
// importing hundreds of them in batches with a report of what was refused.
#include "tests/fixtures/RecordingFactory.h"
#include "tests/support/LibraryRows.h"
#include "tests/support/TestHome.h"

#include "app/Helpers.h"
#include "controls/PromptBox.h"
#include "library/AddLoadWidget.h"
#include "library/DbManager.h"
#include "library/FilesListView.h"
#include "library/ImportJob.h"
#include "library/ImportPresenter.h"
#include "library/LibraryModel.h"
#include "library/PlayQueue.h"
#include "library/RecordStore.h"
#include "library/RecordingScan.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Parent folders are made first because the damaged files go into folders of the card tree; the
// result is false when the open fails or fewer bytes than given are written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Makes each path relative to root and keeps the order, so the expected lists do not depend on
// where the temporary directory was made.
QStringList relative(const QString &root, const QStringList &paths)
{
    QStringList out;
    for (const QString &path : paths)
        out << QDir(root).relativeFilePath(path);
    return out;
}

} // namespace

// One window, store, library, list, job and presenter are built once in initTestCase and shared by
// every slot, so the cancel test starts from what the batch test left and clears the LoadFiles
// rows itself.
class TestFolderImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void scanFindsTheRecordingsOfACardTree();
    void scanReportsWhatItCannotUse();
    void cardTreeImportsInBatchesWithAReport();
    void cancelKeepsStoredRowsAndReimportAddsOnlyTheRest();

private:
    void makeCard();
    // Holds the factory's two source files and the card tree; all of it is removed with the
    // fixture.
    QTemporaryDir m_media;
    QString m_card;
    // The five files under Event that look like recordings by name and must all be refused.
    QStringList m_damaged;
    int m_recordings = 0;
    // Owns the top-level window; the store, library, queue, list, job and presenter are its
    // children and are deleted with it, so the raw pointers below do not own anything.
    std::unique_ptr<QWidget> m_window;
    RecordStore *m_store = nullptr;
    LibraryModel *m_library = nullptr;
    FilesListView *m_list = nullptr;
    ImportJob *m_job = nullptr;
    ImportPresenter *m_presenter = nullptr;
};

void TestFolderImport::initTestCase()
{
    QVERIFY(m_media.isValid());
    DbManager::instance();
    makeCard();
    m_window = std::make_unique<QWidget>();
    m_window->resize(1108, 693);
    auto *host = new QWidget(m_window.get());
    host->resize(700, 600);
    // As the main window wires them.
    m_store = new RecordStore(m_window.get());
    m_library = new LibraryModel(m_store, m_window.get());
    // Loads what the table already holds before the list is built on the model.
    m_library->reload();
    auto *queue = new PlayQueue(m_library, m_window.get());
    m_list = new FilesListView(m_library, queue, m_window.get(), m_window.get());
    m_list->setPromptHost(host);
    m_job = new ImportJob(m_store, m_window.get());
    m_presenter = new ImportPresenter(m_job, host, m_window.get());
    // These two connections are the whole path of an import: the list's request goes to the job,
    // and each batch the job stores is added to the library model, which is what lets the batch
    // test count rows at the first batch.
    connect(m_list, &FilesListView::importRequested, m_job, &ImportJob::importPaths);
    connect(m_job, &ImportJob::batchStored, m_library, &LibraryModel::addRows);
    // Shown so that the report box and the panel become visible top-level widgets; the report
    // search below only accepts a visible one.
    m_window->show();
}

// 600 recordings in four nested folders as cards lay them out, plus five
// files that only look like recordings.
void TestFolderImport::makeCard()
{
    // Each of the 600 card files is a copy of one of these two sources, so only two recordings are
    // ever encoded.
    RecordingFactory factory(m_media.path());
    QVERIFY2(factory.makePlain("plain.mp4", 1, true), qPrintable(factory.error()));
    QVERIFY2(factory.makeTransportStream("stream.ts", 1), qPrintable(factory.error()));
    m_card = m_media.path() + "/card";
    const QStringList folders {"DCIM/Movie", "Normal/Front", "Event", "Parking"};
    // i % 4 spreads the files evenly, 150 per folder; i % 10 == 3 makes i = 3, 13, ..., 593
    // transport streams, 60 .TS files and 540 .MP4 files, with upper-case extensions.
    for (int i = 0; i < 600; ++i) {
        const QString folder = m_card + "/" + folders[i % 4];
        QDir().mkpath(folder);
        const bool ts = i % 10 == 3;
        // The number runs from 120000 for i = 0 to 120599 for i = 599, so every name is distinct
        // and QFile::copy, which refuses an existing target, never fails on a duplicate.
        const QString name = QStringLiteral("2023_0501_%1_F.%2")
                                 .arg(120000 + i, 6, 10, QLatin1Char('0'))
                                 .arg(ts ? "TS" : "MP4");
        QVERIFY(QFile::copy(factory.path(ts ? "stream.ts" : "plain.mp4"), folder + "/" + name));
    }
    m_recordings = 600;
    QFile plain(factory.path("plain.mp4"));
    QVERIFY(plain.open(QIODevice::ReadOnly));
    const QByteArray real = plain.readAll();
    const QString event = m_card + "/Event/";
    // Each has an extension a recording would have, so a scan accepts it by name and only opening
    // or decoding it can refuse it.
    m_damaged = QStringList {event + "zero.mp4", event + "random.mov", event + "truncated.mp4",
                             event + "text.ts", event + "head-only.mp4"};
    QVERIFY(writeFile(m_damaged[0], {}));
    // Filled by a formula rather than at random, so the bytes and the expected refusal are the
    // same on every run.
    QByteArray noise(40000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    QVERIFY(writeFile(m_damaged[1], noise));
    // A third of the real recording, e.g. 10000 bytes of a 30000-byte source.
    QVERIFY(writeFile(m_damaged[2], real.left(real.size() / 3)));
    QVERIFY(writeFile(m_damaged[3], "not a transport stream\n"));
    // Only the first 64 bytes of the real recording.
    QVERIFY(writeFile(m_damaged[4], real.left(64)));
}

// Four overlapping inputs name the same file by different spellings; the expected list holds it
// once, first where it was first named, then the other recordings of the walk with 10.MP4 before
// 2.mp4 as plain string order puts them, while hidden folders, the .jpg and .txt files and every
// path through the loop link stay out.
void TestFolderImport::scanFindsTheRecordingsOfACardTree()
{
    QTemporaryDir tree;
    const QString root = tree.path();
    for (const char *name :
         {"DCIM/Movie/10.MP4", "DCIM/Movie/2.mp4", "DCIM/Movie/cover.jpg", "Normal/Front/a.Mov",
          "Event/b.ts", "Event/notes.txt", ".Trashes/old.mp4", "Parking/.hidden.mp4/inner.mp4"})
        QVERIFY(writeFile(root + "/" + name, "x"));
    // A link back up the tree must not make the walk go round for ever.
    QVERIFY(QFile::link(root + "/DCIM", root + "/DCIM/Movie/loop"));
    const QString single = root + "/Event/b.ts";

    const RecordingScan::Result result
        = RecordingScan::collect({single, root, root + "/DCIM/../Event/b.ts", root + "/"});
    QCOMPARE(
        relative(root, result.recordings),
        QStringList({"Event/b.ts", "DCIM/Movie/10.MP4", "DCIM/Movie/2.mp4", "Normal/Front/a.Mov"}));
    // Files inside a walked folder that are not recordings by name are passed over without a
    // problem, unlike a file named directly.
    QVERIFY(result.problems.isEmpty());
    QVERIFY(!result.cancelled);

    // A cancel callback that answers true at its first check must leave the result marked as
    // cancelled.
    const RecordingScan::Result stopped = RecordingScan::collect({root}, [] { return true; });
    QVERIFY(stopped.cancelled);
}

// Problems follow the input order; the empty path adds no entry, which is why two problems are
// expected for three inputs.
void TestFolderImport::scanReportsWhatItCannotUse()
{
    QTemporaryDir tree;
    QVERIFY(writeFile(tree.path() + "/photo.jpg", "x"));
    const RecordingScan::Result result = RecordingScan::collect(
        {tree.path() + "/photo.jpg", tree.path() + "/gone.mp4", QString()});
    QVERIFY(result.recordings.isEmpty());
    QCOMPARE(result.problems.size(), 2);
    QCOMPARE(result.problems[0].first, tree.path() + "/photo.jpg");
    QCOMPARE(result.problems[0].second, RecordingScan::Problem::NotRecording);
    QCOMPARE(result.problems[1].first, tree.path() + "/gone.mp4");
    QCOMPARE(result.problems[1].second, RecordingScan::Problem::Unreadable);
}

// 605 candidates, 600 recordings and 5 damaged files, split into batches of BatchSize give 300,
// 300 and 5, hence three batches.
void TestFolderImport::cardTreeImportsInBatchesWithAReport()
{
    QSignalSpy stored(m_job, &ImportJob::batchStored);
    QSignalSpy finished(m_job, &ImportJob::finished);
    int rowsAtFirstBatch = -1;
    // Qt calls slots in the order they were connected, so this runs after the library's addRows
    // from initTestCase and sees the first batch already in the model.
    const QMetaObject::Connection firstBatch = connect(m_job, &ImportJob::batchStored, this, [&] {
        if (rowsAtFirstBatch < 0)
            rowsAtFirstBatch = m_library->entryCount();
    });
    m_list->openPaths({m_card});
    // The wait runs the event loop, which is what delivers the job's signals; up to four minutes
    // for 605 files.
    const bool done = finished.wait(240000);
    // Disconnected before any check can return, because the lambda writes to a local captured by
    // reference that later signals would otherwise reach.
    disconnect(firstBatch);
    QVERIFY(done);

    // Three batches of at most 300, each shown in the list as it is stored.
    QCOMPARE(stored.size(), 3);
    // The model holding exactly BatchSize rows at the first announcement shows the first batch was
    // full of good files and added as one batch.
    QCOMPARE(rowsAtFirstBatch, ImportJob::BatchSize);
    QCOMPARE(m_library->entryCount(), m_recordings);
    // The table and the model are checked apart: the first is what was stored, the second what the
    // list shows.
    QCOMPARE(storedPaths().size(), m_recordings);
    for (const QString &damaged : qAsConst(m_damaged))
        QVERIFY2(!storedPaths().contains(damaged), qPrintable(damaged));

    const auto problems = m_job->lastReport().problems;
    QStringList refused;
    for (const auto &problem : problems) {
        refused << problem.first;
        QVERIFY2(!problem.second.isEmpty(), qPrintable(problem.first));
        // Only these two damages have fixed reason texts here; the other three just need some
        // reason.
        if (problem.first.endsWith("zero.mp4"))
            QCOMPARE(problem.second, QString("unreadable"));
        if (problem.first.endsWith("random.mov"))
            QCOMPARE(problem.second, QString("not a recording"));
    }
    refused.sort();
    QStringList damaged = m_damaged;
    damaged.sort();
    QCOMPARE(refused, damaged);
    // Called at once; the static_cast gives both returns the same type, and qobject_cast gives
    // null if the visible widget is not a PromptBox, which the next check catches.
    auto *report = qobject_cast<PromptBox *>([] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "importReport" && w->isVisible())
                return w;
        return static_cast<QWidget *>(nullptr);
    }());
    QVERIFY(report);
    // One detail line per refused file.
    QCOMPARE(report->details().size(), 5);
    QVERIFY(report->details().join('\n').contains("random.mov"));
    report->close();

    // The same folder again: nothing new, nothing twice.
    QSignalSpy again(m_job, &ImportJob::finished);
    m_list->openPaths({m_card});
    QVERIFY(again.wait(60000));
    // Still three: a run that finds nothing new announces no batch.
    QCOMPARE(stored.size(), 3);
    QCOMPARE(storedPaths().size(), m_recordings);
    QCOMPARE(m_library->entryCount(), m_recordings);
}

void TestFolderImport::cancelKeepsStoredRowsAndReimportAddsOnlyTheRest()
{
    // A fresh library, and thumbnails to make again so that a batch takes a while.
    QSqlQuery(QStringLiteral("DELETE FROM LoadFiles")).exec();
    // Without their thumbnails every file must be decoded again instead of reusing a picture,
    // which gives the cancel time to land in the middle of a batch.
    QDir thumbnails(thumbnailPath());
    for (const QString &name : thumbnails.entryList(QDir::Files))
        QVERIFY(thumbnails.remove(name));
    m_library->reload();
    QCOMPARE(m_library->entryCount(), 0);

    QSignalSpy finished(m_job, &ImportJob::finished);
    QSignalSpy stored(m_job, &ImportJob::batchStored);
    bool cancelled = false;
    // Cancel on the panel as soon as the second batch has made its first thumbnail.
    const QMetaObject::Connection onProgress = connect(m_job, &ImportJob::progress, this, [&] {
        if (cancelled || stored.isEmpty())
            return;
        cancelled = true;
        AddLoadWidget *panel = m_presenter->panel();
        QVERIFY(panel);
        // Cancels through the panel's button, the way a user does, rather than calling the job.
        panel->findChild<QPushButton *>("cancelButton")->click();
    });
    m_list->openPaths({m_card});
    QVERIFY(finished.wait(240000));
    disconnect(onProgress);
    QVERIFY(cancelled);
    // finished carries the ImportReport as its only argument.
    QVERIFY(finished.first().first().value<ImportReport>().cancelled);
    // The first batch stays with the files of the second finished by the
    // cancel; nothing after it is stored.
    const QStringList kept = storedPaths();
    // At least the whole first batch is kept, and the cancel must have stopped the import before
    // all 600.
    QVERIFY2(kept.size() >= ImportJob::BatchSize && kept.size() < m_recordings,
             qPrintable(QString::number(kept.size())));
    // A second batch is announced only when some of its files were finished before the cancel took
    // effect.
    QCOMPARE(stored.size(), kept.size() > ImportJob::BatchSize ? 2 : 1);
    QCOMPARE(m_library->entryCount(), kept.size());
    // Every report is closed, visible or not, so none is left for later.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "importReport")
            w->close();

    QSignalSpy again(m_job, &ImportJob::finished);
    m_list->openPaths({m_card});
    QVERIFY(again.wait(240000));
    QCOMPARE(storedPaths().size(), m_recordings);
    // removeDuplicates returns how many it removed, so 0 means no path was stored twice.
    QCOMPARE(storedPaths().removeDuplicates(), 0);
    // Rows kept from the cancelled run must survive the re-import rather than be replaced.
    for (const QString &path : kept)
        QVERIFY(storedPaths().contains(path));
}

KELMORA_TEST_MAIN(QApplication, TestFolderImport)
#include "tst_folderimport.moc"
