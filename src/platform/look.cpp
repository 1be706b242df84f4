// SPDX-FileCopyrightText: 2026 Kvarelin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/look.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QLocale>
#include <QResource>
#include <QTranslator>
#include <QWidget>

namespace {

QFont &theProgramFont()
{
    static QFont font;
    return font;
}

// The classes under which QApplication files the fonts a platform theme
// hands it (one per QPlatformTheme::Font role). qt6ct gives its general
// font for every one of them, KDE's theme its own per role.
const char *const themedClasses[] = { "QMenu", "QMenuBar", "QMenuItem", "QMessageBox", "QLabel", "QTipLabel",
    "QStatusBar", "QTabButton", "QMdiSubWindowTitleBar", "QDockWidgetTitle", "QPushButton", "QCheckBox",
    "QRadioButton", "QToolButton", "QAbstractItemView", "QListView", "QHeaderView", "QListBox",
    "QComboMenuItem", "QComboLineEdit", "QSmallFont", "QMiniFont" };

// The program's face: "MS Sans Serif" where the system has it as a font Qt
// can scale smoothly, else the PT Sans the program ships. A raster font
// counts as missing: Windows 10 and 11 have "MS Sans Serif" only as
// sserife.fon, whose few bitmap heights Qt snaps an 11 px request to
// (13 px), and whose letters Qt maps only below U+0100, so every Cyrillic
// one would come from another family. So a Windows user gets PT Sans, the
// face every text and memo line of the windows is measured against at
// every scale. "Microsoft Sans Serif", the TrueType face made to match the
// old dialog font, has that font's wider letters: the memos' lines would
// run past the memo's right edge.
QString programFamily()
{
    const QString wanted = QStringLiteral("MS Sans Serif");
    if (QFontDatabase::hasFamily(wanted) && QFontDatabase::isSmoothlyScalable(wanted)
        && QFontDatabase::writingSystems(wanted).contains(QFontDatabase::Cyrillic))
        return wanted;
    const QStringList families
        = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(look::fontData()));
    if (families.isEmpty())
        return wanted;
    // Asked for by its own name, so Qt does not first look for fallbacks of
    // a family the system does not have; anything that asks for the old
    // dialog font by name gets it too where the system has no such family.
    QFont::insertSubstitution(wanted, families.first());
    return families.first();
}

} // namespace

namespace look {

QByteArray windowsPlatformFor(const QByteArray &chosen)
{
    if (chosen.isEmpty())
        return QByteArrayLiteral("windows:fontengine=freetype");
    const QList<QByteArray> parts = chosen.split(':');
    if (parts.first() != "windows")
        return chosen;
    for (const QByteArray &option : parts) {
        if (option.startsWith("fontengine="))
            return chosen;
    }
    return chosen + ":fontengine=freetype";
}

void setUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));

    static QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral(":/i18n/qtbase_ru.qm")))
        QCoreApplication::installTranslator(&qtTexts);

    const QString family = programFamily();
    QFont font(family);
    font.setPixelSize(11);
    // Letters where the font's design puts them, not at the whole pixels
    // full hinting rounds each width to (prepareFontEngine()).
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // Every attribute counts as set, so a widget inherits all of them from
    // its window rather than taking weight or style from its class's font.
    font.setResolveMask(QFont::AllPropertiesResolved);
    theProgramFont() = font;
    holdProgramFont();
}

QByteArray fontData()
{
    // The font lies uncompressed in the resources.
    const QResource shipped(QStringLiteral(":/fonts/PTS55F.ttf"));
    const QByteArray data = shipped.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char *>(shipped.data()), shipped.size())
        : shipped.uncompressedData();
    return forTheSystem(data);
}

QFont programFont()
{
    return theProgramFont();
}

void holdProgramFont()
{
    const QFont &font = theProgramFont();
    static bool holding = false;
    if (holding)
        return;
    holding = true;
    // Setting the default font drops every per-class font; the classes are
    // then given the same font, in case a theme fills them in again.
    if (QApplication::font() != font)
        QApplication::setFont(font);
    for (const char *className : themedClasses) {
        if (QApplication::font(className) != font)
            QApplication::setFont(font, className);
    }
    holding = false;
}

QString desktopId()
{
    return QStringLiteral(KVARELIN_APP_ID);
}

void holdAfterFontChange()
{
    if (theProgramFont().resolveMask() == QFont::AllPropertiesResolved)
        holdProgramFont();
}

// A window that has no font of its own takes the program's when it is
// polished, just before its first showing: its children then inherit every
// attribute of it, whatever font the theme gives their class. That covers
// the windows Qt makes itself (message boxes, menus, tool tips).
void holdFontOfWindow(QObject *receiver, const QEvent *event)
{
    if (event->type() != QEvent::Polish || !receiver->isWidgetType())
        return;
    auto *widget = static_cast<QWidget *>(receiver);
    if (widget->isWindow() && !widget->testAttribute(Qt::WA_SetFont))
        widget->setFont(theProgramFont());
}

} // namespace look
