// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helpbox.h"

#include "boxframe.h"
#include "modalbox.h"
#include "schemefollower.h"
#include "screenplace.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The page's width in pixels at 96 dpi; its height follows its text.
constexpr int kPageWidth = 440;
} // namespace

// Builds the whole page once, its texts in the language in force at that moment: the HTML first,
// then the browser that shows it, then a size measured from the same HTML, which the layout passes
// on to the box.
HelpBox::HelpBox(QWidget *owner) : QDialog(owner, kBoxFlags)
{
    setWindowTitle(tr("Как играть"));
    // As the main window.
    const SchemeFollower *follower = SchemeFollower::instance();
    // With no follower the box takes the light scheme.
    setPalette(windowPalette(follower ? follower->scheme() : Scheme::Light));

    struct Key {
        const char *keys;
        QString what;
    } const keys[] = {
        {"Ctrl+N", tr("новая игра")},
        {"Ctrl+W", tr("пуск воды")},
        {"P, Pause, Ctrl+P", tr("пауза и продолжение игры")},
        {"Ctrl+O, Ctrl+S", tr("открыть и сохранить игру")},
        {"F1", tr("эта страница")},
        {"Ctrl+E", tr("выход")},
    };
    // One arg() call fills all four places at once, so a percent sign and digit in a translation
    // is not taken for a place.
    QString html = QStringLiteral("<p>%1</p><p>%2</p><p>%3</p><p>%4</p><table cellpadding=\"1\">")
                       .arg(tr("Проведите воду от крана слева к баку справа, пока идёт время.").toHtmlEscaped(),
                            tr("Над полем показана следующая труба. Перетащите её мышью на любую клетку "
                               "между краном и баком: она ляжет туда, заменив прежнюю. С клавиатуры "
                               "стрелки двигают рамку по полю, а пробел или Enter кладут трубу под неё.")
                                .toHtmlEscaped(),
                            tr("Когда путь готов, нажмите «Пуск воды»; на 0:00 вода пойдёт сама. Дошла до "
                               "бака — уровень пройден, и часы следующего идут быстрее; не дошла — игра "
                               "проиграна.")
                                .toHtmlEscaped(),
                            tr("Клавиши:").toHtmlEscaped());
    // The key names go in unescaped and as Latin-1: a name with "<" or "&" would need
    // toHtmlEscaped(), as the descriptions have.
    for (const Key &key : keys)
        html += QStringLiteral("<tr><td><b>%1</b></td><td>&nbsp;&nbsp;%2</td></tr>")
                    .arg(QString::fromLatin1(key.keys), key.what.toHtmlEscaped());
    html += QStringLiteral("</table>");

    Page = new QTextBrowser(this);
    Page->setObjectName(QStringLiteral("Page"));
    // A frame would take its width from the text, which would then wrap at less than kPageWidth
    // and outgrow the measured height.
    Page->setFrameShape(QFrame::NoFrame);
    Page->setHtml(html);
    Page->setAccessibleName(windowTitle());
    Page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The whole page is in view: as tall as its text at its width, measured apart, as the
    // page lays its text out for the width it has at the moment.
    QTextDocument measure;
    // Font, margin and HTML must match the page's, or the lines break elsewhere and the height is
    // wrong.
    measure.setDefaultFont(Page->font());
    measure.setDocumentMargin(Page->document()->documentMargin());
    measure.setHtml(html);
    measure.setTextWidth(kPageWidth);
    // Rounded up: a text 300.2 high gets 301 pixels, as with no scroll bar a cut last line could
    // not be brought into view.
    Page->setFixedSize(kPageWidth, int(std::ceil(measure.size().height())));
    Page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so it ends the box as Esc does.
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Page);
    layout->addWidget(Buttons);
    // The box keeps to its size hint, which follows the page's fixed size, and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The reader starts at the page's first line.
    Page->setFocus();
    frameBoxOfOwner(this, owner);
    m_placer = new BoxPlacer(this);
}

void HelpBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred at each show, after the base class has handled the event.
    m_placer->centre();
}
