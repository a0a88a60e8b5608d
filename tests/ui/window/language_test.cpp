// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The game in the language that RILVO_LANGUAGE names (ctest runs it in Russian and in English,
// the English at scales 1, 1.5 and 2): the main texts, no text left in the other language, and
// each text fits its control.

#include "uitest.h"

#include "helpbox.h"
#include "language.h"
#include "recordsdialog.h"
#include "rounds.h"
#include "savedgame.h"
#include "squarenames.h"
#include "taboutbox.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>

namespace {

bool english()
{
    return playerLanguage() == Language::English;
}

// A name that stays as it is in every language.
const QString kProductName = QStringLiteral("Кольвар");

// The Latin texts that the Russian game shows as they are.
const QStringList kLatinInRussian = {
    "About", "E&xit", "OK", "Rilvo", "игра Rilvo", "разработчики Rilvo", "Версия 1.0",
};

// Every text and accessible name and description under a window, with where it is; with
// `reader` off, the widgets' own texts alone (a file dialog's list holds the player's files).
void collect(QWidget *top, QList<QPair<QString, QString>> &texts, bool reader = true)
{
    auto add = [&](const QString &where, const QString &text) {
        if (!text.isEmpty())
            texts << qMakePair(where, text);
    };
    QList<QWidget *> widgets = top->findChildren<QWidget *>();
    widgets.prepend(top);
    for (QWidget *w : widgets) {
        const QString where = QString::fromLatin1(w->metaObject()->className()) + ' ' + w->objectName();
        add(where + " title", w->isWindow() ? w->windowTitle() : QString());
        add(where + " tool tip", w->toolTip());
        if (auto *l = qobject_cast<QLabel *>(w))
            add(where, l->text());
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            add(where, b->text());
        if (auto *g = qobject_cast<QGroupBox *>(w))
            add(where, g->title());
        if (auto *t = qobject_cast<QTextBrowser *>(w))
            add(where, t->toPlainText());
        if (auto *m = qobject_cast<QMenu *>(w))
            add(where, m->title());
        for (QAction *a : w->actions())
            add(where + " action " + a->objectName(), a->text());
    }
    for (QAction *a : top->findChildren<QAction *>())
        add("action " + a->objectName(), a->text());
    if (!reader)
        return;
    // What a screen reader reads, down to the field's squares.
    std::function<void(QAccessibleInterface *, const QString &)> walk = [&](QAccessibleInterface *i,
                                                                           const QString &where) {
        if (!i)
            return;
        add(where + " name", i->text(QAccessible::Name));
        add(where + " description", i->text(QAccessible::Description));
        if (QAccessibleTableInterface *table = i->tableInterface())
            for (int r = 0; r < table->rowCount(); ++r) {
                add(where + " row", table->rowDescription(r));
                for (int c = 0; c < table->columnCount(); ++c)
                    add(where + " column", table->columnDescription(c));
            }
        for (int n = 0; n < i->childCount(); ++n)
            walk(i->child(n), where + '/' + QString::number(n));
    };
    walk(QAccessible::queryAccessibleInterface(top), QString::fromLatin1(top->metaObject()->className()));
}

// Fails on a text of the other language.
void checkLanguage(const QList<QPair<QString, QString>> &texts)
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    // A file's name, in quotes or as a path, is the player's.
    static const QRegularExpression quoted(QStringLiteral("(«[^»]*»|“[^”]*”|\\S*[./\\\\]\\S*)"));
    for (const auto &[where, text] : texts) {
        if (english()) {
            QString rest = QString(text).remove(quoted);
            rest.remove(kProductName);
            QVERIFY2(!rest.contains(cyrillic), qPrintable(where + ": " + text));
        } else {
            // Shortcuts and key names (Ctrl+N, Pause) and the file filter's caption are Latin.
            QString rest = QString(text).remove(quoted);
            rest.remove(QRegularExpression(QStringLiteral("(Ctrl\\+\\w|\\bP\\b|Pause|Enter|F1|\\.rilv.*)")));
            if (rest.contains(latin))
                QVERIFY2(kLatinInRussian.contains(text), qPrintable(where + ": " + text));
        }
    }
}

// The texts that the boxes of a game show, from a won and a lost level and a damaged file;
// and those of the file dialog, Qt's own.
void boxTexts(QStringList *messages, QList<QPair<QString, QString>> *dialog = nullptr)
{
    // The dialog opens in a folder that holds the damaged file alone, which it lists.
    QTemporaryDir dir;
    const QString damaged = dir.filePath("short.rilv");
    QFile file(damaged);
    file.open(QIODevice::WriteOnly);
    file.write("abc");
    file.close();
    const QString was = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Game g;
    QDir::setCurrent(was);
    ModalAnswerer answers;
    g->Start_gameExecute();
    g->NextLevelExecute();
    g->LoseExecute();
    answers.answerFileDialog = [&](QFileDialog *d) {
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        if (dialog)
            collect(d, *dialog, false);
        edit->setText(damaged);
        static_cast<QDialog *>(d)->accept();
    };
    g->FileOpen1->trigger();
    QTRY_COMPARE(answers.messages.size(), 3);
    *messages = answers.messages;
}

} // namespace

class LanguageTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { quietOffscreenWarnings(); }

    void choosesTheFirstLanguageOfTheDesktopThatTheGameHas_data()
    {
        QTest::addColumn<QStringList>("ui");
        QTest::addColumn<QString>("override");
        QTest::addColumn<bool>("english");
        QTest::newRow("English") << QStringList{"en-GB", "en"} << "" << true;
        QTest::newRow("Russian") << QStringList{"ru-RU"} << "" << false;
        QTest::newRow("German, then Russian") << QStringList{"de-DE", "ru"} << "" << false;
        QTest::newRow("Ukrainian, then English") << QStringList{"uk", "en-US"} << "" << true;
        QTest::newRow("French alone") << QStringList{"fr-FR", "fr"} << "" << true;
        QTest::newRow("C locale") << QStringList{"C"} << "" << false;
        QTest::newRow("nothing") << QStringList{} << "" << false;
        QTest::newRow("overridden to Russian") << QStringList{"en-US"} << "ru" << false;
        QTest::newRow("overridden to English") << QStringList{"C"} << "en" << true;
        QTest::newRow("unknown override") << QStringList{"ru-RU"} << "de" << false;
    }
    void choosesTheFirstLanguageOfTheDesktopThatTheGameHas()
    {
        QFETCH(QStringList, ui);
        QFETCH(QString, override);
        QFETCH(bool, english);
        QCOMPARE(pickLanguage(ui, override) == Language::English, english);
    }

    void showsTheMainTextsInItsLanguage()
    {
        Game g;
        TAboutBox about;
        HelpBox help;
        struct Text {
            QString shown, russian, english;
        } const texts[] = {
            {g->windowTitle(), "игра Rilvo", "Rilvo"},
            {g->N1->title(), "Файл", "File"},
            {g->N2->title(), "Игра", "Game"},
            {g->N3->title(), "?", "Help"},
            {g->N5->text(), "&Открыть", "&Open"},
            {g->N6->text(), "Сохранить &как...", "Save &As..."},
            {g->Exit1->text(), "Выход", "Exit"},
            {g->Startgame1->text(), "Новая", "New"},
            {g->OpeningWater1->text(), "Пуск воды", "Release water"},
            {g->Pause1->text(), "Пауза", "Pause"},
            {g->Help1->text(), "Как играть", "How to Play"},
            {g->About1->text(), "About", "About"},
            {g->SpeedButton1->text(), "Новая игра", "New game"},
            {g->SpeedButton3->text(), "Сохранить &как...", "Save &As..."},
            {g->GroupBox1->title(), "Время", "Time"},
            {g->lab_min->accessibleName(), "минуты", "minutes"},
            {g->Panel1->accessibleName(), "Следующей трубы нет", "No next piece"},
            {about.windowTitle(), "About", "About"},
            {about.ProductName->text(), "Игра \"Кольвар\"", "The game “Кольвар”"},
            {about.Version->text(), "Версия 1.0", "Version 1.0"},
            {about.Credits[1]->text(), "Проведите воду от крана к баку", "Lead the water from tap to tank"},
            {help.windowTitle(), "Как играть", "How to Play"},
            {g->Records1->text(), "Рекорды", "Records"},
            {squareName(2, 0, pkSource, true), "Ряд 3, столбец 1: кран, с водой", "Row 3, column 1: tap, with water"},
            {clockName(1, 7), "Время 1:07", "Time 1:07"},
        };
        for (const Text &t : texts)
            QCOMPARE(t.shown, english() ? t.english : t.russian);
        // Qt's own buttons in the same language.
        QCOMPARE(help.Buttons->button(QDialogButtonBox::Close)->text(), english() ? "Close" : "Закрыть");

        QStringList boxes;
        boxTexts(&boxes);
        QCOMPARE(boxes.size(), 3);
        const QString shortFile = english() ? "The file is too short: 3 bytes of 336. It is not a saved game, or it is damaged."
                                            : "Файл слишком короткий: 3 байт вместо 336. Это не сохранённая игра или файл повреждён.";
        const QStringList expected = english()
            ? QStringList{"You connected the pipes.\nYou won!\nOn to the next level.",
                          "The water found no way through.\nYou lost.",
                          "The game could not be opened from the file “"}
            : QStringList{kWinMessage, kLoseMessage, "Не удалось открыть игру из файла «"};
        QCOMPARE(boxes[0], expected[0]);
        QCOMPARE(boxes[1], expected[1]);
        QVERIFY2(boxes[2].startsWith(expected[2]) && boxes[2].endsWith("\n" + shortFile), qPrintable(boxes[2]));
    }

    void leavesNoTextInTheOtherLanguage()
    {
        QList<QPair<QString, QString>> texts;
        {
            Game g;
            g->Start_gameExecute();
            g->TimeTimer();
            collect(g.window.get(), texts);
            g->PauseExecute();
            collect(g.window.get(), texts);
        }
        TAboutBox about;
        collect(&about, texts);
        HelpBox help;
        collect(&help, texts);
        RecordTable records;
        records.rows.push_back({"Вера", 7, 1'800'000'000});
        records.gamesPlayed = 3;
        records.levelsWon = 9;
        RecordsDialog table(records, 0, [] { return std::optional<RecordTable>(); }, nullptr);
        collect(&table, texts, false); // the player's name is the player's
        texts << qMakePair(QString("records totals"), table.totals->text());
        for (int c = 0; c < 3; ++c)
            texts << qMakePair(QString("records header"), table.table->horizontalHeaderItem(c)->text());
        QStringList boxes;
        QList<QPair<QString, QString>> dialog;
        boxTexts(&boxes, &dialog);
        QCOMPARE(boxes.size(), 3);
        QVERIFY(dialog.size() > 5);
        texts << dialog;
        for (const QString &text : boxes)
            texts << qMakePair(QString("box"), text);
        QVERIFY(texts.size() > 100); // the field's squares among them
        checkLanguage(texts);
    }

    // The controls keep their places; each text fits inside its control at this scale.
    void everyTextFitsItsControl()
    {
        Game g;
        for (QToolButton *b : {g->SpeedButton1, g->SpeedButton2, g->SpeedButton3, g->SpeedButton4}) {
            // Inside the button's frame, 2 px a side: the Russian «Сохранить как...» leaves no more.
            const int text = QFontMetrics(b->font(), b).horizontalAdvance(QString(b->text()).remove('&'));
            QVERIFY2(text + 4 <= b->width(), qPrintable(QString("%1: %2 + 4 > %3").arg(b->text()).arg(text).arg(b->width())));
        }
        // The clock's title beside its frame's corner, clear of the other side.
        const QFontMetrics clock(g->GroupBox1->font(), g->GroupBox1);
        QVERIFY(clock.horizontalAdvance(g->GroupBox1->title()) + 16 <= g->GroupBox1->width());
        // The menu bar's titles within the window.
        QVERIFY(g->menuBar()->sizeHint().width() <= g->width());
        // The cover's word within the field.
        QFont cover(QStringLiteral("Tahoma"));
        cover.setStyleHint(QFont::SansSerif);
        cover.setPixelSize(32);
        cover.setBold(true);
        QVERIFY(QFontMetrics(cover, g->clientArea()).horizontalAdvance(QCoreApplication::translate("FieldPaint", "Пауза")) < kFieldRight - kFieldLeft);

        // About: each line inside the panel, on a line of its own, clear of the next.
        TAboutBox about;
        QList<QLabel *> lines{about.ProductName, about.Version};
        for (QLabel *l : about.Credits)
            lines << l;
        for (int i = 0; i < lines.size(); ++i) {
            QLabel *l = lines[i];
            const QFontMetrics metrics(l->font(), l);
            const QString text = l->text();
            QVERIFY2(about.Panel1->rect().contains(l->geometry()), qPrintable(text));
            QVERIFY2(metrics.horizontalAdvance(text) <= l->width(), qPrintable(text)); // one line, not wrapped
            if (i + 1 < lines.size())
                QVERIFY2(l->y() + metrics.height() <= lines[i + 1]->y(), qPrintable(text));
        }
        // The help page shows whole: no line is cut or scrolled away.
        HelpBox help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QVERIFY(help.Page->document()->size().height() <= help.Page->height());
        QVERIFY(help.Page->document()->size().width() <= help.Page->width());
    }

    void theHelpPageOpensWithF1AndClosesWithEsc()
    {
        Game g;
        g->Start_gameExecute();
        QVERIFY(g->Time->isActive());
        bool seen = false, ticking = true;
        QString read;
        QTimer::singleShot(0, [&] {
            auto *help = qobject_cast<HelpBox *>(QApplication::activeModalWidget());
            if (!help)
                return;
            seen = true;
            ticking = g->Time->isActive();
            // A screen reader starts at the page, named by the title, and reads its text.
            QAccessibleInterface *page = QAccessible::queryAccessibleInterface(help->Page);
            read = page->text(QAccessible::Name) + '\n'
                   + (page->textInterface() ? page->textInterface()->text(0, page->textInterface()->characterCount()) : QString());
            QCOMPARE(help->focusWidget(), help->Page);
            QTest::keyClick(help, Qt::Key_Escape);
        });
        QTest::keyClick(g.window.get(), Qt::Key_F1);
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!ticking);
        QVERIFY(g->Time->isActive());
        QVERIFY2(read.startsWith(english() ? "How to Play\n" : "Как играть\n"), qPrintable(read));
        QVERIFY2(read.contains("Ctrl+W"), qPrintable(read));
    }
};

RILVO_TEST_MAIN(LanguageTest)
#include "language_test.moc"
