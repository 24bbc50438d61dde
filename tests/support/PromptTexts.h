#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>

// The message of each notice (HudView, "orbHudView") shown over host.
inline QStringList promptTexts(QWidget *host)
{
    QStringList texts;
    for (QWidget *hud : host->findChildren<QWidget *>(QStringLiteral("orbHudView")))
        if (auto *label = hud->findChild<QLabel *>(QStringLiteral("messageLabel")))
            texts << label->text();
    return texts;
}
