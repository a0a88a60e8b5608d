// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The saved game's file through Windows' own calls: names in UTF-16, so that any name the
// dialogs give opens on any code page, past 260 characters too; bytes as they are, with no
// text mode; devices and pipes refused before anything opens them.
#include "diskfile.h"
#include "diskfile_p.h"

#include "fileerrors.h"

#include <QCryptographicHash>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <windows.h>

namespace {

// Closes the handle whichever way the function that opened it ends.
class Handle
{
public:
    explicit Handle(HANDLE h) : m_h(h) {}
    ~Handle() { close(); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    bool isOpen() const { return m_h != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_h; }
    void close()
    {
        if (isOpen())
            CloseHandle(m_h);
        m_h = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_h;
};

const QString kLongPrefix = QStringLiteral("\\\\?\\");
const QString kDevicePrefix = QStringLiteral("\\\\.\\");

// The names that Windows takes for a device in any folder and with any extension.
bool isDeviceName(const QString &fileName)
{
    static const QStringList devices = [] {
        QStringList list{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL"),
                         QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
        for (const QString &port : {QStringLiteral("COM"), QStringLiteral("LPT")}) {
            for (char digit = '0'; digit <= '9'; ++digit)
                list << port + QLatin1Char(digit);
            for (const QChar superscript : {QChar(0xb9), QChar(0xb2), QChar(0xb3)})
                list << port + superscript;
        }
        return list;
    }();
    // "nul.rilv", "NUL .txt" and "con:" are the device too.
    QString base = fileName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char(':'), 0, 0);
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    return devices.contains(base, Qt::CaseInsensitive);
}

// What a name stands for if it is not a plain file's: a device or a pipe, known by the name
// alone, so that nothing is opened that would wait for a reader or a writer.
std::optional<mode_t> specialByName(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(kDevicePrefix)) {
        const bool pipe = native.mid(kDevicePrefix.size()).startsWith(QStringLiteral("pipe\\"), Qt::CaseInsensitive);
        return pipe ? S_IFIFO : S_IFCHR;
    }
    const QString last = native.section(QLatin1Char('\\'), -1);
    if (isDeviceName(last.mid(last.size() >= 2 && last.at(1) == QLatin1Char(':') ? 2 : 0)))
        return S_IFCHR;
    return std::nullopt;
}

// The name for the wide calls: absolute, with the prefix that lifts the 260-character limit.
// That prefix also turns off Windows' own tidying of names, so the tidying is done here.
std::wstring systemName(const QString &path)
{
    QString native = QDir::toNativeSeparators(path);
    if (!native.startsWith(kLongPrefix)) {
        native = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
        // Windows drops trailing dots and spaces; a file named so could not be opened later.
        while (native.size() > 3 && (native.endsWith(QLatin1Char('.')) || native.endsWith(QLatin1Char(' '))))
            native.chop(1);
        native = native.startsWith(QStringLiteral("\\\\")) ? kLongPrefix + QStringLiteral("UNC\\") + native.mid(2)
                                                           : kLongPrefix + native;
    }
    return native.toStdWString();
}

std::wstring inFolder(const std::wstring &folder, const QString &name)
{
    return folder + (folder.ends_with(L'\\') ? L"" : L"\\") + name.toStdWString();
}

bool missing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The kind of what an open handle reaches when it is not a file on a disk.
mode_t kindOf(HANDLE h)
{
    return GetFileType(h) == FILE_TYPE_PIPE ? S_IFIFO : S_IFCHR;
}

bool matches(const QString &name, const QString &pattern)
{
    if (name.size() != pattern.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (pattern.at(i) != QLatin1Char('?') && pattern.at(i).toCaseFolded() != name.at(i).toCaseFolded())
            return false;
    return true;
}

// Removes the temporary files that saves of this target left when they were killed. A save
// under way holds its file unshared from its making until it has put it in the target's
// place, so a file that opens here belongs to no running save; it goes when it is closed.
void removeStrays(const std::wstring &folder, const QString &target)
{
    const QString pattern = temporarySavePattern(target);
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileExW(inFolder(folder, pattern).c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !matches(name, pattern))
            continue;
        Handle stray(CreateFileW(inFolder(folder, name).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

// Writes all of `bytes` and flushes them to the disk; 0, or the cause of the failure.
DWORD writeAll(HANDLE h, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        DWORD n = 0;
        if (!WriteFile(h, bytes.constData() + done, DWORD(bytes.size() - done), &n, nullptr))
            return GetLastError();
        if (n == 0)
            return ERROR_HANDLE_DISK_FULL;
        done += n;
    }
    return FlushFileBuffers(h) ? 0 : GetLastError();
}

// Puts the open file in the place of `name`, replacing what is there, through its own handle:
// it never has to be closed under its temporary name, where another game's clean-up would take
// it for a stray. 0, or the cause of the failure.
DWORD renameOver(HANDLE h, const std::wstring &name)
{
    const std::size_t nameBytes = name.size() * sizeof(wchar_t);
    std::vector<std::byte> buffer(offsetof(FILE_RENAME_INFO, FileName) + nameBytes + sizeof(wchar_t));
    auto *info = reinterpret_cast<FILE_RENAME_INFO *>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = DWORD(nameBytes);
    std::memcpy(info->FileName, name.c_str(), nameBytes + sizeof(wchar_t));
    return SetFileInformationByHandle(h, FileRenameInfo, info, DWORD(buffer.size())) ? 0 : GetLastError();
}

// Games take turns at putting their files in one target's place. Windows replaces no file that
// is open, and a file stays open from its renaming into place until the game that renamed it
// closes it: another game's save of the same target in that moment would fail. The turn is a
// mutex named after the target, held from the rename to the close.
class TargetTurn
{
public:
    explicit TargetTurn(const std::wstring &name)
    {
        const QByteArray key = QCryptographicHash::hash(QString::fromStdWString(name).toCaseFolded().toUtf8(),
                                                        QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(32);
        const std::wstring mutexName = L"Local\\rilvo-save-" + QString::fromLatin1(key).toStdWString();
        m_mutex = CreateMutexW(nullptr, FALSE, mutexName.c_str());
        // A game killed in its turn gives it up (WAIT_ABANDONED); one that hangs in it holds up
        // the others' saves a while, not for ever.
        if (m_mutex) {
            const DWORD waited = WaitForSingleObject(m_mutex, kTurnMilliseconds);
            m_held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        }
    }
    ~TargetTurn()
    {
        if (m_held)
            ReleaseMutex(m_mutex);
        if (m_mutex)
            CloseHandle(m_mutex);
    }
    TargetTurn(const TargetTurn &) = delete;
    TargetTurn &operator=(const TargetTurn &) = delete;

private:
    static constexpr DWORD kTurnMilliseconds = 10000;
    HANDLE m_mutex = nullptr;
    bool m_held = false;
};

QString readOnly()
{
    return QCoreApplication::translate("DiskFile", "файл доступен только для чтения");
}

// Why an existing file could not be replaced. Windows says only "access denied" both for a
// file that another program holds and for a read-only one; asking again tells them apart.
QString replaceFailure(const std::wstring &name, DWORD error)
{
    if (error == ERROR_ACCESS_DENIED) {
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
            return readOnly();
        Handle probe(CreateFileW(name.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!probe.isOpen() && GetLastError() == ERROR_SHARING_VIOLATION)
            error = ERROR_SHARING_VIOLATION;
    }
    return windowsReason(error, true);
}

} // namespace

std::optional<QByteArray> readFileStart(const QString &path, qsizetype size, QString *why)
{
    if (const std::optional<mode_t> kind = specialByName(path)) {
        *why = notAPlainFile(*kind);
        return std::nullopt;
    }
    const std::wstring name = systemName(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        *why = missing(error) ? QCoreApplication::translate("DiskFile", "Файл не найден.")
                              : QCoreApplication::translate("DiskFile", "Файл не удалось открыть: %1.").arg(windowsReason(error, false));
        return std::nullopt;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        *why = notAPlainFile(S_IFDIR);
        return std::nullopt;
    }
    Handle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.isOpen()) {
        *why = QCoreApplication::translate("DiskFile", "Файл не удалось открыть: %1.").arg(windowsReason(GetLastError(), false));
        return std::nullopt;
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        *why = notAPlainFile(kindOf(file.get()));
        return std::nullopt;
    }
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype got = 0;
    DWORD error = 0;
    while (got < bytes.size()) {
        DWORD n = 0;
        if (!ReadFile(file.get(), bytes.data() + got, DWORD(bytes.size() - got), &n, nullptr)) {
            error = GetLastError();
            break;
        }
        if (n == 0)
            break;
        got += n;
    }
    if (error != 0) {
        *why = QCoreApplication::translate("DiskFile", "Ошибка чтения файла: %1.").arg(windowsReason(error, false));
        return std::nullopt;
    }
    bytes.truncate(got);
    return bytes;
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString *why)
{
    const QString notHere = QCoreApplication::translate("DiskFile", " Сохранять игру в него нельзя.");
    if (const std::optional<mode_t> kind = specialByName(path)) {
        *why = notAPlainFile(*kind) + notHere;
        return false;
    }
    // A link stays a link: its target is replaced.
    const QFileInfo given(path);
    const QString target = given.exists() ? given.canonicalFilePath()
                           : given.isSymbolicLink() ? given.symLinkTarget()
                                                    : given.absoluteFilePath();
    const QString folder = QFileInfo(target).absolutePath();
    const std::wstring folderName = systemName(folder);
    const DWORD folderAttributes = GetFileAttributesW(folderName.c_str());
    if (folderAttributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        *why = missing(error) ? QCoreApplication::translate("DiskFile", "Папка «%1» не существует.").arg(nativePath(folder))
                              : QCoreApplication::translate("DiskFile", "Папку «%1» не удалось открыть: %2.").arg(nativePath(folder), windowsReason(error, false));
        return false;
    }
    if (!(folderAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        *why = QCoreApplication::translate("DiskFile", "«%1» — не папка, а файл.").arg(nativePath(folder));
        return false;
    }

    const std::wstring name = systemName(target);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    bool existed = false;
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            *why = notAPlainFile(S_IFDIR) + notHere;
            return false;
        }
        existed = true;
    } else if (const DWORD error = GetLastError(); !missing(error)) {
        *why = QCoreApplication::translate("DiskFile", "Файл не удалось создать: %1.").arg(windowsReason(error, true));
        return false;
    }
    const QString oldKept = existed ? QCoreApplication::translate("DiskFile", " Прежний файл не изменён.") : QString();
    // Windows keeps a read-only file as it is; so does a save, which would otherwise replace it.
    if (existed && (attributes & FILE_ATTRIBUTE_READONLY)) {
        *why = QCoreApplication::translate("DiskFile", "Файл не удалось заменить: %1.").arg(readOnly()) + oldKept;
        return false;
    }

    removeStrays(folderName, target);
    std::wstring temporary;
    HANDLE opened = INVALID_HANDLE_VALUE;
    DWORD error = 0;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && opened == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = systemName(temporarySaveName(target));
        // Unshared until it is closed, and renamed into place through this handle: see
        // removeStrays.
        opened = CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
        error = GetLastError();
        if (opened == INVALID_HANDLE_VALUE && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            break;
    }
    Handle file(opened);
    if (!file.isOpen()) {
        *why = QCoreApplication::translate("DiskFile", "Файл не удалось создать: %1.").arg(windowsCreationReason(error, folder)) + oldKept;
        return false;
    }
    auto fail = [&](const QString &text) {
        file.close();
        DeleteFileW(temporary.c_str());
        *why = text;
        return false;
    };
    if (const DWORD failure = writeAll(file.get(), bytes); failure != 0)
        return fail(QCoreApplication::translate("DiskFile", "Файл не удалось записать: %1.").arg(windowsReason(failure, true)) + oldKept);
    const TargetTurn turn(name);
    if (const DWORD failure = renameOver(file.get(), name); failure != 0)
        return fail(existed ? QCoreApplication::translate("DiskFile", "Файл не удалось заменить: %1.").arg(replaceFailure(name, failure)) + oldKept
                            : QCoreApplication::translate("DiskFile", "Файл не удалось создать: %1.").arg(windowsReason(failure, true)));
    // The new name on the disk too, as a move written through has it.
    FlushFileBuffers(file.get());
    file.close();
    return true;
}
