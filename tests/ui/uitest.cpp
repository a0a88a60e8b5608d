// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "uitest.h"

#include "fieldview.h"
#include "hangwatch.h"
#include "recordfile.h"

#include <QLineEdit>
#include <QPointer>
#include <QThread>

#include <limits>

QImage Game::field() const
{
    return window->clientArea()->canvas().image();
}

void fillRecords(const QString &path)
{
    RecordFile(path).change([](RecordTable &table) {
        for (int i = 0; i < kRecordRows; ++i)
            addResult(table, {"Рекордсмен", std::numeric_limits<std::int32_t>::max(), i}, 1);
    });
}

ModalAnswerer::ModalAnswerer()
{
    qApp->installEventFilter(this);
}

ModalAnswerer::~ModalAnswerer()
{
    qApp->removeEventFilter(this);
}

bool ModalAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        auto *dialog = qobject_cast<QDialog *>(watched);
        // Queued, not answered here: exec() has yet to start the loop that closing ends.
        if (dialog && dialog->isWindow() && dialog->isModal()) {
            HangWatch::note(QStringLiteral("shown: %1, answer queued").arg(name(dialog)));
            QMetaObject::invokeMethod(
                this,
                [this, shown = QPointer<QDialog>(dialog)] {
                    if (shown && shown->isVisible())
                        answer(shown);
                    else
                        HangWatch::note(QStringLiteral("not answered: gone or hidden before its answer"));
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

QString ModalAnswerer::name(const QDialog *dialog)
{
    return QStringLiteral("%1 «%2»").arg(dialog->metaObject()->className(), dialog->windowTitle());
}

void ModalAnswerer::answer(QDialog *dialog)
{
    const QPointer<QDialog> open = dialog;
    const QString what = name(dialog);
    HangWatch::note(QStringLiteral("answering %1 in event loop %2").arg(what).arg(QThread::currentThread()->loopLevel()));
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        messages << box->text();
        titles << box->windowTitle();
        if (onMessage)
            onMessage(box);
        // Unless onMessage answered it: the game's boxes have OK only; Qt's question before
        // replacing a file has Yes.
        if (!open || !box->isVisible())
            ;
        else if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else if (QAbstractButton *yes = box->button(QMessageBox::Yes))
            yes->click();
    } else if (auto *files = qobject_cast<QFileDialog *>(dialog)) {
        answerFileDialog(files);
    } else {
        answerDialog(dialog);
    }
    HangWatch::note(QStringLiteral("answered %1: %2").arg(what, open && open->isVisible() ? "still open" : "closed"));
    if (!open || !open->isVisible())
        return;
    // A check in the answer that failed returned before closing it, or the answer did nothing.
    if (!QTest::currentTestFailed())
        QTest::qFail(qPrintable(what + QStringLiteral(" is still open after its answer")), __FILE__, __LINE__);
    open->reject();
}

void enterName(QFileDialog *d, const QString &path)
{
    auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(path);
    static_cast<QDialog *>(d)->accept(); // QFileDialog::accept, which checks the name
}

namespace {
QtMessageHandler standardHandler = nullptr;
void quiet(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The offscreen platform says so on every window it shows and every keyboard grab.
    if (text.contains(QLatin1String("does not support propagateSizeHints"))
        || text.contains(QLatin1String("does not support grabbing the keyboard")))
        return;
    standardHandler(type, context, text);
}
} // namespace

void quietOffscreenWarnings()
{
    standardHandler = qInstallMessageHandler(quiet);
}
