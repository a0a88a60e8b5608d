// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "namebox.h"

#include "boxframe.h"
#include "modalbox.h"
#include "recordtable.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a small dialog around one text field and gives back the name once it has closed. The
// constructor sets up the field and the OK button, which accepts the dialog; name() then goes by
// the dialog's result.
NameBox::NameBox(const QString &suggested, QWidget *owner) : QDialog(owner, kBoxFlags)
{
    setObjectName(QStringLiteral("NameBox"));
    setWindowTitle(tr("Новый рекорд"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Ваш результат вошёл в десятку лучших.\nВведите своё имя:"), this);
    edit = new QLineEdit(suggested, this);
    // Cuts a longer suggestion to the limit. That can drop a selection, so selectAll comes after
    // it.
    edit->setMaxLength(kNameLength);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * kNameLength);
    edit->selectAll();
    label->setBuddy(edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    // Fixed before it is shown, so that the window manager offers no maximise button.
    setFixedSize(sizeHint());
    edit->setFocus();
    frameBoxOfOwner(this, owner);
}

QString NameBox::name() const
{
    // The result is Accepted only after OK, so the text is not given out while the box is still
    // open. OK on nothing but spaces also gives an empty string.
    return result() == Accepted ? edit->text().trimmed() : QString();
}
