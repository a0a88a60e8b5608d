// SPDX-FileCopyrightText: 2026 Rilvo developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "announcedtheme.h"

#include <cstdint>

namespace {

// Reads the XSETTINGS data front to back, in the byte order they name.
class Reader
{
public:
    explicit Reader(const QByteArray &data) : m_data(data) {}

    bool ok() const { return m_ok; }
    void bigEndian(bool big) { m_big = big; }
    uint32_t number(int size)
    {
        if (!has(size))
            return 0;
        uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            const uint32_t byte = uint8_t(m_data[m_at + (m_big ? i : size - 1 - i)]);
            value = value << 8 | byte;
        }
        m_at += size;
        return value;
    }
    QByteArray bytes(uint32_t size)
    {
        if (!has(size))
            return {};
        const QByteArray taken = m_data.mid(m_at, qsizetype(size));
        m_at += size;
        return taken;
    }
    // Names and strings are padded to a multiple of four bytes.
    QByteArray padded(uint32_t size)
    {
        const QByteArray taken = bytes(size);
        bytes(((size + 3) & ~uint32_t(3)) - size);
        return taken;
    }

private:
    bool has(qint64 size)
    {
        m_ok = m_ok && size >= 0 && m_at + size <= m_data.size();
        return m_ok;
    }

    const QByteArray &m_data;
    qint64 m_at = 0;
    bool m_big = false;
    bool m_ok = true;
};

enum SettingType : uint32_t { Integer = 0, String = 1, Colour = 2 };

} // namespace

std::optional<QString> xsettingsString(const QByteArray &data, const QByteArray &name)
{
    Reader r(data);
    r.bigEndian(r.number(1) == 1); // MSBFirst
    r.bytes(3);
    r.number(4); // serial
    const uint32_t count = r.number(4);
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
        const uint32_t type = r.number(1);
        r.bytes(1);
        const QByteArray key = r.padded(r.number(2));
        r.number(4); // the serial of its last change
        switch (type) {
        case Integer: r.number(4); break;
        case Colour: r.bytes(8); break;
        case String: {
            const QByteArray value = r.padded(r.number(4));
            if (r.ok() && key == name)
                return QString::fromUtf8(value);
            break;
        }
        default: return std::nullopt; // of no known size: nothing after it can be read
        }
    }
    return std::nullopt;
}
