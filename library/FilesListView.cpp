#include "library/FilesListView.h"

#include "app/Settings.h"
#include "controls/HudView.h"
#include "controls/Palette.h"
#include "controls/PromptBox.h"
#include "controls/StyleSheets.h"
#include "library/CustomScrollBar.h"
#include "library/LibraryModel.h"
#include "library/LibraryRowDelegate.h"
#include "library/PlayQueue.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
QString whiteToolTip(const QString &text)
{
    return "<html><head/><body><p><span style=\" color:" + Palette::css(Palette::toolTipText())
        + ";\">" + text + "</span></p></body></html>";
}

QPushButton *toolButton(const char *name, const char *icon, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumSize(40, 30);
    button->setIconSize(QSize(40, 30));
    button->setIcon(QIcon(QString(":/Resources/PlayTool/") + icon));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

FilesListView::FilesListView(LibraryModel *model,
                             PlayQueue *queue,
                             QWidget *mainWindow,
                             QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_queue(queue)
    , m_mainWindow(mainWindow)
{
    setupForm();
    setupList();
    connect(m_queue, &PlayQueue::currentChanged, this, &FilesListView::showCurrent);
    // A group being opened takes no other choice until the player answers.
    connect(m_queue, &PlayQueue::busyChanged, m_listView,
            [this](bool busy) { m_listView->setEnabled(!busy); });
}

FilesListView::~FilesListView() = default;

void FilesListView::setupForm()
{
    setObjectName("FilesListView");
    resize(376, 451);
    setMinimumWidth(376);
    const QString panel = Palette::css(Palette::panelBackground());
    setStyleSheet(QStringLiteral("background-color: %1; border: none;").arg(panel));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName("verticalLayout");
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName("widget");
    m_toolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_toolBar->setMinimumSize(376, 64);
    m_toolBar->setStyleSheet(StyleSheets::toolTip());
    auto *bar = new QHBoxLayout(m_toolBar);
    bar->setObjectName("horizontalLayout");
    bar->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    m_setButton = toolButton("setButton", "set.png", m_toolBar);
    m_addButton = toolButton("pushButton_2", "addFiles.png", m_toolBar);
    m_addFolderButton = toolButton("addFolderButton", "addFolder.png", m_toolBar);
    m_deleteButton = toolButton("deleteButton", "delete.png", m_toolBar);
    m_sortButton = toolButton("pushButton_4", "sortUp.png", m_toolBar);
    m_sortButton->setCheckable(true);
    m_sortButton->setChecked(m_model->isDescending());
    m_tripsButton = toolButton("tripsButton", "trips.png", m_toolBar);
    m_tripsButton->setCheckable(true);
    for (QPushButton *button :
         {m_setButton, m_addButton, m_addFolderButton, m_deleteButton, m_sortButton, m_tripsButton})
        bar->addWidget(button);
    layout->addWidget(m_toolBar);

    m_listView = new QTreeView(this);
    m_listView->setObjectName("listWidget");
    layout->addWidget(m_listView);
    retranslate();

    connect(m_deleteButton, &QPushButton::clicked, this, &FilesListView::on_deleteButton_clicked);
    connect(m_setButton, &QPushButton::clicked, this, &FilesListView::on_setButton_clicked);
    connect(m_sortButton, &QPushButton::clicked, this, &FilesListView::on_pushButton_4_clicked);
    connect(m_addButton, &QPushButton::clicked, this, &FilesListView::on_pushButton_2_clicked);
    connect(m_addFolderButton, &QPushButton::clicked, this, &FilesListView::addFolderClicked);
    connect(m_tripsButton, &QPushButton::clicked, this, &FilesListView::setTripView);
}

void FilesListView::setupList()
{
    m_listView->setVerticalScrollBar(new CustomScrollBar(m_listView));
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setHeaderHidden(true);
    m_listView->setRootIsDecorated(false);
    m_listView->setIndentation(0);
    m_listView->setUniformRowHeights(true);
    m_listView->setExpandsOnDoubleClick(false);
    m_listView->setItemsExpandable(false);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listView->setFocusPolicy(Qt::NoFocus);
    m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The chosen row's highlight fades in from the panel behind it.
    const QString panel = Palette::css(Palette::panelBackground());
    m_listView->setStyleSheet(
        QStringLiteral(
            "QTreeView { background-color: %1; border: none; outline: none; }"
            "QTreeView::item:selected, QTreeView::item:selected:hover {"
            " background: %2;"
            " padding-right: 10px; border-top-right-radius: 10px; border-bottom-right-radius: "
            "10px; }"
            "QTreeView::item:hover:!selected { background: transparent; }"
            "QTreeView::branch { background: transparent; border: none; image: none; }")
            .arg(panel, StyleSheets::highlightGradient(Palette::panelBackground())));
    m_delegate = new LibraryRowDelegate(m_listView);
    m_delegate->setOpenCheck(
        [this](const QModelIndex &index) { return m_listView->isExpanded(index); });
    m_listView->setItemDelegate(m_delegate);
    m_listView->setModel(m_model);

    connect(m_listView, &QTreeView::clicked, this, &FilesListView::onClicked);
    connect(m_listView, &QTreeView::doubleClicked, this, &FilesListView::onDoubleClicked);
    connect(m_listView, &QTreeView::customContextMenuRequested, this, &FilesListView::showMenu);
    connect(m_delegate, &LibraryRowDelegate::deleteClicked, this, &FilesListView::onDeleteClicked);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_scrollBeforeReset = m_listView->verticalScrollBar()->value(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        restoreTrips();
        showCurrent(m_queue->currentPath(), true);
        // A regroup while the user looks down the list leaves it where it was.
        if (m_model->isTripView())
            m_listView->verticalScrollBar()->setValue(m_scrollBeforeReset);
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent) {
        if (!parent.isValid())
            restoreTrips();
    });

    const bool tripView = Settings::tripView().get() != 0;
    m_tripsButton->setChecked(tripView);
    m_model->setTripView(tripView);
    showTripButton();
    restoreTrips();
}

void FilesListView::retranslate()
{
    m_setButton->setToolTip(whiteToolTip(tr("设置")));
    m_addButton->setToolTip(whiteToolTip(tr("打开文件")));
    //: tool tip of the button that adds every recording under a folder, e.g. a camera's card
    m_addFolderButton->setToolTip(whiteToolTip(tr("Add a folder")));
    m_deleteButton->setToolTip(whiteToolTip(tr("清空列表")));
    m_sortButton->setToolTip(whiteToolTip(tr("排序")));
    //: tool tip of the button that switches the file list between files and trips
    m_tripsButton->setToolTip(whiteToolTip(tr("Group by trip")));
}

void FilesListView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The rows' texts are translated as they are drawn.
        m_listView->viewport()->update();
    }
    QWidget::changeEvent(event);
}

