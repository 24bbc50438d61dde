#pragma once

#include "library/DbModel.h" // by value in exportTrackRequested

#include <QList>
#include <QModelIndex>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>

class LibraryModel;
class LibraryRowDelegate;
class PlayQueue;
class QPushButton;
class QTreeView;

// The library panel: a tool bar (settings, add files, add a folder, empty the
// list, sort, trips) over the list of the library's rows, flat or grouped into
// trips that fold open. It shows the library model and sends commands: a
// clicked row plays through the play queue, a row's button deletes it, the
// dialogs' choices go out to be imported. GUI thread only.
class FilesListView final : public QWidget
{
    Q_OBJECT
public:
    FilesListView(LibraryModel *model,
                  PlayQueue *queue,
                  QWidget *mainWindow,
                  QWidget *parent = nullptr);
    ~FilesListView() override;

    // The widget that prompts of the panel cover.
    void setPromptHost(QWidget *host) { m_promptHost = host; }

    QTreeView *listView() const { return m_listView; }
    LibraryModel *model() const { return m_model; }
    // The rectangle of a recording's delete button, in list viewport coordinates.
    QRect deleteButtonRect(const QModelIndex &index) const;

    bool isTripView() const;
    void setTripView(bool on);
    bool isTripOpen(int trip) const;
    void setTripOpen(int trip, bool open);

    // Rows above which a warning precedes the file dialog.
    static constexpr int LongListRows = 700;
    // A second delete within this time is taken for a double click, not a wish.
    static constexpr int DeleteGuardMs = 2000;

signals:
    // The user is about to add files: what plays may pause.
    void starAddFiles();
    // Recordings and folders to bring into the library; with play the first
    // recording found plays afterwards.
    void importRequested(const QStringList &paths, bool play);
    void settingsRequested();
    // The row menu's "Export track…": the recordings to save, in playing
    // order, and a file name (without extension) to offer.
    void exportTrackRequested(QList<DbModel> models, QString suggestedName);

public slots:
    void on_deleteButton_clicked();
    void on_setButton_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_2_clicked();
    void addFolderClicked();
    // Files and folders from the command line, another start of the program
    // or a drop: imported, then the first recording found plays.
    void openPaths(const QStringList &paths);
    // The play queue chose a recording; select shows it chosen.
    void showCurrent(const QString &path, bool select);

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    void setupList();
    void retranslate();
    void showTripButton();
    void onClicked(const QModelIndex &index);
    void onDoubleClicked(const QModelIndex &index);
    void onDeleteClicked(const QModelIndex &index);
    void showMenu(const QPoint &pos);
    void showRowMenu(const DbModel &entry, const QPoint &global);
    void showTripMenu(int trip, const QPoint &global);
    QString tripKey(int trip) const;
    // After the model was reset or grew trips: open trips stay open.
    void restoreTrips();
    void openAddFilesDialog();
    void confirmThen(const QString &text, const std::function<void()> &onSure);
    void requestImport(const QStringList &paths, bool play);
    void showNotice(const QString &text);

    LibraryModel *m_model;
    PlayQueue *m_queue;
    QWidget *m_mainWindow = nullptr;
    QWidget *m_promptHost = nullptr;
    QWidget *m_toolBar = nullptr;
    QPushButton *m_setButton = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_addFolderButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_sortButton = nullptr;
    QPushButton *m_tripsButton = nullptr;
    QTreeView *m_listView = nullptr;
    LibraryRowDelegate *m_delegate = nullptr;
    QSet<QString> m_openTrips; // by their first lead file
    qint64 m_lastDeleteTime = 0;
    int m_scrollBeforeReset = 0;
};
