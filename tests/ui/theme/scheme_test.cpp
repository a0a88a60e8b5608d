// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The light and the dark look: the contrast of every text and element measured on the
// pixels on screen, the light look untouched by the desktop's palette, and a change of
// scheme while the game runs.

#include "uitest.h"

#include "announcedtheme.h"
#include "fieldgrid.h"
#include "namebox.h"
#include "recordsdialog.h"
#include "pause.h"
#include "fieldpaint.h"
#include "qtscheme.h"
#include "schemefollower.h"
#include "taboutbox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>

#include <cmath>
#include <map>
#include <optional>

namespace {

// WCAG 2.2 relative luminance and contrast ratio.
double luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colours of an area, most frequent first.
std::vector<std::pair<QRgb, int>> coloursIn(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> count;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++count[at(image, x, y)];
    std::vector<std::pair<QRgb, int>> sorted(count.begin(), count.end());
    std::sort(sorted.begin(), sorted.end(), [](auto &a, auto &b) { return a.second > b.second; });
    return sorted;
}

// A text on its ground: the ground is the area's commonest colour, the ink the pixel that
// stands out most from it (a glyph's stem, drawn without smoothing at its middle).
double inkContrast(const QImage &image, const QRect &area)
{
    const auto colours = coloursIn(image, area);
    if (colours.empty())
        return 0;
    double best = 1;
    for (const auto &[colour, n] : colours)
        best = std::max(best, contrast(colour, colours.front().first));
    return best;
}

// The weakest of an element's own colours against the ground, over colours that cover at
// least a few pixels (so that the smoothing of edges does not count).
double weakestAgainst(const QImage &image, const QRect &area, QRgb ground, int atLeast)
{
    double weakest = 1e9;
    for (const auto &[colour, n] : coloursIn(image, area))
        if (colour != ground && n >= atLeast)
            weakest = std::min(weakest, contrast(colour, ground));
    return weakest;
}

qreal ratio()
{
    return qApp->devicePixelRatio();
}

// A logical rectangle of a widget in the device pixels of a grab of the window, one device
// pixel inside so that a fractional scale's edge pixels stay out.
QRect inGrab(const QWidget *widget, const QWidget *window, QRect logical)
{
    const QRectF r(QPointF(widget->mapTo(window, logical.topLeft())) * ratio(), QSizeF(logical.size()) * ratio());
    return r.toAlignedRect().adjusted(1, 1, -1, -1);
}

struct Reading {
    QString what;
    double ratio;
    double least;
};

// Measures every text of a window that the player reads: labels, buttons, group titles,
// menu items, line edits, combo boxes and the columns of a file list.
class Reader
{
public:
    explicit Reader(Scheme scheme) : m_scheme(scheme) {}

