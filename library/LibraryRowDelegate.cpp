/*
 * Paints each row of the library list and answers clicks and tool tips on parts of the row. paint
 * checks IsTripRole to choose the row kind. A recording row gets a styled panel, its thumbnail,
 * name, time, size, an optional event badge and a drawn close icon. A trip row gets a rounded
 * header with a fold mark and two lines of text. layoutOf depends only on the item rectangle, the
 * 12-pixel facts font and the event count, so paintEntry, editorEvent and helpEvent each rebuild
 * the same rectangles and every hit test matches what was drawn. Thumbnails are read through
 * QPixmapCache, with a generated picture when a file cannot be loaded.
 */
#include "library/LibraryRowDelegate.h"

#include "controls/Palette.h"
#include "library/LibraryModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QToolTip>

namespace {
// Sizes are in pixels. The thumbnail's side equals the delegate's RowHeight, so the picture fills
// the row's full height.
constexpr int ThumbnailSide = 58;
constexpr int ButtonSide = 40;
constexpr int ButtonIcon = 16;
constexpr int TextMargin = 5;
constexpr int TextTop = 9;
constexpr int LineHeight = 20;
constexpr int FactsSpacing = 6;
constexpr int BadgePadding = 5;
constexpr int BadgeHeight = 14;

// Pixel sizes keep the text at the same height whatever point size the view's font has, so it fits
// the fixed 58-pixel row.
QFont pixelFont(const QFont &base, int pixels)
{
    QFont font = base;
    font.setPixelSize(pixels);
    return font;
}

// The facts line's colour for rows that are not selected; a selected row draws its facts in the
// panel foreground instead.
QColor dimmedText()
{
    return QColor(0x5f, 0x63, 0x67);
}
} // namespace

LibraryRowDelegate::LibraryRowDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

// Take a 400-pixel item starting at x 0. The thumbnail covers 0 to 57 and text starts at 63. The
// button starts at 360, so text ends at 355, leaving 292. With 7 events whose digit measures 7
// pixels, the badge is max(14, 17) = 17 wide and two spacings take 12, so the share is 263. The
// time then gets 263*10/13 = 202 pixels (63 to 264), the badge 271 to 287, and the size 294 to
// 355. Without events only one spacing is taken and the badge stays empty.
LibraryRowDelegate::Layout
LibraryRowDelegate::layoutOf(const QRect &item, const QFontMetrics &factsFont, int eventCount)
{
    Layout layout;
    layout.thumbnail = QRect(item.left(), item.top(), ThumbnailSide, ThumbnailSide);
    // The button is centred vertically: in a 58-pixel row the 40-pixel button starts 9 pixels
    // below the top.
    layout.deleteButton
        = QRect(item.right() + 1 - ButtonSide, item.top() + (item.height() - ButtonSide) / 2,
                ButtonSide, ButtonSide);
    const int left = layout.thumbnail.right() + 1 + TextMargin;
    const int right = layout.deleteButton.left() - TextMargin;
    // Clamped so that a very narrow item gives empty text rectangles rather than negative widths.
    const int width = std::max(0, right - left);
    layout.name = QRect(left, item.top() + TextTop, width, LineHeight);
    const int factsTop = layout.name.bottom() + 1;
    // The time takes ten parts and the size three of what the badge leaves.
    int badgeWidth = 0;
    if (eventCount > 0)
        badgeWidth
            = std::max(BadgeHeight,
                       factsFont.horizontalAdvance(QString::number(eventCount)) + 2 * BadgePadding);
    const int spacings = FactsSpacing * (eventCount > 0 ? 2 : 1);
    const int share = std::max(0, width - badgeWidth - spacings);
    const int timeWidth = share * 10 / 13;
    layout.time = QRect(left, factsTop, timeWidth, LineHeight);
    int x = layout.time.right() + 1 + FactsSpacing;
    if (badgeWidth > 0) {
        layout.badge = QRect(x, factsTop + (LineHeight - BadgeHeight) / 2, badgeWidth, BadgeHeight);
        x = layout.badge.right() + 1 + FactsSpacing;
    }
    // The size takes whatever is left up to right, so the pixel lost by the integer division of
    // the share ends up in the size.
    layout.size = QRect(x, factsTop, std::max(0, right - x), LineHeight);
    return layout;
}