QRect FilesListView::deleteButtonRect(const QModelIndex &index) const
{
    QFont facts = m_listView->font();
    facts.setPixelSize(12);
    return LibraryRowDelegate::layoutOf(m_listView->visualRect(index), QFontMetrics(facts),
                                        index.data(LibraryModel::EventCountRole).toInt())
        .deleteButton;
}

// Choosing and deleting rows ----------------------------------------------------

void FilesListView::onClicked(const QModelIndex &index)
{
    // The delete button's click, whether it deleted the row or was ignored.
    if (m_delegate->pressedOnButton())
        return;
    if (index.data(LibraryModel::IsTripRole).toBool()) {
        const int trip = index.row();
        setTripOpen(trip, !isTripOpen(trip));
        return;
    }
    const QString path = index.data(LibraryModel::PathRole).toString();
    if (!path.isEmpty())
        m_queue->playEntry(path);
}

void FilesListView::onDoubleClicked(const QModelIndex &index)
{
    if (index.data(LibraryModel::IsTripRole).toBool() && m_listView->isEnabled())
        m_queue->playTrip(index.row());
}

void FilesListView::showCurrent(const QString &path, bool select)
{
    const QModelIndex index = m_model->indexOf(path);
    if (!select || !index.isValid())
        return;
    if (index.parent().isValid())
        setTripOpen(index.parent().row(), true);
    m_listView->setCurrentIndex(index);
}

