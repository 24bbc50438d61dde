/*
 * Builds Qt style sheet text from palette colours. Small declaration helpers for border, font size
 * and colour are joined into rule bodies, and the widget functions wrap those bodies in selectors.
 * The dark field body is shared by the line edit and the combo box, so both follow the same
 * palette entries. Nothing here keeps state; each call rebuilds its text.
 */
#include "controls/StyleSheets.h"

#include "controls/Palette.h"

#include <QSysInfo>

namespace {
// An invalid, default-constructed colour gives an empty string, which is how the optional colour
// parameters keep the inherited text colour. A valid colour gives a declaration ending in a space,
// so the next piece can follow it directly.
QString colourDeclaration(const QColor &colour)
{
    return colour.isValid() ? QStringLiteral("color: %1; ").arg(Palette::css(colour)) : QString();
}
} // namespace

QString StyleSheets::noBorder()
{
    return QStringLiteral("border: none;");
}

// Always a complete declaration: 16 gives "font-size: 16px;".
QString StyleSheets::fontSize(int pixels)
{
    return QStringLiteral("font-size: %1px;").arg(pixels);
}

QString StyleSheets::text(const QColor &colour, int pixels)
{
    return colourDeclaration(colour) + fontSize(pixels);
}

QString StyleSheets::borderlessText(int pixels, const QColor &colour)
{
    // The added space separates the border declaration from what follows. With no colour and 12
    // pixels the result is "border: none; font-size: 12px;".
    return noBorder() + ' ' + colourDeclaration(colour) + fontSize(pixels);
}

QString StyleSheets::iconButtons()
{
    return QStringLiteral("QPushButton { %1 }").arg(noBorder());
}

QString StyleSheets::imageButton(const QString &picture, const QColor &colour, int pixels)
{
    // Like colourDeclaration, this piece ends in a space, so an empty picture drops out of the
    // rule below without leaving a stray separator.
    const QString background = picture.isEmpty()
        ? QString()
        : QStringLiteral("background-image: url(%1); background-position: "
                         "center center; background-repeat: no-repeat; ")
              .arg(picture);
    return QStringLiteral("QPushButton { %1%2%3 %4 }")
        .arg(background, colourDeclaration(colour), noBorder(), fontSize(pixels));
}

namespace {
// Shared body of darkField and darkComboBox: field background, panel text colour, no border,
// 6-pixel corners and 10-pixel side padding, then the font size.
QString darkFieldDeclarations(int pixels)
{
    return QStringLiteral("background-color: %1; %2%3 border-radius: 6px; padding: 0px 10px; %4")
        .arg(Palette::css(Palette::fieldBackground()),
             colourDeclaration(Palette::panelForeground()), StyleSheets::noBorder(),
             StyleSheets::fontSize(pixels));
}
} // namespace

QString StyleSheets::darkField(int pixels)
{
    return QStringLiteral("QLineEdit { %1 }").arg(darkFieldDeclarations(pixels));
}

QString StyleSheets::progressBar()
{
    // Both the bar and its chunk get a 4-pixel radius, so the filled part keeps the rounded ends
    // of the track.
    return QStringLiteral("QProgressBar { border: none; border-radius: 4px; background: %1; }"
                          "QProgressBar::chunk { border-radius: 4px; background: %2; }")
        .arg(Palette::css(Palette::trackBackground()), Palette::css(Palette::accent()));
}

QString StyleSheets::darkComboBox(int pixels)
{
    // Once the box has a style sheet its drop-down button and arrow are no
    // longer the platform's: both are named here. The arrow picture is dark,
    // so it sits on a light button framed by the field's colour. The list
    // opens as a list, not as a menu: menu items would keep the platform's
    // light face under the light text.
    return QStringLiteral("QComboBox { %1 combobox-popup: 0; }"
                          "QComboBox::drop-down { width: 26px; subcontrol-origin: border; "
                          "subcontrol-position: center right; background-color: %2; "
                          "border: 2px solid %3; border-top-right-radius: 6px; "
                          "border-bottom-right-radius: 6px; }"
                          "QComboBox::down-arrow { image: url(:/Resources/PlayTool/xiangxia.png); "
                          "width: 12px; height: 12px; }"
                          "QComboBox QAbstractItemView { background-color: %3; %4%5 outline: none; "
                          "selection-background-color: %6; selection-color: %7; }")
        .arg(darkFieldDeclarations(pixels), Palette::css(Palette::popupBackground()),
             Palette::css(Palette::fieldBackground()),
             colourDeclaration(Palette::panelForeground()), noBorder(),
             Palette::css(Palette::highlightEnd()), Palette::css(Palette::accentText()));
}

QString StyleSheets::toolTip(ToolTipFrame frame)
{
    // With None, the border removal is added together with its trailing space; Native leaves the
    // frame to the style. The tip's font size is fixed at 13 pixels.
    const QString border = frame == ToolTipFrame::None ? noBorder() + ' ' : QString();
    return QStringLiteral("QToolTip { background-color: %1; %2%3%4 }")
        .arg(Palette::css(Palette::toolTipBackground()), border,
             colourDeclaration(Palette::toolTipText()), fontSize(13));
}

QString StyleSheets::pageFamily()
{
    return QStringLiteral("Microsoft YaHei UI");
}

QString StyleSheets::promptFamily()
{
    // QSysInfo::productVersion() returns "7" on Windows 7, which gets Arial; any other version
    // gets pageFamily().
    return QSysInfo::productVersion() == QLatin1String("7") ? QStringLiteral("Arial")
                                                            : pageFamily();
}

QString StyleSheets::fontDeclarations(const QString &family, const QColor &colour)
{
    return colourDeclaration(colour)
        + QStringLiteral("font-family: '%1'; letter-spacing: 0px; line-height: normal;")
              .arg(family);
}

QString StyleSheets::fontRules(const QString &family, const QColor &colour)
{
    const QString declarations = fontDeclarations(family, colour);
    // The same declarations are repeated under the QWidget and QLabel selectors, so setting this
    // on a container reaches every descendant widget and label.
    return QStringLiteral("QWidget { %1 }QLabel { %1 }").arg(declarations);
}

QString StyleSheets::highlightGradient(const QColor &lead)
{
    const QString start = Palette::css(Palette::highlightStart());
    // With a lead colour, the stops are the lead at 0, the highlight start at 0.08 and the
    // highlight end at 0.9. Without one, the gradient begins at the highlight start. Past 0.9 the
    // end colour holds to the right edge.
    const QString stops = lead.isValid()
        ? QStringLiteral("stop:0 %1, stop:0.08 %2").arg(Palette::css(lead), start)
        : QStringLiteral("stop:0 %1").arg(start);
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, %1, stop:0.9 %2)")
        .arg(stops, Palette::css(Palette::highlightEnd()));
}

QString StyleSheets::panelMenu()
{
    // The panel's dark background reaches the menu; its text must be light.
    return QStringLiteral("QMenu { background-color: %1; color: %2; padding: 4px; }"
                          "QMenu::item { padding: 6px 16px; }"
                          "QMenu::item:selected { background-color: %3; }")
        .arg(Palette::css(Palette::panelBackground()), Palette::css(Palette::panelForeground()),
             Palette::css(Palette::highlightEnd()));
}