// A width of 0 leaves the width to the view; every row, recording or trip, is RowHeight tall.
QSize LibraryRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(0, RowHeight);
}

void LibraryRowDelegate::paint(QPainter *painter,
                               const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    if (index.data(LibraryModel::IsTripRole).toBool())
        paintTrip(painter, option, index);
    else
        paintEntry(painter, option, index);
}

void LibraryRowDelegate::paintEntry(QPainter *painter,
                                    const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // The copy has its text and icon cleared so the style draws only the background and selection
    // panel, and the delegate draws all the content itself.
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    panel.text.clear();
    panel.icon = QIcon();
    // The style sheet's selected row: a gradient with rounded right corners.
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);

    const bool selected = option.state & QStyle::State_Selected;
    const int events = index.data(LibraryModel::EventCountRole).toInt();
    const QFont facts = pixelFont(option.font, 12);
    // Uses the same font and event count as editorEvent and helpEvent, so the badge and button are
    // drawn exactly where clicks and tool tips are tested.
    const Layout layout = layoutOf(option.rect, QFontMetrics(facts), events);
    // save and restore stop the pen, font, brush and render hints set here from carrying over into
    // the next row's paint.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(layout.thumbnail,
                        thumbnail(index.data(LibraryModel::ThumbnailRole).toString()));

    painter->setFont(pixelFont(option.font, 13));
    painter->setPen(Palette::panelForeground());
    painter->drawText(layout.name, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->setFont(facts);
    painter->setPen(selected ? Palette::panelForeground() : dimmedText());
    // A narrow list cuts a long mark ("(file time)") short, never the time;
    // the tool tip tells it whole.
    painter->drawText(
        layout.time, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        painter->fontMetrics().elidedText(index.data(LibraryModel::TimeTextRole).toString(),
                                          Qt::ElideRight, layout.time.width()));
    painter->drawText(layout.size, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(LibraryModel::SizeTextRole).toString());
    // Only counts stored with the cached record: the list reads no file.
    if (!layout.badge.isEmpty()) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Palette::eventMark(3));
        painter->drawRoundedRect(layout.badge, BadgeHeight / 2.0, BadgeHeight / 2.0);
        painter->setPen(Palette::panelForeground());
        painter->setFont(pixelFont(option.font, 10));
        painter->drawText(layout.badge, Qt::AlignCenter, QString::number(events));
    }
    // The icon is built on the first paint and shared by every later one.
    static const QIcon close(QStringLiteral(":/Resources/PlayTool/close.png"));
    // QRect::center rounds down, so the 40-pixel button's centre lies 19 pixels in. Moving back 7
    // puts the 16-pixel icon at 12 to 27, leaving 12 pixels clear on each side.
    const QRect icon(layout.deleteButton.center() - QPoint(ButtonIcon / 2 - 1, ButtonIcon / 2 - 1),
                     QSize(ButtonIcon, ButtonIcon));
    close.paint(painter, icon);
    painter->restore();
}

void LibraryRowDelegate::paintTrip(QPainter *painter,
                                   const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(option.rect), 6, 6);
    painter->fillPath(background, Palette::tripHeaderBackground());

    // In a 58-pixel row the inner box is 46 pixels high, so each text line gets (46-2)/2 = 22
    // pixels, with a 2-pixel gap between the title and the figures.
    const QRect inner = option.rect.adjusted(10, 6, -10, -6);
    const QRect mark(inner.left(), inner.top(), 16, inner.height());
    const QRect texts(mark.right() + 1 + 8, inner.top(),
                      std::max(0, inner.right() - mark.right() - 8), inner.height());
    const int line = (texts.height() - 2) / 2;
    // Without an open check set, every trip is drawn folded.
    const bool open = m_isOpen && m_isOpen(index);
    painter->setFont(pixelFont(option.font, 13));
    painter->setPen(Palette::panelForeground());
    // Right-pointing while folded, down-pointing while open.
    painter->drawText(mark, Qt::AlignLeft | Qt::AlignVCenter,
                      open ? QStringLiteral("\u25BE") : QStringLiteral("\u25B8"));
    painter->drawText(QRect(texts.left(), texts.top(), texts.width(), line),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(LibraryModel::TripTitleRole).toString());
    painter->setFont(pixelFont(option.font, 12));
    painter->setPen(Palette::tripFiguresText());
    painter->drawText(QRect(texts.left(), texts.top() + line + 2, texts.width(), line),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(LibraryModel::TripFiguresRole).toString());
    painter->restore();
}