void FilesListView::onDeleteClicked(const QModelIndex &index)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastDeleteTime < DeleteGuardMs)
        return;
    m_lastDeleteTime = now;
    const QString path = index.data(LibraryModel::PathRole).toString();
    if (!path.isEmpty())
        m_queue->removeEntry(path);
}

void FilesListView::on_deleteButton_clicked()
{
    m_queue->removeAll();
}

void FilesListView::on_setButton_clicked()
{
    emit settingsRequested();
}

void FilesListView::on_pushButton_4_clicked()
{
    const bool descending = m_sortButton->isChecked();
    m_sortButton->setIcon(QIcon(descending ? ":/Resources/PlayTool/sortDown.png"
                                           : ":/Resources/PlayTool/sortUp.png"));
    m_model->setDescending(descending);
}

// Menus -------------------------------------------------------------------------

void FilesListView::showMenu(const QPoint &pos)
{
    const QModelIndex index = m_listView->indexAt(pos);
    if (!index.isValid())
        return;
    const QPoint global = m_listView->viewport()->mapToGlobal(pos);
    if (index.data(LibraryModel::IsTripRole).toBool())
        showTripMenu(index.row(), global);
    else if (const DbModel *entry = m_model->entry(index))
        showRowMenu(*entry, global);
}

void FilesListView::showRowMenu(const DbModel &entry, const QPoint &global)
{
    const bool panorama = m_model->showsPanorama(entry);
    auto *menu = new QMenu(this);
    menu->setObjectName("rowMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The panel's dark background reaches the menu; its text must be light.
    menu->setStyleSheet(StyleSheets::panelMenu());
    QAction *action = menu->addAction(panorama ? tr("Show flat") : tr("Show as 360°"));
    action->setObjectName("panoramaAction");
    // By path: the list may change while the menu is open.
    connect(action, &QAction::triggered, this,
            [this, path = entry.path, panorama] { m_queue->setPanorama(path, !panorama); });
    QAction *exportTrack = menu->addAction(tr("Export track…"));
    exportTrack->setObjectName("exportTrackAction");
    // A copy of the row: the list may change while the menu is open.
    connect(exportTrack, &QAction::triggered, this, [this, row = entry] {
        emit exportTrackRequested({row}, QFileInfo(row.fileName).completeBaseName());
    });
    menu->popup(global);
}

void FilesListView::showTripMenu(int trip, const QPoint &global)
{
    auto *menu = new QMenu(this);
    menu->setObjectName("tripMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(StyleSheets::panelMenu());
    //: file list trip header menu: play the trip's recordings one after the other
    QAction *play = menu->addAction(tr("Play trip"));
    play->setObjectName("playTripAction");
    // By its first file: the list may be grouped again while the menu is open.
    connect(play, &QAction::triggered, this, [this, key = tripKey(trip)] {
        for (int t = 0; t < m_model->tripCount(); ++t) {
            if (tripKey(t) == key)
                m_queue->playTrip(t);
        }
    });
    // The lead files' track, in playing order: the other channels repeat it.
    QList<DbModel> lead;
    for (const QString &path : m_model->tripLeadPaths(trip)) {
        if (const DbModel *entry = m_model->entry(path))
            lead.append(*entry);
    }
    const qint64 startMs = m_model->trip(trip).startMs;
    const QString name = startMs >= 0 ? QStringLiteral("trip-")
            + QLocale::c().toString(QDateTime::fromMSecsSinceEpoch(startMs),
                                    QStringLiteral("yyyyMMdd-HHmmss"))
                                      : QFileInfo(lead.value(0).fileName).completeBaseName();
    QAction *exportTrack = menu->addAction(tr("Export track…"));
    exportTrack->setObjectName("exportTripAction");
    connect(exportTrack, &QAction::triggered, this,
            [this, lead, name] { emit exportTrackRequested(lead, name); });
    menu->popup(global);
}

// Trips -------------------------------------------------------------------------

void FilesListView::showTripButton()
{
    m_tripsButton->setIcon(QIcon(m_model->isTripView() ? ":/Resources/PlayTool/tripsOn.png"
                                                       : ":/Resources/PlayTool/trips.png"));
}

bool FilesListView::isTripView() const
{
    return m_model->isTripView();
}

void FilesListView::setTripView(bool on)
{
    Settings::tripView().set(on ? 1 : 0);
    m_tripsButton->setChecked(on);
    m_model->setTripView(on);
    showTripButton();
}

QString FilesListView::tripKey(int trip) const
{
    return m_model->tripLeadPaths(trip).value(0);
}

bool FilesListView::isTripOpen(int trip) const
{
    return trip >= 0 && trip < m_model->tripCount() && m_openTrips.contains(tripKey(trip));
}

void FilesListView::setTripOpen(int trip, bool open)
{
    if (trip < 0 || trip >= m_model->tripCount())
        return;
    if (open)
        m_openTrips.insert(tripKey(trip));
    else
        m_openTrips.remove(tripKey(trip));
    m_listView->setExpanded(m_model->tripIndex(trip), open);
}

void FilesListView::restoreTrips()
{
    for (int trip = 0; trip < m_model->tripCount(); ++trip)
        m_listView->setExpanded(m_model->tripIndex(trip), m_openTrips.contains(tripKey(trip)));
}

// Adding files ------------------------------------------------------------------

void FilesListView::on_pushButton_2_clicked()
{
    qDebug() << "用户点击了添加文件按钮";
    emit starAddFiles();
    if (m_model->entryCount() <= LongListRows) {
        openAddFilesDialog();
        return;
    }
    confirmThen(tr("listFilesForDelete", "历史文件数量过多,删除列表文件避免加载卡顿"),
                [this] { openAddFilesDialog(); });
}

void FilesListView::confirmThen(const QString &text, const std::function<void()> &onSure)
{
    auto *prompt = new PromptBox(text, 1, m_promptHost);
    connect(prompt, &PromptBox::sendClickButtonFinished, this, [prompt, onSure](bool isSure) {
        if (!isSure)
            return;
        prompt->deleteLater();
        onSure();
    });
    prompt->show();
}

void FilesListView::openAddFilesDialog()
{
    qDebug() << "数据库取出的个数：" << m_model->entryCount();
    const QStringList picked = QFileDialog::getOpenFileNames(
        m_mainWindow, QString(), Settings::lastOpenFolder().get(), "*.mp4 *.mov *.ts");
    if (picked.isEmpty())
        return;
    // Exactly as given: another folder's file of the same name is new.
    QStringList fresh;
    for (const QString &path : picked) {
        if (!m_model->entry(path))
            fresh.append(path);
    }
    if (fresh.isEmpty()) {
        showNotice(tr("selectFiles_Added"));
        return;
    }
    Settings::lastOpenFolder().set(QFileInfo(fresh.first()).path());
    qDebug() << "添加文件开始：：："
             << "number::" << fresh.size();
    requestImport(fresh, false);
}

void FilesListView::addFolderClicked()
{
    emit starAddFiles();
    const QString folder = QFileDialog::getExistingDirectory(m_mainWindow, tr("Add a folder"),
                                                             Settings::lastOpenFolder().get());
    if (folder.isEmpty())
        return;
    Settings::lastOpenFolder().set(folder);
    requestImport({folder}, false);
}

void FilesListView::openPaths(const QStringList &paths)
{
    requestImport(paths, true);
}

void FilesListView::requestImport(const QStringList &paths, bool play)
{
    // Let a click or drop handler return before the import layer takes over.
    QTimer::singleShot(0, this, [this, paths, play] { emit importRequested(paths, play); });
}

void FilesListView::showNotice(const QString &text)
{
    auto *notice = new HudView(0, text, false, 0, m_mainWindow ? m_mainWindow : this);
    notice->show();
}