    void texts(QWidget *window, const QString &where)
    {
        const QImage shot = window->grab().toImage();
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (QWidget *w : widgets) {
            if (!w->isVisibleTo(window) || w->width() < 4 || w->height() < 4)
                continue;
            const QString name = where + "/" + (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName());
            auto text = [&](QRect logical, const QString &label, bool enabled, bool selected = false) {
                if (logical.width() > 2 && logical.height() > 2)
                    add(name + " «" + label + "»", inkContrast(shot, inGrab(w, window, logical)), enabled, selected);
            };
            if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty())
                text(l->contentsRect(), l->text(), l->isEnabled());
            else if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty())
                text(b->rect().adjusted(4, 4, -4, -4), b->text(), b->isEnabled());
            else if (auto *e = qobject_cast<QLineEdit *>(w); e && !e->text().isEmpty())
                text(e->rect().adjusted(3, 3, -3, -3), e->text(), e->isEnabled(), e->hasSelectedText());
            else if (auto *c = qobject_cast<QComboBox *>(w); c && !c->isEditable() && !c->currentText().isEmpty())
                text(c->rect().adjusted(4, 4, -24, -4), c->currentText(), c->isEnabled());
            else if (auto *g = qobject_cast<QGroupBox *>(w); g && !g->title().isEmpty()) {
                QStyleOptionGroupBox option;
                option.initFrom(g);
                option.text = g->title();
                option.subControls = QStyle::SC_GroupBoxLabel;
                text(g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g), g->title(),
                     g->isEnabled());
            } else if (auto *m = qobject_cast<QMenuBar *>(w)) {
                for (QAction *a : m->actions())
                    text(m->actionGeometry(a).adjusted(2, 2, -2, -2), a->text(), a->isEnabled());
            } else if (auto *m = qobject_cast<QMenu *>(w)) {
                for (QAction *a : m->actions())
                    if (!a->isSeparator())
                        text(m->actionGeometry(a).adjusted(2, 2, -2, -2), a->text(), a->isEnabled());
            } else if (auto *h = qobject_cast<QHeaderView *>(w); h && h->model()) {
                for (int section = 0; section < h->count(); ++section) {
                    const QString label = h->model()->headerData(section, h->orientation()).toString();
                    if (!label.isEmpty() && !h->isSectionHidden(section) && h->orientation() == Qt::Horizontal)
                        text(QRect(h->sectionViewportPosition(section), 0, h->sectionSize(section), h->height())
                                 .adjusted(3, 3, -3, -3),
                             label, true);
                }
            } else if (auto *t = qobject_cast<QAbstractItemView *>(w); t && t->model()) {
                // the first row's cells; a file list's from its second column, the name having
                // an icon beside it
                const QModelIndex root = t->rootIndex();
                for (int column = qobject_cast<QTreeView *>(w) ? 1 : 0; column < t->model()->columnCount(root); ++column) {
                    const QModelIndex index = t->model()->index(0, column, root);
                    const QRect cell = t->visualRect(index);
                    if (index.isValid() && !index.data().toString().isEmpty() && cell.width() > 8)
                        text(cell.translated(t->viewport()->pos()).adjusted(2, 1, -2, -1), index.data().toString(), true,
                             t->selectionModel() && t->selectionModel()->isSelected(index));
                }
            }
        }
    }

    // What the field and the panel show, other than text.
    void element(const QString &what, double measured) { add(what, measured, true, false, 3.0); }
    void text(const QString &what, double measured) { add(what, measured, true); }

    QList<Reading> readings;

private:
    // Texts at 4.5:1; a disabled control's at 3:1. The light look keeps the pixels the game
    // has always had: there a disabled control's grey (inactive controls are exempt in WCAG)
    // and a selection's white on Qt's highlight are only shown.
    void add(const QString &what, double measured, bool enabled, bool selected = false, double least = 4.5)
    {
        if (!enabled)
            least = m_scheme == Scheme::Dark ? 3.0 : 1.0;
        else if (selected && m_scheme == Scheme::Light)
            least = 1.0;
        readings.append({what + (selected ? " selected" : ""), measured, least});
    }
    Scheme m_scheme;
};

// A picture of a widget on a plain ground: at a fractional scale the field leaves its last
// row of device pixels unpainted, which a grab would show as whatever memory it had.
QImage filledGrab(QWidget *widget)
{
    QPixmap picture(widget->size() * widget->devicePixelRatioF());
    picture.setDevicePixelRatio(widget->devicePixelRatioF());
    picture.fill(Qt::magenta);
    widget->render(&picture);
    return picture.toImage();
}

// Where two pictures of one size differ, and the colours there, for the failure's message.
QString differing(const QImage &a, const QImage &b)
{
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    if (area.isEmpty())
        return "nothing";
    return QString("%1,%2 %3x%4: %5 against %6")
        .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())
        .arg(a.pixel(area.topLeft()), 0, 16).arg(b.pixel(area.topLeft()), 0, 16);
}

