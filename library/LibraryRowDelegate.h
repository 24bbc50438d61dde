#pragma once

#include <QRect>
#include <QStyledItemDelegate>
#include <functional>

// Draws the file list's rows: a recording's thumbnail, name, recording time, size,
// its event badge and delete button; a trip's fold mark, date and figures.
// The delete button is drawn, not a widget: a press on it asks to delete the
// row. Every rectangle comes from layoutOf, for drawing and hit tests alike.
class LibraryRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 58;

    // Where the parts of a recording's row lie inside its item rectangle.
    struct Layout
    {
        QRect thumbnail;
        QRect name;
        QRect time;
        QRect badge; // empty without events
        QRect size;
        QRect deleteButton;
    };
    static Layout layoutOf(const QRect &item, const QFontMetrics &factsFont, int eventCount);

    explicit LibraryRowDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event,
                     QAbstractItemModel *model,
                     const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event,
                   QAbstractItemView *view,
                   const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Whether the last press on a row landed on its delete button. The view
    // still reports that press's click; the list must not choose the row by it.
    bool pressedOnButton() const { return m_pressedOnButton; }

    // Whether the trip at this row is shown open (its mark points down).
    void setOpenCheck(std::function<bool(const QModelIndex &)> isOpen) { m_isOpen = isOpen; }

    // The picture a row shows for a thumbnail file; a stand-in when it is missing.
    static QPixmap thumbnail(const QString &file);
    static QPixmap missingThumbnail();

signals:
    void deleteClicked(const QModelIndex &index);

private:
    void paintEntry(QPainter *painter,
                    const QStyleOptionViewItem &option,
                    const QModelIndex &index) const;
    void paintTrip(QPainter *painter,
                   const QStyleOptionViewItem &option,
                   const QModelIndex &index) const;

    std::function<bool(const QModelIndex &)> m_isOpen;
    bool m_pressedOnButton = false;
};
