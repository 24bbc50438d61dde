#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>

// The texts of the notices (HudView, "orbHudView") shown over host.
inline QStringList promptTexts(QWidget *host)
{
    QStringList texts;
    for (QWidget *hud : host->findChildren<QWidget *>(QStringLiteral("orbHudView")))
        for (QLabel *label : hud->findChildren<QLabel *>())
            texts << label->text();
    return texts;
}
