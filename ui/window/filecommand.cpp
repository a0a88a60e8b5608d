// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filecommand.h"

#include "filepatterns.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QMimeDatabase>

namespace {

// A name typed without an extension is saved with the default suffix "rilvo": the dialogs
// list those files too, under the same caption.
QString filter()
{
    return QCoreApplication::translate("FileCommand", ".rilv (Game Rilvo Portable Format) (%1)").arg(gameFilePatterns());
}

// Icons and type names from the kind and the name of a file alone. Qt's own provider reads
// a file's first bytes to guess its type, on the UI thread: a file that blocks when read
// (/proc/kmsg, as root) would hang the game.
class NameOnlyIcons : public QFileIconProvider
{
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        return icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment();
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension).comment();
    }
};

} // namespace

FileCommand::FileCommand(QWidget *owner, Mode mode, QString directory, Handlers handlers)
    : m_owner(owner), m_mode(mode), m_directory(std::move(directory)), m_handlers(std::move(handlers))
{
}

FileCommand::~FileCommand()
{
    delete m_dialog;
}

QFileDialog *FileCommand::dialog()
{
    if (!m_dialog) {
        const bool save = m_mode == SaveAs;
        // Made in its folder: a dialog made without one starts in the folder Qt remembers from
        // an earlier run, and reads it before it is told where to go.
        m_dialog = new QFileDialog(m_owner, {}, m_directory);
        static NameOnlyIcons icons;
        m_dialog->setIconProvider(&icons);
        m_dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        m_dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        m_dialog->setNameFilter(filter());
        m_dialog->setOption(QFileDialog::HideNameFilterDetails);
        m_dialog->setDefaultSuffix(QStringLiteral("rilvo"));
        m_dialog->setOption(QFileDialog::DontUseNativeDialog, !m_native);
    }
    return m_dialog;
}
