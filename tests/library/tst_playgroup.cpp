/*
 * Table-driven check of PlayGroup::build, which gathers a chosen recording and the other channels
 * of the same moment into one play group. grouping_data gives each row the listed file names, the
 * chosen one, a limit, names whose files count as absent, and the expected group in order.
 * grouping builds a DbModel per name under /media/card/, keys them by name in a map, and compares
 * the file names that build returns. Across the rows the group starts with the chosen file, then
 * the rest follow in name order, and it holds at most limit + 1 files.
 */
#include "library/DbModel.h"
#include "library/PlayGroup.h"
#include "tests/support/TestHome.h"

#include <QtTest>

class TestPlayGroup : public QObject
{
    Q_OBJECT
private slots:
    void grouping_data();
    void grouping();
};

void TestPlayGroup::grouping_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("selected");
    // The limit is one less than the channel mode a row names: 0 gives a group of one, 1 of two, 2
    // of three and 3 of up to four.
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QStringList>("group");
    const QStringList fri {"20240101_120000_0001_F.MP4", "20240101_120000_0001_R.MP4",
                           "20240101_120000_0001_I.MP4"};
    QTest::newRow("three channels, R chosen")
        << fri << fri.at(1) << 2 << QStringList {} << QStringList {fri.at(1), fri.at(0), fri.at(2)};
    QTest::newRow("one channel mode")
        << fri << fri.at(1) << 0 << QStringList {} << QStringList {fri.at(1)};
    QTest::newRow("two channel mode takes the first by name")
        << fri << fri.at(1) << 1 << QStringList {} << QStringList {fri.at(1), fri.at(0)};
    QTest::newRow("four channel mode with three files")
        << fri << fri.at(0) << 3 << QStringList {} << QStringList {fri.at(0), fri.at(2), fri.at(1)};
    QTest::newRow("a missing channel is left out")
        << fri << fri.at(1) << 2 << QStringList {fri.at(2)} << QStringList {fri.at(1), fri.at(0)};
    // Both names are 20 characters long and differ only in the marker, and they still group.
    QTest::newRow("20 characters with a channel marker")
        << QStringList {"2024_0101_1200_F.mp4", "2024_0101_1200_R.mp4"} << "2024_0101_1200_F.mp4"
        << 3 << QStringList {} << QStringList {"2024_0101_1200_F.mp4", "2024_0101_1200_R.mp4"};
    // Names that differ only in the letter case of marker and extension still form one group.
    QTest::newRow("letter case differs: grouped")
        << QStringList {"20240101_120000_0001_F.MP4", "20240101_120000_0001_f.mp4"}
        << "20240101_120000_0001_F.MP4" << 1 << QStringList {}
        << QStringList {"20240101_120000_0001_F.MP4", "20240101_120000_0001_f.mp4"};
    // A different time and counter make the R file another moment, so the F file plays alone
    // despite room for four.
    QTest::newRow("another moment is not a channel")
        << QStringList {"20240101_120000_0001_F.MP4", "20240101_130500_0002_R.MP4"}
        << "20240101_120000_0001_F.MP4" << 3 << QStringList {}
        << QStringList {"20240101_120000_0001_F.MP4"};

    // The names cameras write, each listed with the same channel of a later
    // moment or file; short ones fall below the 95.5 % of the old rule.
    struct Moment
    {
        const char *row;
        QString chosen;
        QString other; // the other channel of the same moment
        QString later;
    };
    // Each scheme becomes one row below: the chosen file, its other channel, and the same channel
    // a minute or a counter later.
    const Moment schemes[] = {
        {"22 characters, F and R", "2023_0501_120000_F.MOV", "2023_0501_120000_R.MOV",
         "2023_0501_120100_F.MOV"},
        {"21 characters, F and R", "20230501_120000_F.MP4", "20230501_120000_R.MP4",
         "20230501_120100_F.MP4"},
        {"counter before the marker", "2023_0501_120000_0001F.MP4", "2023_0501_120000_0001R.MP4",
         "2023_0501_120000_0002F.MP4"},
        {"two-letter markers", "20230501_120000_NF.mp4", "20230501_120000_NR.mp4",
         "20230501_120100_NF.mp4"},
        {"separated time, a minute later", "REC_2023_05_01_12_00_00_F.MP4",
         "REC_2023_05_01_12_00_00_R.MP4", "REC_2023_05_01_12_01_00_F.MP4"},
        {"F and B after a counter", "NO20230501-120000-000001F.MP4",
         "NO20230501-120000-000001B.MP4", "NO20230501-120100-000002F.MP4"},
        {"two-digit year", "FILE230501-120000F.MOV", "FILE230501-120000R.MOV",
         "FILE230501-120100F.MOV"},
        {"marker before a final part", "230501_120000_F_01.MP4", "230501_120000_R_01.MP4",
         "230501_120000_F_02.MP4"},
        {"channel words", "20230501_120000_front.mp4", "20230501_120000_rear.mp4",
         "20230501_120100_front.mp4"},
        {"channel digits", "20230501_120000_1.MP4", "20230501_120000_2.MP4",
         "20230501_120100_1.MP4"},
    };
    // With limit 3 every row has room for all three names, so the expected pair shows that the
    // later file is excluded by its moment, not by the limit.
    for (const Moment &m : schemes) {
        QTest::newRow(m.row) << QStringList {m.chosen, m.other, m.later} << m.chosen << 3
                             << QStringList {} << QStringList {m.chosen, m.other};
    }
    // Names with only a counter and no channel marker are separate recordings, so nothing joins
    // the chosen one.
    QTest::newRow("single channel: numbered files stay apart")
        << QStringList {"GRMN0001.MP4", "GRMN0002.MP4"} << "GRMN0001.MP4" << 3 << QStringList {}
        << QStringList {"GRMN0001.MP4"};
    // Same time but a different counter and marker: the R file stays alone.
    QTest::newRow("another counter and another channel")
        << QStringList {"2023_0501_120000_0001F.MP4", "2023_0501_120000_0002R.MP4"}
        << "2023_0501_120000_0002R.MP4" << 3 << QStringList {}
        << QStringList {"2023_0501_120000_0002R.MP4"};
}

void TestPlayGroup::grouping()
{
    QFETCH(QStringList, listed);
    QFETCH(QString, selected);
    QFETCH(int, limit);
    QFETCH(QStringList, missing);
    QFETCH(QStringList, group);
    // owned keeps every model alive for the whole test, so the raw pointers in byName and chosen
    // stay valid while build runs.
    std::vector<std::unique_ptr<DbModel>> owned;
    QMap<QString, DbModel *> byName;
    DbModel *chosen = nullptr;
    for (const QString &name : listed) {
        owned.push_back(std::make_unique<DbModel>());
        owned.back()->fileName = name;
        owned.back()->path = "/media/card/" + name;
        byName.insert(name, owned.back().get());
        // chosen stays null only when selected is not among the listed names; every row lists it.
        if (name == selected)
            chosen = owned.back().get();
    }
    // The paths are "/media/card/" plus the name, so QFileInfo's fileName gives back the listed
    // name, and a path counts as existing unless that name is in missing.
    const auto exists
        = [&missing](const QString &path) { return !missing.contains(QFileInfo(path).fileName()); };
    QStringList names;
    for (const DbModel *model : PlayGroup::build(chosen, byName, limit, exists))
        names << model->fileName;
    // QCOMPARE on QStringList checks order as well as members, so both the chosen-first rule and
    // the name order are tested.
    QCOMPARE(names, group);
}

KELMORA_TEST_MAIN(QCoreApplication, TestPlayGroup)
#include "tst_playgroup.moc"