bool LibraryRowDelegate::editorEvent(QEvent *event,
                                     QAbstractItemModel *model,
                                     const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    // Cleared on every press, so pressedOnButton describes only the latest press.
    if (event->type() == QEvent::MouseButtonPress)
        m_pressedOnButton = false;
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
         || event->type() == QEvent::MouseButtonDblClick)
        && !index.data(LibraryModel::IsTripRole).toBool()) {
        // The cast holds because the type test above admits only mouse press, release and
        // double-click events.
        auto *mouse = static_cast<QMouseEvent *>(event);
        const Layout layout = layoutOf(option.rect, QFontMetrics(pixelFont(option.font, 12)),
                                       index.data(LibraryModel::EventCountRole).toInt());
        // Only the left button works the delete button; other buttons, and presses elsewhere in
        // the row, fall through to the default handling.
        if (mouse->button() == Qt::LeftButton && layout.deleteButton.contains(mouse->pos())) {
            if (event->type() == QEvent::MouseButtonPress)
                m_pressedOnButton = true;
            // The button takes the press: the row is not selected by it.
            if (event->type() == QEvent::MouseButtonRelease)
                emit deleteClicked(index);
            // Returning true for the press, the release and a double click keeps the view from
            // handling them. Only the release emits, so one full click asks for deletion once.
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool LibraryRowDelegate::helpEvent(QHelpEvent *event,
                                   QAbstractItemView *view,
                                   const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    // Trip rows fall straight through to the default tool tip handling.
    if (event->type() == QEvent::ToolTip && !index.data(LibraryModel::IsTripRole).toBool()) {
        const int events = index.data(LibraryModel::EventCountRole).toInt();
        const Layout layout
            = layoutOf(option.rect, QFontMetrics(pixelFont(option.font, 12)), events);
        if (layout.badge.contains(event->pos())) {
            QToolTip::showText(event->globalPos(),
                               index.data(LibraryModel::EventToolTipRole).toString(), view);
            return true;
        }
        if (layout.time.contains(event->pos())) {
            QToolTip::showText(event->globalPos(),
                               index.data(LibraryModel::TimeTextRole).toString(), view);
            return true;
        }
        // Elsewhere in a recording's row, any shown tip is hidden and the event is reported as
        // handled, so the base class shows no tip of its own there.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QPixmap LibraryRowDelegate::thumbnail(const QString &file)
{
    // Rows come and go as the list scrolls: each picture is read once.
    const QString key = QStringLiteral("kelmora-thumbnail:") + file;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    // A missing or unreadable file is not cached under its key, so a later paint tries the file
    // again and shows it once it can be loaded.
    if (!QFileInfo::exists(file) || !picture.load(file))
        return missingThumbnail();
    QPixmapCache::insert(key, picture);
    return picture;
}

QPixmap LibraryRowDelegate::missingThumbnail()
{
    // No picture could be made (no ffmpeg, or no writable app-data folder):
    // a stand-in keeps the row from looking broken.
    QPixmap picture;
    if (QPixmapCache::find(QStringLiteral("kelmora-missing-thumbnail"), &picture))
        return picture;
    // The 24-pixel play icon sits at (58 - 24) / 2 = 17 on both axes, centred in the generated
    // picture.
    picture = QPixmap(ThumbnailSide, ThumbnailSide);
    picture.fill(QColor(0x3a, 0x3c, 0x40));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(17, 17, 24, 24), QPixmap(":/Resources/PlayTool/play.png"));
    painter.end();
    // Cached under a fixed key of its own, so this picture is painted only while it is absent from
    // the cache.
    QPixmapCache::insert(QStringLiteral("kelmora-missing-thumbnail"), picture);
    return picture;
}