// A dark palette as a dark desktop hands it to every program, white texts on dark grey.
QPalette darkDesktop()
{
    QPalette p(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText,
                      QPalette::ToolTipText, QPalette::HighlightedText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    return p;
}

void useScheme(Scheme scheme)
{
    SchemeFollower::instance()->apply(scheme);
}

QString schemeName(Scheme s)
{
    return s == Scheme::Dark ? "dark" : "light";
}

// A game under way with a piece on the field, the cursor shown on another, and the two
// disabled commands of a fresh start greyed as a fresh game greys them.
struct Scene {
    static constexpr int kRow = 3;
    explicit Scene(Game &g)
    {
        g->Start_game->trigger();
        tapAndTankInRow(kRow);
        board[kRow][1].kind = pkHorizontal;
        board[kRow][2].kind = pkCornerWN;
        nextPiece.kind = pkCornerES;
        g->Repaint();
        g->ShowNewPiece();
        g->Time->stop();
        g->fieldGrid()->setFocus();
        QTest::keyClick(g->fieldGrid(), Qt::Key_Right); // the cursor on row 1, column 1
        QTest::keyClick(g->fieldGrid(), Qt::Key_Down);
    }
};

// The square of a field column and row in a grab of the window.
QRect square(const Game &g, int row, int column, int inset)
{
    return inGrab(g->clientArea(), g.window.get(),
                  QRect(squareX(column) + inset, squareY(row) + inset, kSquare - 2 * inset, kSquare - 2 * inset));
}

// XSETTINGS data as a manager sets them: the byte order, a serial, the settings.
QByteArray number(uint32_t value, int size, bool big)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char(value >> 8 * (big ? size - 1 - i : i)));
    return bytes;
}

QByteArray padded(QByteArray bytes)
{
    while (bytes.size() % 4)
        bytes.append('\0');
    return bytes;
}

QByteArray settingHead(int type, const QByteArray &name, bool big)
{
    return char(type) + QByteArray(1, '\0') + number(name.size(), 2, big) + padded(name) + number(1, 4, big);
}

QByteArray intSetting(const QByteArray &name, uint32_t value, bool big = false)
{
    return settingHead(0, name, big) + number(value, 4, big);
}

QByteArray stringSetting(const QByteArray &name, const QByteArray &value, bool big = false)
{
    return settingHead(1, name, big) + number(value.size(), 4, big) + padded(value);
}

QByteArray colourSetting(const QByteArray &name)
{
    return settingHead(2, name, false) + QByteArray(8, '\x7f');
}

QByteArray xsettings(bool big, const QList<QByteArray> &settings)
{
    QByteArray data = char(big ? 1 : 0) + QByteArray(3, '\0') + number(5, 4, big) + number(settings.size(), 4, big);
    for (const QByteArray &setting : settings)
        data += setting;
    return data;
}

} // namespace

class SchemeTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void cleanup() { useScheme(Scheme::Light); }

    void schemes_data()
    {
        QTest::addColumn<Scheme>("scheme");
        QTest::newRow("light") << Scheme::Light;
        QTest::newRow("dark") << Scheme::Dark;
    }

    void everyTextAndElementStandsOut_data() { schemes_data(); }
    void everyTextAndElementStandsOut()
    {
        QFETCH(Scheme, scheme);
        useScheme(scheme);
        Game g;
        ModalAnswerer answers;
        Reader reader(scheme);
        // the fresh window: Сохранить как... and Пуск воды greyed
        reader.texts(g.window.get(), "window");
        Scene scene(g);
        reader.texts(g.window.get(), "game");
        const FieldColours &colours = fieldColours(scheme);
        QImage shot = g->grab().toImage();
        const QRgb face = at(shot, square(g, 0, 5, 10).center().x(), square(g, 0, 5, 10).center().y());
        // the lines: across the grid line between columns 4 and 5
        const QRect line = inGrab(g->clientArea(), g.window.get(), QRect(squareX(5) - 8, squareY(5) + 20, 16, 10));
        reader.element("field lines", inkContrast(shot, line));
        for (auto [what, row, column] : {std::tuple{"piece", Scene::kRow, 1}, {"corner", Scene::kRow, 2},
                                         {"tap", Scene::kRow, 0}, {"tank", Scene::kRow, 9}})
            reader.element(what, weakestAgainst(shot, square(g, row, column, 8), face, 8));
        const QRect panel = inGrab(g->Panel1, g.window.get(), g->Panel1->rect().adjusted(2, 2, -2, -2));
        reader.element("next piece", weakestAgainst(shot, panel, face, 8));
        // the cursor's ring on an empty square: the better of its two bands
        const SquareCursor cursor = g->fieldGrid()->cursor;
        QVERIFY(cursor.shown && board[cursor.row][cursor.column].kind == pkEmpty);
        auto pixel = [&](int x, int y) { // the middle of a logical pixel of the field
            const QPoint p = g->clientArea()->mapTo(g.window.get(), QPoint(x, y));
            return at(shot, int((p.x() + 0.5) * ratio()), int((p.y() + 0.5) * ratio()));
        };
        auto ringContrast = [&](int y, QRgb behind) {
            const int left = squareX(cursor.column);
            return std::max(contrast(pixel(left + 3, y), behind), contrast(pixel(left + 5, y), behind));
        };
        reader.element("cursor ring on the field", ringContrast(squareY(cursor.row) + 30, face));
        // ... and where it crosses a piece's wall
        board[cursor.row][cursor.column].kind = pkHorizontal;
        g->Repaint();
        shot = g->grab().toImage();
        const int wallY = squareY(cursor.row) + 17;
        const QRgb wall = pixel(squareX(cursor.column) + 30, wallY);
        QCOMPARE(wall, colours.wall);
        reader.element("cursor ring on a wall", ringContrast(wallY, wall));

        // the water, told apart from the empty channel, on the lost game's field
        std::optional<double> water;
        answers.onMessage = [&](QMessageBox *box) {
            if (water)
                return;
            const QImage f = g->grab().toImage();
            const QRect channel = square(g, Scene::kRow, 1, 24);
            water = weakestAgainst(f, channel, face, 8);
            reader.texts(box, "box");
        };
        g->OpeningWaterExecute();
        QVERIFY(water);
        reader.element("water in the channel", *water);

        // the cover and the menus, About, and the file dialog
        g->Start_game->trigger();
        g->PauseExecute();
        QVERIFY(paused);
        shot = g->grab().toImage();
        reader.text("«Пауза» on the cover",
                    inkContrast(shot, inGrab(g->clientArea(), g.window.get(), QRect(kFieldLeft + 200, kFieldTop + 230, 240, 50))));
        g->PauseExecute();
        for (QMenu *menu : {g->N1, g->N2, g->N3}) {
            menu->popup(g->mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            reader.texts(menu, "menu " + menu->title());
            menu->close();
        }
        bool aboutSeen = false;
        answers.answerDialog = [&](QDialog *) {
            QVERIFY(AboutBox);
            reader.texts(AboutBox, "About");
            aboutSeen = true;
            AboutBox->accept();
        };
        g->About1Click();
        QVERIFY(aboutSeen);
        QTemporaryDir folder;
        QFile file(folder.filePath("сохранённая.rilv"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(336, 0)) == 336);
        file.close();
        bool dialogSeen = false;
        answers.answerFileDialog = [&](QFileDialog *d) {
            d->setDirectory(folder.path());
            d->setViewMode(QFileDialog::Detail);
            QTest::qWait(200); // the folder is read on another thread
            reader.texts(d, "open dialog");
            dialogSeen = true;
            d->reject();
        };
        g->FileOpen1->trigger();
        QVERIFY(dialogSeen);
        // the records' table and the box that asks for a name
        RecordTable records;
        records.rows.push_back({"Игрок", 3, 1767225600});
        records.gamesPlayed = 4;
        records.levelsWon = 5;
        RecordsDialog table(records, 0, [] { return std::optional<RecordTable>(); }, g.window.get());
        NameBox name("Игрок", g.window.get());
        for (QDialog *dialog : {static_cast<QDialog *>(&table), static_cast<QDialog *>(&name)}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            reader.texts(dialog, dialog->metaObject()->className());
            dialog->hide();
        }

        QString failed;
        for (const Reading &r : std::as_const(reader.readings)) {
            qInfo("%s %s %.2f:1 (at least %.1f)", qPrintable(schemeName(scheme)), qPrintable(r.what), r.ratio, r.least);
            if (r.ratio < r.least)
                failed += QString("\n%1 %2:1, under %3:1").arg(r.what).arg(r.ratio, 0, 'f', 2).arg(r.least);
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(reader.readings.size() > 40);
    }

    // The light look is the palette the game has always had, whole: whatever the desktop's
    // palette, Qt fills in no role of it, and no pixel changes.
    void aDarkDesktopPaletteChangesNothingOfTheLightLook()
    {
        for (Scheme scheme : {Scheme::Light, Scheme::Dark}) {
            const QPalette desktop = darkDesktop();
            QCOMPARE(applicationPalette(scheme).resolve(desktop), applicationPalette(scheme));
            QCOMPARE(windowPalette(scheme).resolve(desktop), windowPalette(scheme));
        }
        Game g;
        Scene scene(g);
        auto shots = [&] {
            // each time as the active window: the box of the last time took that away
            g->activateWindow();
            if (!QTest::qWaitForWindowActive(g.window.get()))
                return QList<QImage>{};
            QList<QImage> images{filledGrab(g.window.get())};
            // a menu of the game's commands of its own, which leaves the menu bar as it is
            QMenu menu(g.window.get());
            menu.addActions(g->N2->actions());
            menu.popup(g->mapToGlobal(QPoint(10, 10)));
            if (!QTest::qWaitForWindowExposed(&menu))
                return QList<QImage>{};
            images << filledGrab(&menu);
            menu.close();
            QMessageBox box(QMessageBox::Warning, "Rilvo", "Не удалось открыть игру.", QMessageBox::Ok, g.window.get());
            box.show();
            if (!QTest::qWaitForWindowExposed(&box))
                return QList<QImage>{};
            images << filledGrab(&box);
            return images;
        };
        // The pointer off the window, so that nothing shows hovered; then pictures until two
        // in a row are the same, the window having settled.
        QCursor::setPos(g->frameGeometry().bottomRight() + QPoint(200, 200));
        QList<QImage> before = shots();
        for (int i = 0; i < 20; ++i) {
            const QList<QImage> again = shots();
            if (again == before)
                break;
            before = again;
        }
        QCOMPARE(before.size(), 3);
        // as Qt resolves the application's palette over the platform's
        QApplication::setPalette(applicationPalette(Scheme::Light).resolve(darkDesktop()));
        g->setPalette(windowPalette(Scheme::Light).resolve(darkDesktop()));
        const QList<QImage> after = shots();
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i)
            QVERIFY2(after[i] == before[i], qPrintable(QString("picture %1 differs in %2").arg(i).arg(differing(before[i], after[i]))));
        QCOMPARE(at(before[0], 4, int(60 * ratio())), kBtnFace);
    }

    // Where Qt says nothing of a scheme, the window colour of the desktop's palette does.
    void theDesktopsWindowColourGivesTheScheme()
    {
        if (qtColourScheme())
            QSKIP("Qt reports the desktop's scheme here");
        const QPalette ours = QGuiApplication::palette();
        for (Scheme desktop : {Scheme::Dark, Scheme::Light}) {
            QApplication::setPalette(desktop == Scheme::Dark ? darkDesktop() : QPalette(QColor(0xef, 0xef, 0xef)));
            SchemeFollower follower;
            QCOMPARE(follower.scheme(), desktop);
            QCOMPARE(QGuiApplication::palette(), applicationPalette(desktop));
        }
        QApplication::setPalette(ours);
    }

    // The theme that an XSETTINGS manager announces, read from its bytes in either order,
    // past settings of each kind; data cut short or of an unknown kind give none.
    void theAnnouncedThemeIsReadFromTheSettings_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("theme");
        const QByteArray dark = xsettings(false, {intSetting("Net/DoubleClickTime", 400),
                                                  colourSetting("Gtk/ColorPalette"),
                                                  stringSetting("Net/ThemeName", "Adwaita-dark")});
        QTest::newRow("dark, LSB first") << dark << "Adwaita-dark";
        QTest::newRow("light, MSB first") << xsettings(true, {stringSetting("Net/IconThemeName", "Adwaita", true),
                                                              stringSetting("Net/ThemeName", "Adwaita", true)})
                                          << "Adwaita";
        QTest::newRow("none announced") << xsettings(false, {stringSetting("Net/IconThemeName", "Adwaita-dark")}) << QString();
        QTest::newRow("cut short") << dark.left(dark.size() - 4) << QString();
        QTest::newRow("no settings") << QByteArray() << QString();
        QByteArray unknown = xsettings(false, {intSetting("Net/DoubleClickTime", 400),
                                               stringSetting("Net/ThemeName", "Adwaita-dark")});
        unknown[12] = 7; // the first setting's type
        QTest::newRow("unknown kind") << unknown << QString();
    }
    void theAnnouncedThemeIsReadFromTheSettings()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, theme);
        QCOMPARE(xsettingsString(data, "Net/ThemeName").value_or(QString()), theme);
    }

    void aThemesNameTellsItsScheme()
    {
        const std::pair<const char *, Scheme> cases[] = {
            {"Adwaita", Scheme::Light},     {"Adwaita-dark", Scheme::Dark}, {"Adwaita:dark", Scheme::Dark},
            {"Arc-Dark", Scheme::Dark},     {"HighContrast", Scheme::Light}, {"Darkroom", Scheme::Light},
            {"", Scheme::Light}};
        for (const auto &[name, scheme] : cases)
            QVERIFY2(schemeOfThemeName(name) == scheme, name);
    }

    // A change of scheme keeps all the window shows: the water that has run, the cursor, the
    // offered piece, a pause; and back again gives the same pixels as before.
    void aChangeOfSchemeKeepsTheGameAndGoesBackExactly()
    {
        Game g;
        ModalAnswerer answers;
        Scene scene(g);
        const Standing before(g);
        std::optional<bool> whileWaterShows;
        answers.onMessage = [&](QMessageBox *) {
            if (whileWaterShows)
                return;
            const QImage light = g.field(), panel = g->Panel1->canvas().image();
            useScheme(Scheme::Dark);
            const QImage dark = g.field();
            QCOMPARE(at(dark, int((squareX(1) + 40.5) * ratio()), int((squareY(Scene::kRow) + 30.5) * ratio())),
                     fieldColours(Scheme::Dark).water);
            QVERIFY(!coloursIn(dark, dark.rect()).empty());
            for (const auto &[colour, n] : coloursIn(dark, dark.rect()))
                QVERIFY2(colour != kBtnFace && colour != kBlue && colour != kNavy, qPrintable(QString::number(colour, 16)));
            useScheme(Scheme::Light);
            whileWaterShows = g.field() == light && g->Panel1->canvas().image() == panel;
        };
        useScheme(Scheme::Dark);
        const QImage darkStart = g.field();
        useScheme(Scheme::Light);
        QVERIFY(Standing(g) == before);
        // a dark field painted anew from the board is what the recoloured one shows
        g->Repaint();
        const QImage lightRepainted = g.field();
        useScheme(Scheme::Dark);
        QCOMPARE(g.field(), darkStart);
        g->Repaint();
        QCOMPARE(g.field(), darkStart);
        useScheme(Scheme::Light);
        QCOMPARE(g.field(), lightRepainted);

        g->OpeningWaterExecute();
        QCOMPARE(whileWaterShows, std::optional<bool>(true));

        // paused, it stays paused, covered in the new scheme, and resumes with its panel
        g->Start_game->trigger();
        g->ShowNewPiece();
        const QImage panelLight = g->Panel1->canvas().image();
        g->PauseExecute();
        QVERIFY(paused);
        useScheme(Scheme::Dark);
        QVERIFY(paused);
        QVERIFY(!g->Time->isActive());
        const QRgb cover = at(g.field(), int(squareX(3) * ratio()), int(squareY(3) * ratio()));
        QCOMPARE(cover, fieldColours(Scheme::Dark).face | 0xff000000);
        useScheme(Scheme::Light);
        g->PauseExecute();
        QVERIFY(!paused);
        QCOMPARE(g->Panel1->canvas().image(), panelLight);
    }

private:
    struct Standing {
        QString min, sec;
        int level;
        bool shown;
        explicit Standing(const Game &g)
            : min(g->lab_min->text()), sec(g->lab_sec->text()), level(::level), shown(g->fieldGrid()->cursor.shown)
        {
        }
        bool operator==(const Standing &o) const { return min == o.min && sec == o.sec && level == o.level && shown == o.shown; }
    };
};

RILVO_TEST_MAIN(SchemeTest)
#include "scheme_test.moc"
