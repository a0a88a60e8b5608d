/*
 * Builds the About box from fixed pixel positions and closes it as accepted when OK is clicked.
 * Each time it is shown it moves to the middle of the primary screen. The global AboutBox only
 * starts as null here; the code that shows the box sets it.
 */
#include "taboutbox.h"

#include "appicon.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

TAboutBox *AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(298, 243);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    // Sized in pixels, like the layout, so the text keeps its proportion to the fixed positions.
    font.setPixelSize(11);
    setFont(font);

    Panel1 = new QFrame(this);
    Panel1->setGeometry(9, 8, 281, 193);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken); // lowered outside, raised inside
    Panel1->setLineWidth(2);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(8, 8, 65, 73);
    ProgramIcon->setPixmap(QPixmap::fromImage(aboutPicture()));
    ProgramIcon->setScaledContents(true);

    // The labels are children of Panel1, so their positions count from its corner and Panel1 must
    // exist first. Each takes the size of its text.
    auto label = [this](const QString &text, int x, int y, bool wrap = false) {
        auto *l = new QLabel(text, Panel1);
        l->setWordWrap(wrap);
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    ProductName = label(QStringLiteral("Игра \"Кольвар\""), 112, 21);
    Version = label(QStringLiteral("Версия 1.0"), 132, 40);
    Credits[0] = label(QStringLiteral("Головоломка с трубами"), 94, 75);
    Credits[1] = label(QStringLiteral("Проведите воду от крана к баку"), 72, 96, true);
    // From x 72 this ends at 271, inside the panel's width of 281.
    Credits[1]->setFixedWidth(199);
    Credits[2] = label(QStringLiteral("на время"), 112, 115);
    Credits[3] = label(QStringLiteral("Программа и рисунки:"), 94, 149);
    Credits[4] = label(QStringLiteral("разработчики Rilvo"), 94, 168);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(121, 207, 75, 25);
    OKButton->setDefault(true);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::OKButtonClick()
{
    accept();
}

void TAboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Comes after QDialog::showEvent, which may place the dialog itself and would otherwise have
    // the last word.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
