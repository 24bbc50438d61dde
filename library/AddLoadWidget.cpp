/*
 * Builds a fixed-size popup with a title, a progress bar, a "done/total" line and a cancel button,
 * and ties it to an ImportJob. The job's progress() feeds createConnectText, the button forwards
 * to the job's cancel(), and the job's finished() reaches completeImport, which emits
 * sendLoadingCompleted. The job is held through a QPointer, so a job deleted first reads as null
 * and the cancel click only disables the button.
 */
#include "library/AddLoadWidget.h"

#include "controls/StyleSheets.h"
#include "library/ImportJob.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

AddLoadWidget::AddLoadWidget(const QString &title, ImportJob *job, QWidget *parent)
    : PopupPanel(parent)
    , m_job(job)
{
    buildForm(title);
    // The text and bar are filled before any signal arrives, so a job already partly done shows
    // its count at once; createConnectText takes the total first, then the done count.
    createConnectText(job ? job->totalCount() : 0, job ? job->doneCount() : 0);
    connect(m_cancelButton, &QPushButton::clicked, this, &AddLoadWidget::on_cancelButton_clicked);
    // Without a job the panel keeps the 0/0 text and no job signal reaches it, so its completion
    // has to come from elsewhere.
    if (!job)
        return;
    connect(job, &ImportJob::progress, this,
            [this](int done, int total) { createConnectText(total, done); });
    connect(job, &ImportJob::finished, this, &AddLoadWidget::completeImport);
}

AddLoadWidget::~AddLoadWidget()
{
    qDebug() << "AddLoadWidget销毁";
}

void AddLoadWidget::buildForm(const QString &title)
{
    setObjectName(QStringLiteral("AddLoadWidget"));
    setWindowTitle(tr("Form"));
    resize(300, 179);
    setFixedSize(300, 179);
    setMinimumWidth(300);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    auto *verticalLayout2 = new QVBoxLayout(widget);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(10);
    verticalLayout2->setContentsMargins(20, 20, 20, 0);

    m_titleLabel = new QLabel(title, widget);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFixedHeight(30);
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_titleLabel->setStyleSheet(StyleSheets::fontSize(16));
    m_titleLabel->setAlignment(Qt::AlignCenter);

    m_progressBar = new QProgressBar(widget);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setFixedHeight(8);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->setStyleSheet(StyleSheets::progressBar());

    m_connectLable = new QLabel(tr("Please wait: 0/0"), widget);
    m_connectLable->setObjectName(QStringLiteral("connectLable"));
    m_connectLable->setFixedHeight(30);
    m_connectLable->setStyleSheet(StyleSheets::fontSize(15));
    m_connectLable->setAlignment(Qt::AlignCenter);

    auto *line = new QLabel(widget);
    line->setObjectName(QStringLiteral("label"));
    line->setFixedHeight(1);
    line->setPixmap(QPixmap(QStringLiteral(":/Resources/PlayTool/line.png")));
    line->setScaledContents(true);

    verticalLayout2->addWidget(m_titleLabel);
    verticalLayout2->addWidget(m_progressBar);
    verticalLayout2->addWidget(m_connectLable);
    verticalLayout2->addWidget(line);

    auto *widget2 = new QWidget(this);
    widget2->setObjectName(QStringLiteral("widget2"));
    widget2->setFixedHeight(50);
    auto *horizontalLayout = new QHBoxLayout(widget2);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_cancelButton = new QPushButton(widget2);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setStyleSheet(StyleSheets::noBorder());
    m_cancelButton->setIcon(QIcon(QStringLiteral(":/Resources/PlayTool/cancel.png")));
    m_cancelButton->setIconSize(QSize(60, 30));
    horizontalLayout->addWidget(m_cancelButton);

    verticalLayout->addWidget(widget);
    verticalLayout->addWidget(widget2);
}

void AddLoadWidget::createConnectText(int num, int sort)
{
    // num is the total and sort the done count: done 3 of total 8 shows "Please wait: 3/8" and
    // sets the bar to int(3.0 / 8 * 100) = 37, with the fraction truncated.
    m_connectLable->setText(tr("Please wait: %1/%2", "加载进度").arg(sort).arg(num));
    // A total of zero leaves the bar where it was instead of dividing by zero.
    if (num > 0)
        m_progressBar->setValue(int(double(sort) / num * 100));
}

void AddLoadWidget::on_cancelButton_clicked()
{
    // Later clicks do nothing, and the button is also disabled so the user sees the cancel was
    // taken.
    if (m_cancelled)
        return;
    m_cancelled = true;
    m_cancelButton->setEnabled(false);
    // The job abandons the files under way at once; completion follows on
    // its finished().
    if (m_job)
        m_job->cancel();
}

void AddLoadWidget::completeImport()
{
    // Guards against a second finished() so the host sees sendLoadingCompleted only once and does
    // not close twice.
    if (m_completed)
        return;
    m_completed = true;
    qDebug() << "AddLoadWidget sendLoadingCompleted";
    emit sendLoadingCompleted();
}
