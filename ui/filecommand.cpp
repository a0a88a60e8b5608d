/*
 * Runs a modal open or save dialog between a handler called before it and one called for its
 * outcome. The dialog is built when first needed, and run() deletes it after the outcome's handler
 * has returned, so that handler can still ask fileName() for the choice.
 */
#include "filecommand.h"

#include <QFileDialog>

namespace {

const QString kFilter = QStringLiteral(".rilv (Game Rilvo Portable Format) (*.rilv)");

} // namespace

FileCommand::FileCommand(QWidget *owner, Mode mode, QString directory)
    : m_owner(owner), m_mode(mode), m_directory(std::move(directory))
{
}

FileCommand::~FileCommand()
{
    delete m_dialog;
}

// The directory and the native setting are read here only while the dialog is being made; a dialog
// that exists is returned as it stands.
QFileDialog *FileCommand::dialog()
{
    if (!m_dialog) {
        const bool save = m_mode == SaveAs;
        m_dialog = new QFileDialog(m_owner);
        m_dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        m_dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        m_dialog->setNameFilter(kFilter);
        m_dialog->setOption(QFileDialog::HideNameFilterDetails);
        m_dialog->setDefaultSuffix(QStringLiteral("rilvo"));
        m_dialog->setDirectory(m_directory);
        m_dialog->setOption(QFileDialog::DontUseNativeDialog, !m_native);
    }
    return m_dialog;
}

QString FileCommand::fileName()
{
    // With nothing selected, value(0) gives an empty string instead of failing.
    return dialog()->selectedFiles().value(0);
}

void FileCommand::run(const std::function<void()> &before, const std::function<void()> &accept,
                      const std::function<void()> &cancel)
{
    before();
    QFileDialog *shown = dialog();
    if (shown->exec() == QDialog::Accepted)
        accept();
    else
        cancel();
    // The handlers have read the name: the dialog, its completion list with it, goes.
    if (m_dialog == shown)
        delete m_dialog;
}
