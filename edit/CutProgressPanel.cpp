/*
 * Shows a running cut as a popup: a centred title, a 0–100 progress bar and an icon-only cancel
 * button, stacked vertically. setFraction maps a fraction onto the bar. finish reports the end at
 * most once. The cancel button disables itself after one press and emits cancelRequested.
 */
#include "edit/CutProgressPanel.h"

#include "controls/StyleSheets.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

CutProgressPanel::CutProgressPanel(const QString &title, QWidget *parent)
    : PopupPanel(parent)
{
    setObjectName(QStringLiteral("CutProgressPanel"));
    setFixedSize(300, 140);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(20, 20, 20, 10);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setStyleSheet(StyleSheets::fontSize(16));
    titleLabel->setAlignment(Qt::AlignCenter);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setFixedHeight(16);
    m_progressBar->setAlignment(Qt::AlignCenter);
    m_progressBar->setStyleSheet(StyleSheets::progressBar());

    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("cancelCutButton"));
    m_cancelButton->setStyleSheet(StyleSheets::noBorder());
    m_cancelButton->setIcon(QIcon(QStringLiteral(":/Resources/PlayTool/cancel.png")));
    m_cancelButton->setIconSize(QSize(60, 30));
    m_cancelButton->setFocusPolicy(Qt::NoFocus);

    layout->addWidget(titleLabel);
    layout->addWidget(m_progressBar);
    layout->addStretch(1);
    layout->addWidget(m_cancelButton, 0, Qt::AlignHCenter);
    connect(m_cancelButton, &QPushButton::clicked, this,
            &CutProgressPanel::on_cancelButton_clicked);
}

void CutProgressPanel::setFraction(double fraction)
{
    // NaN or infinite progress is ignored, so the bar keeps its last value.
    if (!std::isfinite(fraction))
        return;
    // Fractions are clamped to 0–1 and rounded down, so 0.999 shows 99 and only a full 1.0 reaches
    // 100.
    m_progressBar->setValue(int(std::floor(qBound(0.0, fraction, 1.0) * 100)));
}

void CutProgressPanel::finish()
{
    // Repeat calls do nothing, so sendLoadingCompleted is emitted at most once, however often the
    // cut's end is reported.
    if (m_finished)
        return;
    m_finished = true;
    emit sendLoadingCompleted();
}

void CutProgressPanel::on_cancelButton_clicked()
{
    // ffmpeg may take a moment to die; a second press has nothing to add.
    m_cancelButton->setEnabled(false);
    emit cancelRequested();
}
